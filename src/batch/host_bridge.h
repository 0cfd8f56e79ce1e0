// Delivers host calls made on a worker thread to the thread the host lives on and
// waits for the answer there, so modal questions work while the batch runs elsewhere.
#pragma once

#include "engine/host.h"

#include <QObject>
#include <QThread>
#include <functional>

class THostBridge final : public IZoHost {
public:
    // `host` may be null: then messages answer with their first button's default
    // (OK, Yes) and progress goes nowhere.
    explicit THostBridge(IZoHost* host);
    ~THostBridge() override;

    int ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    void BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) override;
    void StepProgress(TProgressSlot slot, int by) override;
    void SetProgressText(TProgressSlot slot, const QString& text) override;
    void EndProgress(TProgressSlot slot) override;
    void SetFileLabel(const QString& text) override;
    TCollisionReply AskNameCollision(const TCollisionQuestion& question) override;
    void ReportInvalidImages(const QStringList& files, const QStringList& reasons) override;
    void ReportFailure(const QString& file, const QString& reason) override;

    IZoHost* Target() const { return FHost; }

private:
    void Run(const std::function<void()>& call) const;

    IZoHost* FHost;
    QObject* FContext; // lives on the host's thread
};

// Runs `work` on a new thread while the calling thread waits in a local event loop,
// so its windows stay live and host calls from the worker are answered.
void RunOnWorkerAndWait(const std::function<void()>& work);
