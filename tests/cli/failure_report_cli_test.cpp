// What vantrel-cli says about sources that produced nothing: one line per source, page
// or frame on stderr naming it and the reason, exit status 1, a last line that counts
// only what was written, "-q" hiding the progress bar and nothing else; the libraries'
// own warnings go to the activity log.
#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <tiffio.h>

namespace {

QString LogPath() {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Vantrel/log/log.txt");
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A header that promises 100000 x 100000 pixels: refused by the pixel limit.
bool WriteTiffBomb(const QString& path) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 100000);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 100000);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 100000);
    QByteArray tiny(16, '\0');
    const bool ok = TIFFWriteRawStrip(tif, 0, tiny.data(), tiny.size()) >= 0;
    TIFFClose(tif);
    return ok;
}

// A GIF with a screen and a colour table but no frame that can be decoded.
QByteArray GifWithoutAPicture() {
    QByteArray gif("GIF89a");
    gif += QByteArray("\x0A\x00\x0A\x00\x80\x00\x00", 7);
    gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += QByteArray(",\x00\x00\x00\x00\x0A\x00\x0A\x00\x00\x02\x05\xFF\xFF\xFF\xFF\xFF", 17); // cut short
    return gif;
}

// An XPM whose rows are shorter than its header says: Qt's reader would warn about every
// row and fill them in.
QByteArray ShortRowsXpm() {
    QByteArray xpm("/* XPM */\nstatic char *x[] = {\n\"24 24 2 1\",\n\"a c #000000\",\n\"b c #FFFFFF\",\n");
    for (int y = 0; y < 24; ++y)
        xpm += "\"ab\",\n";
    return xpm + "};\n";
}

class FailureReportCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QString Out() const { return FDir.filePath(QStringLiteral("out")); }
    QStringList Outputs() const { return QDir(Out()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QStringList Lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }
    QTemporaryDir FDir;
};

// Every kind of failure: exit 1, one line naming the file (and page) with the reason,
// and the last line counts only what was written.
TEST_F(FailureReportCliTest, EachFailureKindHasItsLineAndExitOne) {
    struct TCase {
        const char* What;
        QString Source;
        QStringList Line; // the parts of the one line on stderr
        const char* Last; // the last line on stdout
        QStringList Written;
    };
    const QString gif = Path("no-picture.gif");
    ASSERT_TRUE(WriteBytes(gif, GifWithoutAPicture()));
    const QString bomb = Path("bomb.tif");
    ASSERT_TRUE(WriteTiffBomb(bomb));
    const QString pages = Path("pages.tif");
    ASSERT_TRUE(WriteGreyTiffPages(pages, {30, 20}, {40, -1, 200}));
    const QString xpm = Path("rows.xpm");
    ASSERT_TRUE(WriteBytes(xpm, ShortRowsXpm()));
    const TCase cases[] = {
        {"a GIF without a decodable frame", gif, {gif + ": "}, "converted 0 of 1", {}},
        {"a pixel-limit bomb", bomb, {bomb + ": ", "limit"}, "converted 0 of 1", {}},
        {"a damaged page among good ones",
         pages,
         {pages + " (page 2 of 3): "},
         "converted 1 of 1",
         {"pages(2).png", "pages.png"}},
        {"an XPM Qt warns about for every row", xpm, {xpm + ": "}, "converted 0 of 1", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        QDir(Out()).removeRecursively();
        // -q hides the progress bar, never a failure.
        const TCliRun run = RunCli({"convert", "-q", "-f", "png", "-o", Out(), c.Source});
        EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
        const QStringList errors = Lines(run.Err);
        ASSERT_EQ(errors.size(), 1) << run.Err.toStdString();
        for (const QString& part : c.Line)
            EXPECT_TRUE(errors.front().contains(part)) << errors.front().toStdString();
        EXPECT_EQ(Lines(run.Out).value(Lines(run.Out).size() - 1), QString::fromLatin1(c.Last));
        EXPECT_EQ(Outputs(), c.Written);
        // What was written (the good pages of the damaged TIFF) other decoders read.
        for (const QString& name : c.Written)
            EXPECT_EQ(IdentifyFile(Out() + "/" + name), "PNG 30x20") << name.toStdString();
    }
}

// A TIFF with a private tag libtiff does not know: it warns, the file converts.
bool WriteTiffWithPrivateTag(const QString& path) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    static const TIFFFieldInfo kPrivate[] = {
        {65000, 1, 1, TIFF_LONG, FIELD_CUSTOM, 1, 0, const_cast<char*>("VantrelTestPrivate")}};
    TIFFMergeFieldInfo(tif, kPrivate, 1);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 8);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 8);
    TIFFSetField(tif, 65000, uint32_t(7));
    QByteArray rows(16 * 8, char(90));
    const bool ok = TIFFWriteEncodedStrip(tif, 0, rows.data(), rows.size()) >= 0;
    TIFFClose(tif);
    return ok;
}

// What the libraries say about a file goes to the activity log, which exists after the
// first run; the terminal stays quiet for a file that converts and has one line for a
// file that does not, whose failure the log keeps too.
TEST_F(FailureReportCliTest, LibraryWarningsGoToTheActivityLog) {
    const QString tiff = Path("private.tif");
    ASSERT_TRUE(WriteTiffWithPrivateTag(tiff));
    const QString xpm = Path("rows.xpm");
    ASSERT_TRUE(WriteBytes(xpm, ShortRowsXpm()));
    const TCliRun run = RunCli({"convert", "-f", "png", "-o", Out(), tiff, xpm});
    EXPECT_EQ(run.Exit, 1);
    const QStringList errors = Lines(run.Err);
    ASSERT_EQ(errors.size(), 1) << run.Err.toStdString();
    EXPECT_TRUE(errors.front().contains(xpm + ": ")) << run.Err.toStdString();
    EXPECT_EQ(Outputs(), QStringList({"private.png"}));
    const QString log = ReadText(LogPath());
    ASSERT_FALSE(log.isEmpty()) << LogPath().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Type: Warning\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Info: ") + tiff + QStringLiteral("\r\n      libtiff: ")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("65000"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Type: Error\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Info: ") + xpm + QStringLiteral("\r\n      ")))
        << log.toStdString();
}

// A name that comes out empty is no existing output: the summary does not call it one,
// and the run is incomplete. A file without an extension keeps its name.
TEST_F(FailureReportCliTest, OnlyExistingOutputsCountAsSkipped) {
    QDir().mkpath(Path("my.photos"));
    const QString plain = WriteFixture(Path("my.photos/scan.png"), MakeTestPicture(20, 10));
    ASSERT_TRUE(QFile::copy(plain, Path("my.photos/scan")));
    ASSERT_TRUE(QFile::copy(plain, Path("my.photos/.png")));
    ASSERT_TRUE(QDir().mkpath(Out()));
    ASSERT_TRUE(QFile::copy(plain, Out() + "/scan.jpg"));

    const TCliRun run = RunCli({"convert", "-q", "-f", "jpg", "--on-collision", "skip", "-o", Out(),
                                Path("my.photos/scan"), Path("my.photos/.png")});
    EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("File name can't be empty."))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("skipped 1 existing output(s)"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.trimmed().endsWith(QStringLiteral("converted 0 of 2"))) << run.Out.toStdString();

    // Without the existing output the file without an extension converts under its name.
    QFile::remove(Out() + "/scan.jpg");
    const TCliRun again = RunCli({"convert", "-q", "-f", "jpg", "-o", Out(), Path("my.photos/scan")});
    EXPECT_EQ(again.Exit, 0) << again.Err.toStdString();
    EXPECT_EQ(IdentifyFile(Out() + "/scan.jpg"), "JPEG 20x10");
}

// Photos whose profile libpng calls "known incorrect", on every page of a TIFF: every
// page becomes a PNG under its own name, with the profile.
TEST_F(FailureReportCliTest, PagesWithACommonProfileAllConvert) {
    if (!HaveTool("/usr/bin/convert") || !HaveTool("/usr/bin/exiftool"))
        GTEST_SKIP() << "ImageMagick or exiftool is not installed";
    const QString tiff = Path("photos.tif");
    bool ok = false;
    RunTool("/usr/bin/convert", {"wizard:", "-resize", "40x40", "wizard:", "-resize", "30x30", tiff}, &ok);
    ASSERT_TRUE(ok);
    const TCliRun run = RunCli({"convert", "-q", "-f", "png", "-o", Out(), tiff});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    EXPECT_EQ(Outputs(), QStringList({"photos(1).png", "photos.png"}));
    for (const char* name : {"photos.png", "photos(1).png"}) {
        const QString size =
            RunTool("/usr/bin/exiftool", {"-s3", "-ProfileDescription", Out() + "/" + name}, &ok);
        EXPECT_EQ(size.trimmed(), "sRGB IEC61966-2.1") << name;
    }
}

} // namespace
