// GIF through giflib. Reading delivers frame k as the animation shows it at that
// frame: every earlier frame drawn with its offset, transparency and disposal, on a
// canvas of the logical screen that starts fully transparent. Sources are read page by
// page, so the decoder of the last frame read is kept (for the same unchanged file) and
// the next frame continues from it instead of decoding the animation from the start.
// Writing produces one frame; animations are written by TGifAnimationWriter.
#include "codecs/byte_io.h"
#include "codecs/codec_list.h"
#include "codecs/codec_registry.h"
#include "codecs/gif_encoder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gif_lib.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// giflib's input callback. UserData is the QFile given to DGifOpen, and a read error is reported
// as zero bytes read.
int ReadFromFile(GifFileType* gif, GifByteType* buffer, int size) {
    auto* file = static_cast<QFile*>(gif->UserData);
    const qint64 n = file->read(reinterpret_cast<char*>(buffer), size);
    return n < 0 ? 0 : int(n);
}

// GifErrorString can return null for a code it does not know, so the fallback text is used then.
QString GifReason(int error, const char* fallback) {
    const char* text = GifErrorString(error);
    return text ? QString::fromLatin1(text) : QString::fromLatin1(fallback);
}

TCodecResult Corrupt(const QString& reason) {
    return TCodecResult::Fail(TCodecStatus::Corrupt, reason);
}

// Size and modification time are part of the key, so a file rewritten at the same path does not
// reuse a stale decoder.
struct TGifKey {
    QString Path;
    qint64 Size = -1;
    QDateTime Modified;
    bool operator==(const TGifKey&) const = default;
};

TGifKey KeyOf(const QString& path) {
    const QFileInfo info(path);
    // The absolute path makes different relative spellings of the same file produce equal keys.
    return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

// An open decoder positioned before frame NextFrame, with the canvas as it stands then.
struct TGifCursor {
    TGifKey Key;
    // ReadFromFile reads from this QFile for as long as Gif is open. The destructor closes Gif
    // before the members, including File, are destroyed.
    QFile File;
    GifFileType* Gif = nullptr;
    int FrameCount = 0;
    // Index of the next frame the decoder will produce; frames before it have already been drawn
    // onto Canvas.
    int NextFrame = 0;
    // The logical screen as it stands after the disposal of frame NextFrame - 1, ready for the
    // next frame to be drawn.
    QImage Canvas;
    // The graphic control block read for the frame about to come; it is reset after each frame, so
    // a frame without one uses no transparency and no disposal.
    GraphicsControlBlock Pending{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};

    ~TGifCursor() {
        if (Gif) {
            int error = 0;
            DGifCloseFile(Gif, &error);
        }
    }
};

// Decoders kept between reads: few, and only with a moderate canvas.
constexpr size_t kKeptCursors = 2;
// 64 MiB: cursors whose canvas is larger are closed instead of kept.
constexpr qint64 kKeptCanvasBytes = qint64(64) << 20;
std::mutex gCursorMutex;
// Most recently kept first; every access goes through gCursorMutex.
std::vector<std::unique_ptr<TGifCursor>> gCursors;

// The cursor is removed from the list, so no two readers ever share one. Decoding only moves
// forward, so only cursors not yet past the requested frame qualify. A cursor at NextFrame 3
// serves a request for frame 5 by drawing 3 and 4 first; a request for frame 2 needs a new
// decoder.
std::unique_ptr<TGifCursor> TakeCursor(const TGifKey& key, int frame) {
    std::lock_guard<std::mutex> lock(gCursorMutex);
    for (auto it = gCursors.begin(); it != gCursors.end(); ++it)
        if ((*it)->Key == key && (*it)->NextFrame <= frame) {
            std::unique_ptr<TGifCursor> cursor = std::move(*it);
            gCursors.erase(it);
            return cursor;
        }
    return nullptr;
}

void KeepCursor(std::unique_ptr<TGifCursor> cursor) {
    // A cursor at the end of the animation can serve no later frame, so it is destroyed here
    // together with its open file.
    if (cursor->NextFrame >= cursor->FrameCount || cursor->Canvas.sizeInBytes() > kKeptCanvasBytes)
        return;
    std::lock_guard<std::mutex> lock(gCursorMutex);
    gCursors.insert(gCursors.begin(), std::move(cursor));
    // At most kKeptCursors stay; the oldest is closed when a new one is kept.
    if (gCursors.size() > kKeptCursors)
        gCursors.pop_back();
}

// `result` is written only on failure and is left untouched when the decoder opens.
GifFileType* OpenDecoder(QFile& file, TCodecResult& result) {
    int error = 0;
    GifFileType* gif = DGifOpen(&file, ReadFromFile, &error);
    if (!gif)
        result = Corrupt(GifReason(error, "not a readable GIF file"));
    return gif;
}

// Skips an extension's data blocks; the graphic control block is kept in `gcb`.
bool ReadExtension(GifFileType* gif, GraphicsControlBlock* gcb) {
    int code = 0;
    GifByteType* data = nullptr;
    if (DGifGetExtension(gif, &code, &data) == GIF_ERROR)
        return false;
    // data[0] is the block's length; a graphic control block needs at least 4 bytes before
    // DGifExtensionToGCB parses it.
    if (gcb && code == GRAPHICS_EXT_FUNC_CODE && data && data[0] >= 4)
        DGifExtensionToGCB(data[0], data + 1, gcb);
    // Every remaining sub-block must be read for the decoder to reach the next record.
    while (data)
        if (DGifGetExtensionNext(gif, &data) == GIF_ERROR)
            return false;
    return true;
}

// Frames in the file, without decoding their pixels. A frame whose data is cut off is
// not counted. The logical screen comes back in `width` and `height`.
TCodecResult CountFrames(const QString& path, int& count, int& width, int& height) {
    count = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
    TCodecResult result;
    GifFileType* gif = OpenDecoder(file, result);
    if (!gif)
        return result;
    width = gif->SWidth;
    height = gif->SHeight;
    int error = 0;
    // Any read error stops the count without failing it. A frame whose code blocks are cut off is
    // not counted, so only frames that can be decoded whole are reported.
    for (bool done = false; !done;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif, nullptr))
                break;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageHeader(gif) == GIF_ERROR)
                break;
            // A zero logical screen is replaced by the first frame's extent, e.g. Left 10 + Width
            // 100 gives a width of 110.
            if (width <= 0 || height <= 0) { // no logical screen: the first frame sets it
                width = gif->Image.Left + gif->Image.Width;
                height = gif->Image.Top + gif->Image.Height;
            }
            int codeSize = 0;
            GifByteType* block = nullptr;
            if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
                break;
            bool whole = true;
            while (block)
                if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
                    whole = false;
                    break;
                }
            if (!whole)
                break;
            ++count;
        } else {
            // The terminator, or any other record type, ends the count.
            done = true;
        }
    }
    // The error is taken before DGifCloseFile frees the structure that holds it.
    const int lastError = gif->Error;
    DGifCloseFile(gif, &error);
    if (count == 0)
        return Corrupt(lastError ? GifReason(lastError, "the file holds no picture")
                                 : QStringLiteral("the file holds no picture"));
    return TCodecResult::Success();
}

class TGifReader {
public:
    TGifReader(const TReadOptions& options, int target) : FOptions(options), FTarget(target) {}

    // Moves the cursor to just after frame FTarget, whose picture comes back in `out`.
    TCodecResult Advance(TGifCursor& cursor, QImage& out);

private:
    TCodecResult StartFrame(TGifCursor& cursor);
    TCodecResult DrawFrame(TGifCursor& cursor);

    // A reference: the reader must not outlive the options it was built with.
    const TReadOptions& FOptions;
    const int FTarget;
    // Pixels of every frame decoded during this read, including earlier frames decoded only to
    // build the canvas.
    qint64 FDecoded = 0;
};

// Each image record is started, drawn and then disposed; extension records only update Pending.
// Frames before FTarget are decoded just to build the canvas. The loop returns after FTarget's
// disposal, so the cursor is left ready for the frame that follows.
TCodecResult TGifReader::Advance(TGifCursor& cursor, QImage& out) {
    GifFileType* gif = cursor.Gif;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return Corrupt(GifReason(gif->Error, "the file is damaged"));
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif, &cursor.Pending))
                return Corrupt(GifReason(gif->Error, "an extension block is damaged"));
            continue;
        }
        // Reaching the trailer or an unknown record before the target means the frame does not
        // exist.
        if (type != IMAGE_DESC_RECORD_TYPE)
            return Corrupt(QStringLiteral("the file has no frame %1").arg(FTarget + 1));
        const bool target = cursor.NextFrame == FTarget;
        if (TCodecResult started = StartFrame(cursor); !started.ok())
            return started;
        // The copy is taken before drawing, so "restore to previous" brings back the canvas as it
        // was before this frame.
        const QImage saved =
            cursor.Pending.DisposalMode == DISPOSE_PREVIOUS ? cursor.Canvas.copy() : QImage();
        if (TCodecResult drawn = DrawFrame(cursor); !drawn.ok())
            return drawn;
        // The output is copied before disposal, so it shows the frame as the animation displays
        // it.
        if (target)
            out = cursor.Canvas.copy();
        // The frame's disposal readies the canvas for the next one.
        const GifImageDesc& d = gif->Image;
        // Intersecting with the canvas keeps the clearing inside the image when a frame extends
        // past the logical screen.
        const QRect area = QRect(d.Left, d.Top, d.Width, d.Height) & cursor.Canvas.rect();
        if (cursor.Pending.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(cursor.Canvas.scanLine(y));
                // Background disposal clears to fully transparent (0), not to the screen's
                // background colour.
                std::fill(line + area.left(), line + area.right() + 1, 0u);
            }
        } else if (cursor.Pending.DisposalMode == DISPOSE_PREVIOUS) {
            cursor.Canvas = saved;
        }
        cursor.Pending = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        ++cursor.NextFrame;
        if (target)
            return TCodecResult::Success();
    }
}

// Reads the frame's descriptor and makes the canvas when this is the first frame.
TCodecResult TGifReader::StartFrame(TGifCursor& cursor) {
    GifFileType* gif = cursor.Gif;
    if (DGifGetImageHeader(gif) == GIF_ERROR)
        return Corrupt(GifReason(gif->Error, "a frame header is damaged"));
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0)
        return Corrupt(QStringLiteral("a frame has no size"));
    if (TCodecResult limit = CheckPixelLimit(d.Width, d.Height); !limit.ok())
        return limit;
    // Earlier frames are decoded too; their total is bounded so that a small file
    // with many huge frames cannot keep the reader busy for ever.
    FDecoded += qint64(d.Width) * d.Height;
    // The budget counts frames, not just the target. If PixelLimit were 100 million, at most 800
    // million pixels could be decoded in one read.
    const qint64 budget = 8 * TCodecRegistry::PixelLimit();
    if (FDecoded > budget)
        return TCodecResult::Fail(
            TCodecStatus::TooLarge,
            QStringLiteral("the animation needs more than %1 pixels decoded").arg(budget));
    if (cursor.Canvas.isNull()) {
        // A missing logical screen size is taken from the first frame's extent, as in CountFrames.
        const int width = gif->SWidth > 0 ? gif->SWidth : d.Left + d.Width;
        const int height = gif->SHeight > 0 ? gif->SHeight : d.Top + d.Height;
        if (TCodecResult limit = CheckPixelLimit(width, height); !limit.ok())
            return limit;
        cursor.Canvas = QImage(width, height, QImage::Format_ARGB32);
        if (cursor.Canvas.isNull())
            return TCodecResult::Fail(TCodecStatus::TooLarge,
                                      QStringLiteral("not enough memory for the picture"));
        // The canvas starts fully transparent, so areas no frame has covered stay transparent.
        cursor.Canvas.fill(0u);
    }
    return TCodecResult::Success();
}

TCodecResult TGifReader::DrawFrame(TGifCursor& cursor) {
    GifFileType* gif = cursor.Gif;
    const GifImageDesc& d = gif->Image;
    // A frame's local colour table takes precedence over the global one.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !map->Colors)
        return Corrupt(QStringLiteral("a frame has no colour table"));
    // All 256 slots exist, so any 8-bit index is within range. Indices beyond ColorCount are
    // marked invisible and paint nothing.
    std::vector<QRgb> colours(256, 0u);
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        colours[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    const int transparent = cursor.Pending.TransparentColor;
    // With NO_TRANSPARENT_COLOR (-1), no index matches, so every colour in the table is visible.
    std::vector<bool> visible(256, false);
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        visible[i] = i != transparent;

    std::vector<int> rows;
    rows.reserve(size_t(d.Height));
    // Interlaced data arrives in four passes, and data line i goes to rows[i]. For a height of 10
    // the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (d.Interlace) {
        static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
                rows.push_back(y);
    } else {
        for (int y = 0; y < d.Height; ++y)
            rows.push_back(y);
    }
    QImage& canvas = cursor.Canvas;
    std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
    // Progress is reported about 20 times per frame; frames shorter than 20 rows report on every
    // line.
    const int step = std::max(1, d.Height / 20);
    for (int i = 0; i < d.Height; ++i) {
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR)
            return Corrupt(GifReason(gif->Error, "the frame data is damaged"));
        const int y = d.Top + rows[i];
        if (y >= 0 && y < canvas.height()) {
            auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            // Columns left of the canvas or past its right edge are skipped. A frame with Left -3
            // starts drawing at its column 3.
            const int from = std::max(0, -d.Left), to = std::min(d.Width, canvas.width() - d.Left);
            for (int x = from; x < to; ++x)
                if (visible[line[x]])
                    dst[d.Left + x] = colours[line[x]];
        }
        if ((i + 1) % step == 0 && FOptions.Progress) {
            // Progress spans frames 0 through FTarget. With target 4, NextFrame 2 and half of that
            // frame done, the value is (2 + 0.5) / 5, i.e. 50. A reused cursor starts at the share
            // of frames it already holds.
            const double done = (cursor.NextFrame + double(i + 1) / d.Height) / (FTarget + 1);
            if (!FOptions.Progress(int(100 * done)))
                return Cancelled();
        }
    }
    return TCodecResult::Success();
}

class TGifCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("gif"); }
    QStringList Extensions() const override { return {"gif"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        return head.startsWith("GIF87a") || head.startsWith("GIF89a");
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TGifCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.PageIndex = options.Page;
    params.BitsPerSample = 8;
    params.SamplesPerPixel = 1;
    const TGifKey key = KeyOf(path);
    // Header-only reads never take a cursor, so they always count frames afresh and leave cached
    // decoders for pixel reads.
    std::unique_ptr<TGifCursor> cursor = options.HeaderOnly ? nullptr : TakeCursor(key, options.Page);
    if (!cursor) {
        int count = 0, width = 0, height = 0;
        if (TCodecResult counted = CountFrames(path, count, width, height); !counted.ok()) {
            out.Result = counted;
            return out;
        }
        params.PageCount = count;
        params.OriginalWidth = width;
        params.OriginalHeight = height;
        if (options.HeaderOnly)
            return out;
        cursor = std::make_unique<TGifCursor>();
        cursor->Key = key;
        cursor->FrameCount = count;
        cursor->File.setFileName(path);
        if (!cursor->File.open(QIODevice::ReadOnly)) {
            out.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, cursor->File.errorString());
            return out;
        }
        cursor->Gif = OpenDecoder(cursor->File, out.Result);
        if (!cursor->Gif)
            return out;
    }
    params.PageCount = cursor->FrameCount;
    // Checked after the count is known; a negative page is reported with its own number plus one.
    if (options.Page < 0 || options.Page >= cursor->FrameCount) {
        out.Result = Corrupt(QStringLiteral("the file has no frame %1").arg(options.Page + 1));
        return out;
    }
    if (!ProgressGoesOn(options.Progress, 0)) {
        out.Result = Cancelled();
        return out;
    }
    TGifReader reader(options, options.Page);
    out.Result = reader.Advance(*cursor, out.Image);
    if (!out.ok()) {
        // On failure the partial picture is dropped. The cursor, whose position is now uncertain,
        // is destroyed rather than kept.
        out.Image = QImage();
        return out;
    }
    // The delivered size is the canvas, i.e. the logical screen, not the frame's own rectangle.
    params.OriginalWidth = out.Image.width();
    params.OriginalHeight = out.Image.height();
    // Frames come out as four-sample ARGB32, even though the file stores one 8-bit index per
    // pixel.
    params.SamplesPerPixel = 4;
    // Kept only if a later frame remains and the canvas is small enough; see KeepCursor.
    KeepCursor(std::move(cursor));
    return out;
}

TCodecResult TGifCodec::Write(FILE* file, const QImage& image, const TImageParams& params,
                              const TProgressFn& progress) const {
    const TGifPalettedFrame frame = MakeGifFrame(image);
    if (frame.Indexed.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("there is no picture to write"));
    QByteArray data;
    // A single-frame file: the header's third argument is false here, where TGifAnimationWriter
    // passes true.
    TCodecResult result = EncodeGifHeader(frame.Indexed.width(), frame.Indexed.height(), false, data);
    if (result.ok())
        result = EncodeGifFrame(frame, GifFrameOptionsOf(params), progress, data);
    if (!result.ok())
        return result;
    // The trailer closes the file; the screen size needs no patching because it already equals the
    // only frame.
    data.append(kGifTrailer);
    return WriteAll(file, data);
}

} // namespace

// The codec keeps no state of its own; decoders are cached in gCursors, shared by all instances.
std::unique_ptr<TCodec> CreateGifCodec() {
    return std::make_unique<TGifCodec>();
}
