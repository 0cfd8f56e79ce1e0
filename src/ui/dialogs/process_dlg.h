// The progress window of long operations (adding, downloading, rotating, converting):
// a label, a gauge and Cancel, and below them the file being worked on, how many of how
// many are done and the time left. Cancel asks for confirmation only while converting.
#pragma once

#include "engine/host.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

class TprocessDlg : public QDialog {
    Q_OBJECT
public:
    explicit TprocessDlg(QWidget* mainWindow);

    void InitDialog(int count, const QString& str, const QString& skinName);
    void ProgressBarStep(int inc);
    void SetProgressValue(int value);
    void SetProgressMaxValue(int max);
    void SetCancelClick(bool click);
    bool IsCancel() const { return FCancel; }
    bool NeedsConfirmation() const { return FConvert; }
    // The flags of the running operation: Cancel is set together with IsCancel, Hold
    // while the stop question is open.
    void SetFlags(TProgressFlags flags) { FFlags = flags; }
    // The file being worked on ("Converting: /photos/a.jpg"), shortened in the middle
    // to the width of the window.
    void SetFileText(const QString& text);
    // The time left after `done` of `total` steps took `elapsedMs`: "1:05" (minutes and
    // seconds) or "1:02:05"; empty before the first step.
    static QString TimeLeftText(qint64 elapsedMs, int done, int total);

    QLabel* lbl_tip;
    QProgressBar* sg_progress;
    QLabel* lbl_file;
    QLabel* lbl_count;
    QLabel* lbl_timeLeft;
    QPushButton* btn_cancel;

Q_SIGNALS:
    void CancelConfirmed();

private:
    void btn_cancelClick();
    void ShowValue(bool now);
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // "n of N" and the time left, after the gauge moved.
    void ShowCounts();

    QWidget* FMainWindow;
    bool FCancel = false;
    bool FConvert = false;
    TProgressFlags FFlags;
    int FValue = 0; // the steps so far; the bar may show them a moment later
    QElapsedTimer FShown;
    QTimer FShowLater;
    QElapsedTimer FClock;
    QString FFileText;
};
