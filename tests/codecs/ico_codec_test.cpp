/*
 * Tests the ICO writer and reader. A format record is written through FormatAndWrite, and the
 * result is checked against PIL's report of the entry table and decoded entries, and against
 * ImageMagick's frame count. An empty size selection must fail and leave no file behind. Icons
 * made by ImageMagick, PIL and a hand-built bitmap script must read back as their largest entry,
 * pixel for pixel equal to PIL's or ImageMagick's decode. HeaderEntries, operator== and PrintTo
 * turn the report's table into values gtest can compare and print.
 */
#include "codec_test_util.h"

#include "batch/format_options.h"

#include <QFile>
#include <functional>

using IcoCodec = CodecTest;

namespace {

// One table entry as the report gives it: edge length in pixels and bits per pixel.
struct TEntryCheck {
    int Size;
    int Bits;
};

// Keeps the order of report["header"]["entries"], so the comparison also checks the order the
// writer stores entries in; absent keys read as 0 through toInt.
QList<TEntryCheck> HeaderEntries(const QJsonObject& report) {
    QList<TEntryCheck> out;
    for (const QJsonValue& e : report["header"].toObject()["entries"].toArray())
        out.append({e.toObject()["size"].toInt(), e.toObject()["bits"].toInt()});
    return out;
}

// gtest needs these two to compare the lists with EXPECT_EQ and to print a mismatch as, for
// example, "64@32".
bool operator==(const TEntryCheck& a, const TEntryCheck& b) {
    return a.Size == b.Size && a.Bits == b.Bits;
}
void PrintTo(const TEntryCheck& e, std::ostream* os) {
    *os << e.Size << "@" << e.Bits;
}

} // namespace

TEST_F(IcoCodec, WritesTheEntryTableOfTheRecord) {
    struct Case {
        const char* Name;
        TIcoFormatInfo Record;
        QSize Picture;
        QList<TEntryCheck> Entries;
    };
    // Automatic sizes, largest first, at 32 bits each. A 100x40 picture still gets every size up
    // to 64.
    const QList<TEntryCheck> autoSizes = {{64, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};
    // As the cases show, the third record field picks sizes: 1|8|64 yields 256, 48 and 16. All
    // 32-bit entries come before the 8-bit copies of the same sizes.
    const Case cases[] = {
        {"auto, 32 bits", {false, true, 0}, {100, 40}, autoSizes},
        {"auto, with 256 colours",
         {true, true, 0},
         {100, 40},
         autoSizes + QList<TEntryCheck>{{64, 8}, {48, 8}, {32, 8}, {24, 8}, {16, 8}}},
        {"chosen sizes with 256",
         {true, false, uint8_t(1 | 8 | 64)},
         {70, 90},
         {{256, 32}, {48, 32}, {16, 32}, {256, 8}, {48, 8}, {16, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZoWorkImage image = Picture(true, c.Picture.width(), c.Picture.height());
        // "auto, 32 bits" becomes "auto__32_bits.ico", since each space and comma turns into an
        // underscore.
        const QString path =
            Path(QString::fromLatin1(c.Name).replace(u' ', u'_').replace(u',', u'_') + ".ico");
        ASSERT_TRUE(FormatAndWrite(c.Record, image, path).ok());

        const QJsonObject report = InspectWithPil(path);
        ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
        EXPECT_EQ(HeaderEntries(report), c.Entries);
        const QJsonArray header = report["header"].toObject()["entries"].toArray();
        for (int i = 0; i < header.size(); ++i) {
            // Only the 256-pixel entries may be stored as PNG; every other entry is a bitmap.
            EXPECT_EQ(header[i].toObject()["png"].toBool(), c.Entries[i].Size == 256) << i; // only 256 as PNG
            EXPECT_TRUE(header[i].toObject()["end"].toBool()) << i;
        }
        // PIL decodes every entry (it lists them largest first).
        const QJsonArray decoded = report["entries"].toArray();
        // PIL lists decoded entries largest first, while the table interleaves bit depths. Both
        // size lists are therefore sorted before comparing, and the repeated sizes of 8-bit copies
        // stay counted.
        QList<int> decodedSizes, expectedSizes;
        for (const TEntryCheck& e : c.Entries)
            expectedSizes.append(e.Size);
        for (const QJsonValue& value : decoded) {
            const QJsonObject entry = value.toObject();
            decodedSizes.append(entry["size"].toArray()[0].toInt());
            SCOPED_TRACE(testing::Message() << "entry of " << decodedSizes.last());
            EXPECT_EQ(entry["size"].toArray()[1].toInt(), decodedSizes.last());
            // The red disc in the middle of the picture is in the middle of every entry.
            const QJsonArray centre = entry["centre"].toArray();
            // The disc's red: red above 180, green below 80, fully opaque.
            EXPECT_GT(centre[0].toInt(), 180);
            EXPECT_LT(centre[1].toInt(), 80);
            EXPECT_EQ(centre[3].toInt(), 255);
            // A wide picture is fitted, not stretched: the square's top row stays empty.
            if (c.Picture.width() > c.Picture.height()) {
                EXPECT_EQ(entry["top"].toArray()[3].toInt(), 0);
            }
        }
        std::sort(decodedSizes.begin(), decodedSizes.end());
        std::sort(expectedSizes.begin(), expectedSizes.end());
        EXPECT_EQ(decodedSizes, expectedSizes);
        bool ok = false;
        // identify prints one "WxH," per frame, so the number of commas equals the number of
        // entries.
        const QString frames = RunTool("/usr/bin/identify", {"-format", "%wx%h,", path}, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(frames.count(u','), c.Entries.size());
    }
}

// With neither flag set and a zero size mask, no entry is chosen. The write must fail with a
// message naming the size and create no file.
TEST_F(IcoCodec, RefusesAnEmptyEntryTable) {
    TZoWorkImage image = Picture(true);
    const QString path = Path("none.ico");
    const TCodecResult result = FormatAndWrite(TIcoFormatInfo{false, false, 0}, image, path);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.Message.contains(QStringLiteral("size")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IcoCodec, ReadsTheLargestEntryOfOtherWriters) {
    const QString png = Path("source.png");
    WriteFixture(png, MakeTestPicture(100, 40, true));
    const QString square = Path("square.png");
    WriteFixture(square, MakeTestPicture(64, 64, true));
    // An icon with one 8-bit bitmap entry and its AND mask, from PIL's palette.
    const QString eightBit =
        QStringLiteral("import sys, struct\nfrom PIL import Image\n"
                       "src = Image.open(sys.argv[1]).convert('RGBA').resize((40, 40))\n"
                       "p = src.convert('RGB').convert('P', palette=Image.ADAPTIVE, colors=256)\n"
                       "pal = p.getpalette()[:768] + [0] * max(0, 768 - len(p.getpalette()))\n"
                       "bmp = struct.pack('<IiiHHIIiiII', 40, 40, 80, 1, 8, 0, 0, 0, 0, 256, 0)\n"
                       "bmp += b''.join(bytes([pal[3*i+2], pal[3*i+1], pal[3*i], 0]) for i in range(256))\n"
                       "for y in reversed(range(40)): bmp += bytes(p.getpixel((x, y)) for x in range(40))\n"
                       "for y in reversed(range(40)):\n"
                       "    bits = 0\n"
                       "    for x in range(64): bits = (bits << 1) | (1 if x < 40 and src.getpixel((x, "
                       "y))[3] < 128 else 0)\n"
                       "    bmp += bits.to_bytes(8, 'big')\n"
                       "head = struct.pack('<HHH', 0, int(sys.argv[3]), 1) + struct.pack('<BBBBHHII', 40, "
                       "40, 0, 0, 1, 8, len(bmp), 22)\n"
                       "open(sys.argv[2], 'wb').write(head + bmp)\n");
    struct Fixture {
        const char* Name;
        std::function<bool(const QString& out)> Make;
        QSize Largest;
    };
    // The script's third argument goes into the header's type field: 1 makes an icon, 2 a cursor.
    // The bitmap height of 80 covers the 40 colour rows plus the 40 AND-mask rows, and each mask
    // row is padded to 64 bits.
    const Fixture fixtures[] = {
        {"magick bitmaps",
         [&](const QString& out) {
             return RunConvert({png, "-define", "icon:auto-resize=64,32,16", out});
         },
         {64, 64}},
        {"magick with png",
         [&](const QString& out) {
             return RunConvert({png, "-define", "icon:auto-resize=32,256,16", out});
         },
         {256, 256}},
        {"pil png entries",
         [&](const QString& out) {
             return RunPython(
                 "import sys\nfrom PIL import Image\n"
                 "Image.open(sys.argv[1]).save(sys.argv[2], sizes=[(16, 16), (48, 48), (32, 32)])",
                 {square, out});
         },
         {48, 48}},
        {"8-bit with mask",
         [&](const QString& out) {
             return RunPython(eightBit, {png, out, "1"});
         },
         {40, 40}},
        {"cursor",
         [&](const QString& out) {
             return RunPython(eightBit, {png, out, "2"});
         },
         {40, 40}},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.Name);
        const QString path = Path(QString::fromLatin1(f.Name).replace(u' ', u'_') + ".ico");
        ASSERT_TRUE(f.Make(path));
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Image.size(), f.Largest);
        // For the cursor, the reference decode comes from ImageMagick instead of PIL.
        QImage reference = DecodeWithPil(path); // PIL opens the largest entry
        if (QString::fromLatin1(f.Name) == QLatin1String("cursor"))
            reference = DecodeWithMagick(path);
        ASSERT_FALSE(reference.isNull());
        // A limit of 0 demands identical pixels, not near ones.
        EXPECT_LE(MaxChannelDifference(read.Image, reference), 0);
    }
}
