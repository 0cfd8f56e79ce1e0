// vantrel-cli info shows what the reader sees, EXIF facts included.
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The camera picture is written 40 wide and 30 high, and Orientation 8 stands for a quarter turn,
// so the upright size is expected as 30 x 40; the plain PNG gets no EXIF and must show none.
TEST(InfoCommand, PrintsSizeDepthResolutionAndExifFields) {
    QTemporaryDir dir;
    const QString camera =
        WriteFixture(dir.filePath(QStringLiteral("camera.jpg")), MakeTestPicture(40, 30), 90);
    // Both the EXIF and the JFIF resolution are set to 300, so the expected "300 x 300 dpi" holds
    // whichever of them the reader takes.
    ASSERT_TRUE(SetMetadata(
        camera, {QStringLiteral("-Model=Café Cam"), QStringLiteral("-FNumber=4"),
                 QStringLiteral("-ExposureTime=1/60"), QStringLiteral("-Orientation#=8"),
                 QStringLiteral("-XResolution=300"), QStringLiteral("-JFIF:XResolution=300"),
                 QStringLiteral("-JFIF:YResolution=300"), QStringLiteral("-JFIF:ResolutionUnit=inches")}));
    const QString plain =
        WriteFixture(dir.filePath(QStringLiteral("plain.png")), MakeTestPicture(20, 10), 90);

    bool ok = false;
    const QString out = RunTool(CliPath(), {QStringLiteral("info"), camera, plain}, &ok);
    ASSERT_TRUE(ok) << out.toStdString();
    // The output is split at the second file's name: what comes before its first occurrence is the
    // camera file's block, and the rest is the plain file's, so each check sees only its own file.
    const QString cameraPart = out.section(QStringLiteral("plain.png"), 0, 0);
    const QString plainPart = out.section(QStringLiteral("plain.png"), 1);
    EXPECT_TRUE(cameraPart.contains(QStringLiteral("size:        30 x 40"))) << "upright size\n"
                                                                             << out.toStdString();
    EXPECT_TRUE(cameraPart.contains(QStringLiteral("resolution:  300 x 300 dpi"))) << out.toStdString();
    EXPECT_TRUE(cameraPart.contains(QStringLiteral("bit depth:   8 bits x 3 samples"))) << out.toStdString();
    // Each line is used as a regular expression: " +" accepts any run of spaces that aligns the
    // values, and the newline makes the match end where the value ends.
    for (const char* line : {"EXIF Model: +Café Cam\n", "EXIF FNumber: +f/4\n",
                             "EXIF ExposureTime: +1/60 s\n", "EXIF Orientation: +8\n"})
        EXPECT_TRUE(cameraPart.contains(QRegularExpression(QString::fromUtf8(line)))) << line << "\n"
                                                                                      << out.toStdString();
    EXPECT_TRUE(plainPart.contains(QStringLiteral("size:        20 x 10"))) << out.toStdString();
    // The pattern matches a newline, two spaces, "EXIF", a word and a colon, that is any indented
    // EXIF line in the plain file's block.
    EXPECT_FALSE(plainPart.contains(QRegularExpression(QStringLiteral("\\n  EXIF \\w+:"))))
        << out.toStdString();
}

TEST(InfoCommand, UnreadableFilesAreReportedWithTheirName) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    // ok starts true, so the check below passes only if the run sets it false for the missing
    // file, which is never created in the empty folder.
    bool ok = true;
    QString errors;
    RunTool(CliPath(), {QStringLiteral("info"), missing}, &ok, &errors);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(errors.contains(missing)) << errors.toStdString();
}

} // namespace
