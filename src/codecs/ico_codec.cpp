// Windows icons and cursors: the largest entry is read, whether a bitmap with its AND
// mask or a PNG. Icons are written from the entry table the format step made: every
// entry is the picture fitted into its square, 32-bit entries with alpha, palette
// entries with an AND mask, and 256 x 256 entries as PNG.
#include "codecs/codec_list.h"
#include "codecs/codec_registry.h"
#include "codecs/dib.h"
#include "codecs/ico_sizes.h"
#include "codecs/pixel_depth.h"
#include "imaging/quantize.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <png.h>

namespace {

// The ICO layout: a 6-byte header (reserved, type, count) followed by 16-byte directory entries.
// Entries of 256 pixels are written as PNG. Directories counting more than 1024 entries are
// refused.
constexpr size_t kDirHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr int kPngEntrySize = 256;
constexpr int kMaxEntries = 1024;

// One directory entry. Read overwrites Width, Height and BitCount with the values found in the
// entry's own data, and only Read sets Png.
struct TIcoDirEntry {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    uint32_t Size = 0;
    uint32_t Offset = 0;
    bool Png = false;
};

// Matches the 8-byte PNG signature. Data shorter than 8 bytes is never taken for PNG.
bool IsPng(const uchar* p, size_t size) {
    return size >= 8 && png_sig_cmp(const_cast<png_bytep>(p), 0, 8) == 0;
}

// The directory; false when the header is not one of an icon or cursor.
bool ReadDirectory(const QByteArray& data, bool* cursor, std::vector<TIcoDirEntry>& entries) {
    TByteReader r(data);
    const int reserved = r.U16LE();
    const int type = r.U16LE();
    const int count = r.U16LE();
    // Type 1 is an icon and type 2 a cursor. A count of 0 or above kMaxEntries makes the header
    // unreadable.
    if (!r.Ok() || reserved != 0 || (type != 1 && type != 2) || count < 1 || count > kMaxEntries)
        return false;
    *cursor = type == 2;
    for (int i = 0; i < count; ++i) {
        TIcoDirEntry e;
        e.Width = r.U8();
        e.Height = r.U8();
        r.U8();    // colour count
        r.U8();    // reserved
        r.U16LE(); // planes, or the hot spot of a cursor
        const int bitCount = r.U16LE();
        // In a cursor the two fields hold a hot spot, not a depth, so the depth stays 0 until the
        // picture's own header supplies it.
        e.BitCount = type == 1 ? bitCount : 0;
        e.Size = r.U32LE();
        e.Offset = r.U32LE();
        // Running out of bytes ends the loop but still returns true, so the caller gets fewer
        // entries than the count and must compare the two.
        if (!r.Ok())
            break;
        // A size byte of 0 stands for 256, the one size the byte cannot hold.
        e.Width = e.Width ? e.Width : 256;
        e.Height = e.Height ? e.Height : 256;
        entries.push_back(e);
    }
    return true;
}

// The PNG's own size from its header chunk.
bool PngSize(const uchar* p, size_t size, int* width, int* height) {
    if (size < 24)
        return false;
    // Width and height sit at bytes 16 to 23, after the signature and the IHDR chunk's length and
    // type. Values above INT32_MAX are clamped.
    TByteReader r(p + 16, 8);
    *width = int(std::min<uint32_t>(r.U32BE(), INT32_MAX));
    *height = int(std::min<uint32_t>(r.U32BE(), INT32_MAX));
    return true;
}

TCodecResult DecodePng(const uchar* p, size_t size, QImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, p, size))
        return TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromUtf8(png.message));
    // The size is checked from the header alone, before any pixel memory is allocated.
    if (TCodecResult limit = CheckPixelLimit(png.width, png.height); !limit.ok()) {
        png_image_free(&png);
        return limit;
    }
    png.format = PNG_FORMAT_BGRA; // the byte order of ARGB32 in memory
    image = QImage(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    }
    // libpng writes straight into the QImage's rows, using the image's own stride, which may be
    // larger than 4 * width.
    if (!png_image_finish_read(&png, nullptr, image.bits(), int(image.bytesPerLine()), nullptr)) {
        // A failed decode drops the half-filled picture so the caller never sees partial pixels.
        image = QImage();
        return TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromUtf8(png.message));
    }
    return TCodecResult::Success();
}

// The picture fitted into a square of `size`, centred on transparency: an icon is
// square, and stretching a wide picture into it would distort it.
QImage FitSquare(const QImage& source, int size) {
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    const QImage scaled = source.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    // Source mode copies the scaled pixels and their alpha as they are instead of blending them
    // onto the square.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The 64 x 32 example is drawn at (0, 16), leaving equal transparent bands above and below.
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    painter.end();
    return square;
}

// A palette entry: the visible pixels reduced to the palette, the transparent ones on
// the darkest entry (black where the AND mask lets the background through).
QImage PaletteEntry(const QImage& square, int bits) {
    // Pixels with alpha below 128 become opaque black and all others are forced opaque. The
    // quantizer then sees no alpha, and the transparent areas pull the palette's darkest entry
    // towards black.
    QImage opaque = square.copy();
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? qRgb(0, 0, 0) : (line[x] | 0xFF000000u);
    }
    // Every pixel now has alpha 255, so the bits can be reinterpreted as RGB32 without conversion.
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    QImage indexed = ToIndexed(opaque, bits);
    for (int y = 0; y < indexed.height(); ++y) {
        const auto* alpha = reinterpret_cast<const QRgb*>(square.constScanLine(y));
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            if (qAlpha(alpha[x]) < 128)
                line[x] = 0; // the palette is sorted from dark to light
    }
    return indexed;
}

// A PNG made by the registry's PNG writer, in memory.
TCodecResult EncodePng(const QImage& image, QByteArray& out) {
    // The PNG codec is looked up by name on each call. Without it, no 256-pixel entry can be
    // written.
    const TCodec* png = TCodecRegistry::Instance().ByName(QStringLiteral("png"));
    if (!png)
        return TCodecResult::Fail(TCodecStatus::Unsupported,
                                  QStringLiteral("no PNG writer for 256 x 256 entries"));
    char* buffer = nullptr;
    size_t length = 0;
    // The POSIX memory stream lets the PNG writer, which takes a FILE*, write into a growing
    // buffer.
    FILE* memory = open_memstream(&buffer, &length);
    if (!memory)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the icon"));
    const TCodecResult result = png->Write(memory, image, TImageParams(), TProgressFn());
    // `buffer` and `length` are final only after the stream is closed. The bytes are copied and
    // the buffer freed even when the write failed.
    std::fclose(memory);
    out = QByteArray(buffer, qsizetype(length));
    std::free(buffer);
    return result;
}

class TIcoCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("ico"); }
    QStringList Extensions() const override { return {"ico"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        bool cursor = false;
        std::vector<TIcoDirEntry> entries;
        // The head must hold the header and at least one whole entry for the first entry's fields
        // to be checked.
        if (size_t(head.size()) < kDirHeaderSize + kEntrySize || !ReadDirectory(head, &cursor, entries) ||
            entries.empty())
            return false;
        TByteReader r(head);
        r.Seek(4);
        const size_t count = r.U16LE();
        const TIcoDirEntry& first = entries.front();
        // This is the first entry's reserved byte at offset 9, followed by its planes field at
        // offset 10. Cursors skip these checks because their fields hold the hot spot.
        r.Seek(kDirHeaderSize + 3);
        const int reserved = r.U8();
        const int planes = r.U16LE();
        const bool fieldsOk =
            cursor || ((planes <= 1) && (first.BitCount <= 32) && (reserved == 0 || reserved == 255));
        // The first picture must begin after the whole directory. With 2 entries that is offset 6
        // + 2 * 16 = 38 or later.
        return fieldsOk && first.Size > 0 && first.Offset >= kDirHeaderSize + count * kEntrySize;
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TIcoCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, data); !out.ok())
        return out;
    bool cursor = false;
    std::vector<TIcoDirEntry> entries;
    if (!ReadDirectory(data, &cursor, entries)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not an icon file"));
        return out;
    }
    // A directory shorter than its count, or an entry reaching past the end, means the
    // file was cut short.
    TByteReader count(data);
    count.Seek(4);
    // The count is read again from the header because ReadDirectory keeps only the entries it
    // managed to read.
    bool cut = entries.size() < count.U16LE();
    for (const TIcoDirEntry& e : entries)
        cut = cut || qint64(e.Offset) + qint64(e.Size) > data.size();
    if (cut) {
        out.Result = Truncated();
        return out;
    }
    // The real size and depth of PNG and bitmap entries (the directory's bytes cannot
    // say 256 or more, and some writers lie).
    const auto* base = reinterpret_cast<const uchar*>(data.constData());
    std::vector<TIcoDirEntry> usable;
    for (TIcoDirEntry e : entries) {
        // Zero-size entries and entries whose PNG or bitmap header cannot be read are skipped
        // rather than failing the file. The file fails only when none is left.
        if (e.Size == 0)
            continue;
        e.Png = IsPng(base + e.Offset, e.Size);
        if (e.Png) {
            if (!PngSize(base + e.Offset, e.Size, &e.Width, &e.Height))
                continue;
            e.BitCount = 32;
        } else {
            TDibHeader h;
            if (!ReadDibHeader(data, e.Offset, true, h).ok())
                continue;
            e.Width = h.Width;
            e.Height = h.Height;
            e.BitCount = h.BitCount;
        }
        usable.push_back(e);
    }
    if (usable.empty()) {
        out.Result = Truncated();
        return out;
    }
    // The largest area wins, and ties go to the deeper entry. Of two 32 x 32 entries at 8 and 32
    // bits, the 32-bit one is read.
    const TIcoDirEntry best =
        *std::max_element(usable.begin(), usable.end(), [](const auto& a, const auto& b) {
            const qint64 areaA = qint64(a.Width) * a.Height, areaB = qint64(b.Width) * b.Height;
            return areaA != areaB ? areaA < areaB : a.BitCount < b.BitCount;
        });
    TImageParams& p = out.Params;
    p.SourceFormat = cursor ? QStringLiteral("cur") : Name();
    p.OriginalWidth = best.Width;
    p.OriginalHeight = best.Height;
    // 32-bit entries report 4 samples of 8 bits, 24-bit entries 3 of 8, and palette depths 1
    // sample of their own bit count.
    p.BitsPerSample = best.BitCount >= 24 ? 8 : best.BitCount;
    p.SamplesPerPixel = best.BitCount == 32 ? 4 : best.BitCount == 24 ? 3 : 1;
    // A header-only read stops here, with the best entry's size and depth but no pixels.
    if (options.HeaderOnly)
        return out;
    if (best.Png) {
        out.Result = DecodePng(base + best.Offset, best.Size, out.Image);
    } else {
        TDibHeader h;
        // The header is read again because the usable entries keep only its size and depth.
        out.Result = ReadDibHeader(data, best.Offset, true, h);
        if (out.ok()) {
            // The entry's pixels must lie within the entry's own bytes.
            const QByteArray entry =
                QByteArray::fromRawData(data.constData(), qsizetype(best.Offset + best.Size));
            out.Result = ReadDibPixels(entry, h, 0, true, options.Progress, out.Image);
        }
    }
    if (!out.ok())
        out.Image = QImage();
    return out;
}

TCodecResult TIcoCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progress) const {
    // The table from the format step is used as given. It is built from the picture's size only
    // when no write options were set at all.
    std::vector<TIcoEntry> table = params.IcoEntries;
    if (table.empty() && !params.HasWriteOptions) // written without the format step
        table = IcoEntryTable(AutoIcoSizes(source.width(), source.height()), false);
    if (table.empty())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("no icon size was chosen"));

    std::vector<QByteArray> images;
    for (size_t i = 0; i < table.size(); ++i) {
        const TIcoEntry& entry = table[i];
        // Sizes must lie from 1 to 256. A wrong entry fails the whole write, and nothing is
        // written out.
        if (entry.Size < 1 || entry.Size > kPngEntrySize)
            return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                      QStringLiteral("an icon entry of %1 pixels").arg(entry.Size));
        const QImage square = FitSquare(source, entry.Size);
        QByteArray bytes;
        TCodecResult result;
        if (entry.Size == kPngEntrySize) {
            // A 256-pixel entry of 8 bits or fewer is reduced to 1 << BitCount colours before PNG
            // encoding. At 8 bits that is 256 colours.
            result = EncodePng(entry.BitCount <= 8 ? ReduceColors(square, 1 << entry.BitCount, true) : square,
                               bytes);
        } else {
            TDibImage dib;
            // Depths round up to one a bitmap entry can hold. A requested 2 becomes 4 and 16
            // becomes 24.
            const int bits = entry.BitCount <= 1    ? 1
                             : entry.BitCount <= 4  ? 4
                             : entry.BitCount <= 8  ? 8
                             : entry.BitCount <= 24 ? 24
                                                    : 32;
            const QImage pixels = bits <= 8 ? PaletteEntry(square, bits) : square;
            result = WriteDib(pixels, bits, false, 0, 0, &square, TProgressFn(), dib);
            bytes = dib.Data;
        }
        if (!result.ok())
            return result;
        images.push_back(bytes);
        // Progress counts finished entries. The 2nd of 4 reports 50, and a false return cancels
        // before anything is written.
        if (progress && !progress(int(100 * (i + 1) / table.size())))
            return Cancelled();
    }

    QByteArray out;
    TByteWriter w(out);
    // The directory is written with type 1, so the output is always an icon, even for a cursor
    // source.
    w.U16LE(0);
    w.U16LE(1); // icon
    w.U16LE(int(table.size()));
    // The first picture follows the directory. For 3 entries it starts at 6 + 3 * 16 = 54, and
    // each picture's size moves the offset on.
    uint32_t offset = uint32_t(kDirHeaderSize + kEntrySize * table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const TIcoEntry& entry = table[i];
        // 256 does not fit in a byte and is stored as 0, matching the reader's rule.
        w.U8(entry.Size >= 256 ? 0 : entry.Size);
        w.U8(entry.Size >= 256 ? 0 : entry.Size);
        // Depths below 8 give their palette size, so 4 bits gives 16. Depths of 8 and above give
        // 0.
        w.U8(entry.BitCount < 8 ? 1 << entry.BitCount : 0);
        w.U8(0);
        w.U16LE(1); // planes
        w.U16LE(entry.BitCount);
        w.U32LE(uint32_t(images[i].size()));
        w.U32LE(offset);
        offset += uint32_t(images[i].size());
    }
    for (const QByteArray& image : images)
        w.Bytes(image);
    // The whole file is assembled in memory and written in one step, so a failed entry leaves the
    // stream untouched.
    return WriteAll(file, out);
}

} // namespace

std::unique_ptr<TCodec> CreateIcoCodec() {
    return std::make_unique<TIcoCodec>();
}
