/*
 * Tests the PSD codec by writing through FormatAndWrite, checking the file with PIL, ImageMagick
 * and our own reader, and reading files that ImageMagick wrote in several colour modes. Write
 * tests check InspectWithPil's header fields and probe pixels and compare whole pictures with
 * MaxChannelDifference. Transparent documents are checked twice: Matted predicts the white-blended
 * merged picture that PIL shows, while ImageMagick and ReadBack must give back the unblended
 * colours.
 */
#include "codec_test_util.h"

#include <QColorSpace>
#include <QFile>
#include <functional>

using PsdCodec = CodecTest;

namespace {
// The merged picture of a transparent document is stored blended onto white.
int Matted(int color, int alpha) {
    // Adding 127 rounds to nearest. Colour 0 at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127,
    // and at alpha 255 any colour comes back unchanged, e.g. 200 gives 51127 / 255 = 200.
    return (color * alpha + 255 * (255 - alpha) + 127) / 255;
}
} // namespace

// An opaque picture with an sRGB profile must come out as a flat three-channel 8-bit file with no
// layers, carrying the profile and a resolution of 150.
TEST_F(PsdCodec, WritesRgbFlatWithResolutionAndProfile) {
    TZoWorkImage image = Picture(false);
    image.Params.Icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    // An empty profile would leave the profile checks below comparing nothing.
    ASSERT_FALSE(image.Params.Icc.isEmpty());
    const QString path = Path("rgb.psd");
    ASSERT_TRUE(FormatAndWrite(TPsdFormatInfo{}, image, path).ok());

    const QJsonObject report = InspectWithPil(path, Probes(image.Bitmap.size()));
    ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
    const QJsonObject header = report["header"].toObject();
    EXPECT_EQ(header["channels"].toInt(), 3);
    EXPECT_EQ(header["depth"].toInt(), 8);
    EXPECT_EQ(header["mode"].toInt(), 3);
    EXPECT_EQ(header["layers"].toInt(), 0);
    EXPECT_EQ(header["compression"].toInt(), 1);
    const QJsonObject resources = header["resources"].toObject();
    // PIL reports each image resource as hex, keyed by its resource number; this one must hold the
    // exact profile bytes.
    EXPECT_EQ(QByteArray::fromHex(resources["1039"].toString().toLatin1()), image.Params.Icc);
    EXPECT_TRUE(resources["1005"].toString().startsWith(QStringLiteral("00960000"))); // 150.0 in 16.16
    EXPECT_EQ(report["mode"].toString(), QStringLiteral("RGB"));
    ExpectProbesMatch(report, image.Bitmap);

    bool ok = false;
    // The [0] suffix limits ImageMagick to the first image; the format prints the horizontal
    // resolution and its unit.
    const QString resolution = RunTool("/usr/bin/identify", {"-format", "%x %U", path + "[0]"}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(resolution.startsWith(QStringLiteral("150 PixelsPerInch"))) << resolution.toStdString();
    EXPECT_EQ(MaxChannelDifference(DecodeWithMagick(path), image.Bitmap), 0);

    const TReadResult read = ReadBack(path);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    EXPECT_EQ(MaxChannelDifference(read.Image, image.Bitmap), 0);
    EXPECT_EQ(read.Params.Icc, image.Params.Icc);
    EXPECT_DOUBLE_EQ(read.Params.DpiX, 150);
}

TEST_F(PsdCodec, WritesRgbaThatEveryReaderSeesTransparent) {
    TZoWorkImage image = Picture(true);
    const QImage source = image.Bitmap;
    const QString path = Path("rgba.psd");
    ASSERT_TRUE(FormatAndWrite(TPsdFormatInfo{}, image, path).ok());

    const QList<QPoint> probes = Probes(source.size());
    const QJsonObject report = InspectWithPil(path, probes);
    ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
    const QJsonObject header = report["header"].toObject();
    EXPECT_EQ(header["channels"].toInt(), 4);
    EXPECT_EQ(header["layers"].toInt(), -1); // the merged picture's extra channel is transparency
    EXPECT_EQ(report["mode"].toString(), QStringLiteral("RGBA"));
    const QImage magick = DecodeWithMagick(path);
    ASSERT_FALSE(magick.isNull());
    for (int i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "probe " << probes[i].x() << "," << probes[i].y());
        const QRgb want = source.pixel(probes[i]);
        const int a = qAlpha(want);
        const QRgb pil = ReportPixel(report, i);
        EXPECT_EQ(qAlpha(pil), a);
        // At alpha 0, Matted gives 255 whatever the colour, so fully transparent probes have no
        // colour to compare.
        if (a > 0) { // PIL shows the stored (white-matted) merged picture as it is
            EXPECT_EQ(qRed(pil), Matted(qRed(want), a));
            EXPECT_EQ(qBlue(pil), Matted(qBlue(want), a));
        }
        const QRgb im = magick.pixel(probes[i]); // ImageMagick takes the white back out
        EXPECT_EQ(qAlpha(im), a);
        // Taking the white back out divides by alpha, so a one-step error in the stored colour
        // grows by about 255 / a, near 4 at alpha 64; fainter pixels are not compared.
        if (a >= 64) {
            EXPECT_NEAR(qRed(im), qRed(want), 3);
            EXPECT_NEAR(qGreen(im), qGreen(want), 3);
        }
    }
    // The layer carries the plain colours for programs that show layers.
    const QImage layer = DecodeWithMagick(path + "[1]");
    // The [1] suffix selects the second image in ImageMagick's list, which is the layer.
    EXPECT_EQ(MaxChannelDifference(layer, source), 0);
    // Our reader undoes the matte as well.
    const TReadResult read = ReadBack(path);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    EXPECT_EQ(read.Image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(read.Image.pixel(30, 18)), qAlpha(source.pixel(30, 18)));
    EXPECT_NEAR(qRed(read.Image.pixel(50, 5)), qRed(source.pixel(50, 5)), 3);
}

// ImageMagick turns two PNG fixtures into PSD and PSB files of several kinds, and our reader must
// match an independent decode within each fixture's tolerance.
TEST_F(PsdCodec, ReadsTheMergedPictureOfOtherWriters) {
    const QString png = Path("source.png");
    WriteFixture(png, MakeTestPicture(45, 23));
    // Alpha either full or none: ImageMagick's own merged picture is not matted, so only
    // those values mean the same to every reader.
    QImage cutout = MakeTestPicture(45, 23, true);
    // Columns left of x = 20 become fully transparent and the rest fully opaque, with each pixel's
    // colour kept.
    for (int y = 0; y < cutout.height(); ++y)
        for (int x = 0; x < cutout.width(); ++x)
            cutout.setPixel(x, y, (cutout.pixel(x, y) & 0xFFFFFF) | (x < 20 ? 0u : 0xFF000000u));
    const QString pngAlpha = Path("cutout.png");
    WriteFixture(pngAlpha, cutout);
    struct Fixture {
        const char* Name;
        QStringList Args; // convert arguments between the input and the output
        bool Alpha;
        int Tolerance;
        bool PilOracle = false; // ImageMagick cannot read back its own indexed PSD
    };
    const Fixture fixtures[] = {
        {"rgb rle", {}, false, 0},
        {"rgb raw", {"-compress", "none"}, false, 0},
        {"rgb 16-bit", {"-depth", "16"}, false, 1},
        {"grey", {"-colorspace", "gray"}, false, 1},
        {"indexed", {"-type", "palette"}, false, 0, true},
        {"cmyk", {"-colorspace", "cmyk"}, false, 2},
        {"rgba", {}, true, 0},
        {"large document format", {}, false, 0},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.Name);
        // Only this fixture gets the .psb extension, which makes ImageMagick write the large
        // document format.
        const bool psb = QLatin1String(f.Name) == QLatin1String("large document format");
        const QString path = Path(QString::fromLatin1(f.Name).replace(u' ', u'_') + (psb ? ".psb" : ".psd"));
        ASSERT_TRUE(RunConvert(QStringList{f.Alpha ? pngAlpha : png} + f.Args + QStringList{path}));
        if (psb) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.read(6), QByteArray("8BPS\0\x02", 6)); // version 2
        }
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("psd"));
        const QImage reference = f.PilOracle ? DecodeWithPil(path) : DecodeWithMagick(path);
        ASSERT_FALSE(reference.isNull());
        EXPECT_LE(MaxChannelDifference(read.Image, reference), f.Tolerance);
    }
}
