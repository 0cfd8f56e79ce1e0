// EXIF, IPTC and XMP added to a finished TIFF file for the TIFF writer, checked with
// exiftool, tiffinfo and ImageMagick's compare.
#include "codecs/image_io.h"
#include "codecs/tiff_metadata_writer.h"
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests EmbedTiffMetadata, which adds EXIF, IPTC and XMP from parsed parameters to TIFF bytes held
// in memory. CameraMetadata builds a small JPEG, tags it with exiftool and reads only its header
// to get those parameters. The tests pass them with a TIFF that ImageMagick wrote, then inspect
// the rewritten file with exiftool, with tiffinfo's directory count and with ImageMagick's
// compare. The helpers read and write whole files and reduce tool output to counts.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

int Directories(const QString& path) {
    // Counts the directories tiffinfo lists. An added EXIF thumbnail directory would raise this
    // beyond the page count.
    return RunTool(QStringLiteral("/usr/bin/tiffinfo"), {path}).count(QStringLiteral("=== TIFF directory"));
}

// Number of differing pixels of page `page` of two files, as ImageMagick counts them.
QString PixelsDiffering(const QString& a, const QString& b, int page) {
    QString errors;
    // compare prints the AE metric, the number of differing pixels, on its error stream, so that
    // stream is returned. "file[n]" selects page n.
    RunTool(QStringLiteral("/usr/bin/compare"),
            {QStringLiteral("-metric"), QStringLiteral("AE"), QStringLiteral("%1[%2]").arg(a).arg(page),
             QStringLiteral("%1[%2]").arg(b).arg(page), QStringLiteral("null:")},
            nullptr, &errors);
    return errors.trimmed();
}

// Metadata from a camera-like JPEG: EXIF with a thumbnail and orientation 6, IPTC and XMP.
TImageParams CameraMetadata(const QTemporaryDir& dir) {
    const QString jpeg =
        WriteFixture(dir.filePath(QStringLiteral("camera.jpg")), MakeTestPicture(48, 32), 90);
    const QString thumb =
        WriteFixture(dir.filePath(QStringLiteral("thumb.jpg")), MakeTestPicture(16, 16), 90);
    // Orientation#=6 sets the raw number. The thumbnail is taken from a second small JPEG, and the
    // keyword and title fill IPTC and XMP.
    EXPECT_TRUE(SetMetadata(jpeg, {QStringLiteral("-Model=Tiff Cam"), QStringLiteral("-ExposureTime=0.01"),
                                   QStringLiteral("-Orientation#=6"), QStringLiteral("-XResolution=300"),
                                   QStringLiteral("-IPTC:Keywords=tiffkw"),
                                   QStringLiteral("-XMP-dc:Title=tiff title"),
                                   QStringLiteral("-ThumbnailImage<=") + thumb}));
    TZoWorkImage image;
    TReadOptions header;
    header.HeaderOnly = true;
    // A header-only read fills Params with the three blocks, and only they are returned.
    EXPECT_TRUE(ReadWorkImage(jpeg, 0, header, image).ok());
    return image.Params;
}

TEST(TiffMetadata, AddsExifIptcAndXmpAndKeepsThePixels) {
    QTemporaryDir dir;
    const TImageParams params = CameraMetadata(dir);
    ASSERT_FALSE(params.Exif.isEmpty());
    ASSERT_FALSE(params.Iptc.isEmpty());
    ASSERT_FALSE(params.Xmp.isEmpty());

    // One-page and two-page TIFFs are both tried, the second page with alpha, so embedding must
    // neither add a directory nor disturb an existing one.
    for (const char* pages : {"one page", "two pages"}) {
        SCOPED_TRACE(pages);
        const bool two = QLatin1String(pages) == QLatin1String("two pages");
        const QString plain = dir.filePath(QStringLiteral("plain.tif"));
        const QString first =
            WriteFixture(dir.filePath(QStringLiteral("p1.png")), MakeTestPicture(64, 48), 100);
        const QString second =
            WriteFixture(dir.filePath(QStringLiteral("p2.png")), MakeTestPicture(30, 20, true), 100);
        QStringList args{first};
        if (two)
            args << second;
        args << QStringLiteral("-density") << QStringLiteral("150") << QStringLiteral("-units")
             << QStringLiteral("PixelsPerInch") << QStringLiteral("-compress") << QStringLiteral("lzw")
             << plain;
        bool ok = false;
        RunTool(QStringLiteral("/usr/bin/convert"), args, &ok);
        ASSERT_TRUE(ok);

        QByteArray tiff = ReadAll(plain);
        // The first page's picture is passed in. The test expects its 64-pixel width in
        // ExifImageWidth and orientation 1 in place of the camera's 6.
        const TCodecResult embedded = EmbedTiffMetadata(tiff, params, QImage(first));
        ASSERT_TRUE(embedded.ok()) << embedded.Message.toStdString();
        const QString tagged = dir.filePath(QStringLiteral("tagged.tif"));
        ASSERT_TRUE(WriteAll(tagged, tiff));

        const QJsonObject tags = ReadMetadata(tagged);
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:Model")).toString(), QStringLiteral("Tiff Cam"));
        EXPECT_DOUBLE_EQ(tags.value(QStringLiteral("ExifIFD:ExposureTime")).toDouble(), 0.01);
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:Orientation")).toInt(), 1);
        EXPECT_EQ(tags.value(QStringLiteral("ExifIFD:ExifImageWidth")).toInt(), 64);
        EXPECT_EQ(tags.value(QStringLiteral("IPTC:Keywords")).toString(), QStringLiteral("tiffkw"));
        EXPECT_EQ(tags.value(QStringLiteral("XMP-dc:Title")).toString(), QStringLiteral("tiff title"));
        // The file's own resolution and size stay; the camera's do not replace them.
        EXPECT_DOUBLE_EQ(tags.value(QStringLiteral("IFD0:XResolution")).toDouble(), 150);
        EXPECT_EQ(tags.value(QStringLiteral("IFD0:ImageWidth")).toInt(), 64);
        // No EXIF thumbnail directory, which readers would show as another page: the
        // second directory, when there is one, is the second page.
        EXPECT_EQ(Directories(tagged), two ? 2 : 1);
        if (two) {
            EXPECT_EQ(tags.value(QStringLiteral("IFD1:ImageWidth")).toInt(), 30);
        } else {
            EXPECT_EQ(TagsInGroups(tags, {QStringLiteral("IFD1:")}), QStringList());
        }
        // compare must find zero differing pixels on each page, so only tags may change.
        EXPECT_EQ(PixelsDiffering(plain, tagged, 0), QStringLiteral("0"));
        if (two) {
            EXPECT_EQ(PixelsDiffering(plain, tagged, 1), QStringLiteral("0"));
        }
    }
}

TEST(TiffMetadata, NothingToAddOrNotATiff) {
    QTemporaryDir dir;
    const TImageParams params = CameraMetadata(dir);
    QByteArray notTiff = ReadAll(dir.filePath(QStringLiteral("camera.jpg")));
    const QByteArray before = notTiff;
    // A JPEG is refused, and the buffer stays as it was.
    EXPECT_FALSE(EmbedTiffMetadata(notTiff, params, QImage(8, 8, QImage::Format_RGB32)).ok());
    EXPECT_EQ(notTiff, before);

    // Fifteen bytes whose start only resembles a TIFF are refused too, and they are also left
    // unchanged.
    QByteArray garbage("II*\0\x08\0\0\0garbage", 15);
    const QByteArray garbageBefore = garbage;
    EXPECT_FALSE(EmbedTiffMetadata(garbage, params, QImage(8, 8, QImage::Format_RGB32)).ok());
    EXPECT_EQ(garbage, garbageBefore);

    QByteArray untouched = garbage;
    // With no metadata to add, the call succeeds and leaves even that invalid buffer untouched.
    EXPECT_TRUE(EmbedTiffMetadata(untouched, TImageParams(), QImage()).ok());
    EXPECT_EQ(untouched, garbage);
}

} // namespace
