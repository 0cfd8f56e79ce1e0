// Downloading images from web addresses, against a real HTTP server on 127.0.0.1.
#include "batch/image_manager.h"
#include "support/fixtures.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes the picture in memory with Qt's writer for the named format.
    image.save(&buffer, format);
    return bytes;
}

THttpAnswer Image(const QImage& image, const char* format) {
    // PNG is served as image/png; any other format name is served as image/jpeg.
    return THttpAnswer::Make(200, format == QByteArrayLiteral("PNG") ? "image/png" : "image/jpeg",
                             Encode(image, format));
}

THttpAnswer Redirect(const QByteArray& to) {
    return THttpAnswer::RedirectTo(to);
}

// Noise does not compress: a PNG of many kilobytes from a small picture.
QByteArray NoisePng(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random->generate());
    return Encode(image, "PNG");
}

QStringList Entries(const QString& dir) {
    // Lists every entry, hidden ones included, so a half-written or temporary file in the folder
    // would show.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        // A server that failed to start stops the test before any request.
        ASSERT_TRUE(Server.Listening());
        // Folder is only a path here; nothing makes it before the engine runs.
        Folder = FTemp.path() + QStringLiteral("/downloads");
        Engine.SetHost(&Host);
    }

    QTemporaryDir FTemp;
    QString Folder;
    THttpTestServer Server;
    TScriptedHost Host;
    TZoImageManager Engine;
};

} // namespace

TEST_F(DownloadTest, NamesFailuresAndTheReport) {
    Server.Route("/a/photo.jpg", Image(MakeTestPicture(60, 40), "JPEG"));
    Server.Route("/b/photo.jpg", Image(MakeTestPicture(61, 41), "JPEG"));
    Server.Route("/noext", Image(MakeTestPicture(30, 20), "PNG"));
    Server.Route("/missing.jpg", THttpAnswer::Make(404, "text/plain", "not here"));
    Server.Route("/page.html",
                 THttpAnswer::Make(200, "text/html", "<html><body>no picture here</body></html>"));
    Server.Route("/old.png", Redirect("/new/real.png"));
    Server.Route("/new/real.png", Image(MakeTestPicture(31, 21), "PNG"));
    Server.Route("/wrong.php", Image(MakeTestPicture(62, 42), "JPEG"));
    Server.Route("/loop", Redirect("/loop"));
    Server.Route("/toftp", Redirect("ftp://127.0.0.1/x.png"));
    // Fallback answers any path without a route, such as /img/.. and the escaped path, each with a
    // 32x22 PNG.
    Server.Fallback = Image(MakeTestPicture(32, 22), "PNG");

    // Failing addresses in the order they appear in urls, so each report pairs with its reason by
    // index.
    const QStringList failing = {Server.Url("/missing.jpg"),
                                 Server.Url("/page.html"),
                                 Server.Url("/loop"),
                                 Server.Url("/toftp"),
                                 QStringLiteral("ftp://127.0.0.1/x.png"),
                                 QStringLiteral("file:///etc/hostname")};
    // The empty and the blank entry are dropped without a report or a step: 15 entries, 13
    // counted.
    const QStringList urls = {QString(),
                              Server.Url("/a/photo.jpg"),
                              QStringLiteral("   "),
                              Server.Url("/b/photo.jpg"),
                              Server.Url("/noext"),
                              failing[0],
                              failing[1],
                              Server.Url("/old.png"),
                              Server.Url("/wrong.php"),
                              failing[2],
                              failing[3],
                              Server.Url("/img/.."),
                              Server.Url("/a%2F..%2F..%2Fescape.png"),
                              failing[4],
                              failing[5]};
    const QStringList written = Engine.DownloadImages(urls, Folder);

    const struct {
        const char* Name;
        const char* Identified;
    } expected[] = {
        {"photo.jpg", "JPEG 60x40"}, {"photo_001.jpg", "JPEG 61x41"}, {"noext.png", "PNG 30x20"},
        {"old.png", "PNG 31x21"},    {"wrong.jpg", "JPEG 62x42"},     {"image.png", "PNG 32x22"},
        {"escape.png", "PNG 32x22"},
    };
    QStringList expectedPaths, expectedNames;
    for (const auto& e : expected) {
        expectedPaths << Folder + u'/' + QLatin1String(e.Name);
        expectedNames << QLatin1String(e.Name);
        EXPECT_EQ(IdentifyFile(Folder + u'/' + QLatin1String(e.Name)), QLatin1String(e.Identified)) << e.Name;
    }
    EXPECT_EQ(written, expectedPaths);
    expectedNames.sort();
    EXPECT_EQ(Entries(Folder), expectedNames);                    // nothing half-written left behind
    EXPECT_EQ(Entries(FTemp.path()), QStringList({"downloads"})); // nothing outside the folder
    // The redirect target was fetched as well.
    EXPECT_TRUE(Server.Requests.contains("/new/real.png"));

    // Each failure with the reason the fetch or the decode gave.
    const QStringList reasons = {
        QStringLiteral("404 Not Found"),
        QStringLiteral("the address gave a web page, not an image"),
        QStringLiteral("the redirects go round in a loop"),
        QStringLiteral("redirected to a ftp: address"),
        QStringLiteral("only http and https addresses are fetched, not ftp://127.0.0.1/x.png"),
        QStringLiteral("only http and https addresses are fetched, not file:///etc/hostname")};
    QStringList report;
    for (qsizetype i = 0; i < failing.size(); ++i)
        report << reasons[i] + QStringLiteral(": ") + failing[i];
    EXPECT_EQ(Host.InvalidReports, report);
    ASSERT_FALSE(Host.Calls.isEmpty());
    EXPECT_EQ(Host.Calls.first(), QStringLiteral("begin 13: Downloading..."));
    EXPECT_EQ(Host.Steps, 13);
}

TEST_F(DownloadTest, TimeOutAndSizeLimit) {
    const QByteArray noise = NoisePng(100);
    // The noise PNG must be over twice the 10000-byte limit set below.
    ASSERT_GT(noise.size(), 20000);
    Server.Route("/stall.png", THttpAnswer::Stalling());
    Server.Route("/big.png", THttpAnswer::Make(200, "image/png", noise));
    THttpAnswer streamed = THttpAnswer::Make(200, "image/png", noise);
    // Without a length up front, the limit can only be found while reading; this file is still
    // refused.
    streamed.SendLength = false; // the size is known only at the end
    Server.Route("/big-stream.png", streamed);
    Server.Route("/small.png", Image(MakeTestPicture(20, 10), "PNG"));
    TDownloadSettings settings;
    settings.MaxBytes = 10000;
    Engine.SetDownloadSettings(settings);
    const QStringList urls = {Server.Url("/big.png"), Server.Url("/big-stream.png"),
                              Server.Url("/small.png")};
    // DownloadEachImage returns one entry for each address, empty where it failed, while
    // DownloadImages returns only the paths written.
    EXPECT_EQ(Engine.DownloadEachImage(urls, Folder),
              QStringList({QString(), QString(), Folder + QStringLiteral("/small.png")}));
    EXPECT_EQ(Host.InvalidReports,
              QStringList({"larger than 10000 bytes: " + urls[0], "larger than 10000 bytes: " + urls[1]}));

    // A short limit, so the server that never answers is given up on soon.
    settings.TimeoutMs = 300;
    Engine.SetDownloadSettings(settings);
    Host.InvalidReports.clear();
    EXPECT_EQ(Engine.DownloadEachImage({Server.Url("/stall.png")}, Folder), QStringList({QString()}));
    // The 300 ms limit is shown in seconds, as 0.3 s.
    EXPECT_EQ(Host.InvalidReports, QStringList({"timed out after 0.3 s: " + Server.Url("/stall.png")}));
    // Failed fetches leave nothing in the folder.
    EXPECT_EQ(Entries(Folder), QStringList({"small.png"}));
}

// The reasons not covered above, one address each: the size limit in MiB, a redirect
// to a file: or data: address, a server error, and a body that is no picture.
TEST_F(DownloadTest, EveryFailureSaysWhy) {
    const struct {
        const char* Path;
        THttpAnswer Answer;
        const char* Reason;
    } cases[] = {
        {"/tofile", Redirect("file:///etc/hostname"), "redirected to a file: address"},
        {"/todata", Redirect("data:image/png;base64,iVBORw0KGgo="), "redirected to a data: address"},
        {"/broken", THttpAnswer::Make(500, "text/plain", "oops"), "500 Internal Server Error"},
        {"/gone", THttpAnswer::Make(403, "text/plain", "no"), "403 Forbidden"},
        {"/garbage.png", THttpAnswer::Make(200, "image/png", QByteArray(300, 'x')),
         "Invalid image: unknown image format"},
        {"/huge.png", THttpAnswer::Make(200, "image/png", NoisePng(1100)), "larger than 1 MiB"},
    };
    QStringList urls, report;
    for (const auto& c : cases) {
        Server.Route(c.Path, c.Answer);
        urls << Server.Url(QString::fromLatin1(c.Path));
        report << QString::fromLatin1(c.Reason) + QStringLiteral(": ") + urls.back();
    }
    TDownloadSettings settings;
    // The limit is exactly 1 MiB (1048576 bytes), and the 1100 by 1100 noise PNG is over it; the
    // reason gives the limit in MiB, where 10000 above was in bytes.
    settings.MaxBytes = qint64(1) << 20;
    Engine.SetDownloadSettings(settings);
    // Every address fails, so nothing is returned and each one is reported.
    EXPECT_TRUE(Engine.DownloadImages(urls, Folder).isEmpty());
    EXPECT_EQ(Host.InvalidReports, report);
}

// Names from addresses in letters of two and three bytes: 200 "é" or 150 "日" are over
// the 255 bytes a file name takes. The name is cut to whole letters that fit.
TEST_F(DownloadTest, LongNamesInWideLettersAreCutToWholeLetters) {
    Server.Fallback = Image(MakeTestPicture(20, 10), "PNG");
    const QString accents = QString(200, QChar(0x00e9));
    const QString kanji = QString(150, QChar(0x65e5));
    // Both names are far over 255 bytes: 200 two-byte letters are 400 bytes, and 150 three-byte
    // letters are 450.
    const QStringList written = Engine.DownloadImages({Server.Url(u'/' + accents + QStringLiteral(".png")),
                                                       Server.Url(u'/' + kanji + QStringLiteral(".png"))},
                                                      Folder);
    ASSERT_EQ(written.size(), 2) << Host.InvalidReports.join(u'\n').toStdString();
    // 2-byte letters: 125 of them and ".png" take 254 bytes; 3-byte ones: 83 take 253.
    EXPECT_EQ(QFileInfo(written[0]).fileName(), accents.left(125) + QStringLiteral(".png"));
    EXPECT_EQ(QFileInfo(written[1]).fileName(), kanji.left(83) + QStringLiteral(".png"));
    EXPECT_TRUE(Host.InvalidReports.isEmpty());
}

TEST_F(DownloadTest, CancelKeepsWhatWasWritten) {
    Server.Fallback = Image(MakeTestPicture(20, 10), "PNG");
    // Cancel at the first step: one.png is kept and the other addresses are never requested.
    Host.CancelAtStep = 1;
    const QStringList written = Engine.DownloadImages(
        {Server.Url("/one.png"), Server.Url("/two.png"), Server.Url("/three.png")}, Folder);
    EXPECT_EQ(written, QStringList({Folder + QStringLiteral("/one.png")}));
    EXPECT_EQ(Entries(Folder), QStringList({"one.png"}));
    EXPECT_TRUE(Host.InvalidReports.isEmpty());
    EXPECT_EQ(Server.Requests, QList<QByteArray>({"/one.png"}));
}

TEST_F(DownloadTest, TheFolderIsMadeWhenMissingAndNeverOverwritten) {
    Server.Fallback = Image(MakeTestPicture(20, 10), "PNG");
    const QString nested = Folder + QStringLiteral("/new/deeper"); // no trailing slash
    ASSERT_TRUE(QDir().mkpath(nested));
    QFile existing(nested + QStringLiteral("/photo.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The existing photo.png keeps its bytes, and the download takes photo_001.png.
    const QStringList written = Engine.DownloadImages({Server.Url("/x/photo.png")}, nested);
    EXPECT_EQ(written, QStringList({nested + QStringLiteral("/photo_001.png")}));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));

    const QString fresh = Folder + QStringLiteral("/fresh/sub");
    // A folder two levels deep that does not exist yet is made, and the file is written there.
    EXPECT_EQ(Engine.DownloadImages({Server.Url("/y.png")}, fresh),
              QStringList({fresh + QStringLiteral("/y.png")}));
}

TEST_F(DownloadTest, AFolderThatCannotBeMadeDownloadsNothing) {
    Server.Fallback = Image(MakeTestPicture(20, 10), "PNG");
    const QString file = FTemp.path() + QStringLiteral("/plain-file");
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A path through a regular file and an empty path both fail before anything starts: no host
    // call and no request.
    for (const QString& dir : {file + QStringLiteral("/inside"), QString()}) {
        EXPECT_TRUE(Engine.DownloadImages({Server.Url("/a.png")}, dir).isEmpty());
        EXPECT_TRUE(Host.Calls.isEmpty());
    }
    EXPECT_TRUE(Server.Requests.isEmpty());
}

// A folder that exists but refuses new files (root may write almost anywhere, but not
// into /proc) ends the command with a message naming the file; nothing more is fetched.
TEST_F(DownloadTest, AFolderThatRefusesTheFileEndsTheCommand) {
    Server.Fallback = Image(MakeTestPicture(20, 10), "PNG");
    // The first file cannot be created, so the command ends after one message; /b.png is never
    // requested and no invalid-address report is made.
    const QStringList written =
        Engine.DownloadImages({Server.Url("/a.png"), Server.Url("/b.png")}, "/proc/self");
    EXPECT_TRUE(written.isEmpty());
    ASSERT_EQ(Host.Messages.size(), 1);
    EXPECT_TRUE(Host.Messages[0].startsWith(QStringLiteral("Can not open file:/proc/self/a.png")))
        << Host.Messages[0].toStdString();
    EXPECT_EQ(Server.Requests, QList<QByteArray>({"/a.png"}));
    EXPECT_TRUE(Host.InvalidReports.isEmpty());
}
