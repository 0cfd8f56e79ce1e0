/*
 * Tests the TGA codec. Every writer depth and compression is checked against PIL, ImageMagick and
 * our own reader. Files that PIL, ImageMagick and a hand-built script produce must be read
 * correctly. Because TGA has no magic number, the content probe must reject other data and refuse
 * a file too short for its own header. Written files go through InspectWithPil's header report and
 * probe pixels and are compared whole with MaxChannelDifference.
 */
#include "codec_test_util.h"

#include <QFile>
#include <functional>
#include <random>

using TgaCodec = CodecTest;

// Each case pairs the writer's BitDepth and Compression with the header PIL must report. The RLE
// type is the raw type plus 8. BitDepth 0 gives 32-bit RGBA even for an opaque source, 1 gives
// 24-bit RGB, and 2 gives an 8-bit palette with 24-bit entries.
TEST_F(TgaCodec, WritesEveryDepthRawAndRunLength) {
    struct Case {
        int BitDepth;
        int Compression;
        bool AlphaSource;
        int Type;         // TGA image type expected
        int Depth;        // bits per pixel expected
        int MapBits;      // colour map entry size, 0 without a map
        const char* Mode; // PIL's mode
    };
    const Case cases[] = {
        {0, 0, true, 2, 32, 0, "RGBA"}, {0, 1, true, 10, 32, 0, "RGBA"}, {0, 0, false, 2, 32, 0, "RGBA"},
        {1, 0, true, 2, 24, 0, "RGB"},  {1, 1, true, 10, 24, 0, "RGB"},  {2, 0, false, 1, 8, 24, "P"},
        {2, 1, false, 9, 8, 24, "P"},   {2, 1, true, 9, 8, 24, "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "BitDepth " << c.BitDepth << " Compression " << c.Compression
                                        << " alpha " << c.AlphaSource);
        TZoWorkImage image = Picture(c.AlphaSource);
        const QString path =
            Path(QStringLiteral("out-%1-%2-%3.tga").arg(c.BitDepth).arg(c.Compression).arg(c.AlphaSource));
        ASSERT_TRUE(FormatAndWrite(TTgaFormatInfo{c.BitDepth, c.Compression, 1.0}, image, path).ok());

        const QJsonObject report = InspectWithPil(path, Probes(image.Bitmap.size()));
        ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
        const QJsonObject header = report["header"].toObject();
        EXPECT_EQ(header["type"].toInt(), c.Type);
        EXPECT_EQ(header["depth"].toInt(), c.Depth);
        EXPECT_EQ(header["descriptor"].toInt() & 0x0F, c.Depth == 32 ? 8 : 0); // alpha bits
        EXPECT_EQ(header["mapBits"].toInt(), c.MapBits);
        if (c.MapBits) {
            // A palette must use between 17 and 256 entries.
            EXPECT_GT(header["mapLength"].toInt(), 16);
            EXPECT_LE(header["mapLength"].toInt(), 256);
        }
        EXPECT_TRUE(header["footer"].toBool());
        EXPECT_EQ(report["mode"].toString(), QString::fromLatin1(c.Mode));
        // PIL names run-length files tga_rle and leaves the field empty for raw ones.
        EXPECT_EQ(report["compression"].toString(), c.Compression ? QStringLiteral("tga_rle") : QString());
        // An 8-bit map has 24-bit entries: the palette's colours, without transparency.
        QImage expected = image.Bitmap;
        // With BitDepth 2 the expected picture keeps its palette with every entry made opaque,
        // because 24-bit entries hold no alpha; this also covers the alpha source written as a
        // palette.
        if (c.BitDepth == 2) {
            QList<QRgb> opaque = expected.colorTable();
            for (QRgb& entry : opaque)
                entry |= 0xFF000000u;
            expected.setColorTable(opaque);
        }
        ExpectProbesMatch(report, expected);
        EXPECT_EQ(MaxChannelDifference(DecodeWithPil(path), expected), 0);
        // ImageMagick 6.9.11 swaps red and blue in TGA files, so it only confirms the
        // file opens with the right size.
        EXPECT_EQ(IdentifyFile(path), QStringLiteral("TGA 61x37"));
        // And our own reader finds it by content and agrees.
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(MaxChannelDifference(read.Image, expected), 0);
    }
}

// Fixtures from PIL in various modes, compressions and origins, from ImageMagick, and from a
// hand-built 16-bit script must each read back as tga and match the reference within the fixture's
// tolerance.
TEST_F(TgaCodec, ReadsTheCommonTypesAndOrigins) {
    const QString png = Path("source.png");
    const QImage source = MakeTestPicture(45, 23, true);
    WriteFixture(png, source);
    // The script takes input, output, mode, compression and orientation; an empty compression
    // becomes None through "or", and mode P is built as an adaptive palette from RGB.
    const QString pil = QStringLiteral(
        "import sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert(sys.argv[3])\n"
        "if sys.argv[3] == 'P': im = Image.open(sys.argv[1]).convert('RGB').convert('P', "
        "palette=Image.ADAPTIVE)\n"
        "im.save(sys.argv[2], compression=sys.argv[4] or None, orientation=int(sys.argv[5]))\n");
    // 16-bit 5-5-5 with one alpha bit, made by hand (neither tool writes it).
    const QString sixteen =
        QStringLiteral("import sys, struct\nfrom PIL import Image\n"
                       "im = Image.open(sys.argv[1]).convert('RGBA')\n"
                       "w, h = im.size\n"
                       "out = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, w, h, 16, 0x21)\n"
                       "for y in range(h):\n"
                       "    for x in range(w):\n"
                       "        r, g, b, a = im.getpixel((x, y))\n"
                       "        out += struct.pack('<H', ((a >= 128) << 15) | ((r >> 3) << 10) | ((g >> 3) "
                       "<< 5) | (b >> 3))\n"
                       "open(sys.argv[2], 'wb').write(out)\n");
    struct Fixture {
        const char* Name;
        std::function<bool(const QString& out)> Make;
        int Tolerance; // against PIL's decode, or the source itself for the 16-bit file
    };
    // Each maker runs the PIL script with fixed arguments; the orientation 1 fixtures are the ones
    // named top-left.
    auto byPil = [&](const char* mode, const char* compression, int orientation) {
        return [=, this](const QString& out) {
            return RunPython(pil, {png, out, mode, compression, QString::number(orientation)});
        };
    };
    // The 16-bit file keeps only the top 5 bits of each channel, losing up to 7, which its
    // tolerance of 8 allows.
    const Fixture fixtures[] = {
        {"rgb raw", byPil("RGB", "", -1), 0},
        {"rgba rle", byPil("RGBA", "tga_rle", -1), 0},
        {"palette raw", byPil("P", "", -1), 0},
        {"palette rle top-left", byPil("P", "tga_rle", 1), 0},
        {"grey", byPil("L", "", -1), 0},
        {"grey alpha rle", byPil("LA", "tga_rle", -1), 0},
        {"rgb top-left", byPil("RGB", "", 1), 0},
        {"magick rle",
         [&](const QString& out) {
             return RunConvert({png, "-compress", "RLE", out});
         },
         0},
        {"magick palette",
         [&](const QString& out) {
             return RunConvert({png, "-type", "palette", out});
         },
         0},
        {"16-bit top-left",
         [&](const QString& out) {
             return RunPython(sixteen, {png, out});
         },
         8},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.Name);
        const QString path = Path(QString::fromLatin1(f.Name).replace(u' ', u'_') + ".tga");
        ASSERT_TRUE(f.Make(path));
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("tga"));
        QImage reference = DecodeWithPil(path);
        if (QLatin1String(f.Name) == QLatin1String("16-bit top-left")) {
            // PIL ignores the alpha bit: compare with the source, alpha cut at half.
            reference = source.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < reference.height(); ++y)
                for (int x = 0; x < reference.width(); ++x) {
                    const QRgb c = reference.pixel(x, y);
                    // Alpha 128 and above becomes 255 and lower alpha becomes 0, matching the
                    // script, which sets the bit when a >= 128.
                    reference.setPixel(x, y, (c & 0xFFFFFF) | (qAlpha(c) >= 128 ? 0xFF000000u : 0u));
                }
        }
        ASSERT_FALSE(reference.isNull());
        EXPECT_LE(MaxChannelDifference(read.Image, reference), f.Tolerance);
    }
}

TEST_F(TgaCodec, ProbeNeverClaimsOtherData) {
    // TGA has no magic number: the registry must still not take arbitrary files for TGA.
    QList<QByteArray> heads = {
        QByteArray("Hello, this is plain text that happens to be long enough to probe.\n").repeated(8),
        QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n").repeated(6),
        QByteArray("\x7f"
                   "ELF\x02\x01\x01",
                   7) +
            QByteArray(505, '\0'),
        QByteArray(512, '\0'),
        QByteArray("ID3\x04\x00\x00\x00\x00\x10\x00", 10) + QByteArray(502, 'x'),
    };
    // A fixed seed gives the same 3000 random 512-byte heads on every run, and every one of them
    // must be refused along with the five hand-picked heads.
    std::mt19937 random(20240611);
    for (int i = 0; i < 3000; ++i) {
        QByteArray head(512, '\0');
        for (char& b : head)
            b = char(random() & 0xFF);
        heads.append(head);
    }
    const TCodec* tga = TCodecRegistry::Instance().ByName(QStringLiteral("tga"));
    ASSERT_NE(tga, nullptr);
    int claimed = 0;
    for (const QByteArray& head : heads)
        claimed += tga->Probe(head, QStringLiteral("file.bin")) ? 1 : 0;
    EXPECT_EQ(claimed, 0);
    // The first five heads are the hand-picked ones, and even under a .tga name the registry must
    // find no codec for them.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TCodecRegistry::Instance().ForContent(heads[i], QStringLiteral("file.tga")), nullptr) << i;
}

TEST_F(TgaCodec, SmallFileMustHoldItsPixels) {
    // A whole file under the probe size is checked against its own header.
    TZoWorkImage image = Picture(false, 8, 8);
    const QString path = Path("small.tga");
    ASSERT_TRUE(FormatAndWrite(TTgaFormatInfo{1, 0, 1.0}, image, path).ok());
    EXPECT_TRUE(ReadBack(path).ok());
    // An 8x8 24-bit raw file needs the 18-byte header plus 8 * 8 * 3 = 192 pixel bytes. Cutting it
    // at 209, one byte short of 210, must fail with a message.
    const TReadResult cut = ReadBack(Cut(path, 18 + 8 * 8 * 3 - 1));
    EXPECT_FALSE(cut.ok());
    EXPECT_FALSE(cut.Result.Message.isEmpty());
}
