/*
 * Keeps one thread-local libtiff read handle, together with its path, the file's identity and the
 * directory it stands at. A lease reuses that handle when the file at path is unchanged and the
 * requested page is not behind it; otherwise it opens the file again. It then reads directories
 * forward until it reaches the page. The lease's destructor decides whether the handle stays open
 * for the next lease on the same thread.
 */
#include "codecs/tiff_page_cursor.h"

#include <QFile>
#include <sys/stat.h>

namespace {

// What tells one state of a file from another.
struct TFileState {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = -1;
    timespec Modified{};

    // Device, inode, size and modification time (to the nanosecond) must all match for the handle
    // to be reused.
    bool operator==(const TFileState& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size &&
               Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec;
    }
};

bool StateOf(const QString& path, TFileState& state) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    state = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    return true;
}

struct TCursor {
    TTiffHandle Handle;
    QString Path;
    TFileState State;
    int Pages = 0;
    int Current = 0; // the directory the handle is at
};

thread_local TCursor tCursor;

} // namespace

TTiffPageLease::TTiffPageLease(const QString& path, int page) : FPage(page) {
    TCursor& cursor = tCursor;
    TFileState state;
    const bool known = StateOf(path, state);
    // A page behind the current directory forces a reopen, since the reading loop below only moves
    // forward.
    const bool reusable =
        cursor.Handle && known && cursor.Path == path && cursor.State == state && page >= cursor.Current;
    if (!reusable) {
        cursor.Handle.Close();
        if (!cursor.Handle.OpenRead(path)) {
            FError = cursor.Handle.Error();
            return;
        }
        cursor.Path = path;
        cursor.State = state;
        // A file reported as having no directories still counts as one page.
        cursor.Pages = std::max(1, int(TIFFNumberOfDirectories(cursor.Handle.Get())));
        cursor.Current = int(TIFFCurrentDirectory(cursor.Handle.Get()));
    }
    // Errors left by an earlier lease on the shared handle are cleared, so this lease reports only
    // its own.
    cursor.Handle.ClearError();
    FPages = cursor.Pages;
    if (page < 0 || page >= cursor.Pages) {
        FError = QStringLiteral("the file has no page %1").arg(page + 1);
        return;
    }
    TIFF* tif = cursor.Handle.Get();
    // Forward one directory at a time from where the handle is.
    while (cursor.Current < page) {
        if (!TIFFReadDirectory(tif)) {
            FError = cursor.Handle.Error().isEmpty() ? QStringLiteral("the file has no page %1").arg(page + 1)
                                                     : cursor.Handle.Error();
            // A failed step closes the handle, so the next lease opens the file afresh.
            cursor.Handle.Close();
            return;
        }
        ++cursor.Current;
    }
    if (cursor.Current != page && !TIFFSetDirectory(tif, tdir_t(page))) {
        FError = QStringLiteral("the file has no page %1").arg(page + 1);
        cursor.Handle.Close();
        return;
    }
    cursor.Current = page;
    FHandle = &cursor.Handle;
}

TTiffPageLease::~TTiffPageLease() {
    // Kept while later pages may follow; the first page alone (a preview, a header)
    // never holds the file open.
    const bool keep = FHandle && FPage > 0 && FPage + 1 < FPages;
    // With 5 pages, leases for pages 1 to 3 keep the handle open; pages 0 and 4, and any lease
    // that failed, close it.
    if (!keep)
        tCursor.Handle.Close();
}
