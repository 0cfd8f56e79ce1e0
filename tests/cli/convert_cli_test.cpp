/*
 * Runs the built command-line program on small picture fixtures and checks exit codes, its last
 * output line, its error lines and the files it writes, using ImageMagick's identify and Python's
 * PIL as independent readers of the results. Before each test the fixture writes a.jpg (120 x 80)
 * and b.jpg (80 x 120) into a fresh temporary folder, and each test writes into its own subfolder
 * there. Across the tests, exit 0 means every source converted or was skipped, 1 means a source
 * failed or was missing while the rest went on, and 2 marks a usage error reported in one line on
 * stderr.
 */
#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ConvertCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The two pictures differ in orientation, so the output sizes also show that width and
        // height were not swapped.
        a = WriteFixture(tmp.path() + "/a.jpg", MakeTestPicture(120, 80));
        b = WriteFixture(tmp.path() + "/b.jpg", MakeTestPicture(80, 120));
    }
    QTemporaryDir tmp;
    QString a, b;
};

TEST_F(ConvertCliTest, ConvertsToPngAndReportsACorruptSourceByName) {
    const QString corrupt = tmp.path() + "/corrupt.jpg";
    // The corrupt source is the first third of a.jpg's bytes: it starts like the real file but
    // stops partway through.
    QFile in(a), outFile(corrupt);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(outFile.open(QIODevice::WriteOnly));
    outFile.write(in.read(in.size() / 3));
    outFile.close();

    const QString out = tmp.path() + "/OUT";
    const TCliRun run = RunCli({"convert", "-q", "-f", "png", "-o", out, a, corrupt, b});
    EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.trimmed().endsWith("converted 2 of 3")) << run.Out.toStdString();
    // The error line names the bad file by the full path it was given, followed by ": ".
    EXPECT_TRUE(run.Err.contains(corrupt + ": ")) << run.Err.toStdString();
    // Outputs keep the source's base name with the new extension; the corrupt source leaves no
    // file at all.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(IdentifyFile(out + "/a.png"), "PNG 120x80");
    EXPECT_EQ(IdentifyFile(out + "/b.png"), "PNG 80x120");

    // A second decoder agrees on the pixels: the red disc is in the middle.
    bool ok = false;
    // (60, 40) is the centre of the 120 x 80 picture; the checks need red above 200 and green
    // below 60 there.
    const QString pixel =
        RunTool("/usr/bin/python3",
                {"-c",
                 "import sys; from PIL import Image; "
                 "im = Image.open(sys.argv[1]).convert('RGB'); print(*im.getpixel((60, 40)))",
                 out + "/a.png"},
                &ok);
    ASSERT_TRUE(ok);
    // PIL's print(*pixel) writes the three channels separated by spaces.
    const QStringList rgb = pixel.split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(rgb.size(), 3);
    EXPECT_GT(rgb[0].toInt(), 200);
    EXPECT_LT(rgb[1].toInt(), 60);
}

TEST_F(ConvertCliTest, JpegOptionsReachTheEncoder) {
    const QString out = tmp.path() + "/jpg";
    const TCliRun run = RunCli(
        {"convert", "-q", "-f", "jpg", "--jpeg-quality", "35", "--jpeg-progressive", "on", "-o", out, a});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    bool ok = false;
    // %Q is the quality identify reports for the JPEG and %[interlace] its interlace scheme, where
    // "JPEG" means progressive.
    const QString facts = RunTool("/usr/bin/identify", {"-format", "%Q %[interlace]", out + "/a.jpg"}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(facts.trimmed(), "35 JPEG");
}

TEST_F(ConvertCliTest, PngOptionsReachTheEncoder) {
    const QString out = tmp.path() + "/png";
    const TCliRun run = RunCli({"convert", "-q", "-f", "png", "--png-bit-depth", "8", "--png-filter", "all",
                                "--png-interlaced", "on", "-o", out, a});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    bool ok = false;
    const QString facts = RunTool("/usr/bin/python3",
                                  {"-c",
                                   "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                   "print(im.mode, im.info.get('interlace'))",
                                   out + "/a.png"},
                                  &ok);
    ASSERT_TRUE(ok);
    // PIL reports mode "P", a palette picture, and interlace 1 in its info.
    EXPECT_EQ(facts.trimmed(), "P 1");
}

TEST_F(ConvertCliTest, CollisionAnswers) {
    const QString out = tmp.path() + "/col";
    // The first run writes a.png; its size is kept to compare after all three answers have run.
    ASSERT_EQ(RunCli({"convert", "-q", "-f", "png", "-o", out, a}).Exit, 0);
    const qint64 firstSize = QFileInfo(out + "/a.png").size();

    struct Case {
        const char* answer;
        QStringList files;
        const char* lastLine;
    } cases[] = {
        {"skip", {"a.png"}, "converted 0 of 1"},
        {"rename", {"a.png", "a_001.png"}, "converted 1 of 1"},
        {"overwrite", {"a.png", "a_001.png"}, "converted 1 of 1"},
    };
    // The cases share one folder and run in order: skip keeps a.png, rename adds a_001.png, and
    // overwrite replaces a.png while a_001.png from the rename case stays, so the third list
    // depends on the second.
    for (const auto& c : cases) {
        const TCliRun run = RunCli({"convert", "-q", "-f", "png", "--on-collision", c.answer, "-o", out, a});
        // Skipping is not a failure: exit 0 even with "converted 0 of 1".
        EXPECT_EQ(run.Exit, 0) << c.answer << run.Err.toStdString();
        EXPECT_TRUE(run.Out.trimmed().endsWith(c.lastLine)) << c.answer << run.Out.toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name), c.files) << c.answer;
    }
    EXPECT_EQ(QFileInfo(out + "/a.png").size(), firstSize);
}

TEST_F(ConvertCliTest, UsageErrorsExitWithTwoAndOneClearLine) {
    // An empty plain file named blocker, so a folder below it cannot be created.
    QFile blocker(tmp.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"convert", "--bogus", a}, "Unknown option"},
        {{"convert", "-f", "xcf", a}, "unknown format \"xcf\""},
        {{"convert", "-f", "png", "--jpeg-quality", "50", a}, "--jpeg-quality does not apply to png output"},
        {{"convert", "--jpeg-quality", "500", a}, "--jpeg-quality: 500 is outside 0..100"},
        {{"convert", "--on-collision", "merge", a}, "--on-collision takes rename, overwrite or skip"},
        {{"convert", "-o", tmp.path() + "/blocker/out", a}, "cannot create the output folder"},
        {{"convert", "-o", "/proc", a}, "is not writable"},
        {{"convert", "-o", tmp.path() + "/x"}, "no sources given"},
        {{"frobnicate"}, "unknown verb"},
    };
    // Each case must exit with 2 and a single stderr line; trimming drops the final newline, so
    // any newline left would mean a second line.
    for (const auto& c : cases) {
        const TCliRun run = RunCli(c.args);
        EXPECT_EQ(run.Exit, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message))) << run.Err.toStdString();
        EXPECT_EQ(run.Err.trimmed().count('\n'), 0) << run.Err.toStdString();
    }
}

// A missing source is reported as "<path>: no such file" and still counts in the total, giving
// "converted 1 of 2" and exit 1.
TEST_F(ConvertCliTest, MissingSourceIsReportedAndTheRestConverts) {
    const QString out = tmp.path() + "/miss";
    const TCliRun run = RunCli({"convert", "-q", "-f", "png", "-o", out, a, tmp.path() + "/nope.jpg"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains(tmp.path() + "/nope.jpg: no such file")) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.trimmed().endsWith("converted 1 of 2"));
    EXPECT_TRUE(QFileInfo::exists(out + "/a.png"));
}

// notes.txt sits in the top folder to show that non-picture files are not taken: the flat run
// converts only top.jpg.
TEST_F(ConvertCliTest, FoldersAreScannedWithAndWithoutSubfolders) {
    QDir().mkpath(tmp.path() + "/tree/sub");
    WriteFixture(tmp.path() + "/tree/top.jpg", MakeTestPicture(20, 20));
    WriteFixture(tmp.path() + "/tree/sub/deep.png", MakeTestPicture(20, 20));
    QFile text(tmp.path() + "/tree/notes.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();

    const QString flat = tmp.path() + "/flat";
    TCliRun run = RunCli({"convert", "-q", "-f", "png", "-o", flat, tmp.path() + "/tree"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(QDir(flat).entryList(QDir::Files), QStringList({"top.png"}));

    const QString deep = tmp.path() + "/deep";
    // With -r the file from the subfolder joins, and both land flat in one output folder.
    run = RunCli({"convert", "-q", "-r", "-f", "png", "-o", deep, tmp.path() + "/tree"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(QDir(deep).entryList(QDir::Files, QDir::Name), QStringList({"deep.png", "top.png"}));
}

TEST(InfoCliTest, DescribesWhatTheReaderSees) {
    QTemporaryDir tmp;
    const QString file = WriteFixture(tmp.path() + "/p.png", MakeTestPicture(33, 21, true));
    // info prints labelled lines with values aligned in a column; a missing file gives exit 1 and
    // names that file on stderr.
    const TCliRun run = RunCli({"info", file});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_TRUE(run.Out.contains("format:      png")) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains("size:        33 x 21")) << run.Out.toStdString();
    const TCliRun missing = RunCli({"info", tmp.path() + "/none.png"});
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_TRUE(missing.Err.contains("none.png"));
}

} // namespace
