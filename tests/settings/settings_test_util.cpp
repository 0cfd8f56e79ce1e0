/*
 * Opens the file and takes an exclusive flock that lasts until destruction; if open fails, nothing
 * is locked or closed.
 */
#include "settings_test_util.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFileLock::TFileLock(const QString& path) {
    FFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (FFd >= 0)
        ::flock(FFd, LOCK_EX);
}

TFileLock::~TFileLock() {
    if (FFd >= 0)
        ::close(FFd);
}
