/*
 * Forwards each host call through Run, which executes it on the thread FContext was made on and
 * blocks a calling worker until it is done. Answers return through variables the lambdas capture
 * by reference, which works only because the caller waits. RunOnWorkerAndWait sets this up: the
 * calling thread sits in a local event loop, so the queued calls are served.
 */
#include "batch/host_bridge.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

THostBridge::THostBridge(IZoHost* host) : FHost(host), FContext(new QObject) {}

THostBridge::~THostBridge() {
    delete FContext;
}

void THostBridge::Run(const std::function<void()>& call) const {
    if (!FHost)
        return;
    // On the context's own thread the call runs at once, since a blocking queued call there would
    // wait for itself.
    if (QThread::currentThread() == FContext->thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(FContext, call, Qt::BlockingQueuedConnection);
}

int THostBridge::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    // This is the answer when there is no host: OK if offered, else Yes, else mbNone. For example,
    // mbYes | mbNo gives mbYes.
    int answer = (buttons & mbOK) ? mbOK : (buttons & mbYes) ? mbYes : mbNone;
    Run([&] { answer = FHost->ShowMessage(kind, text, buttons); });
    return answer;
}

void THostBridge::BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) {
    Run([&] { FHost->BeginProgress(slot, max, text, flags); });
}

void THostBridge::StepProgress(TProgressSlot slot, int by) {
    Run([&] { FHost->StepProgress(slot, by); });
}

void THostBridge::SetProgressText(TProgressSlot slot, const QString& text) {
    Run([&] { FHost->SetProgressText(slot, text); });
}

void THostBridge::EndProgress(TProgressSlot slot) {
    Run([&] { FHost->EndProgress(slot); });
}

void THostBridge::SetFileLabel(const QString& text) {
    Run([&] { FHost->SetFileLabel(text); });
}

TCollisionReply THostBridge::AskNameCollision(const TCollisionQuestion& question) {
    TCollisionReply reply;
    Run([&] { reply = FHost->AskNameCollision(question); });
    return reply;
}

void THostBridge::ReportFailure(const QString& file, const QString& reason) {
    Run([&] { FHost->ReportFailure(file, reason); });
}

void THostBridge::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    Run([&] { FHost->ReportInvalidImages(files, reasons); });
}

void RunOnWorkerAndWait(const std::function<void()>& work) {
    // Without an application object no event loop can serve queued calls, so the work runs on this
    // thread.
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    QThread* worker = QThread::create(work);
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // Only the worker's end leaves the loop; the window's events keep flowing meanwhile.
    if (!worker->isFinished())
        loop.exec();
    // The finished signal can come before the thread has fully ended, so the wait precedes the
    // delete.
    worker->wait();
    delete worker;
}
