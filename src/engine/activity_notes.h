// What the engine has to say that no dialog shows: a library's warnings while a file is
// read or written, our own notes on what a writer left out, and every file that could
// not be converted. The engine does not know the activity log; the program hands it a
// sink (settings/log). Without a sink the notes go nowhere.
//
// Thread-safe: every worker thread keeps the notes of the file it works on and hands
// them to the sink as one record when that file is done.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

enum class TActivityKind { Warning, Error };

// Receives one record: what kind, the file it is about (may be empty) and its lines.
using TActivitySink = std::function<void(TActivityKind kind, const QString& file, const QStringList& lines)>;

// Replaces the process-wide sink; an empty function removes it.
void SetActivitySink(TActivitySink sink);

// While it lives, the warnings noted on this thread are about `file`. Scopes nest; the
// warnings of a scope go to the sink as one record when it ends.
class TActivityFileScope {
public:
    explicit TActivityFileScope(const QString& file);
    ~TActivityFileScope();
    TActivityFileScope(const TActivityFileScope&) = delete;
    TActivityFileScope& operator=(const TActivityFileScope&) = delete;

private:
    struct TActivityFileState* FPrevious;
};

// True while this thread is inside a file scope.
bool InActivityFileScope();

// A warning about the file of this thread's scope (or about no file outside one). A
// file keeps at most a few dozen lines; the rest are counted.
void NoteWarning(const QString& text);

// A file (or a page of it) that produced nothing, with the reason: one record at once.
void NoteFailure(const QString& file, const QString& reason);
