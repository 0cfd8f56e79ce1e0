// Every reader that carries EXIF delivers the picture upright, and the EXIF block it
// hands on says orientation 1. Fixtures: JPEG and WebP files tagged by exiftool,
// checked against ImageMagick's -auto-orient.
#include "codec_test_support.h"

#include "codecs/codec_registry.h"
#include "codecs/exif_orientation.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ExifOrientationTest : public ::testing::Test {
protected:
    // An asymmetric picture, so every turn and mirror is told apart.
    QString Tagged(const QString& name, int orientation) {
        const QString png = Folder.Path(QStringLiteral("plain.png"));
        if (!QFile::exists(png)) {
            EXPECT_TRUE(SamplePicture(48, 20).save(png));
        }
        const QString path = Folder.Path(name);
        QStringList options;
        if (path.endsWith(QStringLiteral(".webp"))) {
            options << QStringLiteral("-define") << QStringLiteral("webp:lossless=true");
        } else {
            options << QStringLiteral("-quality") << QStringLiteral("95");
        }
        EXPECT_TRUE(Magick(QStringList{png} + options + QStringList{path}));
        ToolOutput(QStringLiteral("/usr/bin/exiftool"),
                   {QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                    QStringLiteral("-Orientation=%1").arg(orientation), path});
        return path;
    }
    // PIL's upright view of the file (it reads the tag from JPEG and WebP alike).
    QImage Upright(const QString& path) {
        const QString png = path + QStringLiteral(".upright.png");
        bool ok = false;
        Python(QStringLiteral("from PIL import Image, ImageOps\n"
                              "ImageOps.exif_transpose(Image.open('%1')).convert('RGBA').save('%2')\n")
                   .arg(path, png),
               &ok);
        EXPECT_TRUE(ok);
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    }
    TTestFolder Folder;
};

TEST_F(ExifOrientationTest, PicturesArriveUprightWithOrientationOne) {
    // Every orientation for JPEG; WebP shares the turning code, so two suffice there.
    const std::pair<const char*, int> cases[] = {{"jpg", 1},  {"jpg", 2}, {"jpg", 3}, {"jpg", 4},
                                                 {"jpg", 5},  {"jpg", 6}, {"jpg", 7}, {"jpg", 8},
                                                 {"webp", 3}, {"webp", 6}};
    for (const auto& [ext, orientation] : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1, orientation %2").arg(QLatin1String(ext)).arg(orientation).toStdString());
        const QString path =
            Tagged(QStringLiteral("o%1.%2").arg(orientation).arg(QLatin1String(ext)), orientation);
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        ASSERT_FALSE(read.Params.Exif.isEmpty());
        const QImage upright = Upright(path);
        ASSERT_EQ(read.Image.size(), upright.size());
        EXPECT_LE(MaxDifference(read.Image, upright), 2);
        EXPECT_EQ(ExifOrientation(read.Params.Exif), 1);
        EXPECT_EQ(QSize(read.Params.OriginalWidth, read.Params.OriginalHeight), upright.size());
        // The header read reports the upright size too.
        const TReadResult header = ReadImage(path, 0, true);
        EXPECT_EQ(QSize(header.Params.OriginalWidth, header.Params.OriginalHeight), upright.size());
    }
}

TEST_F(ExifOrientationTest, ResolutionFollowsTheTurn) {
    // 72 dpi across and 144 down as stored; a quarter turn swaps them with the sides.
    const QString png = Folder.Path(QStringLiteral("dense.png"));
    ASSERT_TRUE(SamplePicture(48, 20).save(png));
    const std::pair<int, QSizeF> cases[] = {{1, {72, 144}}, {3, {72, 144}}, {6, {144, 72}}, {8, {144, 72}}};
    for (const auto& [orientation, dpi] : cases) {
        SCOPED_TRACE(orientation);
        const QString path = Folder.Path(QStringLiteral("dense%1.jpg").arg(orientation));
        ASSERT_TRUE(Magick({png, QStringLiteral("-units"), QStringLiteral("PixelsPerInch"),
                            QStringLiteral("-density"), QStringLiteral("72x144"), path}));
        ToolOutput(QStringLiteral("/usr/bin/exiftool"),
                   {QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                    QStringLiteral("-Orientation=%1").arg(orientation), path});
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(QSizeF(read.Params.DpiX, read.Params.DpiY), dpi);
    }
}

TEST_F(ExifOrientationTest, WrittenJpegSaysOrientationOneAndKeepsTheOtherTags) {
    const QString path = Tagged(QStringLiteral("turned.jpg"), 6);
    ToolOutput(QStringLiteral("/usr/bin/exiftool"),
               {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Turned Camera"), path});
    const TReadResult read = ReadImage(path);
    ASSERT_TRUE(read.ok());
    const QString out = Folder.Path(QStringLiteral("out.jpg"));
    ASSERT_TRUE(WriteImage(out, read.Image, read.Params).ok());
    const QString tags = ToolOutput(QStringLiteral("/usr/bin/exiftool"),
                                    {QStringLiteral("-s"), QStringLiteral("-n"),
                                     QStringLiteral("-Orientation"), QStringLiteral("-Make"), out});
    EXPECT_TRUE(tags.contains(QStringLiteral("Orientation                     : 1"))) << tags.toStdString();
    EXPECT_TRUE(tags.contains(QStringLiteral("Turned Camera"))) << tags.toStdString();
    // A viewer that honours the tag shows what we wrote, and it is the upright picture:
    // far closer to it than to its mirror image (a re-encoded small JPEG is not exact).
    const QImage shown = Upright(out), expected = Upright(path);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_GT(Psnr(shown, expected), Psnr(shown, expected.mirrored(true, true)) + 6.0);
}

TEST_F(ExifOrientationTest, ReducedJpegDecodeCountsTheUprightSize) {
    // 48 x 20 stored, 20 x 48 upright: asking for at least 10 x 24 allows half size.
    const QString path = Tagged(QStringLiteral("reduced.jpg"), 6);
    TReadOptions options;
    options.MinWidth = 10;
    options.MinHeight = 24;
    TReadResult read = TCodecRegistry::Instance().Read(path, options);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.Image.size(), QSize(10, 24));
    EXPECT_EQ(QSize(read.Params.OriginalWidth, read.Params.OriginalHeight), QSize(20, 48));
}

TEST_F(ExifOrientationTest, BlocksWithoutATagOrDamagedAreLeftAlone) {
    EXPECT_EQ(ExifOrientation(QByteArray()), 1);
    EXPECT_EQ(ExifOrientation(QByteArray("II*\0\x08\0\0\0", 8)), 1); // directory missing
    EXPECT_EQ(ExifOrientation(QByteArray("XX*\0\x08\0\0\0\0\0", 10)), 1);
    const QByteArray huge("MM\0*\0\0\0\x08\xff\xff", 10); // 65535 entries claimed, none there
    EXPECT_EQ(ExifOrientation(huge), 1);
    EXPECT_EQ(WithExifOrientation(huge, 1), huge);
}

} // namespace
