// Adobe Photoshop PSD (and PSB): the merged picture of a file is read (bitmap, grey,
// indexed, RGB and CMYK, 8 or 16 bits, with alpha, raw or RLE); layers are skipped. Written
// as a flat RGB or RGBA file, 8 bits per channel, RLE, with resolution and ICC resources.
#include "codecs/byte_io.h"
#include "codecs/codec_list.h"
#include "codecs/icc_fit.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

enum TPsdMode : uint16_t { pmBitmap = 0, pmGrey = 1, pmIndexed = 2, pmRgb = 3, pmCmyk = 4, pmDuotone = 8 };
enum TPsdResource : uint16_t { prResolution = 1005, prIcc = 1039 };

constexpr int kMaxChannels = 56;
constexpr int kMaxPsdSide = 30000; // larger pictures need the PSB variant

struct TPsdHeader {
    int Version = 1;
    int Channels = 0;
    int Height = 0;
    int Width = 0;
    int Depth = 0;
    int Mode = 0;
};

bool ParseHeader(TByteReader& r, TPsdHeader& h) {
    const uchar* sig = r.Take(4);
    if (!sig || std::memcmp(sig, "8BPS", 4) != 0)
        return false;
    h.Version = r.U16BE();
    r.Skip(6);
    h.Channels = r.U16BE();
    const uint32_t height = r.U32BE();
    const uint32_t width = r.U32BE();
    h.Depth = r.U16BE();
    h.Mode = r.U16BE();
    h.Height = int(std::min<uint32_t>(height, INT32_MAX));
    h.Width = int(std::min<uint32_t>(width, INT32_MAX));
    return r.Ok() && (h.Version == 1 || h.Version == 2);
}

// Photoshop's PackBits: n < 128 copies n + 1 bytes, n > 128 repeats the next byte
// 257 - n times, 128 does nothing. False when the row's bytes run short.
bool UnpackBits(const uchar* src, size_t srcSize, uchar* dst, size_t dstSize) {
    size_t i = 0, o = 0;
    while (o < dstSize && i < srcSize) {
        const int n = src[i++];
        if (n < 128) {
            const size_t count = size_t(n) + 1;
            if (i + count > srcSize || o + count > dstSize)
                return false;
            std::copy_n(src + i, count, dst + o);
            i += count;
            o += count;
        } else if (n > 128) {
            const size_t count = size_t(257 - n);
            if (i >= srcSize || o + count > dstSize)
                return false;
            std::fill_n(dst + o, count, src[i++]);
            o += count;
        }
    }
    return o == dstSize;
}

void PackBits(const uchar* p, int n, QByteArray& out) {
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 128 && p[i + run] == p[i])
            ++run;
        if (run >= 3) {
            out.append(char(257 - run));
            out.append(char(p[i]));
            i += run;
            continue;
        }
        int j = i;
        while (j < n && j - i < 128 && !(j + 2 < n && p[j] == p[j + 1] && p[j] == p[j + 2]))
            ++j;
        out.append(char(j - i - 1));
        out.append(reinterpret_cast<const char*>(p + i), j - i);
        i = j;
    }
}

class TPsdCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("psd"); }
    QStringList Extensions() const override { return {"psd"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        TByteReader r(head);
        TPsdHeader h;
        return ParseHeader(r, h);
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TPsdCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, data); !out.ok())
        return out;
    auto fail = [&](TCodecStatus status, const QString& why) {
        out.Result = TCodecResult::Fail(status, why);
        out.Image = QImage();
        return out;
    };
    TByteReader r(data);
    TPsdHeader h;
    if (!ParseHeader(r, h))
        return data.startsWith("8BPS") ? fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"))
                                       : fail(TCodecStatus::Corrupt, QStringLiteral("not a PSD file"));
    if (h.Channels < 1 || h.Channels > kMaxChannels || h.Width < 1 || h.Height < 1)
        return fail(TCodecStatus::Corrupt, QStringLiteral("the header is damaged"));

    // The channels the merged picture is made of, and whether one more is its alpha.
    int colorChannels = 0;
    switch (h.Mode) {
    case pmBitmap:
    case pmGrey:
    case pmDuotone:
    case pmIndexed:
        colorChannels = 1;
        break;
    case pmRgb:
        colorChannels = 3;
        break;
    case pmCmyk:
        colorChannels = 4;
        break;
    default:
        return fail(TCodecStatus::Unsupported, QStringLiteral("colour mode %1 is not supported").arg(h.Mode));
    }
    if (h.Channels < colorChannels)
        return fail(TCodecStatus::Corrupt, QStringLiteral("the file has too few channels"));
    if (h.Depth == 32)
        return fail(TCodecStatus::Unsupported, QStringLiteral("32-bit PSD files are not supported"));
    if ((h.Mode == pmBitmap) != (h.Depth == 1) || (h.Depth != 1 && h.Depth != 8 && h.Depth != 16))
        return fail(TCodecStatus::Corrupt,
                    QStringLiteral("%1 bits per channel do not fit the colour mode").arg(h.Depth));
    const bool extraChannel = h.Channels > colorChannels && h.Mode != pmBitmap && h.Mode != pmIndexed;

    TImageParams& p = out.Params;
    p.SourceFormat = Name();
    p.OriginalWidth = h.Width;
    p.OriginalHeight = h.Height;
    p.BitsPerSample = h.Depth;

    // Colour mode data: the palette of an indexed file.
    const uint32_t modeLength = r.U32BE();
    const uchar* modeData = r.Take(modeLength);
    QList<QRgb> palette;
    if (h.Mode == pmIndexed) {
        if (!modeData || modeLength < 768)
            return fail(TCodecStatus::Corrupt, QStringLiteral("the palette is missing"));
        for (int i = 0; i < 256; ++i)
            palette.append(qRgb(modeData[i], modeData[256 + i], modeData[512 + i]));
    }
    // Image resources: resolution and ICC profile.
    const uint32_t resourcesLength = r.U32BE();
    const uchar* resources = r.Take(resourcesLength);
    if (!r.Ok())
        return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
    TByteReader res(resources, resourcesLength);
    while (res.Remaining() >= 12) {
        const uchar* sig = res.Take(4);
        if (std::memcmp(sig, "8BIM", 4) != 0)
            break;
        const int id = res.U16BE();
        const int nameLength = res.U8();
        res.Skip(size_t(nameLength + ((nameLength + 1) & 1))); // Pascal string padded to even
        const uint32_t size = res.U32BE();
        const uchar* block = res.Take(size);
        if (!block)
            break;
        res.Skip(size & 1);
        if (id == prIcc) {
            p.Icc = QByteArray(reinterpret_cast<const char*>(block), int(size));
        } else if (id == prResolution && size >= 16) {
            TByteReader rr(block, size);
            const double x = rr.U32BE() / 65536.0;
            const int xUnit = rr.U16BE();
            rr.U16BE();
            const double y = rr.U32BE() / 65536.0;
            const int yUnit = rr.U16BE();
            p.DpiX = xUnit == 2 ? x * 2.54 : x; // 2: pixels per centimetre
            p.DpiY = yUnit == 2 ? y * 2.54 : y;
        }
    }
    // Layer and mask information: only the layer count matters here. A negative count
    // says the merged picture's first extra channel is its transparency, stored blended
    // onto white. Otherwise an extra channel is a saved selection or a spot colour, not
    // transparency: the picture stays opaque, also in a file without layers.
    const uint64_t layersLength = h.Version == 2 ? r.U64BE() : r.U32BE();
    if (!r.Ok() || layersLength > r.Remaining())
        return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
    const size_t layersEnd = r.Pos() + size_t(layersLength);
    int layerCount = 0;
    if (layersLength >= (h.Version == 2 ? 10u : 6u)) {
        const uint64_t infoLength = h.Version == 2 ? r.U64BE() : r.U32BE();
        if (infoLength >= 2)
            layerCount = int16_t(r.U16BE());
    }
    r.Seek(layersEnd);
    const bool alpha = extraChannel && layerCount < 0;
    const bool matted = alpha && h.Mode == pmRgb;
    p.SamplesPerPixel = colorChannels + (alpha ? 1 : 0);
    if (options.HeaderOnly)
        return out;
    if (out.Result = CheckPixelLimit(h.Width, h.Height); !out.ok())
        return out;
    const int compression = r.U16BE();
    if (!r.Ok())
        return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
    if (compression > 1)
        return fail(TCodecStatus::Unsupported,
                    QStringLiteral("ZIP-compressed merged pictures are not supported"));

    const size_t rowBytes = h.Depth == 1 ? size_t(h.Width + 7) / 8 : size_t(h.Width) * size_t(h.Depth / 8);
    const int used = colorChannels + (alpha ? 1 : 0);
    std::vector<const uchar*> rowStart; // per channel and row, in the file
    std::vector<size_t> rowSize;
    const size_t rows = size_t(h.Channels) * size_t(h.Height);
    // The tables below are sized from the header: the file must hold what they describe.
    const size_t countBytes = h.Version == 2 ? 4 : 2;
    if ((compression == 0 &&
         size_t(used) * size_t(h.Height) > r.Remaining() / std::max<size_t>(rowBytes, 1)) ||
        (compression == 1 && rows > r.Remaining() / countBytes))
        return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
    if (compression == 0) {
        for (size_t i = 0; i < size_t(used) * size_t(h.Height); ++i) {
            const uchar* row = r.Take(rowBytes);
            if (!row)
                return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
            rowStart.push_back(row);
            rowSize.push_back(rowBytes);
        }
    } else {
        std::vector<size_t> counts(rows);
        for (size_t& count : counts)
            count = h.Version == 2 ? r.U32BE() : r.U16BE();
        if (!r.Ok())
            return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
        for (size_t i = 0; i < size_t(used) * size_t(h.Height); ++i) {
            const uchar* row = r.Take(counts[i]);
            if (!row)
                return fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
            rowStart.push_back(row);
            rowSize.push_back(counts[i]);
        }
    }

    const QImage::Format format = h.Mode == pmIndexed || h.Mode == pmBitmap ? QImage::Format_Indexed8
                                  : alpha                                   ? QImage::Format_ARGB32
                                  : colorChannels == 1                      ? QImage::Format_Grayscale8
                                                                            : QImage::Format_RGB32;
    QImage image(h.Width, h.Height, format);
    if (image.isNull())
        return fail(TCodecStatus::TooLarge, QStringLiteral("not enough memory for the picture"));
    if (h.Mode == pmBitmap)
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)}); // a set bit is black
    else if (h.Mode == pmIndexed)
        image.setColorTable(palette);

    std::vector<uchar> unpacked(rowBytes);
    std::vector<std::vector<uchar>> channel(size_t(used), std::vector<uchar>(size_t(h.Width)));
    TRowProgress progress(options.Progress, h.Height);
    for (int y = 0; y < h.Height; ++y) {
        for (int c = 0; c < used; ++c) {
            const size_t index = size_t(c) * size_t(h.Height) + size_t(y);
            const uchar* row = rowStart[index];
            if (compression == 1) {
                if (!UnpackBits(row, rowSize[index], unpacked.data(), rowBytes))
                    return fail(TCodecStatus::Corrupt, QStringLiteral("a compressed row is damaged"));
                row = unpacked.data();
            }
            uchar* dst = channel[size_t(c)].data();
            for (int x = 0; x < h.Width; ++x)
                dst[x] = h.Depth == 1 ? uchar((row[x >> 3] >> (7 - (x & 7))) & 1)
                                      : row[size_t(x) * size_t(h.Depth / 8)]; // the high byte of 16 bits
        }
        uchar* line = image.scanLine(y);
        auto* rgb = reinterpret_cast<QRgb*>(line);
        const uchar* a = alpha ? channel[size_t(colorChannels)].data() : nullptr;
        if (matted) // take the white back out of partly transparent pixels
            for (int c = 0; c < colorChannels; ++c)
                for (int x = 0; x < h.Width; ++x)
                    if (a[x] != 0 && a[x] != 255) {
                        uchar& v = channel[size_t(c)][size_t(x)];
                        v = uchar(std::clamp((int(v) + a[x] - 255) * 255 / a[x], 0, 255));
                    }
        for (int x = 0; x < h.Width; ++x) {
            const int opacity = a ? a[x] : 255;
            switch (h.Mode) {
            case pmBitmap:
            case pmIndexed:
                line[x] = channel[0][size_t(x)];
                break;
            case pmRgb:
                rgb[x] = qRgba(channel[0][size_t(x)], channel[1][size_t(x)], channel[2][size_t(x)], opacity);
                break;
            case pmCmyk: {
                // Stored inverted (255 = no ink); plain subtractive mix without a profile.
                const int k = channel[3][size_t(x)];
                rgb[x] = qRgba(channel[0][size_t(x)] * k / 255, channel[1][size_t(x)] * k / 255,
                               channel[2][size_t(x)] * k / 255, opacity);
                break;
            }
            default: // grey, duotone
                if (a)
                    rgb[x] =
                        qRgba(channel[0][size_t(x)], channel[0][size_t(x)], channel[0][size_t(x)], opacity);
                else
                    line[x] = channel[0][size_t(x)];
                break;
            }
        }
        if (!progress.Step(y + 1))
            return fail(TCodecStatus::Cancelled, QStringLiteral("cancelled"));
    }
    out.Image = std::move(image);
    return out;
}

void Resource(TByteWriter& w, int id, const QByteArray& data) {
    w.Bytes("8BIM", 4);
    w.U16BE(id);
    w.U16BE(0); // empty name, padded to even
    w.U32BE(uint32_t(data.size()));
    w.Bytes(data);
    if (data.size() & 1)
        w.U8(0);
}

// One channel, RLE: the packed length of every row, and the packed rows.
struct TPackedChannel {
    std::vector<int> Lengths;
    QByteArray Rows;
};

TPackedChannel PackChannel(const QImage& image, const std::function<int(QRgb)>& sample) {
    TPackedChannel out;
    std::vector<uchar> plane(static_cast<size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            plane[size_t(x)] = uchar(sample(line[x]));
        const qsizetype before = out.Rows.size();
        PackBits(plane.data(), image.width(), out.Rows);
        out.Lengths.push_back(int(out.Rows.size() - before));
    }
    return out;
}

void PutLengths(TByteWriter& w, const TPackedChannel& channel) {
    for (int length : channel.Lengths)
        w.U16BE(length);
}

// A colour channel of the merged picture. Photoshop stores a transparent document's
// merged picture blended onto white (readers that know this take the white back out);
// the layer holds the plain colours.
int Matted(int color, int alpha) {
    return (color * alpha + 255 * (255 - alpha) + 127) / 255;
}

TCodecResult TPsdCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progress) const {
    // The writer's own choice: RGBA when the picture has alpha, RGB otherwise.
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    if (image.width() > kMaxPsdSide || image.height() > kMaxPsdSide)
        return TCodecResult::Fail(
            TCodecStatus::WriteFailed,
            QStringLiteral("PSD files hold at most %1 pixels per side").arg(kMaxPsdSide));
    const int channels = alpha ? 4 : 3;
    const int width = image.width();
    const int height = image.height();
    auto step = [&](int done, int total) { return !progress || progress(100 * done / total); };

    QByteArray bytes;
    TByteWriter w(bytes);
    w.Bytes("8BPS", 4);
    w.U16BE(1);
    w.Zeros(6);
    w.U16BE(channels);
    w.U32BE(uint32_t(height));
    w.U32BE(uint32_t(width));
    w.U16BE(8);
    w.U16BE(pmRgb);
    w.U32BE(0); // no colour mode data

    QByteArray resources;
    TByteWriter rw(resources);
    if (params.DpiX > 0 && params.DpiY > 0) {
        QByteArray resolution;
        TByteWriter res(resolution);
        res.U32BE(uint32_t(std::lround(params.DpiX * 65536.0)));
        res.U16BE(1); // pixels per inch
        res.U16BE(1); // width shown in inches
        res.U32BE(uint32_t(std::lround(params.DpiY * 65536.0)));
        res.U16BE(1);
        res.U16BE(1);
        Resource(rw, prResolution, resolution);
    }
    // The file is always RGB: only an RGB profile describes it.
    if (const QByteArray icc = IccForPixels(params.Icc, TIccPixels::Rgb); !icc.isEmpty())
        Resource(rw, prIcc, icc);
    w.U32BE(uint32_t(resources.size()));
    w.Bytes(resources);

    // Channel order of the merged picture, and its samples.
    const std::vector<std::function<int(QRgb)>> merged = {
        [&](QRgb c) { return alpha ? Matted(qRed(c), qAlpha(c)) : qRed(c); },
        [&](QRgb c) { return alpha ? Matted(qGreen(c), qAlpha(c)) : qGreen(c); },
        [&](QRgb c) { return alpha ? Matted(qBlue(c), qAlpha(c)) : qBlue(c); },
        [](QRgb c) { return qAlpha(c); },
    };
    const int steps = alpha ? 8 : 3;
    int done = 0;

    if (!alpha) {
        w.U32BE(0); // no layers: the merged picture is the whole document
    } else {
        // One layer holding the picture, and a negative layer count: the merged picture's
        // first extra channel is then its transparency, not a saved selection.
        struct TLayerChannel {
            int Id;
            std::function<int(QRgb)> Sample;
        };
        const TLayerChannel layerChannels[] = {{-1, [](QRgb c) { return qAlpha(c); }},
                                               {0, [](QRgb c) { return qRed(c); }},
                                               {1, [](QRgb c) { return qGreen(c); }},
                                               {2, [](QRgb c) { return qBlue(c); }}};
        std::vector<TPackedChannel> packed;
        for (const TLayerChannel& channel : layerChannels) {
            packed.push_back(PackChannel(image, channel.Sample));
            if (!step(++done, steps))
                return Cancelled();
        }
        QByteArray info;
        TByteWriter li(info);
        li.U16BE(-1 & 0xFFFF);
        li.U32BE(0); // top, left, bottom, right
        li.U32BE(0);
        li.U32BE(uint32_t(height));
        li.U32BE(uint32_t(width));
        li.U16BE(4);
        for (size_t i = 0; i < packed.size(); ++i) {
            li.U16BE(layerChannels[i].Id & 0xFFFF);
            li.U32BE(uint32_t(2 + 2 * height + packed[i].Rows.size()));
        }
        li.Bytes("8BIMnorm", 8);
        li.U8(255); // opacity
        li.U8(0);   // clipping: base
        li.U8(0);   // flags: visible
        li.U8(0);
        const char name[] = "\x07Layer 1"; // Pascal string, padded to 4 bytes with its length byte
        li.U32BE(4 + 4 + 8);
        li.U32BE(0); // no layer mask
        li.U32BE(0); // no blending ranges
        li.Bytes(name, 8);
        for (const TPackedChannel& channel : packed) {
            li.U16BE(1); // RLE
            PutLengths(li, channel);
            li.Bytes(channel.Rows);
        }
        if (info.size() & 1)
            li.U8(0);
        w.U32BE(uint32_t(4 + info.size() + 4)); // layer info, global layer mask
        w.U32BE(uint32_t(info.size()));
        w.Bytes(info);
        w.U32BE(0); // no global layer mask
    }

    // Merged picture, RLE: every row's packed length, channel after channel, then the rows.
    std::vector<TPackedChannel> packed;
    for (int c = 0; c < channels; ++c) {
        packed.push_back(PackChannel(image, merged[size_t(c)]));
        if (!step(++done, steps))
            return Cancelled();
    }
    w.U16BE(1);
    for (const TPackedChannel& channel : packed)
        PutLengths(w, channel);
    for (const TPackedChannel& channel : packed)
        w.Bytes(channel.Rows);
    return WriteAll(file, bytes);
}

} // namespace

std::unique_ptr<TCodec> CreatePsdCodec() {
    return std::make_unique<TPsdCodec>();
}
