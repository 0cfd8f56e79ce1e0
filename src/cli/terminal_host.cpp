#include "cli/terminal_host.h"

#include "cli/cli_commands.h"

#include "engine/printable_text.h"

#include <unistd.h>

void PrintError(const QString& text) {
    // Names and messages may come from a file: none of it may steer the terminal.
    std::fprintf(stderr, "vantrel-cli: %s\n", PrintableText(text).toLocal8Bit().constData());
    std::fflush(stderr);
}

int UsageError(const QString& text) {
    PrintError(text);
    return kExitUsage;
}

TTerminalHost::TTerminalHost(TCollisionAnswer onCollision, bool quiet)
    : FOnCollision(onCollision), FQuiet(quiet), FTerminal(::isatty(STDERR_FILENO) != 0) {}

int TTerminalHost::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    ClearBar();
    // A message box's text may hold line breaks; one line on the terminal.
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    // Quiet hides the progress bar only: what a message says is never left out.
    if (kind == TMsgKind::Error || kind == TMsgKind::Warning)
        PrintError(line);
    else
        std::fprintf(stderr, "%s\n", PrintableText(line).toLocal8Bit().constData());
    // Unattended runs go on: skip what is missing, keep converting large pictures.
    if (buttons & mbOK)
        return mbOK;
    if (buttons & mbYes)
        return mbYes;
    return mbCancel;
}

void TTerminalHost::BeginProgress(TProgressSlot, int max, const QString&, TProgressFlags) {
    FMax = max;
    FDone = 0;
    DrawBar();
}

void TTerminalHost::StepProgress(TProgressSlot, int by) {
    FDone += by;
    DrawBar();
}

void TTerminalHost::SetProgressText(TProgressSlot, const QString&) {}

void TTerminalHost::EndProgress(TProgressSlot) {
    ClearBar();
}

TCollisionReply TTerminalHost::AskNameCollision(const TCollisionQuestion&) {
    return {FOnCollision, true};
}

void TTerminalHost::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    ClearBar();
    for (int i = 0; i < files.size(); ++i)
        PrintError(files[i] + QStringLiteral(": ") + reasons.value(i, QStringLiteral("Invalid image")));
}

void TTerminalHost::ReportFailure(const QString& file, const QString& reason) {
    ClearBar();
    ++FFailures;
    PrintError(file + QStringLiteral(": ") + reason);
}

void TTerminalHost::DrawBar() {
    if (FQuiet || !FTerminal || FMax <= 0)
        return;
    constexpr int kWidth = 30;
    const int filled = std::clamp(FDone * kWidth / FMax, 0, kWidth);
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(kWidth - filled), ' ').c_str(), FDone, FMax);
    std::fflush(stderr);
    FBarShown = true;
}

void TTerminalHost::ClearBar() {
    if (!FBarShown)
        return;
    std::fprintf(stderr, "\r%*s\r", 50, "");
    std::fflush(stderr);
    FBarShown = false;
}
