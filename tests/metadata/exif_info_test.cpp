// The EXIF facts the wildcards use, from blocks written by exiftool and from damaged ones.
#include "codecs/image_io.h"
#include "metadata/exif_info.h"
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only the header is read. The EXIF block is taken from the image parameters after the reader has
// handled it, which is why the orientation read below is 1.
QByteArray ExifOf(const QString& path) {
    TZoWorkImage image;
    TReadOptions header;
    header.HeaderOnly = true;
    // EXPECT rather than ASSERT, so a failed read still returns the possibly empty block.
    EXPECT_TRUE(ReadWorkImage(path, 0, header, image).ok());
    return image.Params.Exif;
}

// Writes a 32×24 test JPEG at quality 90 and then applies the exiftool assignments to it.
QString JpegWith(const QTemporaryDir& dir, const QString& name, const QStringList& assignments) {
    const QString path = WriteFixture(dir.filePath(name), MakeTestPicture(32, 24), 90);
    EXPECT_TRUE(SetMetadata(path, assignments));
    return path;
}

// Missing values are empty strings, -1 for the numeric facts and 0 for orientation, never a
// guessed default.
void ExpectMissing(const TExifInfo& info) {
    EXPECT_TRUE(info.Make.isEmpty());
    EXPECT_TRUE(info.Model.isEmpty());
    EXPECT_TRUE(info.Software.isEmpty());
    EXPECT_TRUE(info.DateTimeOriginal.isEmpty());
    EXPECT_EQ(info.ExposureTime, -1);
    EXPECT_EQ(info.FNumber, -1);
    EXPECT_EQ(info.FocalLength, -1);
    EXPECT_EQ(info.IsoSpeed, -1);
    EXPECT_EQ(info.Orientation, 0);
}

TEST(ExifInfo, ReadsTheFieldsExiftoolWrote) {
    QTemporaryDir dir;
    const QString path = JpegWith(
        dir, QStringLiteral("full.jpg"),
        {QStringLiteral("-Make=Maker"), QStringLiteral("-Model=Café Cam 東京"),
         QStringLiteral("-Software=Editor 2.1"), QStringLiteral("-DateTimeOriginal=2012:07:04 14:05:09"),
         QStringLiteral("-ExposureTime=0.004"), QStringLiteral("-FNumber=2.8"),
         QStringLiteral("-FocalLength=35.5"), QStringLiteral("-ISO=400"), QStringLiteral("-Orientation#=6")});
    const TExifInfo info = ReadExifInfo(ExifOf(path));
    EXPECT_EQ(info.Make, QStringLiteral("Maker"));
    EXPECT_EQ(info.Model, QStringLiteral("Café Cam 東京"));
    EXPECT_EQ(info.Software, QStringLiteral("Editor 2.1"));
    EXPECT_EQ(info.DateTimeOriginal, QStringLiteral("2012:07:04 14:05:09"));
    EXPECT_DOUBLE_EQ(info.ExposureTime, 0.004);
    EXPECT_DOUBLE_EQ(info.FNumber, 2.8);
    EXPECT_DOUBLE_EQ(info.FocalLength, 35.5);
    EXPECT_EQ(info.IsoSpeed, 400);
    // The reader turned the picture upright, so the block it hands on says 1.
    EXPECT_EQ(info.Orientation, 1);

    // ExifInfoFields returns name and value pairs in a fixed order, with ISO before FocalLength,
    // which is not the order the tags were written in.
    const auto fields = ExifInfoFields(info);
    QStringList names;
    for (const auto& field : fields)
        names << field.first;
    EXPECT_EQ(names, QStringList({"Make", "Model", "Software", "DateTimeOriginal", "ExposureTime", "FNumber",
                                  "ISO", "FocalLength", "Orientation"}));
    // An exposure of 0.004 is shown as its reciprocal: 1 / 0.004 = 250, giving "1/250 s".
    EXPECT_EQ(fields[4].second, QStringLiteral("1/250 s"));
}

TEST(ExifInfo, AbsentFieldsReadAsMissing) {
    QTemporaryDir dir;
    const TExifInfo onlyModel =
        ReadExifInfo(ExifOf(JpegWith(dir, QStringLiteral("model.jpg"), {QStringLiteral("-Model=M")})));
    EXPECT_EQ(onlyModel.Model, QStringLiteral("M"));
    EXPECT_EQ(onlyModel.ExposureTime, -1);
    EXPECT_EQ(onlyModel.FNumber, -1);
    EXPECT_TRUE(onlyModel.DateTimeOriginal.isEmpty());
    // Only present facts become fields, so a block holding just Model gives one pair.
    EXPECT_EQ(ExifInfoFields(onlyModel).size(), 1);

    // A zero denominator is no value, not a division by zero.
    const TExifInfo zero =
        ReadExifInfo(ExifOf(JpegWith(dir, QStringLiteral("zero.jpg"), {QStringLiteral("-FNumber#=0/0")})));
    EXPECT_EQ(zero.FNumber, -1);
}

// Blocks from broken or hostile files: nothing crashes, nothing is invented.
TEST(ExifInfo, DamagedBlocksGiveMissingValues) {
    QTemporaryDir dir;
    const QByteArray real =
        ExifOf(JpegWith(dir, QStringLiteral("real.jpg"), {QStringLiteral("-Model=Real")}));
    ASSERT_FALSE(real.isEmpty());
    QByteArray noise(4096, '\0');
    // Seeded with 7, the noise is the same on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (char& c : noise)
        c = char(rng.bounded(256));
    // A valid header whose first directory lies far beyond the end.
    const QByteArray farOffset = QByteArray("II*\0", 4) + QByteArray("\xFF\xFF\xFF\x7F", 4);
    // A directory claiming 65535 entries in a 20-byte block.
    const QByteArray manyEntries =
        QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\xFF\xFF", 2) + QByteArray(10, '\x01');
    const struct {
        const char* Name;
        QByteArray Block;
    } cases[] = {{"empty", QByteArray()},
                 {"noise", noise},
                 {"header only", real.left(8)},
                 {"far offset", farOffset},
                 {"many entries", manyEntries}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectMissing(ReadExifInfo(c.Block));
    }
    // Cut anywhere, a real block gives its field or nothing, never garbage.
    for (int cut = 0; cut < real.size(); cut += 7) {
        const QString model = ReadExifInfo(real.left(cut)).Model;
        EXPECT_TRUE(model.isEmpty() || model == QStringLiteral("Real")) << "cut at " << cut;
    }
}

} // namespace
