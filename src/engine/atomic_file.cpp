#include "engine/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
} // namespace

TAtomicFile::TAtomicFile(QString targetPath) : FTarget(std::move(targetPath)) {}

TAtomicFile::~TAtomicFile() { Discard(); }

bool TAtomicFile::Open() {
    const QFileInfo info(FTarget);
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part-XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        FError = SystemError();
        return false;
    }
    static const mode_t mask = CurrentUmask();
    ::fchmod(fd, 0666 & ~mask);
    FTempPath = QFile::decodeName(pattern);
    FStream = ::fdopen(fd, "wb");
    if (!FStream) {
        FError = SystemError();
        ::close(fd);
        ::unlink(pattern.constData());
        FTempPath.clear();
        return false;
    }
    return true;
}

bool TAtomicFile::Commit(bool replace) {
    if (!FStream) {
        if (FError.isEmpty())
            FError = QStringLiteral("the file was not opened");
        return false;
    }
    const bool flushed = std::fflush(FStream) == 0 && !std::ferror(FStream);
    const QString flushError = flushed ? QString() : SystemError();
    const bool closed = std::fclose(FStream) == 0;
    FStream = nullptr;
    if (!flushed || !closed) {
        FError = flushed ? SystemError() : flushError;
        Discard();
        return false;
    }
    const QByteArray from = QFile::encodeName(FTempPath);
    const QByteArray to = QFile::encodeName(FTarget);
    int rc;
    if (replace) {
        rc = ::rename(from.constData(), to.constData());
    } else {
        // A hard link fails when the target exists, so nothing is ever replaced.
        rc = ::link(from.constData(), to.constData());
        if (rc == 0)
            ::unlink(from.constData());
    }
    if (rc != 0) {
        FError = SystemError();
        Discard();
        return false;
    }
    FTempPath.clear();
    return true;
}

void TAtomicFile::Discard() {
    if (FStream) {
        std::fclose(FStream);
        FStream = nullptr;
    }
    if (!FTempPath.isEmpty()) {
        ::unlink(QFile::encodeName(FTempPath).constData());
        FTempPath.clear();
    }
}
