// PNG files whose image data libdeflate compressed: every option of the record (level,
// row filter, interlacing) reaches the file, the chunks are sound, and libpng, PIL and
// ImageMagick all decode the very pixels that were written.
#include "codec_test_util.h"

#include <QJsonDocument>
#include <algorithm>
#include <set>

namespace {

// Walks the file's chunks (checking every CRC), inflates the image data with Python's
// zlib and reads each row's filter byte, pass by pass when interlaced. Prints JSON:
// crc_ok, interlace, idat_chunks, filters (the filter bytes of all rows but the first of
// each pass), rows_ok (the data has exactly the size the rows need), order_ok (the IDAT
// chunks follow each other and IEND ends the file).
const char kPngWalk[] = R"PY(
import json, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat, crc_ok, ihdr, chunks, kinds = 8, b'', True, None, 0, []
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
    crc_ok &= zlib.crc32(kind + body) == crc
    if kind == b'IHDR': ihdr = struct.unpack('>IIBBBBB', body)
    if kind == b'IDAT': idat += body; chunks += 1
    if not kinds or kinds[-1] != kind: kinds.append(kind)
    pos += 12 + length
order_ok = kinds.count(b'IDAT') == 1 and kinds[-1] == b'IEND' and pos == len(data)
w, h, depth, ctype, _, _, interlace = ihdr
bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype] * depth
rows = zlib.decompress(idat)
passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)] \
    if interlace else [(0, 0, 1, 1)]
at, filters = 0, set()
for x0, y0, dx, dy in passes:
    cols = (w - x0 + dx - 1) // dx if w > x0 else 0
    count = (h - y0 + dy - 1) // dy if h > y0 else 0
    if cols == 0: continue
    stride = 1 + (cols * bpp + 7) // 8
    for r in range(count):
        if r > 0: filters.add(rows[at])
        at += stride
print(json.dumps({'crc_ok': crc_ok, 'interlace': interlace, 'idat_chunks': chunks,
                  'filters': sorted(filters), 'rows_ok': at == len(rows), 'order_ok': order_ok}))
)PY";

QJsonObject WalkPng(const QString& path) {
    bool ok = false;
    QString errors;
    const QString out = RunTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"), QString::fromLatin1(kPngWalk), path}, &ok, &errors);
    EXPECT_TRUE(ok) << errors.toStdString();
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

class PngDeflateTest : public CodecTest {};

// A picture with smooth parts and grain, large enough for several IDAT chunks of
// libpng's stored output and a real choice between the filters.
TZoWorkImage GrainyPicture(bool alpha) {
    TZoWorkImage image;
    image.Bitmap = MakeTestPicture(301, 203, alpha);
    uint32_t seed = 7;
    for (int y = 0; y < image.Bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.Bitmap.scanLine(y));
        for (int x = 0; x < image.Bitmap.width(); x += 3) {
            seed = seed * 1664525u + 1013904223u;
            const int d = int(seed >> 29) - 4;
            const QRgb p = line[x];
            line[x] = qRgba(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) - d, 0, 255), qBlue(p),
                            qAlpha(p));
        }
    }
    return image;
}

TEST_F(PngDeflateTest, EveryOptionReachesTheFileAndEveryDecoderAgrees) {
    struct TCase {
        const char* What;
        int Depth; // 0 32-bit, 1 24-bit, 2 8-bit palette
        int Level;
        int Filter; // 0 none, 1 sub, 2 Paeth, 3 up, 4 average, 5 all
        bool Interlaced;
        std::set<int> Filters;
    };
    const TCase cases[] = {
        {"24-bit, level 6, no filter", 1, 6, 0, false, {0}},
        {"32-bit, level 6, no filter", 0, 6, 0, false, {0}},
        {"palette, level 9, no filter", 2, 9, 0, false, {0}},
        {"32-bit, level 6, no filter, interlaced", 0, 6, 0, true, {0}},
        {"32-bit, level 9, Paeth", 0, 9, 2, false, {4}},
        {"24-bit, level 1, up, interlaced", 1, 1, 3, true, {2}},
        {"32-bit, level 6, all filters, interlaced", 0, 6, 5, true, {0, 1, 2, 3, 4}},
        {"palette, level 6, sub", 2, 6, 1, false, {1}},
        {"24-bit, level 0, average (stored by libpng)", 1, 0, 4, false, {3}},
    };
    for (const TCase& c : cases) {
        TZoWorkImage image = GrainyPicture(c.Depth == 0);
        const QString path = Path(QStringLiteral("%1.png").arg(c.What));
        const TCodecResult written =
            FormatAndWrite(TPngFormatInfo{c.Depth, c.Level, c.Filter, c.Interlaced}, image, path);
        ASSERT_TRUE(written.ok()) << c.What << ": " << written.Message.toStdString();

        const QJsonObject walk = WalkPng(path);
        EXPECT_TRUE(walk["crc_ok"].toBool()) << c.What;
        EXPECT_TRUE(walk["rows_ok"].toBool()) << c.What;
        EXPECT_TRUE(walk["order_ok"].toBool()) << c.What;
        EXPECT_EQ(walk["interlace"].toInt(), c.Interlaced ? 1 : 0) << c.What;
        std::set<int> filters;
        for (const QJsonValue v : walk["filters"].toArray())
            filters.insert(v.toInt());
        if (c.Filter == 5) { // libpng picks per row; all it picks are filters
            EXPECT_TRUE(std::includes(c.Filters.begin(), c.Filters.end(), filters.begin(), filters.end()))
                << c.What;
        } else {
            EXPECT_EQ(filters, c.Filters) << c.What;
        }

        const TReadResult ours = TCodecRegistry::Instance().Read(path, TReadOptions{});
        ASSERT_TRUE(ours.ok()) << c.What << ": " << ours.Result.Message.toStdString();
        const QImage pil = DecodeWithPil(path);
        const QImage magick = DecodeWithMagick(path);
        ASSERT_FALSE(pil.isNull()) << c.What;
        ASSERT_FALSE(magick.isNull()) << c.What;
        EXPECT_EQ(MaxChannelDifference(ours.Image, pil), 0) << c.What;
        EXPECT_EQ(MaxChannelDifference(ours.Image, magick), 0) << c.What;
        // 24- and 32-bit files keep every pixel of the picture.
        if (c.Depth != 2) {
            EXPECT_EQ(MaxChannelDifference(ours.Image, GrainyPicture(c.Depth == 0).Bitmap), 0) << c.What;
        }
    }
}

// The level reaches the compressor: the highest level makes a smaller file than the
// fastest, and level 0 stores the rows.
TEST_F(PngDeflateTest, LevelDecidesTheSize) {
    qint64 sizes[3] = {};
    const int levels[3] = {0, 1, 9};
    for (int i = 0; i < 3; ++i) {
        TZoWorkImage image = GrainyPicture(false);
        const QString path = Path(QStringLiteral("level%1.png").arg(levels[i]));
        ASSERT_TRUE(FormatAndWrite(TPngFormatInfo{1, levels[i], 0, false}, image, path).ok());
        sizes[i] = QFileInfo(path).size();
    }
    EXPECT_GT(sizes[0], 301 * 203 * 3) << "level 0 stores the rows";
    EXPECT_GT(sizes[1], sizes[2]);
    EXPECT_LT(sizes[2], sizes[0]);
}

} // namespace
