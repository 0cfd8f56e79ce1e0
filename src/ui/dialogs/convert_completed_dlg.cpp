/*
 * Reports the result of a run and asks whether to open the destination folder, using a 360 by 150
 * window with absolute positions instead of a layout. Initialize applies the skin and sets the
 * result text, which ResultText can build. ShowOkOnly may follow to drop the question, and after
 * exec the caller reads the answer as mrYes or mrNo and the checkbox through AlwaysShow.
 */
#include "ui/dialogs/convert_completed_dlg.h"

#include "engine/texts.h"
#include "ui/skin.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 150;
} // namespace

TconvertCompletedDlg::TconvertCompletedDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("convertCompletedDlg"));
    setWindowTitle(Texts::tr("Convertion Is Completed"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
    // Fixed positions: the OK-only form moves controls by exact amounts.
    lbl_info = new QLabel(this);
    lbl_info->setObjectName(QStringLiteral("lbl_info"));
    // Each row is 360 - 32 = 328 pixels wide, leaving a 16-pixel margin on either side.
    lbl_info->setGeometry(16, 14, kWidth - 32, 22);
    lbl_tip = new QLabel(Texts::tr("Do you want to open the folder?"), this);
    lbl_tip->setObjectName(QStringLiteral("lbl_tip"));
    lbl_tip->setGeometry(16, 44, kWidth - 32, 22);
    cb_alwysShow = new QCheckBox(Texts::tr("&Don't show when conversion completed"), this);
    cb_alwysShow->setObjectName(QStringLiteral("cb_alwysShow"));
    cb_alwysShow->setGeometry(16, 112, kWidth - 32, 24);
    btn_yes = new QPushButton(Texts::tr("&Yes"), this);
    btn_yes->setObjectName(QStringLiteral("btn_yes"));
    // Yes covers x 180 to 256 and No covers 268 to 344, leaving a 12-pixel gap and the 16-pixel
    // right margin.
    btn_yes->setGeometry(kWidth - 180, 76, 76, 28);
    btn_yes->setDefault(true);
    btn_no = new QPushButton(Texts::tr("&No"), this);
    btn_no->setObjectName(QStringLiteral("btn_no"));
    btn_no->setGeometry(kWidth - 92, 76, 76, 28);
    // The codes 6 and 7 are neither Accepted nor Rejected, so exec returns them and callers
    // compare against mrYes and mrNo.
    connect(btn_yes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btn_no, &QPushButton::clicked, this, [this] { done(mrNo); });
}

QString TconvertCompletedDlg::ResultText(int converted, int total) {
    // For 3 of 5 the text reads "3/5 image(s) are converted.".
    return Texts::tr("%1/%2 image(s) are converted.").arg(converted).arg(total);
}

void TconvertCompletedDlg::Initialize(const QString& skinName, const QString& info) {
    ApplySkin(this, skinName);
    lbl_info->setText(info);
}

void TconvertCompletedDlg::ShowOkOnly() {
    btn_yes->hide();
    lbl_tip->hide();
    btn_no->setText(Texts::tr("OK"));
    btn_no->setDefault(true);
    // No moves up into the row left free by the hidden tip, from y 76 to 51, and the checkbox
    // moves from 112 to 87. The window then shrinks from 150 to 122.
    btn_no->move(btn_no->x(), btn_no->y() - 25);
    cb_alwysShow->move(cb_alwysShow->x(), cb_alwysShow->y() - 25);
    setFixedSize(width(), height() - 28);
}

bool TconvertCompletedDlg::AlwaysShow() const {
    // Inverted, because the checkbox reads "Don't show", so a checked box returns false.
    return !cb_alwysShow->isChecked();
}
