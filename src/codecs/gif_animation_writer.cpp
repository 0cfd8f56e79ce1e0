/*
 * Writes an animated GIF incrementally. AddFrame encodes the header (first frame only) and the
 * frame into memory before touching the file, so a failed encode never creates the temporary file.
 * It tracks the largest frame size. Close appends the trailer, seeks back to patch the logical
 * screen size to that largest frame, then commits through TAtomicFile. Discard drops the
 * uncommitted file and resets the counters.
 */
#include "codecs/gif_animation_writer.h"

#include "codecs/byte_io.h"
#include "codecs/gif_encoder.h"
#include "engine/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The 6-byte signature is followed directly by the 16-bit little-endian width and height of the
// logical screen.
constexpr long kScreenSizeOffset = 6; // after "GIF89a"

} // namespace

TGifAnimationWriter::TGifAnimationWriter(QString path) : FPath(std::move(path)) {}

TGifAnimationWriter::~TGifAnimationWriter() {
    Discard();
}

TCodecResult TGifAnimationWriter::AddFrame(const QImage& image, const TImageParams& params,
                                           const TProgressFn& progress) {
    const TGifPalettedFrame frame = MakeGifFrame(image);
    if (frame.Indexed.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("there is no picture to write"));
    // Header and frame are built in memory first; the file is opened only once the encoding has
    // succeeded.
    QByteArray data;
    if (!FFile) {
        // The screen size written now is corrected on Close to the largest frame.
        TCodecResult header = EncodeGifHeader(frame.Indexed.width(), frame.Indexed.height(), true, data);
        if (!header.ok())
            return header;
    }
    TCodecResult result = EncodeGifFrame(frame, GifFrameOptionsOf(params), progress, data);
    if (!result.ok())
        return result;
    if (!FFile) {
        // TAtomicFile is opened on the output path; Close commits it later, renaming it into
        // place.
        auto file = std::make_unique<TAtomicFile>(FPath);
        if (!file->Open())
            return TCodecResult::Fail(TCodecStatus::CannotOpen, file->Error());
        FFile = std::move(file);
    }
    if (TCodecResult written = WriteAll(FFile->Stream(), data); !written.ok())
        return written;
    // The sizes and count are updated only after the bytes are written, so a failed frame does not
    // enlarge the screen or count as a frame.
    FWidth = std::max(FWidth, frame.Indexed.width());
    FHeight = std::max(FHeight, frame.Indexed.height());
    ++FFrames;
    return TCodecResult::Success();
}

TCodecResult TGifAnimationWriter::Close(bool replace, const TNextFreeName& nextName) {
    if (!FFile || FFrames == 0) {
        Discard();
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the animation has no frame"));
    }
    FILE* stream = FFile->Stream();
    const char trailer = kGifTrailer;
    // Little-endian 16-bit values: a width of 300 (0x012C) is written as 0x2C, 0x01.
    const char size[4] = {char(FWidth & 0xff), char(FWidth >> 8), char(FHeight & 0xff), char(FHeight >> 8)};
    // The trailer goes at the current end of the data first; only then does the stream seek back
    // to the header to patch the size.
    const bool written = std::fwrite(&trailer, 1, 1, stream) == 1 &&
                         std::fseek(stream, kScreenSizeOffset, SEEK_SET) == 0 &&
                         std::fwrite(size, 1, 4, stream) == 4;
    if (!written) {
        const TCodecResult failure =
            TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
        Discard();
        return failure;
    }
    const bool committed = FFile->Commit(replace, nextName);
    // The error text is read before reset destroys the TAtomicFile that holds it.
    const QString error = FFile->Error();
    // On success the path becomes the name the file really got, which may differ when the
    // requested name was taken.
    if (committed)
        FPath = FFile->Target();
    FFile.reset();
    FFrames = 0;
    if (!committed)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, error);
    return TCodecResult::Success();
}

void TGifAnimationWriter::Discard() {
    // Dropping the TAtomicFile without Commit abandons the temporary file; the size is cleared so
    // a later animation starts from scratch.
    FFile.reset();
    FFrames = 0;
    FWidth = FHeight = 0;
}
