// Writes a file so that it appears under its name only when it is complete and on
// disk. It is written as an unnamed file in the target's folder (O_TMPFILE), so a
// write that fails, is abandoned or is killed leaves nothing behind; where the file
// system has no unnamed files, under a hidden temporary name that carries the
// process's id, so a later run can tell a left-over from a file still being written.
// Commit flushes and syncs the file, gives it its name and syncs the folder.
#pragma once

#include <QString>
#include <cstdio>
#include <functional>

// The path a taken name moves on to: called with the path first asked for, it gives
// the next free one by the caller's naming rule.
using TNextFreeName = std::function<QString(const QString& taken)>;

class TAtomicFile {
public:
    explicit TAtomicFile(QString targetPath);
    ~TAtomicFile(); // removes the temporary file unless committed
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Creates the temporary file; false (with Error()) when the folder refuses it.
    bool Open();
    FILE* Stream() const { return FStream; }

    // Flushes and syncs the file and gives it the target's name. With `replace` an
    // existing file of that name is replaced; without it nothing is ever replaced: a
    // taken name moves on to `nextName` (Target() then tells the name the file got), or
    // without one the commit fails with NameTaken() and the file stays ready for a
    // commit under another name (Retarget). Any other failure discards the file.
    // With `syncFolder` false the folder is left for the caller to sync (SyncFolderOf),
    // once for a whole batch of files: until then a crash may lose the new name, never
    // the file's contents under it.
    bool Commit(bool replace = true, const TNextFreeName& nextName = {}, bool syncFolder = true);
    // Flushes and syncs the file without naming it, so that a Commit made later (on
    // another thread, say) has only the name to give. False (with Error()) when the data
    // could not be written; the file is then kept for the caller to discard.
    bool Flush();
    // Syncs the folder that holds `path`, so the names given in it last.
    static void SyncFolderOf(const QString& path);
    void Discard();

    // A name in the same folder for the next Commit.
    void Retarget(QString targetPath) { FTarget = std::move(targetPath); }
    QString Target() const { return FTarget; }
    bool NameTaken() const { return FNameTaken; }
    QString Error() const { return FError; }
    // The temporary's name; empty while the file has none (the usual case).
    QString TemporaryPath() const { return FTempPath; }

    // Removes the named temporaries that runs of this program on this machine left in
    // `folder` when they were killed: only files of this user whose process is gone.
    // Returns how many went.
    static int RemoveLeftOvers(const QString& folder);

private:
    bool OpenNamed(const QByteArray& folder);
    bool PlaceUnnamed(bool replace);
    bool PlaceNamed(bool replace);
    void Fail(int error);

    QString FTarget;
    QString FTempPath; // the named temporary, when the folder had no unnamed files
    FILE* FStream = nullptr;
    bool FFlushed = false;
    bool FNameTaken = false;
    QString FError;
};
