/*
 * Collects image addresses in a plain-text editor and a destination folder that can only be
 * changed through Browse. Initialize must run before Browse, because it stores the skin name that
 * the folder picker uses, and it starts the folder at the pictures folder. After exec returns 1
 * for OK, the caller reads GetUrls and GetDir. Cancel returns 2, and Escape takes QDialog's
 * default reject, which returns 0.
 */
#include "ui/dialogs/load_from_url_dlg.h"

#include "engine/texts.h"
#include "engine/utility.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/language.h"
#include "ui/skin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TLoadFromURLDlg::TLoadFromURLDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("loadFromURLDlg"));
    setWindowTitle(Texts::tr("Load From URL"));
    resize(383, 325);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(8);
    sg_URL = new QPlainTextEdit(this);
    sg_URL->setObjectName(QStringLiteral("sg_URL"));
    // Without wrapping, each visible row is one line of text, which matches the way GetUrls splits
    // on newlines.
    sg_URL->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Addresses never hold a tab: Tab moves on to the next control.
    sg_URL->setTabChangesFocus(true);
    // The placeholder shows only while the editor is empty and is never part of the text that
    // GetUrls reads.
    sg_URL->setPlaceholderText(QStringLiteral("https://"));
    lbl_fileList = new QLabel(Texts::tr("Insert image location"), this);
    lbl_fileList->setBuddy(sg_URL);
    edt_dir = new QLineEdit(this);
    edt_dir->setObjectName(QStringLiteral("edt_dir"));
    // Because the field is read-only, it holds either the pictures folder or a folder picked
    // through SelectFolder, never typed text.
    edt_dir->setReadOnly(true);
    MarkDynamicText(edt_dir);
    lbl_dir = new QLabel(Texts::tr("Directionary:"), this);
    lbl_dir->setBuddy(edt_dir);
    btn_browse = new QPushButton(Texts::tr("&Browse..."), this);
    btn_browse->setObjectName(QStringLiteral("btn_browse"));
    btn_Ok = new QPushButton(Texts::tr("OK"), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    grid->addWidget(lbl_fileList, 0, 0, 1, 3);
    grid->addWidget(sg_URL, 1, 0, 1, 3);
    grid->addWidget(lbl_dir, 2, 0);
    grid->addWidget(edt_dir, 2, 1);
    grid->addWidget(btn_browse, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // Column 1 takes all the extra width, so the folder path grows while the label and Browse keep
    // their size.
    grid->setColumnStretch(1, 1);
    connect(btn_browse, &QPushButton::clicked, this, &TLoadFromURLDlg::btn_browseClick);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { done(1); });
    // Cancel returns 2, which differs from QDialog::Rejected (0), so callers should test for 1
    // rather than for a particular cancel code.
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { done(2); });
}

void TLoadFromURLDlg::Initialize(const QString& skinName) {
    FSkinName = skinName;
    ApplySkin(this, skinName);
    edt_dir->setText(GetSpecialFolder(sfPictures));
}

QStringList TLoadFromURLDlg::GetUrls() const {
    QStringList urls;
    // trimmed also removes a trailing \r, so pasted lines ending in CRLF work. For example, " a
    // \n\n b\r\n" yields ["a", "b"].
    for (const QString& line : sg_URL->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            urls << line.trimmed();
    return urls;
}

QString TLoadFromURLDlg::GetDir() const {
    return edt_dir->text();
}

void TLoadFromURLDlg::btn_browseClick() {
    QString path = edt_dir->text();
    // SelectFolder takes this flag by reference, and its result is not used here.
    bool recursive = false;
    // `path` goes in as the current folder and comes back as the pick only when SelectFolder
    // returns true. Otherwise the field is left unchanged.
    if (SelectFolder(path, recursive, FSkinName, sfShowNewFolder | sfShowOk | sfShowCancel,
                     Texts::tr("Select A Folder"), this))
        edt_dir->setText(path);
}
