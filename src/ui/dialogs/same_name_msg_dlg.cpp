/*
 * Asks what to do with an output name that already exists. Rename, Overwrite, Skip and Cancel each
 * end exec with their own result code, and an optional "Apply to all" box is offered. The caller
 * runs Initialize to set the skin, the question and whether the box is offered, then SetFileName,
 * then exec. GetApplyToALL is read only after exec.
 */
#include "ui/dialogs/same_name_msg_dlg.h"

#include "engine/texts.h"
#include "ui/label_text.h"
#include "ui/skin.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSameNameMsgDlg::TSameNameMsgDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SameNameMsgDlg"));
    setWindowTitle(Texts::tr("Such A File Already Exists"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(517);
    auto* layout = new QVBoxLayout(this);
    lbl_tip = new QLabel(Texts::FileAlreadyExists(), this);
    lbl_tip->setObjectName(QStringLiteral("lbl_tip"));
    lbl_fileName = new QLabel(this);
    lbl_fileName->setObjectName(QStringLiteral("lbl_fileName"));
    // SetFileName shortens the name to this fixed width, and the two-line height gives the wrapped
    // result room.
    lbl_fileName->setFixedSize(490, 40);
    lbl_fileName->setWordWrap(true);
    // The name can be selected, so a person can copy the conflicting path.
    lbl_fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cb_applytoall = new QCheckBox(Texts::tr("&Apply to all"), this);
    cb_applytoall->setObjectName(QStringLiteral("cb_applytoall"));
    btn_Rename = new QPushButton(Texts::tr("&Rename"), this);
    btn_Overwrite = new QPushButton(Texts::tr("&Overwrite"), this);
    btn_Skip = new QPushButton(Texts::tr("&Skip"), this);
    btn_Cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_Rename->setObjectName(QStringLiteral("btn_Rename"));
    btn_Overwrite->setObjectName(QStringLiteral("btn_Overwrite"));
    btn_Skip->setObjectName(QStringLiteral("btn_Skip"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // Enter picks Rename, the choice that neither destroys nor drops a file.
    btn_Rename->setDefault(true);
    // The box has a row of its own: beside four buttons it would squeeze them in any
    // language with longer words.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btn_Rename, btn_Overwrite, btn_Skip, btn_Cancel})
        buttons->addWidget(b);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addWidget(lbl_tip);
    layout->addWidget(lbl_fileName);
    layout->addWidget(cb_applytoall);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    connect(btn_Rename, &QPushButton::clicked, this, [this] { done(mrRename); });
    connect(btn_Overwrite, &QPushButton::clicked, this, [this] { done(mrOverwrite); });
    connect(btn_Skip, &QPushButton::clicked, this, [this] { done(mrSkip); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TSameNameMsgDlg::Initialize(const QString& skinName, const QString& tip, bool applyToAll) {
    ApplySkin(this, skinName);
    lbl_tip->setText(tip);
    // When the box is hidden it is also unchecked, so GetApplyToALL returns false for a one-off
    // question.
    cb_applytoall->setVisible(applyToAll);
    // Unchecked on every Initialize, so a reused dialog does not carry over the previous answer.
    cb_applytoall->setChecked(false);
}

void TSameNameMsgDlg::SetFileName(const QString& fileName) {
    // DealStr is given the label's current font metrics and fixed width.
    lbl_fileName->setText(DealStr(fileName, lbl_fileName->fontMetrics(), lbl_fileName->width()));
}

bool TSameNameMsgDlg::GetApplyToALL() const {
    return cb_applytoall->isChecked();
}
