// vantrel-cli: output names from --rename patterns, and the checks of the naming and
// document options.
#include "cli_run.h"
#include "support/exif_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// File names only, sorted by name, so the comparisons do not depend on the order the folder
// returns them in.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(CliRename, NamesOutputsFromTheirExif) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    const QString a = dir.filePath("a.jpg");
    const QString b = dir.filePath("b.jpg");
    const QString c = dir.filePath("c.jpg");
    QString error;
    ASSERT_TRUE(WriteJpegWithExif(a, 32, 24, {"-Model=Alpha 1"}, &error)) << error.toStdString();
    ASSERT_TRUE(WriteJpegWithExif(b, 24, 32, {"-Model=Beta/../../escape"}, &error)) << error.toStdString();
    ASSERT_TRUE(WriteJpegWithExif(c, 16, 16, {"-Model=Alpha 1"}, &error)) << error.toStdString();
    const QString out = dir.filePath("out");
    // {Counter} follows the input order, so a is 001, b 002 and c 003; a and c have the same
    // model, and only the counter keeps their names apart.
    const TCliRun run =
        RunCli({"convert", "-q", "-o", out, "-f", "png", "--rename", "{EXIF_Model}_{Counter}", a, b, c});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains("converted 3 of 3")) << run.Out.toStdString();
    // The slashes in b's model become underscores, so the name stays one file inside out and
    // cannot climb out of it; the dots remain. The list is in name order, so b comes last.
    EXPECT_EQ(FilesIn(out), QStringList({"Alpha 1_001.png", "Alpha 1_003.png", "Beta_.._.._escape_002.png"}));
    // The source folder must still hold just the three inputs: nothing was written beside them or
    // above out.
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    // b was 24 by 32, and the file under its changed name must be a PNG of that size.
    EXPECT_EQ(IdentifyFile(out + "/Beta_.._.._escape_002.png"), QStringLiteral("PNG 24x32"));
}

TEST(CliRename, RefusesWhatCannotNameAFile) {
    QTemporaryDir dir;
    const QString a = WriteFixture(dir.filePath("a.png"), MakeTestPicture(8, 8));
    const QString out = dir.filePath("out");
    struct Case {
        QStringList Args;
        const char* Message;
    };
    // A slash or a pipe in the pattern, an empty pattern, and --one-document with no -f are all
    // refused, each with its own message.
    const Case cases[] = {
        {{"--rename", "sub/name"}, "Output file name can not contain any of the following characters"},
        {{"--rename", "a|b"}, "Output file name can not contain any of the following characters"},
        {{"--rename", ""}, "Please input valid output file name"},
        {{"--one-document"}, "--one-document applies to pdf and tif output"},
    };
    for (const Case& c : cases) {
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", out} + c.Args + QStringList{a});
        EXPECT_EQ(run.Exit, 2) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
        // A refused run must write nothing; entryList of a folder that does not exist is empty
        // too, so this holds whether or not out was made.
        EXPECT_TRUE(FilesIn(out).isEmpty()) << c.Args.join(' ').toStdString();
    }
}

// ---------------------------------------------------------------- one document

TEST(CliDocument, OnePdfFromAMixedFolder) {
    // The TIFF input is made with ImageMagick's convert and the PDF is checked with qpdf, so the
    // test is skipped when either is missing.
    for (const char* tool : {"/usr/bin/convert", "/usr/bin/qpdf"})
        if (!HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    QTemporaryDir dir;
    const QString in = dir.filePath("in");
    QDir().mkpath(in);
    WriteFixture(in + "/a.jpg", MakeTestPicture(30, 20));
    WriteFixture(in + "/b.png", MakeTestPicture(20, 30));
    bool ok = false;
    // Two canvases before one output name make a two-page TIFF, red 40x30 and blue 30x40, so the
    // folder holds a JPEG, a PNG and that TIFF.
    RunTool("/usr/bin/convert", {"-size", "40x30", "xc:red", "-size", "30x40", "xc:blue", in + "/c.tif"},
            &ok);
    ASSERT_TRUE(ok);
    const QString out = dir.filePath("out");
    const TCliRun run =
        RunCli({"convert", "-q", "-o", out, "-f", "pdf", "--one-document", "--document-name", "album", in});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The whole folder makes one conversion, "converted 1 of 1", and one file named after
    // --document-name.
    EXPECT_TRUE(run.Out.contains("converted 1 of 1")) << run.Out.toStdString();
    EXPECT_EQ(FilesIn(out), QStringList({"album.pdf"}));
    RunTool("/usr/bin/qpdf", {"--check", out + "/album.pdf"}, &ok);
    EXPECT_TRUE(ok);
    // qpdf --check verifies the PDF's structure, and the page count must be one per picture and
    // one per TIFF page: 1 + 1 + 2 = 4.
    EXPECT_EQ(RunTool("/usr/bin/qpdf", {"--show-npages", out + "/album.pdf"}).trimmed(), QStringLiteral("4"));
}

TEST(CliDocument, AnimatedGifWithItsFrameDelay) {
    QTemporaryDir dir;
    const QString a = WriteFixture(dir.filePath("a.png"), MakeTestPicture(40, 30));
    const QString b = WriteFixture(dir.filePath("b.png"), MakeTestPicture(30, 40));
    const QString out = dir.filePath("out");
    struct Case {
        const char* Delay;
        const char* Ticks;
    };
    // Delays are given in milliseconds and GIF stores hundredths of a second, so 100 gives 10
    // ticks, 250 gives 25 and 60000, the upper limit, gives 6000, on each of the two frames;
    // overwrite lets each round replace the last Untitled.gif.
    for (const Case& c : {Case{"100", "10 10"}, Case{"250", "25 25"}, Case{"60000", "6000 6000"}}) {
        const TCliRun run = RunCli({"convert", "-q", "-o", out, "-f", "gif", "--animated", "--gif-delay",
                                    c.Delay, "--on-collision", "overwrite", a, b});
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        bool ok = false;
        // %T prints each frame's delay; the space after it separates frames, and trimmed removes
        // the last one.
        EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%T ", out + "/Untitled.gif"}, &ok).trimmed(),
                  QString::fromLatin1(c.Ticks));
        // The frames of 40x30 and 30x40 both come out 40x40, the larger width and the larger
        // height of the inputs.
        EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%wx%h ", out + "/Untitled.gif"}, &ok).trimmed(),
                  QStringLiteral("40x40 40x40"));
    }
}

TEST(CliDocument, RefusesOptionsThatDoNotFit) {
    QTemporaryDir dir;
    const QString a = WriteFixture(dir.filePath("a.png"), MakeTestPicture(8, 8));
    const QString out = dir.filePath("out");
    struct Case {
        QStringList Args;
        const char* Message;
    };
    // Each option tied to a format or to another option is refused on its own, as are a delay
    // below 100 ms and a document name that is a path.
    const Case cases[] = {
        {{"-f", "gif", "--one-document"}, "--one-document applies to pdf and tif output"},
        {{"-f", "pdf", "--animated"}, "--animated applies to gif output"},
        {{"-f", "gif", "--gif-delay", "100"}, "--gif-delay needs --animated"},
        {{"-f", "gif", "--animated", "--gif-delay", "99"},
         "--gif-delay takes milliseconds from 100 to 60000"},
        {{"-f", "pdf", "--one-document", "--document-name", "../up"}, "plain file name"},
        {{"-f", "pdf", "--document-name", "x"}, "--document-name needs --one-document or --animated"},
    };
    for (const Case& c : cases) {
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", out} + c.Args + QStringList{a});
        EXPECT_EQ(run.Exit, 2) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
        EXPECT_TRUE(FilesIn(out).isEmpty()) << c.Args.join(' ').toStdString();
    }
}
