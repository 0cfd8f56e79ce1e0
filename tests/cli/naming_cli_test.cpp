// vantrel-cli: output names from --rename patterns, and the checks of the naming and
// document options.
#include "support/exif_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct TCliRun {
    int Exit = -1;
    QString Out;
    QString Err;
};

TCliRun RunCli(const QStringList& args) {
    QProcess process;
    process.start(CliPath(), args);
    TCliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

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
    const TCliRun run = RunCli({"convert", "-q", "-o", out, "-f", "png", "--rename", "{EXIF_Model}_{Counter}", a, b, c});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains("converted 3 of 3")) << run.Out.toStdString();
    EXPECT_EQ(FilesIn(out), QStringList({"Alpha 1_001.png", "Alpha 1_003.png", "Beta_.._.._escape_002.png"}));
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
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
        EXPECT_TRUE(FilesIn(out).isEmpty()) << c.Args.join(' ').toStdString();
    }
}
