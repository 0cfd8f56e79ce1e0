// ZSoft PCX: 1 to 8 bits in 1 to 4 planes in (EGA planes, CGA, 256-colour palettes at the
// end, 24-bit and 32-bit planes), and out as 24-bit planes, an 8-bit palette, 4 EGA planes
// or 1 bit, run-length encoded or raw. DCX, a container of up to 1023 PCX pages, is read
// page by page.
#include "codecs/byte_io.h"
#include "codecs/codec_list.h"
#include "codecs/pixel_depth.h"

#include <cmath>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 128;
constexpr int kPaletteMarker = 0x0C;
// The first four bytes of a DCX file, read as a little-endian number.
constexpr uint32_t kDcxMagic = 0x3ADE68B1;
// The most page offsets DcxPages reads from a DCX table.
constexpr int kDcxMaxPages = 1023;

// The palette readers assume when a 16-colour file carries none.
constexpr QRgb kEgaPalette[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                  0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                  0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// Header fields as ParseHeader reads them; Width and Height are already derived from the inclusive
// bounds.
struct TPcxHeader {
    int Version = 0;
    int Encoding = 0;
    int Bits = 0;
    int Width = 0;
    int Height = 0;
    int DpiX = 0;
    int DpiY = 0;
    const uchar* Palette16 = nullptr; // 48 bytes
    int Planes = 0;
    int BytesPerLine = 0;
};

// Reads the fixed 128-byte header in order and accepts it only for a known version, raw or
// run-length encoding, 1 to 4 planes and one of the listed depth and plane pairs.
bool ParseHeader(const uchar* p, size_t size, TPcxHeader& h) {
    if (size < kHeaderSize)
        return false;
    TByteReader r(p, size);
    if (r.U8() != 0x0A)
        return false;
    h.Version = r.U8();
    h.Encoding = r.U8();
    h.Bits = r.U8();
    const int xmin = r.U16LE(), ymin = r.U16LE(), xmax = r.U16LE(), ymax = r.U16LE();
    h.DpiX = r.U16LE();
    h.DpiY = r.U16LE();
    h.Palette16 = r.Take(48);
    r.U8(); // reserved
    h.Planes = r.U8();
    h.BytesPerLine = r.U16LE();
    // The bounds are inclusive, so xmin 0 and xmax 639 give 640 pixels.
    h.Width = xmax - xmin + 1;
    h.Height = ymax - ymin + 1;
    // The accepted pairs are 1 bit in 1 to 4 planes, 2 or 4 bits in one plane, and 8 bits in one
    // plane or in 3 or 4 planes, since the plane count is capped at 4.
    const bool knownDepth = (h.Bits == 1 && h.Planes <= 4) || (h.Bits == 2 && h.Planes == 1) ||
                            (h.Bits == 4 && h.Planes == 1) ||
                            (h.Bits == 8 && (h.Planes == 1 || h.Planes >= 3));
    // Each plane row must hold its pixels: 640 pixels at 1 bit need at least 80 bytes per line.
    return (h.Version == 0 || (h.Version >= 2 && h.Version <= 5)) && h.Encoding <= 1 && h.Planes >= 1 &&
           h.Planes <= 4 && knownDepth && xmax >= xmin && ymax >= ymin &&
           qint64(h.BytesPerLine) * 8 >= qint64(h.Width) * h.Bits;
}

// Decodes the bytes from begin to end as one PCX picture, so DCX pages use it with a range inside
// the file. Palette lookups at the end are measured from `end`, not from the end of the file.
TCodecResult DecodePcx(const QByteArray& file, size_t begin, size_t end, const TReadOptions& options,
                       TReadResult& out) {
    const auto* base = reinterpret_cast<const uchar*>(file.constData()) + begin;
    const size_t size = end - begin;
    TPcxHeader h;
    if (size < kHeaderSize)
        return Truncated();
    if (!ParseHeader(base, size, h))
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not a PCX picture"));
    TImageParams& p = out.Params;
    p.SourceFormat = QStringLiteral("pcx");
    p.OriginalWidth = h.Width;
    p.OriginalHeight = h.Height;
    p.DpiX = h.DpiX;
    p.DpiY = h.DpiY;
    p.BitsPerSample = h.Bits;
    // 8-bit files keep one sample per plane, so 3 planes are RGB and 4 are RGBA. Lower depths form
    // one palette index across their planes, so 1 bit in 4 planes reports 4 bits per sample.
    p.SamplesPerPixel = h.Bits == 8 ? h.Planes : 1;
    if (h.Bits < 8)
        p.BitsPerSample = h.Bits * h.Planes;
    if (options.HeaderOnly)
        return TCodecResult::Success();
    // The size is checked here, after the header-only return and before any pixel memory is
    // allocated.
    if (TCodecResult limit = CheckPixelLimit(h.Width, h.Height); !limit.ok())
        return limit;
    // Rows longer than the pixels need (beyond a little padding) would only make the
    // decoder allocate for nothing.
    if (h.BytesPerLine > (h.Width * h.Bits + 7) / 8 + 64)
        return TCodecResult::Fail(TCodecStatus::Corrupt,
                                  QStringLiteral("the row length does not match the width"));

    // Decode the whole stream of rows (planes one after another within a row). Runs may
    // cross plane and row ends in files from some writers, so decode it as one stream.
    const size_t lineBytes = size_t(h.BytesPerLine) * size_t(h.Planes);
    // One decoded row holds all its planes one after another, and the stream holds every row in
    // turn.
    const size_t total = lineBytes * size_t(h.Height);
    TByteReader r(base, size);
    r.Seek(kHeaderSize);
    // A raw file must already hold every row byte, so a short file fails before the buffer is
    // allocated.
    if (h.Encoding == 0 && r.Remaining() < total) // before allocating for it
        return Truncated();
    std::vector<uchar> rows(total);
    TRowProgress progress(options.Progress, h.Height);
    if (h.Encoding == 0) {
        const uchar* raw = r.Take(total);
        if (!raw)
            return Truncated();
        std::copy_n(raw, total, rows.data());
    } else {
        size_t done = 0;
        while (done < total) {
            if (!r.Remaining())
                return Truncated();
            // A byte whose top two bits are set is a count in its low six bits, followed by the
            // value to repeat. Any other byte stands for itself once.
            int value = r.U8();
            size_t count = 1;
            if ((value & 0xC0) == 0xC0) {
                // 0xC0 itself gives a count of zero, which writes nothing but still consumes its
                // value byte.
                count = size_t(value & 0x3F);
                if (!r.Remaining())
                    return Truncated();
                value = r.U8();
            }
            // A run that goes past the last row is cut at the buffer's end.
            count = std::min(count, total - done);
            std::fill_n(rows.data() + done, count, uchar(value));
            // Progress moves only when a run finishes a row: with lineBytes 80, done going from
            // 150 to 170 crosses from row 1 to row 2 and reports 2.
            const size_t before = done / lineBytes;
            done += count;
            if (done / lineBytes != before && !progress.Step(int(done / lineBytes)))
                return Cancelled();
        }
    }

    // Palette depth is bits times planes: 1 bit in 4 planes gives 4 (16 colours), while 8 bits in
    // 3 planes gives 24, which has no palette.
    const int indexBits = h.Bits * h.Planes;
    QList<QRgb> palette;
    if (indexBits <= 8) {
        if (h.Bits == 8 && h.Planes == 1) {
            // 256 colours: a marker byte and 768 bytes at the very end. A file that ends
            // with its pixels is grey; anything else after them is a damaged palette.
            const size_t trailing = r.Remaining();
            // After decoding, the reader sits just past the pixel data, so trailing counts only
            // the bytes after the pixels.
            if (trailing >= 769 && base[size - 769] == kPaletteMarker)
                for (int i = 0; i < 256; ++i)
                    palette.append(
                        qRgb(base[size - 768 + 3 * i], base[size - 767 + 3 * i], base[size - 766 + 3 * i]));
            else if (trailing == 0)
                for (int i = 0; i < 256; ++i)
                    palette.append(qRgb(i, i, i));
            else
                return TCodecResult::Fail(
                    TCodecStatus::Corrupt,
                    QStringLiteral("the colour palette at the end of the file is cut short"));
        } else if (indexBits == 1) {
            // When the first two header colours are equal, for example all zero, the picture gets
            // plain black and white.
            const uchar* c = h.Palette16;
            // Most writers leave the header palette empty for black and white pictures.
            if (std::equal(c, c + 3, c + 3))
                palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
            else
                palette = {qRgb(c[0], c[1], c[2]), qRgb(c[3], c[4], c[5])};
        } else {
            const uchar* c = h.Palette16;
            // Version 3 files are read with the fixed 16-colour table, as are files whose 48
            // palette bytes are all zero.
            const bool empty = h.Version == 3 || std::all_of(c, c + 48, [](uchar b) { return b == 0; });
            for (int i = 0; i < (1 << indexBits); ++i)
                palette.append(empty ? kEgaPalette[i] : qRgb(c[3 * i], c[3 * i + 1], c[3 * i + 2]));
        }
    }
    // Only 8 bits in 4 planes carries a fourth, alpha plane.
    const bool alpha = h.Bits == 8 && h.Planes == 4;
    QImage image(h.Width, h.Height,
                 indexBits <= 8 ? QImage::Format_Indexed8
                 : alpha        ? QImage::Format_ARGB32
                                : QImage::Format_RGB32);
    // A null image means Qt could not allocate it, so that is reported as too large rather than
    // corrupt.
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    if (indexBits <= 8)
        image.setColorTable(palette);
    for (int y = 0; y < h.Height; ++y) {
        // Rows sit lineBytes apart in the decoded buffer, whatever the image's own stride.
        const uchar* line = rows.data() + size_t(y) * lineBytes;
        uchar* dst = image.scanLine(y);
        auto* rgb = reinterpret_cast<QRgb*>(dst);
        for (int x = 0; x < h.Width; ++x) {
            if (h.Bits == 8 && h.Planes == 1) {
                dst[x] = line[x];
            } else if (h.Bits == 8) {
                const size_t bpl = size_t(h.BytesPerLine);
                // Planes lie BytesPerLine apart within a row, so red, green, blue and alpha for
                // pixel x are each x bytes into their plane.
                rgb[x] = qRgba(line[x], line[bpl + x], line[2 * bpl + x], alpha ? line[3 * bpl + x] : 255);
            } else if (h.Planes == 1) { // 1, 2 or 4 bits packed in one plane
                const int perByte = 8 / h.Bits;
                // Pixels are packed from the high bits down: at 2 bits, x 5 is in byte 1, shifted
                // right by 4 and masked with 3.
                dst[x] = uchar((line[x / perByte] >> (8 - h.Bits * (x % perByte + 1))) & ((1 << h.Bits) - 1));
            } else { // one bit from each plane
                // Plane 0 gives bit 0 of the index, and each pixel takes the bit at 7 - (x & 7) of
                // byte x >> 3 in every plane.
                int index = 0;
                for (int plane = 0; plane < h.Planes; ++plane)
                    index |=
                        ((line[size_t(plane) * size_t(h.BytesPerLine) + size_t(x >> 3)] >> (7 - (x & 7))) & 1)
                        << plane;
                dst[x] = uchar(index);
            }
        }
    }
    out.Image = std::move(image);
    return TCodecResult::Success();
}

// Run-length encoding of one plane row: runs up to 63; a single byte below 0xC0 stands
// for itself.
void EncodePlane(const uchar* p, int n, TByteWriter& w) {
    // Each pass takes one run of equal bytes, up to 63, and writes a count byte only when it must.
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 63 && p[i + run] == p[i])
            ++run;
        // A lone byte at 0xC0 or above would read as a count, so it goes out as a run of one.
        if (run > 1 || p[i] >= 0xC0)
            w.U8(0xC0 | run);
        w.U8(p[i]);
        i += run;
    }
}

// Reads a whole PCX file through DecodePcx and writes pictures at 1, 4, 8 or 24 bits.
class TPcxCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("pcx"); }
    QStringList Extensions() const override { return {"pcx"}; }
    // Probing applies the full header check to the first bytes, so a head shorter than 128 bytes
    // is refused.
    bool Probe(const QByteArray& head, const QString&) const override {
        TPcxHeader h;
        return ParseHeader(reinterpret_cast<const uchar*>(head.constData()), size_t(head.size()), h);
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override {
        TReadResult out;
        QByteArray data;
        if (out.Result = ReadWholeFile(path, data); out.ok())
            out.Result = DecodePcx(data, 0, size_t(data.size()), options, out);
        // A failed read returns no picture, even if decoding had already built one.
        if (!out.ok())
            out.Image = QImage();
        return out;
    }
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TCodecResult TPcxCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progress) const {
    TPcxFormatInfo options;
    // Write options are used only when the record holds PCX options; otherwise the defaults apply.
    if (params.HasWriteOptions && std::holds_alternative<TPcxFormatInfo>(params.WriteOptions))
        options = std::get<TPcxFormatInfo>(params.WriteOptions);
    int bits = RequestedBitsPerPixel(params);
    // Any other requested depth falls back to 8 bits for palette, mono and grey sources and to 24
    // bits for the rest.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        bits = source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Mono ||
                       source.format() == QImage::Format_Grayscale8
                   ? 8
                   : 24;
    // Palette depths are first turned into an indexed image; 24 bits uses 32-bit pixels that are
    // split into planes below.
    QImage image = bits <= 8 ? ToIndexed(source, bits) : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    QList<QRgb> palette = bits <= 8 ? image.colorTable() : QList<QRgb>();
    bool invert = false;
    if (bits == 1) {
        // A one-colour palette is padded with white so that both bit values have a colour.
        while (palette.size() < 2)
            palette.append(qRgb(255, 255, 255));
        // Many readers show a one-bit PCX as black and white whatever its palette: keep
        // the darker colour on bit 0 so they see the picture, not its negative.
        if (qGray(palette[0]) > qGray(palette[1])) {
            std::swap(palette[0], palette[1]);
            invert = true;
        }
    }

    // 24 bits is written as three 8-bit planes, 4 bits as four 1-bit planes, and 8 and 1 bit as
    // one plane.
    const int planes = bits == 24 ? 3 : bits == 4 ? 4 : 1;
    const int bitsPerPlane = bits == 24 || bits == 8 ? 8 : 1;
    // A 10-pixel 1-bit row takes (10 + 15) / 16 * 2 = 2 bytes, and a 17-pixel 8-bit row takes 18.
    const int bytesPerLine = ((image.width() * bitsPerPlane + 15) / 16) * 2; // even, as the format asks
    const bool rle = options.Compression != 0;

    QByteArray bytes;
    TByteWriter w(bytes);
    w.U8(0x0A);
    w.U8(5);
    w.U8(rle ? 1 : 0);
    w.U8(bitsPerPlane);
    w.U16LE(0);
    w.U16LE(0);
    w.U16LE(image.width() - 1);
    w.U16LE(image.height() - 1);
    w.U16LE(int(std::clamp(std::lround(params.DpiX), 0L, 65535L)));
    w.U16LE(int(std::clamp(std::lround(params.DpiY), 0L, 65535L)));
    for (int i = 0; i < 16; ++i) {
        // Only 1 and 4 bits use the header palette, since 8 bits puts its palette at the end;
        // unused entries are black.
        const QRgb c = bits <= 4 && i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        w.U8(qRed(c));
        w.U8(qGreen(c));
        w.U8(qBlue(c));
    }
    w.U8(0);
    w.U8(planes);
    w.U16LE(bytesPerLine);
    w.U16LE(1); // colour palette
    w.U16LE(0);
    w.U16LE(0);
    // Pads the header to 128 bytes, whatever the fields above took.
    w.Zeros(qsizetype(kHeaderSize) - w.Size());

    std::vector<uchar> plane(static_cast<size_t>(bytesPerLine));
    TRowProgress rows(progress, image.height());
    for (int y = 0; y < image.height(); ++y) {
        const uchar* src = image.constScanLine(y);
        const auto* rgb = reinterpret_cast<const QRgb*>(src);
        for (int k = 0; k < planes; ++k) {
            // The plane is cleared for every plane of every row, because the 1- and 4-bit cases
            // only OR bits into it.
            std::fill(plane.begin(), plane.end(), uchar(0));
            for (int x = 0; x < image.width(); ++x) {
                switch (bits) {
                case 24:
                    plane[size_t(x)] = uchar(k == 0 ? qRed(rgb[x]) : k == 1 ? qGreen(rgb[x]) : qBlue(rgb[x]));
                    break;
                case 8:
                    plane[size_t(x)] = src[x];
                    break;
                case 4:
                    // Bit k of the index goes to plane k, high bit first: x 10 sets bit 5 of byte
                    // 1.
                    plane[size_t(x >> 3)] |= uchar(((src[x] >> k) & 1) << (7 - (x & 7)));
                    break;
                default: // 1
                    // When the palette was swapped, each index is flipped so the pixels keep their
                    // colours.
                    plane[size_t(x >> 3)] |= uchar(((src[x] & 1) ^ int(invert)) << (7 - (x & 7)));
                    break;
                }
            }
            // Each plane row is encoded separately, so no run crosses a plane or a row.
            if (rle)
                EncodePlane(plane.data(), bytesPerLine, w);
            else
                w.Bytes(reinterpret_cast<const char*>(plane.data()), bytesPerLine);
        }
        // Everything is collected in `bytes` first, so a cancel here writes nothing to the file.
        if (!rows.Step(y + 1))
            return Cancelled();
    }
    // 8-bit files end with the marker and 256 colours, padded with black.
    if (bits == 8) {
        w.U8(kPaletteMarker);
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
            w.U8(qRed(c));
            w.U8(qGreen(c));
            w.U8(qBlue(c));
        }
    }
    return WriteAll(file, bytes);
}

// ---- DCX: a table of page offsets, then the PCX pages.

std::vector<uint32_t> DcxPages(const QByteArray& data) {
    // Offsets are read after the magic until a zero entry, the end of the data or the page cap.
    TByteReader r(data);
    std::vector<uint32_t> pages;
    if (r.U32LE() != kDcxMagic)
        return pages;
    while (int(pages.size()) < kDcxMaxPages) {
        const uint32_t offset = r.U32LE();
        if (!r.Ok() || offset == 0)
            break;
        pages.push_back(offset);
    }
    return pages;
}

class TDcxCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("dcx"); }
    QStringList Extensions() const override { return {"dcx"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        TByteReader r(head);
        // A DCX file must start with the magic followed by a non-zero first offset, and both reads
        // must fit in the head.
        return r.U32LE() == kDcxMagic && r.U32LE() != 0 && r.Ok();
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override {
        TReadResult out;
        QByteArray data;
        if (out.Result = ReadWholeFile(path, data); !out.ok())
            return out;
        const std::vector<uint32_t> pages = DcxPages(data);
        if (pages.empty()) {
            out.Result = Truncated();
            return out;
        }
        // Pages are counted from zero here and from one in the message.
        if (options.Page < 0 || size_t(options.Page) >= pages.size()) {
            out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                            QStringLiteral("the file has no page %1").arg(options.Page + 1));
            return out;
        }
        const size_t begin = pages[size_t(options.Page)];
        // A page ends where the next begins (when that lies further on), else at the end.
        size_t end = size_t(data.size());
        // With offsets 4096 and 9000, page 0 covers bytes 4096 to 9000. If the next offset does
        // not lie further on, the page runs to the end of the file.
        if (size_t(options.Page) + 1 < pages.size() && pages[size_t(options.Page) + 1] > begin)
            end = std::min(end, size_t(pages[size_t(options.Page) + 1]));
        if (begin >= size_t(data.size()))
            out.Result = Truncated();
        else
            out.Result = DecodePcx(data, begin, end, options, out);
        // Set after decoding, so a DCX page is reported as dcx instead of the pcx that DecodePcx
        // wrote.
        out.Params.SourceFormat = Name();
        out.Params.PageCount = int(pages.size());
        out.Params.PageIndex = options.Page;
        if (!out.ok())
            out.Image = QImage();
        return out;
    }
};

} // namespace

std::unique_ptr<TCodec> CreatePcxCodec() {
    return std::make_unique<TPcxCodec>();
}
std::unique_ptr<TCodec> CreateDcxCodec() {
    return std::make_unique<TDcxCodec>();
}
