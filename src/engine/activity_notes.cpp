#include "engine/activity_notes.h"

#include <mutex>

namespace {

// A damaged file can make a library warn for every row; the log keeps the first ones.
constexpr int kMaxLinesPerFile = 20;

std::mutex gSinkMutex;
TActivitySink gSink;
// Set while this thread is in the sink: whatever the sink itself makes noted (a Qt
// warning of the log file, say) is dropped rather than delivered into itself.
thread_local bool tDelivering = false;

void Deliver(TActivityKind kind, const QString& file, const QStringList& lines) {
    if (tDelivering)
        return;
    std::lock_guard<std::mutex> lock(gSinkMutex);
    if (!gSink)
        return;
    tDelivering = true;
    gSink(kind, file, lines);
    tDelivering = false;
}

} // namespace

struct TActivityFileState {
    QString File;
    QStringList Lines;
    int Dropped = 0;
};

namespace {
thread_local TActivityFileState* tCurrent = nullptr;
}

void SetActivitySink(TActivitySink sink) {
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = std::move(sink);
}

TActivityFileScope::TActivityFileScope(const QString& file) : FPrevious(tCurrent) {
    tCurrent = new TActivityFileState{file, {}, 0};
}

TActivityFileScope::~TActivityFileScope() {
    TActivityFileState* state = tCurrent;
    tCurrent = FPrevious;
    if (!state->Lines.isEmpty()) {
        if (state->Dropped > 0)
            state->Lines << QStringLiteral("(%1 more warnings left out)").arg(state->Dropped);
        Deliver(TActivityKind::Warning, state->File, state->Lines);
    }
    delete state;
}

bool InActivityFileScope() {
    return tCurrent != nullptr;
}

void NoteWarning(const QString& text) {
    const QString line = text.trimmed();
    if (line.isEmpty())
        return;
    if (!tCurrent) {
        Deliver(TActivityKind::Warning, QString(), {line});
        return;
    }
    // The same warning again (one per row, say) adds nothing.
    if (tCurrent->Lines.contains(line))
        return;
    if (tCurrent->Lines.size() < kMaxLinesPerFile)
        tCurrent->Lines << line;
    else
        ++tCurrent->Dropped;
}

void NoteFailure(const QString& file, const QString& reason) {
    Deliver(TActivityKind::Error, file, {reason});
}
