/*
 * The registry holds the codecs from CreateAllCodecs in their listed order and picks one by a
 * file's first bytes (for reading), by extension (for writing) or by name. Read probes the file's
 * head and hands the path to the chosen codec inside a file scope, so the libraries' warnings
 * reach the sink as one record. The pixel limit is process-wide and is checked by CheckPixelLimit.
 */
#include "engine/codecs/codec_registry.h"

#include "engine/activity_notes.h"
#include "engine/codecs/codec_list.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace {
// 2^28 = 268,435,456 pixels, e.g. 16384 x 16384. Atomic, so one thread may set it while worker
// threads read it.
std::atomic<qint64> gPixelLimit{qint64(1) << 28};
}

const TCodecRegistry& TCodecRegistry::Instance() {
    // A function-local static: built once, on the first call from any thread.
    static const TCodecRegistry registry;
    return registry;
}

TCodecRegistry::TCodecRegistry() { FCodecs = CreateAllCodecs(); }

qint64 TCodecRegistry::PixelLimit() { return gPixelLimit.load(); }

void TCodecRegistry::SetPixelLimit(qint64 pixels) { gPixelLimit.store(pixels); }

// The first codec whose probe accepts the head wins, so the order in CreateAllCodecs decides
// between codecs that both claim a file.
const TCodec* TCodecRegistry::ForContent(const QByteArray& head, const QString& fileName) const {
    // A format we recognise but do not read (PDF) stops the search, so that no later
    // catch-all reader is handed it.
    for (const auto& codec : FCodecs)
        if (codec->Probe(head, fileName))
            return codec->CanRead() ? codec.get() : nullptr;
    return nullptr;
}

const TCodec* TCodecRegistry::ForFile(const QString& path, QString* error) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    // The head may be shorter than kProbeBytes, and is empty for an empty file.
    const QByteArray head = file.read(kProbeBytes);
    const TCodec* codec = ForContent(head, QFileInfo(path).fileName());
    if (!codec && error)
        *error = head.isEmpty() ? QStringLiteral("the file is empty") : QStringLiteral("unknown image format");
    return codec;
}

// The extension is lowercased before the lookup; only codecs that can write are considered, and
// the first one listing it wins.
const TCodec* TCodecRegistry::ForExtension(const QString& ext) const {
    const QString lower = ext.toLower();
    for (const auto& codec : FCodecs)
        if (codec->CanWrite() && codec->Extensions().contains(lower))
            return codec.get();
    return nullptr;
}

const TCodec* TCodecRegistry::ByName(const QString& name) const {
    for (const auto& codec : FCodecs)
        if (codec->Name() == name)
            return codec.get();
    return nullptr;
}

TReadResult TCodecRegistry::Read(const QString& path, const TReadOptions& options) const {
    // What the libraries say while they read this file goes to the activity log.
    const TActivityFileScope scope(path);
    TReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
        return result;
    }
    const QByteArray head = file.read(kProbeBytes);
    // The codec opens the path itself, so this handle is not kept open during the read.
    file.close();
    const TCodec* codec = ForContent(head, QFileInfo(path).fileName());
    if (!codec) {
        result.Result = TCodecResult::Fail(TCodecStatus::Unsupported, head.isEmpty()
                                                                          ? QStringLiteral("the file is empty")
                                                                          : QStringLiteral("unknown image format"));
        return result;
    }
    result = codec->Read(path, options);
    // A codec that sets its own SourceFormat keeps it; only an empty one gets the codec's name.
    if (result.ok() && result.Params.SourceFormat.isEmpty())
        result.Params.SourceFormat = codec->Name();
    return result;
}

TCodecResult CheckPixelLimit(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0)
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the picture has no size"));
    const qint64 limit = TCodecRegistry::PixelLimit();
    // Dividing instead of multiplying keeps width * height from overflowing. With a limit of 2^28
    // and a height of 10000, limit / height is 26843: a width of 26843 passes, and 26844 fails.
    if (width > limit / height)
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("the picture has %1 x %2 pixels, more than the limit of %3 pixels")
                                      .arg(width)
                                      .arg(height)
                                      .arg(limit));
    return TCodecResult::Success();
}
