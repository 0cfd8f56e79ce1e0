#include "ui/dialogs/process_dlg.h"

#include "engine/texts.h"
#include "ui/language.h"
#include "ui/skin.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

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
    lbl_file = new QLabel(this);
    lbl_file->setObjectName(QStringLiteral("lbl_file"));
    lbl_count = new QLabel(this);
    lbl_count->setObjectName(QStringLiteral("lbl_count"));
    lbl_timeLeft = new QLabel(this);
    lbl_timeLeft->setObjectName(QStringLiteral("lbl_timeLeft"));
    for (QLabel* label : {lbl_file, lbl_count, lbl_timeLeft}) {
        MarkDynamicText(label);
        label->setStyleSheet(QStringLiteral("color: #52606d;"));
    }
    lbl_file->setVisible(false);
    btn_cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    layout->addWidget(lbl_tip);
    layout->addWidget(sg_progress);
    layout->addWidget(lbl_file);
    auto* counts = new QHBoxLayout;
    counts->addWidget(lbl_count);
    counts->addStretch(1);
    counts->addWidget(lbl_timeLeft);
    layout->addLayout(counts);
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
    FClock.start();
    FFileText.clear();
    lbl_file->clear();
    lbl_file->setVisible(false);
    ShowCounts();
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
        ShowCounts();
    } else if (!FShowLater.isActive()) {
        FShowLater.start(kShowEveryMs);
    }
}

void TprocessDlg::SetProgressMaxValue(int max) {
    sg_progress->setMaximum(max);
    ShowCounts();
}

void TprocessDlg::SetFileText(const QString& text) {
    FFileText = text;
    lbl_file->setToolTip(text);
    lbl_file->setText(lbl_file->fontMetrics().elidedText(text, Qt::ElideMiddle, width() - 24));
    lbl_file->setVisible(!text.isEmpty());
}

QString TprocessDlg::TimeLeftText(qint64 elapsedMs, int done, int total) {
    if (done <= 0 || total <= done)
        return {};
    // Rounded up: while something is left, at least a second is.
    const qint64 perThousand = qint64(done) * 1000;
    const qint64 seconds = std::max<qint64>(1, (elapsedMs * (total - done) + perThousand - 1) / perThousand);
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg((seconds / 60) % 60, seconds >= 3600 ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return seconds >= 3600 ? QString::number(seconds / 3600) + u':' + minutesAndSeconds : minutesAndSeconds;
}

void TprocessDlg::ShowCounts() {
    const int total = sg_progress->maximum();
    const int done = std::clamp(sg_progress->value(), 0, std::max(total, 0));
    lbl_count->setText(total > 0 ? Texts::tr("%1 of %2").arg(done).arg(total) : QString());
    const QString left = TimeLeftText(FClock.isValid() ? FClock.elapsed() : 0, done, total);
    lbl_timeLeft->setText(left.isEmpty() ? QString() : Texts::tr("Time left: %1").arg(left));
}

void TprocessDlg::SetCancelClick(bool click) {
    FCancel = click;
    if (click && FFlags.Cancel)
        FFlags.Cancel->store(true);
}

void TprocessDlg::btn_cancelClick() {
    if (FConvert) {
        QMessageBox box(QMessageBox::Question, Texts::AppTitle(),
                        Texts::tr("Are you sure you want to stop converting?"),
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
