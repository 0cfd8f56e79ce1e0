#include "ui/dialogs/process_dlg.h"

#include "engine/texts.h"
#include "ui/skin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TprocessDlg::TprocessDlg(QWidget* mainWindow) : QDialog(mainWindow), FMainWindow(mainWindow) {
    setObjectName(QStringLiteral("processDlg"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    lbl_tip = new QLabel(this);
    lbl_tip->setObjectName(QStringLiteral("lbl_tip"));
    sg_progress = new QProgressBar(this);
    sg_progress->setObjectName(QStringLiteral("sg_progress"));
    sg_progress->setFormat(QStringLiteral("%p%"));
    btn_cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    layout->addWidget(lbl_tip);
    layout->addWidget(sg_progress);
    layout->addWidget(btn_cancel, 0, Qt::AlignHCenter);
    setFixedWidth(360);
    connect(btn_cancel, &QPushButton::clicked, this, &TprocessDlg::btn_cancelClick);
    FShowLater.setSingleShot(true);
    connect(&FShowLater, &QTimer::timeout, this, [this] { ShowValue(true); });
}

void TprocessDlg::InitDialog(int count, const QString& str, const QString& skinName) {
    // Compared as a text on purpose: only the converting progress asks before it stops.
    FConvert = str == Texts::Converting();
    ApplySkin(this, skinName);
    FCancel = false;
    lbl_tip->setText(str);
    setWindowTitle(str);
    sg_progress->setRange(0, std::max(0, count));
    sg_progress->setValue(0);
    FValue = 0;
    FShown.invalidate();
    FShowLater.stop();
    if (FMainWindow) {
        adjustSize();
        move(FMainWindow->geometry().center() - rect().center());
    }
    repaint();
}

namespace {
// A progress bar repaints at once whenever its value changes; a thousand quick steps
// would hold the thread that long. The bar shows a new value at most this often (and
// always the first step and the last).
constexpr int kShowEveryMs = 25;
} // namespace

void TprocessDlg::ProgressBarStep(int inc) {
    FValue += inc;
    ShowValue(false);
}

void TprocessDlg::SetProgressValue(int value) {
    FValue = value;
    ShowValue(true);
}

void TprocessDlg::ShowValue(bool now) {
    if (now || !FShown.isValid() || FShown.elapsed() >= kShowEveryMs || FValue >= sg_progress->maximum()) {
        FShowLater.stop();
        sg_progress->setValue(std::clamp(FValue, sg_progress->minimum(), sg_progress->maximum()));
        FShown.start();
    } else if (!FShowLater.isActive()) {
        FShowLater.start(kShowEveryMs);
    }
}

void TprocessDlg::SetProgressMaxValue(int max) { sg_progress->setMaximum(max); }

void TprocessDlg::SetCancelClick(bool click) {
    FCancel = click;
    if (click && FFlags.Cancel)
        FFlags.Cancel->store(true);
}

void TprocessDlg::btn_cancelClick() {
    if (FConvert) {
        QMessageBox box(QMessageBox::Question, Texts::AppTitle(), Texts::tr("Are you sure you want to stop converting?"),
                        QMessageBox::Yes | QMessageBox::No, FMainWindow ? FMainWindow : this);
        box.setObjectName(QStringLiteral("confirmStopBox"));
        box.setStyleSheet(styleSheet());
        // While the person decides, the run takes no new picture; those in hand finish.
        if (FFlags.Hold)
            FFlags.Hold->store(true);
        const int answer = box.exec();
        if (answer == QMessageBox::Yes)
            SetCancelClick(true); // before the hold ends, so nothing new starts in between
        if (FFlags.Hold)
            FFlags.Hold->store(false);
        if (answer != QMessageBox::Yes)
            return;
        hide();
        if (FMainWindow)
            FMainWindow->activateWindow();
    } else {
        SetCancelClick(true);
    }
    Q_EMIT CancelConfirmed();
}

void TprocessDlg::keyPressEvent(QKeyEvent* event) {
    // Escape must not close the window behind the operation's back: it acts as Cancel.
    if (event->key() == Qt::Key_Escape) {
        btn_cancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TprocessDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Without a frame from the window manager the window needs an edge of its own, or it
    // melts into the window below.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
