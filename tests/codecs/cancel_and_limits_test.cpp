// What every codec owes the batch: a read or write stops when the cancel callback says
// so, nothing is written for a cancelled output, and pictures above the pixel limit
// are refused before they are decoded.
#include "codecs/codec_registry.h"
#include "codecs/image_io.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Only these two formats go through the contract checks in this file.
const char* const kSpineFormats[] = {"jpg", "png"};

TEST(CodecContractTest, CancelStopsReadsAndWritesAndLeavesNoFile) {
    QTemporaryDir tmp;
    for (const char* ext : kSpineFormats) {
        const QString source = WriteFixture(tmp.path() + "/in." + ext, MakeTestPicture(600, 400));
        TReadOptions cancelled;
        // The callback refuses at its first call, so the read must report Cancelled, not a partial
        // success.
        cancelled.Progress = [](int) { return false; };
        TZoWorkImage image;
        EXPECT_EQ(ReadWorkImage(source, 0, cancelled, image).Status, TCodecStatus::Cancelled) << ext;

        // A full read supplies the picture that the cancelled write then gets.
        ASSERT_TRUE(ReadWorkImage(source, 0, {}, image).ok()) << ext;
        const QString output = tmp.path() + "/out." + ext;
        const TCodecResult written = WriteWorkImage(output, image, [](int) { return false; });
        EXPECT_EQ(written.Status, TCodecStatus::Cancelled) << ext;
        EXPECT_FALSE(QFileInfo::exists(output)) << ext;
        // QStringList::filter matches substrings, so any hidden or temporary file whose name
        // contains "out." also fails the check.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).filter("out.").size(), 0) << ext;
    }
}

TEST(CodecContractTest, PixelLimitRefusesBeforeDecoding) {
    QTemporaryDir tmp;
    // The registry's pixel limit is global, so it is saved here and restored at the end. Only
    // EXPECTs come before the restore, so it always runs.
    const qint64 saved = TCodecRegistry::PixelLimit();
    TCodecRegistry::SetPixelLimit(100 * 100);
    for (const char* ext : kSpineFormats) {
        // 101 x 100 = 10100 pixels is one column over the limit. 100 x 100 equals the limit and
        // must read, so the limit itself is allowed.
        const QString big = WriteFixture(tmp.path() + "/big." + ext, MakeTestPicture(101, 100));
        const QString fits = WriteFixture(tmp.path() + "/fits." + ext, MakeTestPicture(100, 100));
        TZoWorkImage image;
        const TCodecResult refused = ReadWorkImage(big, 0, {}, image);
        EXPECT_EQ(refused.Status, TCodecStatus::TooLarge) << ext;
        // The refusal message must quote the limit that was hit.
        EXPECT_TRUE(refused.Message.contains("10000")) << refused.Message.toStdString();
        EXPECT_TRUE(ReadWorkImage(fits, 0, {}, image).ok()) << ext;
    }
    TCodecRegistry::SetPixelLimit(saved);
}

TEST(CodecContractTest, TypeComesFromTheBytesNotTheName) {
    QTemporaryDir tmp;
    // A PNG named .jpg and a JPEG named .png both read; an empty and a text file do not.
    const QString pngAsJpg = tmp.path() + "/really-png.jpg";
    // QImage::save with an explicit format ignores the suffix, so the content and the name
    // disagree.
    MakeTestPicture(30, 20).save(pngAsJpg, "PNG");
    const QString jpgAsPng = tmp.path() + "/really-jpeg.png";
    MakeTestPicture(30, 20).save(jpgAsPng, "JPEG");
    TZoWorkImage image;
    ASSERT_TRUE(ReadWorkImage(pngAsJpg, 0, {}, image).ok());
    EXPECT_EQ(image.Params.SourceFormat, "png");
    ASSERT_TRUE(ReadWorkImage(jpgAsPng, 0, {}, image).ok());
    EXPECT_EQ(image.Params.SourceFormat, "jpeg");

    QFile empty(tmp.path() + "/empty.jpg");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(tmp.path() + "/text.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello, not a picture");
    text.close();
    // Empty and text files are recognised by no codec and give Unsupported. A missing file gives
    // CannotOpen instead, so the two failures stay distinct.
    EXPECT_EQ(ReadWorkImage(empty.fileName(), 0, {}, image).Status, TCodecStatus::Unsupported);
    EXPECT_EQ(ReadWorkImage(text.fileName(), 0, {}, image).Status, TCodecStatus::Unsupported);
    EXPECT_EQ(ReadWorkImage(tmp.path() + "/absent.png", 0, {}, image).Status, TCodecStatus::CannotOpen);
}

TEST(CodecContractTest, ReducedJpegDecodeKeepsTheRecordedSize) {
    QTemporaryDir tmp;
    const QString source = WriteFixture(tmp.path() + "/big.jpg", MakeTestPicture(1600, 1200));
    TReadOptions reduced;
    reduced.MinWidth = 390;
    reduced.MinHeight = 290;
    TZoWorkImage image;
    ASSERT_TRUE(ReadWorkImage(source, 0, reduced, image).ok());
    // 1/4 scale (400 x 300) is the smallest that still covers 390 x 290.
    EXPECT_EQ(image.Bitmap.size(), QSize(400, 300));
    EXPECT_EQ(image.Params.OriginalWidth, 1600);
    EXPECT_EQ(image.Params.OriginalHeight, 1200);
}

} // namespace
