// The progress window of long operations (adding, downloading, rotating, converting):
// a label, a gauge and Cancel. Cancel asks for confirmation only while converting.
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

    QLabel* lbl_tip;
    QProgressBar* sg_progress;
    QPushButton* btn_cancel;

Q_SIGNALS:
    void CancelConfirmed();

private:
    void btn_cancelClick();
    void ShowValue(bool now);
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QWidget* FMainWindow;
    bool FCancel = false;
    bool FConvert = false;
    TProgressFlags FFlags;
    int FValue = 0; // the steps so far; the bar may show them a moment later
    QElapsedTimer FShown;
    QTimer FShowLater;
};
