/*
 * Asks for the name a profile is saved under, using one line edit that starts as "Untitled" and is
 * fully selected. OK ends the dialog with mrOk and Cancel ends it with mrCancel. The caller reads
 * ProfileName after exec, and Initialize applies the skin beforehand.
 */
#include "ui/dialogs/save_profile_dlg.h"

#include "engine/texts.h"
#include "ui/skin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TSaveProfileDlg::TSaveProfileDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("saveProfileDlg"));
    setWindowTitle(Texts::tr("Save Profile"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    edt_profileName = new QLineEdit(Texts::tr("Untitled"), this);
    edt_profileName->setObjectName(QStringLiteral("edt_profileName"));
    edt_profileName->setMinimumWidth(240);
    // The name becomes a file name of the profile folder: a separator would make it a
    // path, so neither slash can be typed or pasted.
    edt_profileName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/\\\\]*")), edt_profileName));
    // The whole placeholder is selected, so the first key typed replaces "Untitled" instead of
    // appending to it.
    edt_profileName->selectAll();
    lbl_profileName = new QLabel(Texts::tr("Profile &Name :"), this);
    lbl_profileName->setObjectName(QStringLiteral("lbl_profileName"));
    // The buddy lets the label's &N mnemonic move focus into the edit.
    lbl_profileName->setBuddy(edt_profileName);
    btn_ok = new QPushButton(Texts::tr("OK"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    // As the default button, OK is pressed by Enter in the line edit.
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    grid->addWidget(lbl_profileName, 0, 0);
    grid->addWidget(edt_profileName, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(edt_profileName, btn_ok);
    setTabOrder(btn_ok, btn_cancel);
    // Focus is set here, so typing goes straight into the name once the dialog is shown.
    edt_profileName->setFocus();

    // OK does not check the name: an empty or blank name also ends with mrOk, because the
    // validator only keeps slashes out.
    connect(btn_ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TSaveProfileDlg::Initialize(const QString& skinName) {
    ApplySkin(this, skinName);
}

QString TSaveProfileDlg::ProfileName() const {
    return edt_profileName->text();
}
