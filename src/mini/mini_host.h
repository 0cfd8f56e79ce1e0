// The host of mini mode: the engine steps the window's bar and writes the file being
// converted into its label; messages are error boxes with the application's title.
#pragma once

#include "engine/host.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QWidget;

class TMiniHost final : public IZoHost {
public:
    TMiniHost(QWidget* window, QLabel* label, QProgressBar* bar);
    // The skin file the message boxes take, like the window.
    void SetSkinName(const QString& skinFile) { FSkinName = skinFile; }

    int ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    void BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) override;
    void StepProgress(TProgressSlot slot, int by) override;
    void SetProgressText(TProgressSlot slot, const QString& text) override;
    void EndProgress(TProgressSlot slot) override {}
    void SetFileLabel(const QString& text) override;
    // Mini mode builds names that collide with nothing, so no question is ever due.
    TCollisionReply AskNameCollision(const TCollisionQuestion& question) override;
    void ReportInvalidImages(const QStringList& files, const QStringList& reasons) override;
    // Shows no dialog during the run (the window is small and on top); the failures
    // are listed on standard error, one line per file.
    void ReportFailure(const QString& file, const QString& reason) override;

    const QStringList& Failures() const { return FFailures; }

private:
    QPointer<QWidget> FWindow;
    QPointer<QLabel> FLabel;
    QPointer<QProgressBar> FBar;
    QStringList FFailures;
    QString FSkinName;
};
