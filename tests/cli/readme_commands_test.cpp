// Every `build/vantrel-cli` command of the README's shell examples, run as written (by
// bash, so quotes, globs and ~ work as for a reader) in a folder holding the pictures
// they name, in the test's own home: the README's examples stay true.
#include "cli/cli_run.h"
#include "support/exif_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The lines of the README's ```sh blocks that start with build/vantrel-cli.
QStringList ReadmeCliCommands() {
    QFile readme(QStringLiteral(VANTREL_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QStringList commands;
    bool inShell = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("```"))) {
            inShell = !inShell && line.trimmed() == QStringLiteral("```sh");
        } else if (inShell && line.startsWith(QStringLiteral("build/vantrel-cli "))) {
            commands << line;
        }
    }
    return commands;
}

// The files and folders the examples name.
void WriteExampleFiles(const QString& folder) {
    QDir dir(folder);
    for (const char* sub : {"holiday", "scans", "frames", "photos"})
        ASSERT_TRUE(dir.mkpath(QLatin1String(sub)));
    ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Pictures/trip")));
    const QImage picture = MakeTestPicture(48, 32);
    for (const char* file :
         {"photo1.jpg", "photo2.jpg", "a.jpg", "b.png", "c.png", "holiday/beach.jpg", "holiday/hills.png",
          "scans/page1.png", "scans/page2.png", "frames/1.png", "frames/2.png", "frames/3.png"})
        WriteFixture(dir.filePath(QLatin1String(file)), picture);
    WriteFixture(QDir::home().filePath(QStringLiteral("Pictures/home.jpg")), picture);
    WriteFixture(QDir::home().filePath(QStringLiteral("Pictures/trip/day1.png")), picture);
    // The camera model the wildcard examples put into names and watermarks.
    for (const char* file : {"photo.jpg", "photos/p1.jpg", "photos/p2.jpg"}) {
        QString error;
        ASSERT_TRUE(WriteJpegWithExif(dir.filePath(QLatin1String(file)), 64, 48,
                                      {QStringLiteral("-Model=TestCam")}, &error))
            << error.toStdString();
    }
}

} // namespace

TEST(ReadmeCommands, EveryCliExampleRunsAsWritten) {
    ASSERT_TRUE(HaveExifTool());
    const QStringList commands = ReadmeCliCommands();
    ASSERT_GE(commands.size(), 10) << "the README's examples were not found";
    QTemporaryDir work(QDir::homePath() + QStringLiteral("/readme-XXXXXX"));
    WriteExampleFiles(work.path());
    for (const QString& command : commands) {
        const QString line =
            QStringLiteral("'%1'").arg(CliPath()) + command.mid(QStringLiteral("build/vantrel-cli").size());
        const TCliRun run = RunProgram(QStringLiteral("/bin/bash"),
                                       {QStringLiteral("--norc"), QStringLiteral("-c"), line}, work.path());
        EXPECT_EQ(run.Exit, 0) << command.toStdString() << "\n" << run.Err.toStdString();
        static const QRegularExpression converted(QStringLiteral("converted (\\d+) of (\\d+)"));
        if (const auto m = converted.match(run.Out); m.hasMatch()) {
            EXPECT_TRUE(m.captured(1) == m.captured(2) && m.captured(1).toInt() > 0) << command.toStdString();
        }
    }
    // What the examples made: the wildcard names carry the camera model, the profile exists.
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("out/TestCam_001.jpg"))))
        << QDir(work.filePath(QStringLiteral("out"))).entryList().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(
        QDir::home().filePath(QStringLiteral(".local/share/applications/vantrel-profiles.desktop"))));
}
