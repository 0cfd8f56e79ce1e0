/*
 * Checks the PCX codec against outside decoders and against its own reader. The first test writes
 * one picture in every combination of BitDepth and Compression. It then checks the header fields
 * PIL reports, ImageMagick's pixels, PIL's probe pixels for run-length files, and an exact
 * read-back. The second checks that a one-bit source whose palette starts with the light colour
 * still stores its dark pixels as bit 0. The third reads PCX files written by PIL and ImageMagick
 * and each page of a three-page DCX file, and expects a page past the end to fail.
 */
#include "codec_test_util.h"

#include "codecs/image_io.h"

#include <functional>

using PcxCodec = CodecTest;

// Each BitDepth is tried with run-length (Compression 1) and with raw (0) data. Bits times Planes
// gives the bits per pixel: BitDepth 2 expects 1 bit in 4 planes, which is 4 bits per pixel.
TEST_F(PcxCodec, WritesEveryDepthRunLengthAndRaw) {
    struct Case {
        int BitDepth;
        int Compression;
        int Bits;   // bits per plane expected
        int Planes; // planes expected
    };
    const Case cases[] = {{0, 1, 8, 3}, {1, 1, 8, 1}, {2, 1, 1, 4}, {3, 1, 1, 1},
                          {0, 0, 8, 3}, {1, 0, 8, 1}, {2, 0, 1, 4}, {3, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "BitDepth " << c.BitDepth << " Compression " << c.Compression);
        TZoWorkImage image = Picture(true);
        const QString path = Path(QStringLiteral("out-%1-%2.pcx").arg(c.BitDepth).arg(c.Compression));
        // TPcxFormatInfo takes the compression first and the bit depth second.
        ASSERT_TRUE(FormatAndWrite(TPcxFormatInfo{c.Compression, c.BitDepth}, image, path).ok());

        const QJsonObject report = InspectWithPil(path, Probes(image.Bitmap.size()));
        const QJsonObject header = report["header"].toObject();
        EXPECT_EQ(header["version"].toInt(), 5);
        EXPECT_EQ(header["encoding"].toInt(), c.Compression);
        EXPECT_EQ(header["bits"].toInt(), c.Bits);
        EXPECT_EQ(header["planes"].toInt(), c.Planes);
        // Each plane's scan line must hold an even number of bytes.
        EXPECT_EQ(header["bytesPerLine"].toInt() % 2, 0);
        // Only the 8-bit, single-plane case carries a 256-colour palette.
        EXPECT_EQ(header["palette256"].toBool(), c.BitDepth == 1);
        EXPECT_EQ(header["dpi"].toArray()[0].toInt(), 150);

        // ImageMagick reads every variant; it shows one-bit files as black and white
        // with the bits the other way round, so those are checked with PIL below.
        if (c.BitDepth != 3) {
            const QImage magick = DecodeWithMagick(path);
            EXPECT_EQ(MaxChannelDifference(magick, image.Bitmap), 0);
        }
        // PIL decodes run-length files only (it ignores the encoding byte).
        if (c.Compression == 1) {
            ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
            if (c.BitDepth == 3) {
                // One-bit PCX readers ignore the palette: the darker colour must be bit 0.
                const QList<QPoint> probes = Probes(image.Bitmap.size());
                for (int i = 0; i < probes.size(); ++i) {
                    // A pixel counts as dark when it is greyer than the palette's other entry (1
                    // minus its index). With entry 0 at 250 and entry 1 at 5, an index-1 pixel has
                    // grey 5, below 250, so PIL must show it black.
                    const bool dark = qGray(image.Bitmap.pixel(probes[i])) <
                                      qGray(image.Bitmap.color(1 - image.Bitmap.pixelIndex(probes[i])));
                    EXPECT_EQ(ReportPixel(report, i), dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << i;
                }
            } else {
                ExpectProbesMatch(report, image.Bitmap);
            }
        }
        // Our own reader must give back every case exactly, including the raw ones PIL cannot
        // check.
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(MaxChannelDifference(read.Image, image.Bitmap), 0);
    }
}

// The writer may swap the two colours so that dark becomes bit 0, yet our reader must still return
// the source's own colours.
TEST_F(PcxCodec, OneBitKeepsThePictureWhenThePaletteComesLightFirst) {
    // An indexed source whose first palette entry is the light one.
    QImage mono(16, 8, QImage::Format_Indexed8);
    mono.setColorTable({qRgb(250, 250, 250), qRgb(5, 5, 5)});
    // The left half is index 0 (light) and the right half is index 1 (dark).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            mono.setPixel(x, y, x < 8 ? 0 : 1);
    TZoWorkImage image;
    image.Bitmap = mono;
    const QString path = Path("light-first.pcx");
    TImageParams& p = image.Params;
    p.HasWriteOptions = true;
    // The options are set on the params rather than passed through FormatAndWrite: run-length, one
    // bit.
    p.WriteOptions = TPcxFormatInfo{1, 3};
    p.WriteBitsPerSample = 1;
    p.WriteSamplesPerPixel = 1;
    ASSERT_TRUE(WriteWorkImage(path, image, {}).ok());
    // (2, 2) lies in the light half and (12, 2) in the dark half.
    const QJsonObject report = InspectWithPil(path, {{2, 2}, {12, 2}});
    EXPECT_EQ(ReportPixel(report, 0), qRgb(255, 255, 255));
    EXPECT_EQ(ReportPixel(report, 1), qRgb(0, 0, 0));
    const TReadResult read = ReadBack(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.Image.pixel(2, 2), qRgb(250, 250, 250));
    EXPECT_EQ(read.Image.pixel(12, 2), qRgb(5, 5, 5));
}

TEST_F(PcxCodec, ReadsFilesOfOtherWritersAndEveryDcxPage) {
    const QString png = Path("source.png");
    WriteFixture(png, MakeTestPicture(45, 23));
    // Converts argv[1] to mode argv[3] and saves it as argv[2]. 'P' gets an adaptive palette, and
    // 'RGB' is left as converted.
    const QString pil = QStringLiteral("import sys\nfrom PIL import Image\n"
                                       "im = Image.open(sys.argv[1]).convert('RGB')\n"
                                       "if sys.argv[3] == 'P': im = im.convert('P', palette=Image.ADAPTIVE)\n"
                                       "elif sys.argv[3] != 'RGB': im = im.convert(sys.argv[3])\n"
                                       "im.save(sys.argv[2])\n");
    struct Fixture {
        const char* Name;
        std::function<bool(const QString& out)> Make;
    };
    // The inner closure copies mode and captures this. png and pil are captured by reference and
    // outlive the loop.
    auto byPil = [&](const char* mode) {
        return [=, this](const QString& out) { return RunPython(pil, {png, out, mode}); };
    };
    const Fixture fixtures[] = {
        {"pil rgb", byPil("RGB")},
        {"pil palette", byPil("P")},
        {"pil grey", byPil("L")},
        {"pil one bit", byPil("1")},
        {"magick rgb",
         [&](const QString& out) {
             return RunConvert({png, out});
         }},
        {"magick palette",
         [&](const QString& out) {
             return RunConvert({png, "-colors", "60", "-type", "palette", out});
         }},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.Name);
        const QString path = Path(QString::fromLatin1(f.Name).replace(u' ', u'_') + ".pcx");
        ASSERT_TRUE(f.Make(path));
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("pcx"));
        // PIL's decode is the reference for every fixture, including those ImageMagick made.
        EXPECT_EQ(MaxChannelDifference(read.Image, DecodeWithPil(path)), 0);
    }

    // DCX: three pages of different sizes made by ImageMagick.
    const QString second = Path("second.png");
    const QString third = Path("third.png");
    WriteFixture(second, MakeTestPicture(20, 30));
    WriteFixture(third, MakeTestPicture(7, 5));
    const QString dcx = Path("pages.dcx");
    ASSERT_TRUE(RunConvert({png, second, third, dcx}));
    const QList<QSize> sizes = {{45, 23}, {20, 30}, {7, 5}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        TReadOptions options;
        options.Page = page;
        const TReadResult read = TCodecRegistry::Instance().Read(dcx, options);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.PageCount, 3);
        EXPECT_EQ(read.Image.size(), sizes[page]);
        // The "[n]" suffix makes ImageMagick read only page n.
        const QImage reference = DecodeWithMagick(dcx + QStringLiteral("[%1]").arg(page));
        EXPECT_EQ(MaxChannelDifference(read.Image, reference), 0);
    }
    TReadOptions beyond;
    // Pages count from 0, so 3 is one past the last page.
    beyond.Page = 3;
    const TReadResult missing = TCodecRegistry::Instance().Read(dcx, beyond);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.Result.Message.contains(QStringLiteral("page")));
}
