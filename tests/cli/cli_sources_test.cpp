// The sources of `vantrel-cli convert`: folders scanned like the window's "Add Folder",
// and http(s) addresses downloaded into a temporary folder that goes afterwards.
#include "cli_run.h"
#include "support/fixtures.h"
#include "support/http_test_server.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The environment with its own temporary folder, to see that downloads are cleaned up.
QProcessEnvironment WithTempFolder(const QString& tmpDir) {
    // Starts from the caller's whole environment and replaces only the folder variables, so
    // everything else the program sees stays as it would in a terminal run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program's temporary files, downloads included, land in a folder the test can list
    // afterwards; the download test expects that folder to be empty once the program exits.
    env.insert(QStringLiteral("TMPDIR"), tmpDir);
    // Qt would otherwise make its runtime folder under TMPDIR.
    const QString runtime = tmpDir + QStringLiteral("-runtime");
    // The runtime folder sits beside `tmpDir`, not in it, so it never shows up in the emptiness
    // check.
    QDir().mkpath(runtime);
    // Owner read, write and execute only (0700), the mode Qt asks of a runtime folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

// Encodes a test picture as JPEG in memory with Qt's default quality, so the HTTP server can serve
// it as a response body without any file.
QByteArray Jpeg(int width, int height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    MakeTestPicture(width, height).save(&buffer, "JPEG");
    return bytes;
}

// Lists files only, hidden ones included and sorted by name, so results compare stably with
// expected lists and a hidden leftover would show.
QStringList Files(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The input is in/a.jpg, in/b.jpeg and in/sub/c.png: without -r only a.png comes out, with -r
// c.png joins it, and b.jpeg is never picked up.
TEST(CliSources, FoldersTakeTheFilesTheWindowWouldAdd) {
    QTemporaryDir temp;
    const QString in = temp.path() + QStringLiteral("/in");
    QDir().mkpath(in + QStringLiteral("/sub"));
    MakeTestPicture(20, 10).save(in + QStringLiteral("/a.jpg"), "JPEG");
    MakeTestPicture(20, 10).save(in + QStringLiteral("/b.jpeg"), "JPEG"); // not a scanned extension
    MakeTestPicture(20, 10).save(in + QStringLiteral("/sub/c.png"), "PNG");
    const struct {
        bool Recursive;
        QStringList Outputs;
    } cases[] = {{false, {"a.png"}}, {true, {"a.png", "c.png"}}};
    for (const auto& c : cases) {
        // Each case gets its own output folder, so the files from the flat run cannot satisfy the
        // recursive one.
        const QString out = temp.path() + (c.Recursive ? QStringLiteral("/out-r") : QStringLiteral("/out"));
        QStringList args = {"convert", "-q", "-f", "png", "-o", out, in};
        if (c.Recursive)
            args << QStringLiteral("-r");
        const TCliRun run = RunCli(args);
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        EXPECT_EQ(Files(out), c.Outputs);
        // The count appears twice in the last line, e.g. "converted 2 of 2" for the recursive
        // case, so every scanned file must have converted.
        EXPECT_TRUE(run.Out.trimmed().endsWith(QStringLiteral("converted %1 of %1").arg(c.Outputs.size())))
            << run.Out.toStdString();
    }
}

TEST(CliSources, WebAddressesAreDownloadedFirstAndTheTemporaryFolderGoes) {
    THttpTestServer server;
    ASSERT_TRUE(server.Listening());
    server.Route("/photo.jpg", THttpAnswer::Make(200, "image/jpeg", Jpeg(60, 40)));
    QTemporaryDir temp;
    const QString tmp = temp.path() + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    const QString local = temp.path() + QStringLiteral("/x.png");
    MakeTestPicture(12, 8).save(local, "PNG");
    const QString out = temp.path() + QStringLiteral("/out");
    const QString gone = server.Url("/gone.jpg");

    // The sources, in order: a served JPEG, an address the server has no route for, and a local
    // PNG.
    const TCliRun run =
        RunCli({"convert", "-q", "-f", "png", "-o", out, server.Url("/photo.jpg"), gone, local}, QString(),
               WithTempFolder(tmp));
    // One failed source out of three gives exit 1, not the usage code 2, and the other two still
    // convert.
    EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.trimmed().endsWith(QStringLiteral("converted 2 of 3"))) << run.Out.toStdString();
    EXPECT_TRUE(run.Err.contains(gone + QStringLiteral(": 404 Not Found"))) << run.Err.toStdString();
    EXPECT_EQ(Files(out), QStringList({"photo.png", "x.png"}));
    // 60x40 proves the downloaded bytes were decoded, not just the address renamed.
    EXPECT_EQ(IdentifyFile(out + QStringLiteral("/photo.png")), QStringLiteral("PNG 60x40"));
    // Nothing may remain in the temporary folder, hidden entries included, after the run.
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // Each address is requested once, in command line order; the local file never reaches the
    // server.
    EXPECT_EQ(server.Requests, QList<QByteArray>({"/photo.jpg", "/gone.jpg"}));
}
