/*
 * Implements the mini-mode host: every progress call drives one bar whatever the slot, progress
 * text and file names go to one label, and failures are collected in a list and echoed to standard
 * error. Name collisions are always answered with Rename for all, so no collision question is
 * shown.
 */
#include "mini/mini_host.h"

#include "engine/printable_text.h"
#include "engine/texts.h"
#include "ui/label_text.h"
#include "ui/window_host.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <cstdio>

TMiniHost::TMiniHost(QWidget* window, QLabel* label, QProgressBar* bar)
    : FWindow(window), FLabel(label), FBar(bar) {}

int TMiniHost::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    // The mini window stays on top, so its questions must too.
    return ShowProductMessage(FWindow, kind, text, buttons, FSkinName, true);
}

// The slot, text and flags are not used: there is one bar, and each call restarts it at zero with
// the new maximum.
void TMiniHost::BeginProgress(TProgressSlot, int max, const QString&, TProgressFlags) {
    if (FBar) {
        FBar->setMaximum(max);
        FBar->setValue(0);
    }
}

void TMiniHost::StepProgress(TProgressSlot, int by) {
    // Clamped at the maximum: with max 3 and value 3, a step of 1 leaves the bar at 3 instead of
    // past its end.
    if (FBar)
        FBar->setValue(std::min(FBar->maximum(), FBar->value() + by));
}

void TMiniHost::SetProgressText(TProgressSlot, const QString& text) {
    SetFileLabel(text);
}

void TMiniHost::SetFileLabel(const QString& text) {
    // A long name is broken into two lines that fit the label.
    if (FLabel)
        FLabel->setText(DealStr(text, FLabel->fontMetrics(), FLabel->width())
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Rename with apply-to-all set, so a caller that remembers apply-to-all, as BuildOutputFileNames
// does, receives this reply once and reuses it.
TCollisionReply TMiniHost::AskNameCollision(const TCollisionQuestion&) {
    return {TCollisionAnswer::Rename, true};
}

void TMiniHost::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    // reasons.value(i) gives an empty reason when the reason list is shorter than the file list.
    for (int i = 0; i < files.size(); ++i)
        ReportFailure(files[i], reasons.value(i));
}

void TMiniHost::ReportFailure(const QString& file, const QString& reason) {
    FFailures << file + QStringLiteral(": ") + reason;
    // The line just stored is printed, passed through PrintableText and converted to the local
    // 8-bit encoding.
    std::fprintf(stderr, "vantrel: %s\n", PrintableText(FFailures.back()).toLocal8Bit().constData());
}
