// EXIF, XMP and IPTC of JPEG outputs as the format options ask, checked with exiftool;
// pictures stored sideways arrive upright.
#include "batch/format_options.h"
#include "codecs/image_io.h"
#include "engine/data_record.h"
#include "support/exiftool.h"
#include "support/fixtures.h"
#include "support/format_check.h"

#include <QJsonValue>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool IsNear(QRgb pixel, QRgb expected, int tolerance) {
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

QImage TwoHalves(int w, int h, QColor left, QColor right) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(left);
    QPainter(&image).fillRect(w / 2, 0, w - w / 2, h, right);
    return image;
}

// A 400 x 200 JPEG, red left and blue right, stored upside down (orientation 3), with
// a 40 x 40 green thumbnail, camera fields, a description, an XMP title and IPTC
// keywords.
QString MakeCameraJpeg(const QTemporaryDir& dir) {
    const QString path =
        WriteFixture(dir.filePath(QStringLiteral("camera.jpg")), TwoHalves(400, 200, Qt::red, Qt::blue), 95);
    const QString thumb = dir.filePath(QStringLiteral("old-thumb.jpg"));
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    WriteFixture(thumb, green, 90);
    EXPECT_TRUE(SetMetadata(
        path,
        {QStringLiteral("-Make=Maker"), QStringLiteral("-Model=Cam Ü"), QStringLiteral("-Orientation#=3"),
         QStringLiteral("-ImageDescription=a description"), QStringLiteral("-XMP-dc:Title=xmp title"),
         QStringLiteral("-IPTC:Keywords=kw1"), QStringLiteral("-ThumbnailImage<=") + thumb}));
    return path;
}

QImage Thumbnail(const QJsonObject& tags) {
    const QString value = tags.value(QStringLiteral("IFD1:ThumbnailImage")).toString();
    if (!value.startsWith(QStringLiteral("base64:")))
        return {};
    return QImage::fromData(QByteArray::fromBase64(value.mid(7).toLatin1()));
}

struct TKeepCase {
    bool KeepExif;
    bool KeepIptc;
};

class JpegMetadataTest : public ::testing::TestWithParam<TKeepCase> {};

// The picture is read (upright, so blue is now on the left), the format step runs, an
// earlier step's crop is stood in for by cutting the left 240 x 200, and the JPEG is
// written.
TEST_P(JpegMetadataTest, OutputKeepsOrDropsMetadataAsAsked) {
    const TKeepCase c = GetParam();
    QTemporaryDir dir;
    const QString source = MakeCameraJpeg(dir);

    TZoWorkImage image;
    ASSERT_TRUE(ReadWorkImage(source, 0, {}, image).ok());
    TFormatInfo format = TJpgFormatInfo{};
    std::get<TJpgFormatInfo>(format).KeepExif = c.KeepExif;
    std::get<TJpgFormatInfo>(format).KeepIptc = c.KeepIptc;
    ApplyFormatOptions(SettingsWithFormat(format), image);
    image.Bitmap = image.Bitmap.copy(0, 0, 240, 200);
    const QString output = dir.filePath(QStringLiteral("out.jpg"));
    ASSERT_TRUE(WriteWorkImage(output, image, {}).ok());

    const QJsonObject tags = ReadMetadata(output);
    ASSERT_FALSE(tags.isEmpty());
    if (c.KeepExif) {
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:Model")).toString(), QStringLiteral("Cam Ü"));
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:Make")).toString(), QStringLiteral("Maker"));
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:Orientation")).toInt(), 1);
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:ImageDescription")).toString(),
                  QStringLiteral("a description"));
        EXPECT_EQ(tags.value(QStringLiteral("ExifIFD:ExifImageWidth")).toInt(), 240);
        EXPECT_EQ(tags.value(QStringLiteral("ExifIFD:ExifImageHeight")).toInt(), 200);
        EXPECT_EQ(tags.value(QStringLiteral("XMP-dc:Title")).toString(), QStringLiteral("xmp title"));
        // The thumbnail shows the converted picture: its proportions, blue left of red.
        const QImage thumbnail = Thumbnail(tags);
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail.width(), 160);
        EXPECT_NEAR(thumbnail.height(), 160 * 200 / 240, 1);
        EXPECT_TRUE(IsNear(thumbnail.pixel(60, thumbnail.height() / 2), qRgb(0, 0, 255), 40));
        EXPECT_TRUE(IsNear(thumbnail.pixel(154, thumbnail.height() / 2), qRgb(255, 0, 0), 40));
    } else {
        EXPECT_EQ(TagsInGroups(tags, {QStringLiteral("IFD0:"), QStringLiteral("IFD1:"),
                                      QStringLiteral("ExifIFD:"), QStringLiteral("XMP")}),
                  QStringList());
    }
    if (c.KeepIptc) {
        EXPECT_EQ(tags.value(QStringLiteral("IPTC:Keywords")).toString(), QStringLiteral("kw1"));
    } else {
        EXPECT_EQ(TagsInGroups(tags, {QStringLiteral("IPTC:")}), QStringList());
    }

    // Whatever is kept, the pixels are the converted ones and upright.
    const QImage written(output);
    ASSERT_EQ(written.size(), QSize(240, 200));
    EXPECT_TRUE(IsNear(written.pixel(40, 100), qRgb(0, 0, 255), 40));
    EXPECT_TRUE(IsNear(written.pixel(230, 100), qRgb(255, 0, 0), 40));
}

INSTANTIATE_TEST_SUITE_P(KeepExifAndIptc, JpegMetadataTest,
                         ::testing::Values(TKeepCase{true, true}, TKeepCase{true, false},
                                           TKeepCase{false, true}, TKeepCase{false, false}),
                         [](const auto& info) {
                             return std::string(info.param.KeepExif ? "Exif" : "NoExif") +
                                    (info.param.KeepIptc ? "Iptc" : "NoIptc");
                         });

// Every EXIF orientation: our reader delivers the same upright picture as ImageMagick's
// -auto-orient, the header gives the upright size, and a JPEG written from it is
// stored upright with orientation 1.
TEST(JpegOrientation, PicturesArriveUprightForEveryOrientation) {
    // Quarters on 16-pixel boundaries so that JPEG blocks do not mix their colours.
    QImage stored(64, 32, QImage::Format_RGB32);
    QPainter painter(&stored);
    painter.fillRect(0, 0, 32, 16, Qt::red);
    painter.fillRect(32, 0, 32, 16, Qt::green);
    painter.fillRect(0, 16, 32, 16, Qt::blue);
    painter.fillRect(32, 16, 32, 16, Qt::white);
    painter.end();
    QTemporaryDir dir;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        const QString path =
            WriteFixture(dir.filePath(QStringLiteral("o%1.jpg").arg(orientation)), stored, 95);
        ASSERT_TRUE(SetMetadata(path, {QStringLiteral("-Orientation#=%1").arg(orientation)}));
        const QString reference = dir.filePath(QStringLiteral("o%1.png").arg(orientation));
        bool ok = false;
        RunTool(QStringLiteral("/usr/bin/convert"), {path, QStringLiteral("-auto-orient"), reference}, &ok);
        ASSERT_TRUE(ok);
        const QImage expected(reference);

        TZoWorkImage image;
        ASSERT_TRUE(ReadWorkImage(path, 0, {}, image).ok());
        ASSERT_EQ(image.Bitmap.size(), expected.size());
        const int w = expected.width(), h = expected.height();
        for (const QPoint probe : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4),
                                   QPoint(3 * w / 4, 3 * h / 4)})
            EXPECT_TRUE(IsNear(image.Bitmap.pixel(probe), expected.pixel(probe), 40))
                << "at " << probe.x() << "," << probe.y();

        TReadOptions header;
        header.HeaderOnly = true;
        TZoWorkImage described;
        ASSERT_TRUE(ReadWorkImage(path, 0, header, described).ok());
        EXPECT_EQ(QSize(described.Params.OriginalWidth, described.Params.OriginalHeight), expected.size());

        const QString output = dir.filePath(QStringLiteral("out%1.jpg").arg(orientation));
        ASSERT_TRUE(WriteWorkImage(output, image, {}).ok());
        EXPECT_EQ(ReadMetadata(output).value(QStringLiteral("IFD0:Orientation")).toInt(), 1);
        EXPECT_EQ(IdentifyFile(output), QStringLiteral("JPEG %1x%2").arg(w).arg(h));
    }
}

// A source whose EXIF block and thumbnail are too big for a JPEG segment together
// still keeps its EXIF fields; the thumbnail gives way.
TEST(JpegExif, ABlockNearTheSegmentLimitDropsItsThumbnailNotItsFields) {
    QTemporaryDir dir;
    const QString path = WriteFixture(dir.filePath(QStringLiteral("big.jpg")), MakeTestPicture(600, 400), 95);
    // A user comment of 62,000 bytes leaves no room for a thumbnail of a noisy picture.
    ASSERT_TRUE(SetMetadata(
        path, {QStringLiteral("-Model=Big"), QStringLiteral("-UserComment=") + QString(62000, u'x')}));
    TZoWorkImage image;
    ASSERT_TRUE(ReadWorkImage(path, 0, {}, image).ok());
    QImage noise(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y * 31) % 256, (x ^ y) % 256));
    image.Bitmap = noise;
    const QString output = dir.filePath(QStringLiteral("out.jpg"));
    ASSERT_TRUE(WriteWorkImage(output, image, {}).ok());
    const QJsonObject tags = ReadMetadata(output);
    EXPECT_EQ(tags.value(QStringLiteral("IFD0:Model")).toString(), QStringLiteral("Big"));
    EXPECT_EQ(tags.value(QStringLiteral("ExifIFD:UserComment")).toString().size(), 62000);
}

} // namespace
