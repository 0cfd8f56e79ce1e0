/*
 * Reads a page of a source into a working image and writes a working image through the codec its
 * extension selects. WriteWorkImage wraps WriteWorkImageUncommitted and then commits the temporary
 * file, so the finished output appears only after a full write.
 */
#include "codecs/image_io.h"

#include "codecs/codec_registry.h"
#include "engine/activity_notes.h"
#include "engine/atomic_file.h"

#include <QFileInfo>

TCodecResult ReadWorkImage(const QString& path, int page, const TReadOptions& options, TZoWorkImage& image) {
    TReadOptions opts = options;
    // The page is set on a copy so the caller's options stay unchanged, and it is recorded again
    // in the params.
    opts.Page = page;
    TReadResult read = TCodecRegistry::Instance().Read(path, opts);
    if (!read.ok())
        return read.Result;
    image.Bitmap = std::move(read.Image);
    image.Params = std::move(read.Params);
    image.Params.PageIndex = page;
    return TCodecResult::Success();
}

TCodecResult WriteWorkImageUncommitted(const QString& path, const TZoWorkImage& image,
                                       const TProgressFn& progress, TAtomicFile& file) {
    const TActivityFileScope scope(path);
    const TCodec* codec = TCodecRegistry::Instance().ForExtension(QFileInfo(path).suffix());
    // The codec and picture checks come before the file is opened, so these failures create no
    // file at all.
    if (!codec)
        return TCodecResult::Fail(
            TCodecStatus::Unsupported,
            QStringLiteral("no writer for the extension \"%1\"").arg(QFileInfo(path).suffix()));
    if (image.Bitmap.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("there is no picture to write"));
    if (!file.Open())
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.Error());
    TCodecResult result = codec->Write(file.Stream(), image.Bitmap, image.Params, progress);
    // On failure the temporary file is discarded at once. On success it stays uncommitted for the
    // caller.
    if (!result.ok())
        file.Discard();
    return result;
}

TCodecResult WriteWorkImage(const QString& path, const TZoWorkImage& image, const TProgressFn& progress) {
    TAtomicFile file(path);
    const TCodecResult result = WriteWorkImageUncommitted(path, image, progress, file);
    if (!result.ok())
        return result;
    // A failed commit, such as the rename into place, is reported as WriteFailed rather than
    // CannotOpen.
    if (!file.Commit())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, file.Error());
    return TCodecResult::Success();
}
