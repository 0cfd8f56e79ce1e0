// The file name a downloaded image is saved under: a plain name inside the chosen
// folder, taken from the address's last path segment. No separators, no leading dot
// (so no "." or ".."), no control characters; the extension is kept when a writer
// knows it, otherwise the decoded format's own extension is used.
#pragma once

#include <QString>
#include <QUrl>

class TCodec;

// The last segment of the address's path, decoded and made a plain file name; "image"
// when nothing usable is left.
QString DownloadSegment(const QUrl& url);

struct TDownloadName {
    QString Base;                   // file name before the extension
    QString Ext;                    // with its dot
    const TCodec* Writer = nullptr; // null when no writer fits (cannot happen with PNG built in)
};

// Splits `segment` into base and extension and picks the writer. `decodedFormat` is the
// codec name of what the reader delivered.
TDownloadName MakeDownloadName(const QString& segment, const QString& decodedFormat);
