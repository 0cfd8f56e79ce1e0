// A libtiff handle whose errors are kept with it (instead of going to stderr), opened
// on a path for reading or on an open file descriptor for writing. Closes the handle,
// never the descriptor, when it goes out of scope.
#pragma once

#include <QString>
#include <tiffio.h>

class TTiffHandle {
public:
    TTiffHandle() = default;
    ~TTiffHandle();
    TTiffHandle(const TTiffHandle&) = delete;
    TTiffHandle& operator=(const TTiffHandle&) = delete;

    // Reads a file (without memory mapping, so a file that shrinks meanwhile gives an
    // error rather than a crash).
    bool OpenRead(const QString& path);
    // Works on `fd` through read/write/seek, starting at its beginning; `mode` as for
    // TIFFOpen ("w", "r+"). The descriptor stays open after Close.
    bool OpenDescriptor(int fd, const char* mode, const QString& name);
    // Flushes and closes; false when the last write failed.
    bool Close();

    TIFF* Get() const { return FTiff; }
    explicit operator bool() const { return FTiff != nullptr; }

    // The first error libtiff reported since opening (or since ClearError).
    QString Error() const { return FError; }
    void ClearError() { FError.clear(); }

private:
    static int OnError(TIFF*, void* self, const char* module, const char* format, va_list args);
    // Warnings (an unknown tag, a field out of range) go to the activity log.
    static int OnWarning(TIFF*, void* self, const char* module, const char* format, va_list args);
    TIFFOpenOptions* MakeOptions();

    TIFF* FTiff = nullptr;
    int FFd = -1;
    QString FError;
};
