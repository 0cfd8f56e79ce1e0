/*
 * Turns SIGINT, SIGTERM and SIGHUP into a stop request: the handler records the first signal, sets
 * every linked cancel flag and writes a byte to a non-blocking pipe. Engines link their flag
 * through TStopSignalLink, which claims one of the lock-free slots; event loops watch the pipe's
 * read end through OnStopSignal. CatchStopSignals has to run first, since it makes the pipe and
 * OnStopSignal does nothing without one.
 */
#include "engine/stop_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// When every slot is taken, a new link keeps FSlot at -1 and its flag is set only by a signal that
// came before it was made.
constexpr int kLinkSlots = 16;
std::atomic<std::atomic<bool>*> gLinks[kLinkSlots];
std::atomic<int> gSignal{0};
// Wakes the event loops that wait for a signal (written from the handler).
int gWakePipe[2] = {-1, -1};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::atomic<bool>*>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

void OnSignal(int signal) {
    // write may change errno, and the interrupted code may be about to read it, so it is put back
    // at the end.
    const int savedErrno = errno;
    int expected = 0;
    // The exchange only succeeds while gSignal is still 0, so the first signal's number is the one
    // kept.
    gSignal.compare_exchange_strong(expected, signal);
    for (auto& link : gLinks)
        if (std::atomic<bool>* flag = link.load())
            flag->store(true);
    if (gWakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(gWakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

void CatchStopSignals() {
    // The pipe is made once; if pipe2 fails both ends stay -1, and only the linked flags then
    // report a stop.
    if (gWakePipe[0] < 0 && ::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        gWakePipe[0] = gWakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The first signal asks to stop; the handler then gives way, so a second one ends
    // the process at once.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

int StopSignal() {
    return gSignal.load();
}

QString StopSignalName(int signal) {
    switch (signal) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}

TStopSignalLink::TStopSignalLink(std::atomic<bool>& flag) {
    for (int i = 0; i < kLinkSlots; ++i) {
        std::atomic<bool>* empty = nullptr;
        // The slot is claimed atomically, so two links made at the same time never share one.
        if (gLinks[i].compare_exchange_strong(empty, &flag)) {
            FSlot = i;
            break;
        }
    }
    // A signal that came before this flag existed still counts.
    if (StopSignal())
        flag.store(true);
}

TStopSignalLink::~TStopSignalLink() {
    if (FSlot >= 0)
        gLinks[FSlot].store(nullptr);
}

void OnStopSignal(QObject* context, std::function<void()> onStop) {
    if (gWakePipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(gWakePipe[0], QSocketNotifier::Read, context);
    // The queued call below and the notifier's activation can both arrive; the isEnabled check
    // lets onStop run only once.
    auto once = [notifier, onStop = std::move(onStop)] {
        if (!notifier->isEnabled())
            return;
        char drain[16];
        // Every waiting byte is read out (the pipe is non-blocking, so read stops once it is
        // empty); bytes left behind would keep the notifier firing.
        while (::read(gWakePipe[0], drain, sizeof drain) > 0) {
        }
        notifier->setEnabled(false);
        onStop();
    };
    QObject::connect(notifier, &QSocketNotifier::activated, context, once);
    // A signal that came before the notifier was made.
    if (StopSignal())
        QMetaObject::invokeMethod(context, once, Qt::QueuedConnection);
}
