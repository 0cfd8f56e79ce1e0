// SIGINT, SIGTERM and SIGHUP end a run the way Cancel does: every engine that is
// running stops at its next progress report, nothing half-written stays behind, and
// the program tells what it did and exits with 128 + the signal's number. A second
// signal ends the process at once.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

class QObject;

// Installs the handlers; before this call the signals keep their default effect.
void CatchStopSignals();

// The signal that asked to stop; 0 while none came.
int StopSignal();
// Its name ("SIGINT").
QString StopSignalName(int signal);

// While it lives, a stop signal sets `flag` (an engine's Cancel).
class TStopSignalLink {
public:
    explicit TStopSignalLink(std::atomic<bool>& flag);
    ~TStopSignalLink();
    TStopSignalLink(const TStopSignalLink&) = delete;
    TStopSignalLink& operator=(const TStopSignalLink&) = delete;

private:
    int FSlot = -1;
};

// Calls `onStop` on the thread of `context` once a stop signal came, while that
// thread's event loop runs (a window that waits for the person).
void OnStopSignal(QObject* context, std::function<void()> onStop);
