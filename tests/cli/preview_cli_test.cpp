// vantrel-cli preview: the picture and the information line the window shows; the size
// and name in the line are those of the file a conversion then writes.
#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(CliPreview, TheLineTellsWhatTheConversionWrites) {
    QTemporaryDir dir;
    const QString wide = WriteFixture(dir.filePath("wide.jpg"), MakeTestPicture(1200, 800));
    const QString tall = WriteFixture(dir.filePath("tall.png"), MakeTestPicture(500, 900));
    struct TCase {
        const char* Name;
        QString Source;
        QStringList Options;
    };
    // Each case sends the same options first to preview and then to convert, covering resize
    // rules, borders, crops, turns and a renaming pattern.
    const TCase cases[] = {
        {"fit", wide, {"-f", "png", "--resize", "640x480"}},
        {"stretch", wide, {"-f", "png", "--resize", "300x300!"}},
        {"center with a percent border",
         wide,
         {"-f", "png", "--resize", "400x400", "--size-rule", "center", "--border", "5%"}},
        {"crop rule", tall, {"-f", "png", "--resize", "200x200^"}},
        {"percent and a quarter turn", wide, {"-f", "jpg", "--resize", "25%", "--rotate", "90"}},
        {"automatic crop after a border",
         tall,
         {"-f", "png", "--border", "7,3,7,3", "--crop", "ratio", "16:9"}},
        {"manual crop of a turned picture",
         wide,
         {"-f", "bmp", "--rotate", "270", "--crop", "rect", "10,20,50,33"}},
        {"renamed", tall, {"-f", "tif", "--rename", "x_{Original_Name}_{IMAGE_DstWidth}"}},
    };
    // The line must be the whole of stdout, ending in one newline; group 1 is the file name,
    // groups 2 and 3 the width and height.
    static const QRegularExpression line(
        QStringLiteral("^Output file name: (.+) \\| Output image size: (\\d+)x(\\d+) pixel\\n$"));
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // n numbers both the preview and the output folder of a case, and it is advanced only when
        // the output folder is named, so the two share the index.
        const QString preview = dir.filePath(QStringLiteral("preview%1.png").arg(n));
        const TCliRun shown = RunCli(QStringList{"preview", "--view", "640x400", "-o", preview} + c.Options +
                                     QStringList{c.Source});
        ASSERT_EQ(shown.Exit, 0) << shown.Err.toStdString();
        const auto m = line.match(shown.Out);
        ASSERT_TRUE(m.hasMatch()) << shown.Out.toStdString();
        // The preview picture always fills the --view box, 640 by 400, whatever size the output
        // will have.
        EXPECT_EQ(QImage(preview).size(), QSize(640, 400));

        const QString out = dir.filePath(QStringLiteral("out%1").arg(n++));
        const TCliRun converted =
            RunCli(QStringList{"convert", "-q", "-o", out} + c.Options + QStringList{c.Source});
        ASSERT_EQ(converted.Exit, 0) << converted.Err.toStdString();
        // The conversion must write exactly one file, and its name and the size identify reports
        // must match what the preview line gave.
        const QStringList written = QDir(out).entryList(QDir::Files);
        ASSERT_EQ(written.size(), 1);
        EXPECT_EQ(written[0], m.captured(1));
        EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%w %h", out + u'/' + written[0]}),
                  m.captured(2) + u' ' + m.captured(3));
    }
}

TEST(CliPreview, RefusesWhatItCannotShow) {
    QTemporaryDir dir;
    const QString picture = WriteFixture(dir.filePath("a.png"), MakeTestPicture(20, 20));
    struct TCase {
        QStringList Arguments;
        int Exit;
        const char* Err;
    };
    // A missing -o, an unreadable --view and no picture are usage errors with exit 2; a picture
    // that does not exist gives exit 1 and is named on stderr.
    const TCase cases[] = {
        {{"preview", picture}, 2, "-o"},
        {{"preview", "-o", dir.filePath("p.png"), "--view", "big", picture}, 2, "--view"},
        {{"preview", "-o", dir.filePath("p.png")}, 2, "one picture"},
        {{"preview", "-o", dir.filePath("p.png"), dir.filePath("missing.png")}, 1, "missing.png"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCli(c.Arguments);
        EXPECT_EQ(run.Exit, c.Exit) << c.Arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Err))) << run.Err.toStdString();
    }
}
