// A host for tests: records every call in order and answers from a script.
#pragma once

#include "engine/host.h"

#include <QStringList>
#include <deque>
#include <functional>

class TScriptedHost : public IZoHost {
public:
    // Answers given to messages, in order; when the script runs out, the first
    // offered button of OK / Yes answers.
    std::deque<int> MessageAnswers;
    std::deque<TCollisionReply> CollisionAnswers;
    // Confirm Cancel when the converting progress has been stepped this many times
    // (0: never).
    int CancelAtStep = 0;
    // Called on every step with the total steps so far.
    std::function<void(int)> OnStep;

    // Every call, one line each, e.g. "message Error OK|Cancel: text".
    QStringList Calls;
    QStringList Messages; // message texts only
    // Every "Can't Add These Images" report, one line per file: "reason: file".
    QStringList InvalidReports;
    int Steps = 0;
    // Calls that arrived on a thread other than the application's: the engine must
    // deliver every host call to the host's own thread.
    int CallsOffThread = 0;
    // The flags of the last progress begun: a test can hold or cancel the run with them,
    // as a progress window does.
    TProgressFlags Flags;

    int ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    void BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) override;
    void StepProgress(TProgressSlot slot, int by) override;
    void SetProgressText(TProgressSlot slot, const QString& text) override;
    void EndProgress(TProgressSlot slot) override;
    void SetFileLabel(const QString& text) override;
    TCollisionReply AskNameCollision(const TCollisionQuestion& question) override;
    void ReportInvalidImages(const QStringList& files, const QStringList& reasons) override;
    void ReportFailure(const QString& file, const QString& reason) override;

private:
    void Record(const QString& call);
    std::atomic<bool>* FCancel = nullptr;
};

QString KindName(TMsgKind kind);
QString ButtonNames(TMsgButtons buttons);
