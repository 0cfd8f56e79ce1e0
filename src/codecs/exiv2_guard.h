// Every call into Exiv2 goes through here: the library is set up once (its XMP toolkit
// is not safe to start from two threads), its log is silenced, calls are serialised,
// and any exception it throws on damaged metadata is swallowed, so bad metadata costs
// the metadata and never the picture.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Runs `work` under the guard; false when Exiv2 threw.
bool WithExiv2(const std::function<void()>& work);

// The EXIF data Exiv2 finds in a file (TIFF, camera raw, ...), encoded as the TIFF
// structure an APP1 segment holds; tags that only describe the file's own strips are
// left out (Exiv2's encoder drops what a compressed picture does not record). Empty
// when there is none or it cannot be read.
QByteArray ReadExifBlock(const QString& path);
