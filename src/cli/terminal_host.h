// The host of vantrel-cli: messages and failures go to stderr, questions are answered
// from the command line's options, and progress is a bar on a terminal.
#pragma once

#include "engine/host.h"

#include <cstdio>

class TTerminalHost final : public IZoHost {
public:
    TTerminalHost(TCollisionAnswer onCollision, bool quiet);

    int ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    void BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) override;
    void StepProgress(TProgressSlot slot, int by) override;
    void SetProgressText(TProgressSlot slot, const QString& text) override;
    void EndProgress(TProgressSlot slot) override;
    void SetFileLabel(const QString& text) override {}
    TCollisionReply AskNameCollision(const TCollisionQuestion& question) override;
    void ReportInvalidImages(const QStringList& files, const QStringList& reasons) override;
    void ReportFailure(const QString& file, const QString& reason) override;

    int Failures() const { return FFailures; }

private:
    void DrawBar();
    void ClearBar();

    TCollisionAnswer FOnCollision;
    bool FQuiet;
    bool FTerminal;
    int FMax = 0;
    int FDone = 0;
    bool FBarShown = false;
    int FFailures = 0;
};

void PrintError(const QString& text);

// Prints the message and gives the exit status of a usage error.
int UsageError(const QString& text);
