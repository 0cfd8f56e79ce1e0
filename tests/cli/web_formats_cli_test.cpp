// vantrel-cli writes WebP, AVIF and JPEG XL with the flags of their records, and reads
// the photos phones take: checked with the formats' own tools.
#include "cli_run.h"
#include "support/fixtures.h"
#include "support/format_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

namespace {

// Tools are run from a fixed /usr/bin path, so every tool these tests use must be installed there.
QString Tool(const char* name) {
    return QStringLiteral("/usr/bin/") + QLatin1String(name);
}

// A tool that fails is recorded as a non-fatal expectation, so the test goes on. Standard error is
// appended to the output so callers can search both streams without knowing which one a tool
// writes to.
QString ToolSays(const char* tool, const QStringList& args) {
    bool ok = false;
    QString errors;
    const QString out = RunTool(Tool(tool), args, &ok, &errors);
    EXPECT_TRUE(ok) << tool << ": " << errors.toStdString();
    return out + errors;
}

// The picture as the format's own decoder gives it.
QImage DecodedBy(const char* tool, const QString& path) {
    // The decode is written beside the input, for example photo.webp gives photo.webp.png.
    const QString png = path + QStringLiteral(".png");
    // dwebp needs -o before its output file, while avifdec and djxl take input and output as two
    // positional arguments.
    ToolSays(tool, QLatin1String(tool) == QLatin1String("dwebp")
                       ? QStringList{path, QStringLiteral("-o"), png}
                       : QStringList{path, png});
    // Converting to ARGB32 puts the decode in the same format as the reference, so channel
    // differences compare like with like. A failed decode gives a null image, which fails the size
    // checks.
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

// Each test gets a new temporary folder holding photo.png, a 90 x 60 picture with alpha, as the
// conversion source.
class WebFormatsCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        source = WriteFixture(tmp.path() + QStringLiteral("/photo.png"), MakeTestPicture(90, 60, true));
    }
    // Converts the source with `flags` into a folder of its own; the output's path.
    QString Converted(const QString& folder, const QStringList& flags, const QString& output) {
        // Each case writes into its own subfolder. Two cases both produce photo.webp, and their
        // files must stay on disk for the size comparisons after the loop.
        const QString out = tmp.path() + u'/' + folder;
        // -q and -o come first, then the case's flags, then the source last, for example convert
        // -q -o <tmp>/webp-lossy -f webp --webp-quality 30 --webp-effort 0 <tmp>/photo.png.
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", out} + flags + QStringList{source});
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        // The returned path is built, not checked, so callers assert that it exists.
        return out + u'/' + output;
    }
    QTemporaryDir tmp;
    QString source;
};

TEST_F(WebFormatsCliTest, FlagsReachTheEncoders) {
    // Lossless cases must decode to this picture exactly (difference 0), while lossy cases compare
    // only the size.
    const QImage picture = QImage(source).convertToFormat(QImage::Format_ARGB32);
    struct TCase {
        const char* Folder;
        QStringList Flags;
        const char* Output;
        std::function<void(const QString& path)> Check;
    };
    const TCase cases[] = {
        {"webp-lossless",
         {"-f", "webp", "--webp-lossless", "on", "--webp-effort", "6"},
         "photo.webp",
         [&](const QString& path) {
             // The bitstream kind in webpinfo's report shows that the lossless flag reached the
             // encoder, not only that a file came out.
             EXPECT_TRUE(ToolSays("webpinfo", {path}).contains("Format: Lossless"));
             EXPECT_EQ(MaxChannelDifference(DecodedBy("dwebp", path), picture), 0);
         }},
        {"webp-lossy",
         {"-f", "webp", "--webp-quality", "30", "--webp-effort", "0"},
         "photo.webp",
         [&](const QString& path) {
             EXPECT_TRUE(ToolSays("webpinfo", {path}).contains("Format: Lossy"));
             EXPECT_EQ(DecodedBy("dwebp", path).size(), picture.size());
         }},
        {"avif",
         {"-f", "avif", "--avif-quality", "95", "--avif-speed", "10"},
         "photo.avif",
         [&](const QString& path) {
             // YUV444 in avifdec's report means chroma is stored at full resolution, without
             // subsampling.
             EXPECT_TRUE(ToolSays("avifdec", {"--info", path}).contains("YUV444"));
             EXPECT_EQ(DecodedBy("avifdec", path).size(), picture.size());
         }},
        {"jxl-lossless",
         {"-f", "jxl", "--jxl-lossless", "on", "--jxl-effort", "3"},
         "photo.jxl",
         [&](const QString& path) { EXPECT_EQ(MaxChannelDifference(DecodedBy("djxl", path), picture), 0); }},
        {"jxl-distance",
         {"-f", "jxl", "--jxl-target", "distance", "--jxl-distance", "4"},
         "photo.jxl",
         [&](const QString& path) { EXPECT_EQ(DecodedBy("djxl", path).size(), picture.size()); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Folder);
        const QString path = Converted(QString::fromLatin1(c.Folder), c.Flags, QString::fromLatin1(c.Output));
        // An ASSERT inside the loop ends the whole test, so a missing output skips all later
        // cases.
        ASSERT_TRUE(QFileInfo::exists(path));
        c.Check(path);
    }
    // The distance and the quality set the loss: a larger distance, a smaller file.
    const QString fine = Converted(
        "jxl-fine", {"-f", "jxl", "--jxl-target", "distance", "--jxl-distance", "0.5"}, "photo.jxl");
    // Reads the file left by the jxl-distance case (distance 4), which must be smaller than the
    // distance 0.5 file.
    EXPECT_LT(QFileInfo(tmp.path() + "/jxl-distance/photo.jxl").size(), QFileInfo(fine).size());
    const QString webpFine = Converted("webp-fine", {"-f", "webp", "--webp-quality", "95"}, "photo.webp");
    // The quality 30 WebP left by webp-lossy must be smaller than the quality 95 one.
    EXPECT_LT(QFileInfo(tmp.path() + "/webp-lossy/photo.webp").size(), QFileInfo(webpFine).size());
}

// Each case must exit with code 2 and print the given text. For "--jxl-target size" only the
// flag's name is required in the message.
TEST_F(WebFormatsCliTest, FlagsOfAnotherFormatAreRefused) {
    const struct {
        QStringList Args;
        const char* Message;
    } cases[] = {
        {{"-f", "png", "--webp-quality", "50"}, "--webp-quality does not apply to png output"},
        {{"-f", "webp", "--avif-speed", "3"}, "--avif-speed does not apply to webp output"},
        {{"-f", "avif", "--avif-speed", "11"}, "--avif-speed: 11 is outside 0..10"},
        {{"-f", "jxl", "--jxl-target", "size"}, "--jxl-target"},
        {{"-f", "heic"}, "unknown format \"heic\""},
    };
    for (const auto& c : cases) {
        const TCliRun run =
            RunCli(QStringList{"convert", "-o", tmp.path() + "/x"} + c.Args + QStringList{source});
        EXPECT_EQ(run.Exit, 2) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
}

// A phone photo (HEIC, turned by its EXIF tag, with camera and location tags) becomes
// an upright WebP and an upright JPEG that keep the camera's tags.
TEST_F(WebFormatsCliTest, PhonePhotosConvertUpright) {
    // The JPEG is 60 x 40. -Orientation#=6 writes the raw EXIF value 6 (turned 90 degrees), so the
    // upright result is 40 wide and 60 tall.
    const QString jpeg = WriteFixture(tmp.path() + QStringLiteral("/camera.jpg"), MakeTestPicture(60, 40));
    ToolSays("exiftool", {"-overwrite_original", "-Orientation#=6", "-Make=PhoneMaker", "-GPSLatitude=48.1",
                          "-GPSLatitudeRef=N", jpeg});
    QDir().mkpath(tmp.path() + QStringLiteral("/phone"));
    const QString heic = tmp.path() + QStringLiteral("/phone/IMG_0001.heic");
    // heif-enc turns the tagged JPEG into HEIC inside phone/, and that folder, not the file, is
    // passed to the CLI.
    ToolSays("heif-enc", {"-q", "90", "-o", heic, jpeg});
    for (const char* format : {"webp", "jpg"}) {
        SCOPED_TRACE(format);
        const QString out = tmp.path() + QStringLiteral("/out-") + QLatin1String(format);
        const TCliRun run =
            RunCli({"convert", "-q", "-f", format, "-o", out, tmp.path() + QStringLiteral("/phone")});
        ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
        const QString path = out + QStringLiteral("/IMG_0001.") + QLatin1String(format);
        // The second space-separated field of IdentifyFile is the size, and 40x60 shows the turn
        // was applied to the pixels.
        EXPECT_EQ(IdentifyFile(path).section(u' ', 1), QStringLiteral("40x60"));
        const QString tags = ToolSays("exiftool", {"-s", "-Make", "-Orientation", path});
        EXPECT_TRUE(tags.contains("PhoneMaker")) << tags.toStdString();
        // "Horizontal (normal)" is exiftool's name for orientation 1. The tag must be reset after
        // turning, or viewers would turn the picture again.
        EXPECT_TRUE(tags.contains("Horizontal (normal)")) << tags.toStdString();
    }
    const TCliRun info = RunCli({"info", heic});
    EXPECT_EQ(info.Exit, 0) << info.Err.toStdString();
    EXPECT_TRUE(info.Out.contains("heif")) << info.Out.toStdString();
    // "40" appears whether the size is given before or after the EXIF turn, so this only checks
    // that a dimension is reported.
    EXPECT_TRUE(info.Out.contains("40")) << info.Out.toStdString();
}

} // namespace
