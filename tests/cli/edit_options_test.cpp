// vantrel-cli's edit options end to end: real files in, outputs checked with
// ImageMagick's identify and Python's PIL, and the usage errors of bad values.
#include "cli_run.h"
#include "support/fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CliEdits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // An 800 x 600 JPEG at quality 92; FOut is only a path, created by the program when it
        // writes.
        FSource = WriteFixture(FDir.filePath(QStringLiteral("photo.jpg")), MakeTestPicture(800, 600), 92);
        FOut = FDir.filePath(QStringLiteral("out"));
    }
    QTemporaryDir FDir;
    QString FSource;
    QString FOut;
};

// Resize into 400 x 400 (400 x 300), a border of 10, 20, 30, 40 (440 x 360), a quarter
// turn counter-clockwise (360 x 440): the top strip goes to the left, the right strip
// to the top, the bottom strip to the right and the left strip to the bottom.
TEST_F(CliEdits, ResizeBorderAndRotation) {
    // The border values run left, top, right, bottom: 400 + 10 + 30 = 440 wide and 300 + 20 + 40 =
    // 360 high before the turn.
    const TCliRun run = RunCli({"convert", "-q", "-o", FOut, "-f", "png", "--resize", "400x400", "--border",
                                "10,20,30,40:#ff0000", "--rotate", "90", FSource});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QString output = FOut + QStringLiteral("/photo.png");
    EXPECT_EQ(IdentifyFile(output), QStringLiteral("PNG 360x440"));
    bool ok = false;
    // After the turn the strips are 30 at the top (y below 30), 20 on the left (x below 20), 40 on
    // the right (x from 320) and 10 at the bottom (y from 430); each pair probes both sides of one
    // seam.
    const QString probe =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {"-c",
                 "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                 "for p in [(180, 29), (180, 30), (19, 220), (20, 220), (320, 220), (319, 220), (180, 430), "
                 "(180, 429)]:\n"
                 "    print(*im.getpixel(p))\n",
                 output},
                &ok);
    ASSERT_TRUE(ok);
    const QStringList pixels = probe.trimmed().split(u'\n');
    ASSERT_EQ(pixels.size(), 8);
    // Pairs: the last border pixel, then the first picture pixel beside it.
    for (int i = 0; i < 8; i += 2) {
        const QStringList border = pixels[i].split(u' ');
        const QStringList inside = pixels[i + 1].split(u' ');
        // The border must be nearly pure red; the thresholds leave a little room for rounding at
        // the seam.
        EXPECT_GT(border[0].toInt(), 240) << i;
        EXPECT_LT(border[1].toInt(), 15) << i;
        EXPECT_LT(border[2].toInt(), 15) << i;
        // The inside pixel may be any colour of the test picture, as long as it is not that red.
        EXPECT_FALSE(inside[0].toInt() > 240 && inside[1].toInt() < 15 && inside[2].toInt() < 15)
            << i << ": " << pixels[i + 1].toStdString();
    }
}

TEST_F(CliEdits, SizesOfTheResizeForms) {
    struct TCase {
        QStringList Args;
        const char* Identify;
    };
    // Worked sizes for the 800 x 600 source: 400x400 fits to 400x300, 50% gives 400x300, 300x400
    // with --switch gives 400x300, a 1600 box in reduce mode keeps 800x600, 2x1 inches at 100
    // gives 200x100, a 5% border adds 40 and 30 per side (880x660), and a 45 degree turn needs
    // (800 + 600) x 0.7071, about 990, on each side.
    const TCase cases[] = {
        {{"--resize", "400x400"}, "JPEG 400x300"},
        {{"--resize", "400x400!"}, "JPEG 400x400"},
        {{"--resize", "300x100^"}, "JPEG 300x100"},
        {{"--resize", "50%", "--filter", "bicubic"}, "JPEG 400x300"},
        {{"--resize", "300x400", "--switch"}, "JPEG 400x300"},
        {{"--resize", "1600x1600", "--resize-mode", "reduce"}, "JPEG 800x600"},
        {{"--resize", "500x500", "--size-rule", "center", "--background", "white"}, "JPEG 500x500"},
        {{"--resize", "2x1", "--size-unit", "inches", "--size-resolution", "100", "--size-rule", "stretch"},
         "JPEG 200x100"},
        {{"--border", "5%"}, "JPEG 880x660"},
        {{"--border-left", "12", "--border-method", "pixel"}, "JPEG 812x600"},
        {{"--rotate", "-90", "--grayscale", "--brightness", "10", "--sharpen", "30"}, "JPEG 600x800"},
        {{"--rotate", "45", "--blur", "2"}, "JPEG 990x990"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const QString out = FOut + QString::number(n++);
        // No -f is given, so the output stays JPEG under the source's own name.
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", out} + c.Args + QStringList{FSource});
        ASSERT_EQ(run.Exit, 0) << c.Args.join(u' ').toStdString() << ": " << run.Err.toStdString();
        EXPECT_EQ(IdentifyFile(out + QStringLiteral("/photo.jpg")), QLatin1String(c.Identify))
            << c.Args.join(u' ').toStdString();
    }
}

TEST_F(CliEdits, GreyAndCorrectionReachThePixels) {
    const TCliRun run = RunCli({"convert", "-q", "-o", FOut, "-f", "png", "--grayscale", FSource});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QImage out(FOut + QStringLiteral("/photo.png"));
    ASSERT_FALSE(out.isNull());
    // Corner, centre and far corner must have equal channels; PNG stores the grey pixels without
    // loss.
    for (const QPoint p : {QPoint(10, 10), QPoint(400, 300), QPoint(790, 590)}) {
        const QRgb c = out.pixel(p);
        EXPECT_EQ(qRed(c), qGreen(c));
        EXPECT_EQ(qGreen(c), qBlue(c));
    }
}

TEST_F(CliEdits, BadValuesAreUsageErrors) {
    // Some values pass elsewhere only in context: bicubic with a percent resize, and --switch with
    // a width-by-height box, so alone or in these combinations they must fail.
    const QStringList cases[] = {
        {"--resize", "400x"},
        {"--resize", "10%"},
        {"--resize", "50%", "--switch"},
        {"--resize", "50%", "--size-rule", "crop"},
        {"--switch"},
        {"--background", "red"},
        {"--filter", "bicubic"},
        {"--resize", "400x300", "--filter", "lanczos"},
        {"--resize", "400x300", "--resize-mode", "sometimes"},
        {"--border", "60%"},
        {"--border", "1,2,3"},
        {"--border", "10:notacolour"},
        {"--rotate", "quarter"},
        {"--brightness", "101"},
        {"--blur", "11"},
        {"--resize", "0x300"},
    };
    // Each case needs exit 2 and some text on stderr.
    for (const QStringList& args : cases) {
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", FOut} + args + QStringList{FSource});
        EXPECT_EQ(run.Exit, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(run.Err.trimmed().isEmpty()) << args.join(u' ').toStdString();
    }
    // No output folder with files may be left, so none of the bad values lets a conversion write.
    EXPECT_FALSE(QDir(FOut).exists() && !QDir(FOut).isEmpty());
}

} // namespace
