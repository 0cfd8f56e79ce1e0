/*
 * Turns a download address into a plain file name, then splits it into a base, an extension and
 * the writer that stores it. The writer comes from the extension first, then from the decoded
 * format, then from PNG.
 */
#include "batch/download_names.h"

#include "codecs/codec_registry.h"
#include "engine/name_bytes.h"
#include "engine/utility.h"
#include "naming/output_names.h"

namespace {
const QString kFallbackBase = QStringLiteral("image");
const QString kFallbackFormat = QStringLiteral("png");
} // namespace

QString DownloadSegment(const QUrl& url) {
    // Decoding first, so an encoded slash ("%2F") is a separator like any other.
    QString segment = LastPathSegment(url.path(QUrl::FullyDecoded));
    for (QChar& c : segment)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    qsizetype start = 0;
    // Leading dots and spaces go. For example, ".hidden" becomes "hidden", while ".." becomes
    // empty and so "image".
    while (start < segment.size() && (segment[start] == u'.' || segment[start].isSpace()))
        ++start;
    segment = segment.mid(start).trimmed();
    return segment.isEmpty() ? kFallbackBase : segment;
}

TDownloadName MakeDownloadName(const QString& segment, const QString& decodedFormat) {
    const TCodecRegistry& codecs = TCodecRegistry::Instance();
    TDownloadName name;
    const qsizetype dot = segment.lastIndexOf(u'.');
    name.Base = dot < 0 ? segment : ExtractBaseName(segment);
    if (name.Base.isEmpty())
        name.Base = kFallbackBase;
    if (dot >= 0) {
        name.Ext = segment.mid(dot);
        // The extension without its dot picks the writer. An extension no writer knows leaves
        // Writer null for the fallbacks below.
        name.Writer = codecs.ForExtension(name.Ext.mid(1));
    }
    if (!name.Writer) {
        const TCodec* decoded = codecs.ByName(decodedFormat);
        // A decoded format with no writing side falls back to PNG. Ext then becomes that writer's
        // first extension with a dot in front.
        name.Writer = decoded && decoded->CanWrite() ? decoded : codecs.ForExtension(kFallbackFormat);
        name.Ext = name.Writer ? u'.' + name.Writer->Extensions().value(0) : QString();
    }
    // An address may name a file longer than a folder entry takes.
    name.Base = FitFileName(name.Base, name.Ext);
    return name;
}
