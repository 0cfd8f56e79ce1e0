// The pages of one TIFF file read one after another on the same thread: the libtiff
// handle stays open from one read to the next and walks on to the next page, so
// reading every page costs each directory once instead of once per later page (which
// made a file of many pages quadratic). The handle is kept only while later pages may
// still be asked for (after the first page and before the last), and a file that has
// changed meanwhile is opened anew.
#pragma once

#include "codecs/tiff_handle.h"

#include <QString>

class TTiffPageLease {
public:
    // The handle of `path` set at `page` (from 0).
    TTiffPageLease(const QString& path, int page);
    ~TTiffPageLease(); // keeps the handle for the next page, or closes it
    TTiffPageLease(const TTiffPageLease&) = delete;
    TTiffPageLease& operator=(const TTiffPageLease&) = delete;

    // Null when the file is no readable TIFF or has no such page (Error() says why).
    TTiffHandle* Handle() const { return FHandle; }
    int Pages() const { return FPages; }
    QString Error() const { return FError; }

private:
    TTiffHandle* FHandle = nullptr;
    int FPage = 0;
    int FPages = 0;
    QString FError;
};
