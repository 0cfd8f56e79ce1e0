/*
 * Measures a name by the bytes QFile::encodeName gives it, and trims a base name whole grapheme by
 * whole grapheme, keeping the longest start for which base plus tail fits kMaxFileNameBytes.
 */
#include "engine/name_bytes.h"

#include <QFile>
#include <QTextBoundaryFinder>

qsizetype FileNameBytes(const QString& name) {
    return QFile::encodeName(name).size();
}

QString FitFileName(const QString& base, const QString& tail) {
    // room is zero or negative when the tail alone fills the limit; then the first grapheme
    // already breaks the loop and an empty base comes back.
    const qsizetype room = kMaxFileNameBytes - FileNameBytes(tail);
    if (FileNameBytes(base) <= room)
        return base;
    // Walk the character boundaries and keep the longest start that fits.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, base);
    qsizetype keep = 0;
    qsizetype bytes = 0;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0; at = boundaries.toNextBoundary()) {
        // Each grapheme is encoded on its own and its bytes are added, so the sum grows one whole
        // character at a time.
        bytes += FileNameBytes(base.mid(keep, at - keep));
        if (bytes > room)
            break;
        keep = at;
    }
    return base.left(keep);
}
