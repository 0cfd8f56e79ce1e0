/*
 * Opens libtiff either on a path or on an existing descriptor, using plain read, write and seek
 * callbacks and no memory mapping. libtiff's errors go into the handle's FError and its warnings
 * to the activity log. A thread-local errno saved by FdWrite lets OnError give the system's reason
 * for a failed write. Close flushes handles opened for writing and reports failure when the flush
 * failed or any error was recorded since opening.
 */
#include "codecs/tiff_handle.h"

#include "engine/activity_notes.h"

#include <QFile>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Largest single allocation libtiff may make for one file (strip buffers, tag arrays).
constexpr tmsize_t kMaxSingleAlloc = tmsize_t(1) << 30;

// The descriptor travels as the libtiff client handle itself, cast to and from a pointer-sized
// integer.
int FdOf(thandle_t handle) {
    return int(reinterpret_cast<intptr_t>(handle));
}

// Why the last write on this thread failed (0: none since the handle opened): libtiff
// only says that it failed.
thread_local int tWriteError = 0;

tmsize_t FdRead(thandle_t handle, void* buffer, tmsize_t size) {
    tmsize_t done = 0;
    // Loops because read may return fewer bytes than asked. End of file or an error stops the loop
    // and returns the short count, which libtiff treats as a failed read.
    while (done < size) {
        const ssize_t n = ::read(FdOf(handle), static_cast<char*>(buffer) + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

tmsize_t FdWrite(thandle_t handle, void* buffer, tmsize_t size) {
    tmsize_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(FdOf(handle), static_cast<const char*>(buffer) + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 makes no progress; it is recorded as ENOSPC so the loop cannot
        // spin forever.
        if (n <= 0) {
            tWriteError = n < 0 ? errno : ENOSPC;
            return -1;
        }
        done += n;
    }
    return done;
}

toff_t FdSeek(thandle_t handle, toff_t offset, int whence) {
    const off_t at = ::lseek(FdOf(handle), off_t(offset), whence);
    // lseek's -1 is passed on as toff_t(-1), which libtiff takes as failure.
    return at < 0 ? toff_t(-1) : toff_t(at);
}

int FdClose(thandle_t) {
    return 0;
} // the owner of the descriptor closes it

toff_t FdSize(thandle_t handle) {
    struct stat st;
    // A failed fstat reports size 0.
    return ::fstat(FdOf(handle), &st) == 0 ? toff_t(st.st_size) : 0;
}

// Returning 0 tells libtiff that no mapping is available, so every read goes through FdRead.
int NoMap(thandle_t, void**, toff_t*) {
    return 0;
}
void NoUnmap(thandle_t, void*, toff_t) {}

} // namespace

TTiffHandle::~TTiffHandle() {
    Close();
}

int TTiffHandle::OnError(TIFF*, void* self, const char* module, const char* format, va_list args) {
    auto* handle = static_cast<TTiffHandle*>(self);
    // Only the first error is kept, and a recorded write errno wins over libtiff's own text; for
    // example, ENOSPC gives the system's disk-full message. Returning 1 stops libtiff from also
    // passing the message to its global handler.
    if (handle->FError.isEmpty() && tWriteError != 0) {
        handle->FError = QString::fromLocal8Bit(std::strerror(tWriteError));
        return 1;
    }
    if (handle->FError.isEmpty()) {
        char text[512];
        // Messages longer than 511 characters are cut off.
        std::vsnprintf(text, sizeof(text), format, args);
        handle->FError = QString::fromLocal8Bit(text);
    }
    return 1;
}

int TTiffHandle::OnWarning(TIFF*, void*, const char* module, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    NoteWarning(QStringLiteral("libtiff: ") +
                (module && *module ? QString::fromLocal8Bit(module) + QStringLiteral(": ") : QString()) +
                QString::fromLocal8Bit(text));
    return 1;
}

TIFFOpenOptions* TTiffHandle::MakeOptions() {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAlloc);
    // this is registered as user data, so the handle must stay at its address while open; copying
    // is deleted for this reason.
    TIFFOpenOptionsSetErrorHandlerExtR(options, &TTiffHandle::OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &TTiffHandle::OnWarning, this);
    return options;
}

bool TTiffHandle::OpenRead(const QString& path) {
    Close();
    FError.clear();
    TIFFOpenOptions* options = MakeOptions();
    FTiff = TIFFOpenExt(QFile::encodeName(path).constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    if (!FTiff && FError.isEmpty())
        FError = QStringLiteral("not a readable TIFF file");
    return FTiff != nullptr;
}

bool TTiffHandle::OpenDescriptor(int fd, const char* mode, const QString& name) {
    Close();
    FError.clear();
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        FError = QStringLiteral("the file cannot be positioned");
        return false;
    }
    FFd = fd;
    // Cleared so that a write errno left by an earlier handle on this thread is not reported for
    // this one.
    tWriteError = 0;
    TIFFOpenOptions* options = MakeOptions();
    FTiff = TIFFClientOpenExt(QFile::encodeName(name).constData(), mode,
                              reinterpret_cast<thandle_t>(intptr_t(fd)), FdRead, FdWrite, FdSeek, FdClose,
                              FdSize, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!FTiff && FError.isEmpty())
        FError = QStringLiteral("the TIFF file cannot be started");
    return FTiff != nullptr;
}

bool TTiffHandle::Close() {
    if (!FTiff)
        return true;
    bool ok = true;
    // Read-only handles have nothing to flush.
    if (TIFFGetMode(FTiff) != O_RDONLY)
        ok = TIFFFlush(FTiff) == 1;
    TIFFClose(FTiff);
    FTiff = nullptr;
    FFd = -1;
    // Any error recorded since opening makes Close return false, even when the flush itself
    // succeeded.
    return ok && FError.isEmpty();
}
