// Writes a file under a temporary name in its own folder and renames it into place
// only when it is complete. Until Commit, an existing file of the same name is left
// alone; a write that fails or is abandoned leaves nothing behind.
#pragma once

#include <QString>
#include <cstdio>

class TAtomicFile {
public:
    explicit TAtomicFile(QString targetPath);
    ~TAtomicFile(); // removes the temporary file unless committed
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Creates the temporary file; false (with Error()) when the folder refuses it.
    bool Open();
    FILE* Stream() const { return FStream; }
    // Flushes, closes and renames over the target. With `replace` false an existing
    // target is never replaced (the commit fails instead).
    bool Commit(bool replace = true);
    void Discard();

    QString Error() const { return FError; }
    QString TemporaryPath() const { return FTempPath; }

private:
    QString FTarget;
    QString FTempPath;
    FILE* FStream = nullptr;
    QString FError;
};
