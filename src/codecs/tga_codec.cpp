// Truevision TGA: colour-mapped, true-colour and grey pictures, raw or run-length
// encoded, in any origin corner; out as 32-bit with alpha, 24-bit or an 8-bit colour map,
// raw or run-length encoded, with the TGA 2.0 footer.
//
// TGA has no magic number. The probe accepts only a header whose every field is one the
// format allows and which agrees with itself, and the registry asks it last, so that it
// never claims a file another codec knows.
#include "codecs/byte_io.h"
#include "codecs/codec_list.h"
#include "codecs/codec_registry.h"
#include "codecs/pixel_depth.h"

#include <vector>

namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kFooterSize = 26;
const char kFooterSignature[] = "TRUEVISION-XFILE.";

enum TTgaType : uint8_t {
    ttMapped = 1,
    ttTrue = 2,
    ttGrey = 3,
    ttMappedRle = 9,
    ttTrueRle = 10,
    ttGreyRle = 11
};

struct TTgaHeader {
    int IdLength = 0;
    int MapType = 0;
    int Type = 0;
    int MapFirst = 0;
    int MapLength = 0;
    int MapEntryBits = 0;
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int Descriptor = 0;

    int BaseType() const { return Type & 7; }
    bool Rle() const { return Type & 8; }
    int AlphaBits() const { return Descriptor & 0x0F; }
    bool RightToLeft() const { return Descriptor & 0x10; }
    bool TopDown() const { return Descriptor & 0x20; }
    size_t MapBytes() const { return size_t(MapLength) * size_t((MapEntryBits + 7) / 8); }
};

TTgaHeader ParseHeader(TByteReader& r) {
    TTgaHeader h;
    h.IdLength = r.U8();
    h.MapType = r.U8();
    h.Type = r.U8();
    h.MapFirst = r.U16LE();
    h.MapLength = r.U16LE();
    h.MapEntryBits = r.U8();
    r.U16LE(); // x origin
    r.U16LE(); // y origin
    h.Width = r.U16LE();
    h.Height = r.U16LE();
    h.Depth = r.U8();
    h.Descriptor = r.U8();
    return h;
}

bool IsEntrySize(int bits) {
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// Every field within what the format allows, and the fields agreeing with each other.
bool Plausible(const TTgaHeader& h) {
    if (h.MapType > 1 || (h.Descriptor & 0xC0) || h.Width == 0 || h.Height == 0 || h.AlphaBits() > 8)
        return false;
    if (h.MapType == 1) {
        if (!IsEntrySize(h.MapEntryBits) || h.MapLength == 0 || h.MapFirst + h.MapLength > 65536)
            return false;
    } else if (h.MapLength != 0 || (h.MapEntryBits != 0 && !IsEntrySize(h.MapEntryBits))) {
        return false;
    }
    switch (h.Type) {
    case ttMapped:
    case ttMappedRle:
        // The attribute bits of a colour-mapped picture belong to its map entries; writers
        // declare 0, or the entries' own alpha bits (8 is common whatever the entries).
        return h.MapType == 1 && (h.Depth == 8 || h.Depth == 16) &&
               (h.AlphaBits() == 0 || h.AlphaBits() == 8 || (h.AlphaBits() == 1 && h.MapEntryBits == 16));
    case ttTrue:
    case ttTrueRle:
        return (h.Depth == 15 || h.Depth == 16) ? h.AlphaBits() <= 1
               : h.Depth == 24                  ? h.AlphaBits() == 0
                                                : h.Depth == 32;
    case ttGrey:
    case ttGreyRle:
        return h.Depth == 8 ? h.AlphaBits() == 0 : h.Depth == 16;
    default:
        return false;
    }
}

QRgb Pixel16(const uchar* p, bool alpha) {
    const int v = p[0] | (p[1] << 8);
    auto five = [](int c) { return (c << 3) | (c >> 2); };
    return qRgba(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31), alpha && !(v & 0x8000) ? 0 : 255);
}

// One stored value (map entry or true-colour pixel) of `bits` bits as a colour.
QRgb Color(const uchar* p, int bits, bool alpha) {
    switch (bits) {
    case 15:
    case 16:
        return Pixel16(p, alpha && bits == 16);
    case 24:
        return qRgb(p[2], p[1], p[0]);
    default:
        return qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
    }
}

// The TGA 2.0 extension area's attribute type, or -1 without a footer or extension.
int AttributesType(const QByteArray& data) {
    if (size_t(data.size()) < kHeaderSize + kFooterSize)
        return -1;
    const QByteArray footer = data.right(kFooterSize);
    if (!footer.mid(8).startsWith(kFooterSignature))
        return -1;
    TByteReader r(footer);
    const uint32_t extension = r.U32LE();
    if (extension == 0 || qint64(extension) + 495 > data.size() - qint64(kFooterSize))
        return -1;
    TByteReader e(data);
    e.Seek(extension);
    if (e.U16LE() != 495)
        return -1;
    e.Seek(extension + 494);
    return e.U8();
}

class TTgaCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("tga"); }
    QStringList Extensions() const override { return {"tga", "tpic", "icb", "vda", "vst"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        if (size_t(head.size()) < kHeaderSize)
            return false;
        TByteReader r(head);
        const TTgaHeader h = ParseHeader(r);
        if (!Plausible(h))
            return false;
        // A head shorter than the probe size is the whole file: it must hold the headers,
        // a raw picture its pixels, and a TGA 2.0 footer must point inside the file.
        if (head.size() < kProbeBytes) {
            size_t need = kHeaderSize + size_t(h.IdLength) + h.MapBytes();
            if (!h.Rle())
                need += size_t(h.Width) * size_t(h.Height) * size_t((h.Depth + 7) / 8);
            if (size_t(head.size()) < need)
                return false;
            const QByteArray footer = head.right(kFooterSize);
            if (size_t(head.size()) >= need + kFooterSize && footer.mid(8).startsWith(kFooterSignature)) {
                TByteReader f(footer);
                const uint32_t extension = f.U32LE();
                const uint32_t developer = f.U32LE();
                const uint32_t limit = uint32_t(head.size() - qsizetype(kFooterSize));
                if (extension >= limit || developer >= limit || (extension && extension < kHeaderSize) ||
                    (developer && developer < kHeaderSize))
                    return false;
            }
        }
        return true;
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TTgaCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, data); !out.ok())
        return out;
    TByteReader r(data);
    const TTgaHeader h = ParseHeader(r);
    if (!r.Ok()) {
        out.Result = Truncated();
        return out;
    }
    if (!Plausible(h)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not a TGA file"));
        return out;
    }
    const int attributes = AttributesType(data);
    const bool mapped = h.BaseType() == ttMapped;
    const bool grey = h.BaseType() == ttGrey;
    // Alpha as the descriptor declares it, unless the extension area says the bits are not
    // transparency (types 0 to 2).
    // A colour map carries alpha only in 32-bit entries, or in 16-bit ones that declare
    // their attribute bit.
    const bool declared = mapped ? h.MapEntryBits == 32 || (h.MapEntryBits == 16 && h.AlphaBits() > 0)
                                 : h.AlphaBits() > 0 || (grey && h.Depth == 16);
    const bool alpha = declared && !(attributes >= 0 && attributes <= 2);
    TImageParams& p = out.Params;
    p.SourceFormat = Name();
    p.OriginalWidth = h.Width;
    p.OriginalHeight = h.Height;
    p.BitsPerSample = (h.Depth == 15 || h.Depth == 16) && !grey && !mapped ? 5 : 8;
    p.SamplesPerPixel = mapped || (grey && !alpha) ? 1 : grey ? 2 : alpha ? 4 : 3;
    if (mapped)
        p.BitsPerSample = h.Depth;
    if (options.HeaderOnly)
        return out;
    if (out.Result = CheckPixelLimit(h.Width, h.Height); !out.ok())
        return out;

    r.Skip(size_t(h.IdLength));
    const int entryBytes = (h.MapEntryBits + 7) / 8;
    std::vector<QRgb> map;
    if (h.MapType == 1) {
        const uchar* m = r.Take(h.MapBytes());
        if (!m) {
            out.Result = Truncated();
            return out;
        }
        map.assign(size_t(h.MapFirst + h.MapLength), qRgb(0, 0, 0));
        for (int i = 0; i < h.MapLength; ++i)
            map[size_t(h.MapFirst + i)] = Color(m + i * entryBytes, h.MapEntryBits, alpha);
    }

    // The pixel stream, raw or decoded from its packets (which may cross rows).
    const size_t bpp = size_t((h.Depth + 7) / 8);
    const size_t total = size_t(h.Width) * size_t(h.Height);
    std::vector<uchar> pixels;
    TRowProgress rows(options.Progress, h.Height);
    if (!h.Rle()) {
        const uchar* raw = r.Take(total * bpp);
        if (!raw) {
            out.Result = Truncated();
            return out;
        }
        pixels.assign(raw, raw + total * bpp);
    } else {
        pixels.resize(total * bpp);
        size_t done = 0;
        while (done < total) {
            const int packet = r.U8();
            const size_t count = std::min(size_t((packet & 0x7F) + 1), total - done);
            const uchar* src = r.Take(packet & 0x80 ? bpp : count * bpp);
            if (!src) {
                out.Result = Truncated();
                return out;
            }
            for (size_t i = 0; i < count; ++i)
                std::copy_n(packet & 0x80 ? src : src + i * bpp, bpp, pixels.data() + (done + i) * bpp);
            const size_t before = done / size_t(h.Width);
            done += count;
            if (done / size_t(h.Width) != before && !rows.Step(int(done / size_t(h.Width)))) {
                out.Result = Cancelled();
                return out;
            }
        }
    }

    const bool toIndexed = mapped && h.Depth == 8 && map.size() <= 256;
    QImage image(h.Width, h.Height,
                 toIndexed                  ? QImage::Format_Indexed8
                 : grey && h.Depth == 8     ? QImage::Format_Grayscale8
                 : alpha && attributes == 4 ? QImage::Format_ARGB32_Premultiplied
                 : alpha                    ? QImage::Format_ARGB32
                                            : QImage::Format_RGB32);
    if (image.isNull()) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::TooLarge, QStringLiteral("not enough memory for the picture"));
        return out;
    }
    if (toIndexed) {
        QList<QRgb> table(map.begin(), map.end());
        while (table.size() < 256)
            table.append(qRgb(0, 0, 0));
        image.setColorTable(table);
    }
    for (int y = 0; y < h.Height; ++y) {
        const uchar* src = pixels.data() + size_t(y) * size_t(h.Width) * bpp;
        uchar* line = image.scanLine(h.TopDown() ? y : h.Height - 1 - y);
        auto* rgb = reinterpret_cast<QRgb*>(line);
        for (int i = 0; i < h.Width; ++i) {
            const int x = h.RightToLeft() ? h.Width - 1 - i : i;
            const uchar* s = src + size_t(i) * bpp;
            if (toIndexed) {
                line[x] = s[0];
            } else if (mapped) {
                const size_t index = h.Depth == 8 ? s[0] : size_t(s[0] | (s[1] << 8));
                rgb[x] = index < map.size() ? map[index] : qRgb(0, 0, 0);
            } else if (grey) {
                if (h.Depth == 8)
                    line[x] = s[0];
                else
                    rgb[x] = qRgba(s[0], s[0], s[0], alpha ? s[1] : 255);
            } else {
                rgb[x] = Color(s, h.Depth, alpha);
            }
        }
    }
    out.Image = image.format() == QImage::Format_ARGB32_Premultiplied
                    ? image.convertToFormat(QImage::Format_ARGB32)
                    : std::move(image);
    return out;
}

// Run-length packets of one row: a repeat of 2 or more identical pixels becomes a run
// packet, everything between them raw packets; no packet is longer than 128 pixels.
void EncodeRow(const uchar* row, int width, size_t bpp, TByteWriter& w) {
    auto same = [&](int a, int b) { return std::equal(row + a * bpp, row + (a + 1) * bpp, row + b * bpp); };
    int i = 0;
    while (i < width) {
        int run = 1;
        while (i + run < width && run < 128 && same(i, i + run))
            ++run;
        if (run >= 2) {
            w.U8(0x80 | (run - 1));
            w.Bytes(reinterpret_cast<const char*>(row + i * bpp), qsizetype(bpp));
            i += run;
            continue;
        }
        int j = i + 1;
        while (j < width && j - i < 128 && !(j + 1 < width && same(j, j + 1)))
            ++j;
        w.U8(j - i - 1);
        w.Bytes(reinterpret_cast<const char*>(row + i * bpp), qsizetype(size_t(j - i) * bpp));
        i = j;
    }
}

TCodecResult TTgaCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progress) const {
    TTgaFormatInfo options;
    if (params.HasWriteOptions && std::holds_alternative<TTgaFormatInfo>(params.WriteOptions))
        options = std::get<TTgaFormatInfo>(params.WriteOptions);
    const bool rle = options.Compression > 0;

    int bits = RequestedBitsPerPixel(params);
    if (bits != 8 && bits != 24 && bits != 32)
        bits = source.format() == QImage::Format_Indexed8 ? 8 : source.hasAlphaChannel() ? 32 : 24;
    const QImage image = bits == 8 ? ToIndexed(source, 8) : source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));

    // Colour maps are written with 24-bit entries: common readers do not read 32-bit
    // entries correctly, so an 8-bit picture loses its transparency here.
    const QList<QRgb> palette = bits == 8 ? image.colorTable() : QList<QRgb>();
    const int mapBits = 24;

    QByteArray bytes;
    TByteWriter w(bytes);
    w.U8(0);                 // no image ID
    w.U8(bits == 8 ? 1 : 0); // colour map present
    w.U8(bits == 8 ? (rle ? ttMappedRle : ttMapped) : (rle ? ttTrueRle : ttTrue));
    w.U16LE(0);
    w.U16LE(int(palette.size()));
    w.U8(bits == 8 ? mapBits : 0);
    w.U16LE(0);
    w.U16LE(0);
    w.U16LE(image.width());
    w.U16LE(image.height());
    w.U8(bits);
    w.U8(bits == 32 ? 8 : 0); // alpha bits; origin bottom left
    for (QRgb c : palette) {
        w.U8(qBlue(c));
        w.U8(qGreen(c));
        w.U8(qRed(c));
    }

    const size_t bpp = size_t(bits / 8);
    QByteArray row(qsizetype(size_t(image.width()) * bpp), '\0');
    TRowProgress rows(progress, image.height());
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* src = image.constScanLine(y);
        auto* dst = reinterpret_cast<uchar*>(row.data());
        if (bits == 8) {
            std::copy_n(src, image.width(), dst);
        } else {
            const auto* rgb = reinterpret_cast<const QRgb*>(src);
            for (int x = 0; x < image.width(); ++x) {
                uchar* d = dst + size_t(x) * bpp;
                d[0] = uchar(qBlue(rgb[x]));
                d[1] = uchar(qGreen(rgb[x]));
                d[2] = uchar(qRed(rgb[x]));
                if (bits == 32)
                    d[3] = uchar(qAlpha(rgb[x]));
            }
        }
        if (rle)
            EncodeRow(dst, image.width(), bpp, w);
        else
            w.Bytes(row);
        if (!rows.Step(image.height() - y))
            return Cancelled();
    }
    w.U32LE(0);                                          // no extension area
    w.U32LE(0);                                          // no developer area
    w.Bytes(kFooterSignature, sizeof(kFooterSignature)); // with its terminating zero
    return WriteAll(file, bytes);
}

} // namespace

std::unique_ptr<TCodec> CreateTgaCodec() {
    return std::make_unique<TTgaCodec>();
}
