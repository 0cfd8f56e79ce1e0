/*
 * Encodes a GIF file in separate pieces, a header and then one frame at a time, each appended to
 * the caller's buffer only if it was written in full. EncodePiece opens a giflib writer over a
 * private buffer, runs the given body on it and closes it while dropping the trailer bytes.
 * MakeGifFrame turns any QImage into an 8-bit paletted frame with at most one transparent entry,
 * and GifFrameOptionsOf clamps the per-frame settings to the ranges GIF stores. EncodeGifFrame
 * then writes the control block, a local colour table, the image descriptor and the rows, in
 * interlaced order when asked, reporting progress and allowing a cancel along the way.
 */
#include "codecs/gif_encoder.h"

#include "imaging/quantize.h"

#include <gif_lib.h>
#include <vector>

namespace {

// giflib writes through this; the trailer EGifCloseFile adds is dropped, because a
// piece is only part of a file.
struct TGifSink {
    QByteArray* Out = nullptr;
    bool Closing = false;
};

// Always reports the whole size as written, so giflib never sees a short write; once Closing is
// set the bytes are swallowed instead of appended.
int SinkWrite(GifFileType* gif, const GifByteType* data, int size) {
    auto* sink = static_cast<TGifSink*>(gif->UserData);
    if (!sink->Closing)
        sink->Out->append(reinterpret_cast<const char*>(data), size);
    return size;
}

// Prefers giflib's own text for the error stored in the file handle, and falls back to the
// caller's wording when there is no handle or giflib has no string for the code.
TCodecResult GifFailure(const GifFileType* gif, const char* what) {
    const char* reason = gif ? GifErrorString(gif->Error) : nullptr;
    return TCodecResult::Fail(TCodecStatus::WriteFailed,
                              reason ? QString::fromLatin1(reason) : QString::fromLatin1(what));
}

// Writes into a private piece so that a body failing half way leaves `out` untouched. Closing is
// set before EGifCloseFile so the trailer and anything else written during close is dropped. The
// close also frees `gif`, and it runs on both the success and failure paths.
template <typename Body> TCodecResult EncodePiece(QByteArray& out, Body body) {
    QByteArray piece;
    TGifSink sink{&piece};
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, SinkWrite, &error);
    if (!gif)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLatin1(GifErrorString(error)));
    // Asks for the GIF89a signature, which the graphic control and application extensions need.
    EGifSetGifVersion(gif, true);
    TCodecResult result = body(gif);
    sink.Closing = true;
    EGifCloseFile(gif, &error);
    if (result.ok())
        out.append(piece);
    return result;
}

constexpr int kMaxSide = 65535;

} // namespace

TGifFrameOptions GifFrameOptionsOf(const TImageParams& params) {
    TGifFrameOptions options;
    if (params.HasWriteOptions)
        if (const auto* gif = std::get_if<TGifFormatInfo>(&params.WriteOptions)) {
            // Both values fit the 16-bit delay field and the 3-bit disposal field of the control
            // block, for example a delay of 70000 becomes 65535 and a disposal of 9 becomes 7.
            options.Delay = std::clamp(gif->DelayTime, 0, 65535);
            options.Interlaced = gif->Interlaced;
        }
    options.Disposal = std::clamp(params.GifDisposal, 0, 7);
    return options;
}

TGifPalettedFrame MakeGifFrame(const QImage& image) {
    TGifPalettedFrame frame;
    if (image.isNull())
        return frame;
    const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    // Mono images have two entries and can be widened to Indexed8 without touching their palette;
    // indexed images with no colours, or any other format, go through colour reduction.
    if (indexed && image.colorCount() >= 1 && image.colorCount() <= 256) {
        frame.Indexed = image.format() == QImage::Format_Indexed8
                            ? image
                            : image.convertToFormat(QImage::Format_Indexed8);
    } else {
        // Fully transparent pixels stay transparent; every other pixel is made opaque
        // with its own colour, since GIF has no partial transparency.
        QImage argb =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (argb.isNull())
            return frame;
        if (argb.hasAlphaChannel())
            for (int y = 0; y < argb.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
                // For example 0x80ff0000 (half transparent red) becomes 0xffff0000, and any pixel
                // with alpha 0 becomes 0, transparent black, so all invisible pixels share one
                // colour before reduction.
                for (int x = 0; x < argb.width(); ++x)
                    line[x] = qAlpha(line[x]) == 0 ? 0u : (line[x] | 0xff000000u);
            }
        frame.Indexed = ReduceColors(argb, 256, true);
        // The reducer's output is forced to Indexed8, because the remapping below and
        // EncodeGifFrame both read one byte per pixel.
        if (frame.Indexed.format() != QImage::Format_Indexed8)
            frame.Indexed = frame.Indexed.convertToFormat(QImage::Format_Indexed8);
    }
    if (frame.Indexed.isNull())
        return frame;
    // One entry stands for transparency; pixels of any other fully transparent entry
    // are moved onto it.
    const QList<QRgb> table = frame.Indexed.colorTable();
    // Sized to 256, not to the table, so any byte value in a scan line indexes it safely; entries
    // that are not moved map to themselves.
    std::vector<int> remap(256);
    for (int i = 0; i < 256; ++i)
        remap[i] = i;
    bool moved = false;
    // The first fully transparent entry becomes the transparent index. For example, if entries 3
    // and 7 both have alpha 0, Transparent is 3 and every pixel holding 7 is rewritten to 3.
    for (int i = 0; i < table.size(); ++i)
        if (qAlpha(table[i]) == 0) {
            if (frame.Transparent < 0) {
                frame.Transparent = i;
            } else {
                remap[i] = frame.Transparent;
                moved = true;
            }
        }
    // The pixel pass is skipped when at most one transparent entry exists, which is the common
    // case.
    if (moved)
        for (int y = 0; y < frame.Indexed.height(); ++y) {
            uchar* line = frame.Indexed.scanLine(y);
            for (int x = 0; x < frame.Indexed.width(); ++x)
                line[x] = uchar(remap[line[x]]);
        }
    return frame;
}

TCodecResult EncodeGifHeader(int width, int height, bool loop, QByteArray& out) {
    // Widths and heights are 16-bit fields in the logical screen descriptor, so 1 to 65535 is the
    // only range accepted.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return TCodecResult::Fail(
            TCodecStatus::WriteFailed,
            QStringLiteral("a GIF picture is at most %1 pixels on each side").arg(kMaxSide));
    return EncodePiece(out, [&](GifFileType* gif) {
        // Colour resolution 8, background index 0 and no global colour table, since each frame
        // carries its own table.
        if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) != GIF_OK)
            return GifFailure(gif, "the screen cannot be written");
        if (loop) {
            static const GifByteType kNetscape[] = "NETSCAPE2.0";
            static const GifByteType kForever[] = {1, 0, 0}; // sub-block 1: loop count 0
            // The application extension is a leader, an 11-byte identifier block, the 3-byte loop
            // sub-block and a trailer; any step failing aborts the whole header piece.
            if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
                EGifPutExtensionBlock(gif, 11, kNetscape) != GIF_OK ||
                EGifPutExtensionBlock(gif, 3, kForever) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK)
                return GifFailure(gif, "the loop block cannot be written");
        }
        return TCodecResult::Success();
    });
}

TCodecResult EncodeGifFrame(const TGifPalettedFrame& frame, const TGifFrameOptions& options,
                            const TProgressFn& progress, QByteArray& out) {
    const QImage& image = frame.Indexed;
    // Only frames that MakeGifFrame produced successfully pass; a null image from a failed
    // conversion is rejected here.
    if (image.isNull() || image.format() != QImage::Format_Indexed8)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the frame has no palette"));
    const int width = image.width(), height = image.height();
    if (width > kMaxSide || height > kMaxSide)
        return TCodecResult::Fail(
            TCodecStatus::WriteFailed,
            QStringLiteral("a GIF picture is at most %1 pixels on each side").arg(kMaxSide));
    return EncodePiece(out, [&](GifFileType* gif) {
        GraphicsControlBlock gcb;
        gcb.DisposalMode = options.Disposal;
        gcb.UserInputFlag = false;
        gcb.DelayTime = options.Delay;
        // Without a transparent entry the control block carries NO_TRANSPARENT_COLOR, so every
        // index is drawn.
        gcb.TransparentColor = frame.Transparent >= 0 ? frame.Transparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            return GifFailure(gif, "the frame's control block cannot be written");

        const QList<QRgb> table = image.colorTable();
        // GIF colour tables hold a power of two entries from 2 to 256. For example 5 colours gives
        // GifBitSize 3 and a table of 8, with entries 5 to 7 left black; a one-colour palette is
        // padded to 2.
        const int colors = std::clamp(int(table.size()), 2, 256);
        const int size = 1 << GifBitSize(colors);
        std::vector<GifColorType> entries(size_t(size), GifColorType{0, 0, 0});
        for (int i = 0; i < table.size() && i < size; ++i)
            entries[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                      GifByteType(qBlue(table[i]))};
        ColorMapObject* map = GifMakeMapObject(size, entries.data());
        if (!map)
            return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("not enough memory"));
        // The frame always starts at the screen origin and covers width by height pixels with its
        // local colour table.
        const int put = EGifPutImageDesc(gif, 0, 0, width, height, options.Interlaced, map);
        GifFreeMapObject(map);
        if (put != GIF_OK)
            return GifFailure(gif, "the frame cannot be started");

        // An interlaced frame stores every 8th row from 0, every 8th from 4, every 4th
        // from 2, then every 2nd from 1.
        std::vector<int> order;
        order.reserve(size_t(height));
        if (options.Interlaced) {
            // For example a height of 10 gives rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9,
            // which is all 10 rows, each exactly once.
            static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < height; y += kStep[pass])
                    order.push_back(y);
        } else {
            for (int y = 0; y < height; ++y)
                order.push_back(y);
        }
        std::vector<GifPixelType> line(static_cast<size_t>(width));
        // About fifty progress calls per frame: a height of 1000 gives a step of 20 and reports 2,
        // 4 and so on up to 100 percent, while a height under 100 reports after every row.
        const int step = std::max(1, height / 50);
        for (int i = 0; i < height; ++i) {
            const uchar* src = image.constScanLine(order[i]);
            std::copy(src, src + width, line.begin()); // giflib masks the line in place
            if (EGifPutLine(gif, line.data(), width) != GIF_OK)
                return GifFailure(gif, "a row cannot be written");
            // A false return from the progress callback stops the frame, and EncodePiece then
            // discards the partial piece.
            if ((i + 1) % step == 0 && progress && !progress(100 * (i + 1) / height))
                return Cancelled();
        }
        return TCodecResult::Success();
    });
}
