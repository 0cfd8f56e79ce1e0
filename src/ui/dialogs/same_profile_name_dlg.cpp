/*
 * Builds the modal question shown when a chosen profile name is already taken: a question icon, a
 * fixed prompt, the taken name in bold, and Rename, Overwrite and Cancel buttons. Each button ends
 * the dialog with its own result code. Escape and the close button end it with the Cancel code
 * through reject. The constructor only lays the window out, so Initialize must run before exec to
 * apply the skin and fill in the name.
 */
#include "ui/dialogs/same_profile_name_dlg.h"

#include "engine/texts.h"
#include "engine/utility.h"
#include "ui/language.h"
#include "ui/skin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TSameProfileNameDlg::TSameProfileNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sameProfileNameDlg"));
    setWindowTitle(Texts::tr("Profile Already Exists"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lbl_icon = new QLabel(this);
    lbl_icon->setObjectName(QStringLiteral("lbl_icon"));
    // The icon is sized by the style's message-box metric, so it matches the platform's own
    // message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    lbl_icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize, iconSize));
    lbl_tip = new QLabel(Texts::tr("The profile already exists"), this);
    lbl_tip->setObjectName(QStringLiteral("lbl_tip"));
    lbl_profileName = new QLabel(this);
    lbl_profileName->setObjectName(QStringLiteral("lbl_profileName"));
    // Plain text, so a profile name that happens to contain markup is shown literally rather than
    // parsed as rich text.
    lbl_profileName->setTextFormat(Qt::PlainText);
    lbl_profileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lbl_profileName->font();
    bold.setBold(true);
    lbl_profileName->setFont(bold);
    MarkDynamicText(lbl_profileName);
    btn_Rename = new QPushButton(Texts::tr("&Rename"), this);
    btn_Rename->setObjectName(QStringLiteral("btn_Rename"));
    // Rename is the default button, so Enter renames rather than overwrites.
    btn_Rename->setDefault(true);
    btn_Overwrite = new QPushButton(Texts::tr("&Overwrite"), this);
    btn_Overwrite->setObjectName(QStringLiteral("btn_Overwrite"));
    btn_Cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // The icon spans rows 0 and 1 and sits beside both the prompt and the name. Row 2 is a
    // 10-pixel gap above the button row, which is row 3.
    grid->addWidget(lbl_icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lbl_tip, 0, 1);
    grid->addWidget(lbl_profileName, 1, 1);
    grid->setRowMinimumHeight(2, 10);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btn_Rename, btn_Overwrite, btn_Cancel})
        buttons->addWidget(button);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 260);
    // With a fixed-size constraint the dialog always takes its layout's size hint and cannot be
    // resized. Column 1 is kept at least 260 pixels wide.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(btn_Rename, &QPushButton::clicked, this, [this] { done(mrRename); });
    connect(btn_Overwrite, &QPushButton::clicked, this, [this] { done(mrOverwrite); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TSameProfileNameDlg::Initialize(const QString& skinName, const QString& profileName) {
    ApplySkin(this, skinName);
    // The name is shortened with a limit of 56, so a very long name cannot stretch the fixed-size
    // dialog without bound.
    lbl_profileName->setText(ShortenText(profileName, 56));
}
