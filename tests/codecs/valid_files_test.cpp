// Valid files that other decoders read: TIFFs of 12-bit, floating-point and 64-bit
// samples, a run-length colour-mapped TGA that declares 8 attribute bits, a plain PBM
// whose bits have no spaces between them, a 4-channel PSD without layers, and a GIF
// whose LZW stream fills the whole code table. Each is made here; our decode is
// compared with ImageMagick's.
#include "codec_test_util.h"

#include <QDataStream>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tiffio.h>

namespace {

// ---- TIFF with samples libtiff's RGBA interface refuses

struct TTiffSamples {
    uint16_t Bits;
    uint16_t Format; // SAMPLEFORMAT_*
    uint16_t Samples;
    uint16_t Planar;
    bool Tiled;
};

// The value a sample stands for, 0..1: a pattern that differs per channel.
double SampleValue(int x, int y, int c) {
    return ((x * 37 + y * 11 + c * 50) % 256) / 255.0;
}

uint16_t ToHalf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000;
    const int exponent = int((bits >> 23) & 0xff) - 127 + 15;
    const uint32_t mantissa = bits & 0x7fffff;
    if (exponent <= 0)
        return uint16_t(sign);
    return uint16_t(sign | uint32_t(exponent) << 10 | ((mantissa + 0x1000) >> 13));
}

// Stores sample `index` of a row in the file's layout: whole bytes in the machine's
// order, other widths packed from the most significant bit on.
void PutSample(uchar* row, size_t index, const TTiffSamples& s, double value) {
    if (s.Format == SAMPLEFORMAT_IEEEFP) {
        if (s.Bits == 16) {
            const uint16_t h = ToHalf(float(value));
            std::memcpy(row + index * 2, &h, 2);
        } else if (s.Bits == 32) {
            const float f = float(value);
            std::memcpy(row + index * 4, &f, 4);
        } else {
            std::memcpy(row + index * 8, &value, 8);
        }
        return;
    }
    const uint64_t raw = s.Bits == 64 ? uint64_t(value * 18446744073709549568.0)
                                      : uint64_t(std::llround(value * double((uint64_t(1) << s.Bits) - 1)));
    switch (s.Bits) {
    case 8:
        row[index] = uchar(raw);
        return;
    case 16: {
        const uint16_t v = uint16_t(raw);
        std::memcpy(row + index * 2, &v, 2);
        return;
    }
    case 32: {
        const uint32_t v = uint32_t(raw);
        std::memcpy(row + index * 4, &v, 4);
        return;
    }
    case 64:
        std::memcpy(row + index * 8, &raw, 8);
        return;
    default:
        for (int b = 0; b < s.Bits; ++b) {
            const uint64_t bit = uint64_t(index) * s.Bits + uint64_t(b);
            if ((raw >> (s.Bits - 1 - b)) & 1)
                row[bit >> 3] |= uchar(0x80 >> (bit & 7));
        }
    }
}

bool WriteSampleTiff(const QString& path, const TTiffSamples& s, int width, int height) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.Bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.Samples);
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, s.Format);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.Planar);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.Samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    const int planes = s.Planar == PLANARCONFIG_SEPARATE ? s.Samples : 1;
    const int perPixel = s.Planar == PLANARCONFIG_SEPARATE ? 1 : s.Samples;
    auto fill = [&](uchar* row, int x0, int y, int count, int plane) {
        for (int x = 0; x < count; ++x)
            for (int c = 0; c < perPixel; ++c)
                if (x0 + x < width && y < height)
                    PutSample(row, size_t(x) * perPixel + c, s,
                              SampleValue(x0 + x, y, planes > 1 ? plane : c));
    };
    bool ok = true;
    if (!s.Tiled) {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 5);
        std::vector<uchar> row(size_t(TIFFScanlineSize(tif)));
        for (int plane = 0; plane < planes && ok; ++plane)
            for (int y = 0; y < height && ok; ++y) {
                std::fill(row.begin(), row.end(), 0);
                fill(row.data(), 0, y, width, plane);
                ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), uint16_t(plane)) >= 0;
            }
    } else {
        const int side = 16;
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, side);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, side);
        std::vector<uchar> tile(size_t(TIFFTileSize(tif)));
        const size_t rowBytes = size_t(TIFFTileRowSize(tif));
        for (int plane = 0; plane < planes && ok; ++plane)
            for (int ty = 0; ty < height && ok; ty += side)
                for (int tx = 0; tx < width && ok; tx += side) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (int y = 0; y < side; ++y)
                        fill(tile.data() + size_t(y) * rowBytes, tx, ty + y, side, plane);
                    ok = TIFFWriteTile(tif, tile.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(plane)) >= 0;
                }
    }
    TIFFClose(tif);
    return ok;
}

// ---- GIF whose LZW stream fills the code table and goes on without a clear code

class TBitWriter {
public:
    void Put(int code, int size) {
        FBits |= uint32_t(code) << FCount;
        FCount += size;
        while (FCount >= 8) {
            FBytes.append(char(FBits & 0xff));
            FBits >>= 8;
            FCount -= 8;
        }
    }
    QByteArray Finish() {
        if (FCount > 0)
            FBytes.append(char(FBits & 0xff));
        return FBytes;
    }

private:
    QByteArray FBytes;
    uint32_t FBits = 0;
    int FCount = 0;
};

// Encodes 8-bit pixels; once all 4096 codes are taken the table is kept as it is and
// 12-bit codes go on ("deferred clear", which the GIF specification allows).
QByteArray LzwFullTable(const std::vector<uchar>& pixels) {
    constexpr int kClear = 256, kEnd = 257;
    std::map<std::pair<int, int>, int> table; // (prefix code, pixel) -> code
    TBitWriter out;
    int next = kEnd + 1, size = 9;
    out.Put(kClear, size);
    int prefix = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const auto found = table.find({prefix, pixels[i]});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        out.Put(prefix, size);
        if (next < 4096) {
            table[{prefix, pixels[i]}] = next++;
            if (next > (1 << size) && size < 12)
                ++size;
        }
        prefix = pixels[i];
    }
    out.Put(prefix, size);
    out.Put(kEnd, size);
    return out.Finish();
}

bool WriteFullTableGif(const QString& path, int width, int height) {
    QRandomGenerator random(7);
    std::vector<uchar> pixels(size_t(width) * size_t(height));
    for (uchar& p : pixels)
        p = uchar(random.bounded(256));
    QByteArray gif("GIF89a");
    QDataStream header(&gif, QIODevice::Append);
    header.setByteOrder(QDataStream::LittleEndian);
    header << quint16(width) << quint16(height) << quint8(0xF7) << quint8(0) << quint8(0);
    for (int i = 0; i < 256; ++i)
        header << quint8(i) << quint8((i * 7) & 0xff) << quint8(255 - i);
    header << quint8(',') << quint16(0) << quint16(0) << quint16(width) << quint16(height) << quint8(0)
           << quint8(8);
    const QByteArray data = LzwFullTable(pixels);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}

// ---- The others, byte by byte

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A run-length colour-mapped TGA, 24-bit map entries, top-down, whose descriptor says
// 8 attribute bits (as several writers put it).
QByteArray MappedRleTga() {
    const int width = 20, height = 6;
    QByteArray tga;
    QDataStream s(&tga, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint8(0) << quint8(1) << quint8(9) << quint16(0) << quint16(4) << quint8(24) << quint16(0)
      << quint16(0) << quint16(width) << quint16(height) << quint8(8) << quint8(0x28);
    const uchar map[4][3] = {{0, 0, 255}, {0, 128, 0}, {255, 0, 0}, {0, 250, 250}}; // B G R
    for (const auto& entry : map)
        s << entry[0] << entry[1] << entry[2];
    for (int y = 0; y < height; ++y) {
        s << quint8(0x80 | 6) << quint8(y % 4); // 7 pixels of one colour
        s << quint8(12);                        // then 13 raw ones
        for (int x = 0; x < 13; ++x)
            s << quint8((x + y) % 4);
    }
    return tga;
}

// Plain PBM with a comment, rows of bits without spaces and one with them, a row broken
// over two lines.
QByteArray PlainPbm() {
    return "P1\n# made by hand\n5 3\n01010\n1 0 1 0 1\n00\n100\n";
}

// RGB with a fourth channel and no layer section: the fourth channel is a saved
// selection (here all 0), not transparency.
QByteArray FourChannelPsd() {
    const int width = 8, height = 4;
    QByteArray psd("8BPS");
    QDataStream s(&psd, QIODevice::Append);
    s.setByteOrder(QDataStream::BigEndian);
    s << quint16(1) << quint16(0) << quint32(0) << quint16(4) << quint32(height) << quint32(width)
      << quint16(8) << quint16(3);
    s << quint32(0) << quint32(0) << quint32(0); // no mode data, resources or layers
    s << quint16(0);                             // raw
    for (const int value : {200, 40, 90, 0})
        for (int i = 0; i < width * height; ++i)
            s << quint8(value);
    return psd;
}

struct TValidFile {
    const char* Name;
    std::function<bool(const QString&)> Make;
    const char* Codec;
    bool Transparent; // whether any pixel comes out less than opaque
    int Tolerance;    // largest channel difference to ImageMagick's decode
};

bool HasTransparency(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 255)
                return true;
    return false;
}

class ValidFilesTest : public CodecTest {};

TEST_F(ValidFilesTest, ReadLikeOtherDecodersReadThem) {
    if (!HaveTool("/usr/bin/convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    auto tiff = [](TTiffSamples s) {
        return [s](const QString& path) { return WriteSampleTiff(path, s, 40, 24); };
    };
    const TValidFile files[] = {
        {"grey-12-bit.tif", tiff({12, SAMPLEFORMAT_UINT, 1, PLANARCONFIG_CONTIG, false}), "tiff", false, 1},
        {"rgb-12-bit-planar.tif", tiff({12, SAMPLEFORMAT_UINT, 3, PLANARCONFIG_SEPARATE, false}), "tiff",
         false, 1},
        {"grey-12-bit-tiled.tif", tiff({12, SAMPLEFORMAT_UINT, 1, PLANARCONFIG_CONTIG, true}), "tiff", false,
         1},
        {"grey-16-bit-float.tif", tiff({16, SAMPLEFORMAT_IEEEFP, 1, PLANARCONFIG_CONTIG, false}), "tiff",
         false, 1},
        {"rgb-32-bit-float-tiled.tif", tiff({32, SAMPLEFORMAT_IEEEFP, 3, PLANARCONFIG_SEPARATE, true}),
         "tiff", false, 1},
        {"rgb-64-bit-float.tif", tiff({64, SAMPLEFORMAT_IEEEFP, 3, PLANARCONFIG_CONTIG, false}), "tiff",
         false, 1},
        {"full-lzw-table.gif", [](const QString& p) { return WriteFullTableGif(p, 100, 100); }, "gif", false,
         0},
        {"mapped-rle-8-attribute-bits.tga", [](const QString& p) { return WriteBytes(p, MappedRleTga()); },
         "tga", false, 0},
        {"plain-without-spaces.pbm", [](const QString& p) { return WriteBytes(p, PlainPbm()); }, "pnm", false,
         0},
        {"four-channels-no-layers.psd", [](const QString& p) { return WriteBytes(p, FourChannelPsd()); },
         "psd", false, 0},
    };
    for (const TValidFile& f : files) {
        SCOPED_TRACE(f.Name);
        const QString path = Path(QString::fromLatin1(f.Name));
        ASSERT_TRUE(f.Make(path));
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QString::fromLatin1(f.Codec));
        EXPECT_EQ(HasTransparency(read.Image), f.Transparent);
        const QImage reference = DecodeWithMagick(path);
        ASSERT_FALSE(reference.isNull());
        EXPECT_LE(MaxChannelDifference(read.Image.convertToFormat(QImage::Format_ARGB32), reference),
                  f.Tolerance);
    }
}

// 64-bit integers, which ImageMagick does not read: the scaled values themselves.
TEST_F(ValidFilesTest, SixtyFourBitIntegerSamplesAreScaled) {
    const QString path = Path("grey-64-bit.tif");
    ASSERT_TRUE(WriteSampleTiff(path, {64, SAMPLEFORMAT_UINT, 1, PLANARCONFIG_CONTIG, false}, 40, 24));
    const TReadResult read = ReadBack(path);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    ASSERT_EQ(read.Image.size(), QSize(40, 24));
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 3), QPoint(39, 23), QPoint(17, 9)})
        EXPECT_NEAR(qGray(read.Image.pixel(p)), std::lround(SampleValue(p.x(), p.y(), 0) * 255), 1)
            << p.x() << "," << p.y();
}

} // namespace
