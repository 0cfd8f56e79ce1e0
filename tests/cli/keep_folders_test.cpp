// vantrel-cli --keep-folders: the outputs of a folder source mirror its sub-folders under
// the output folder, with names and collisions worked out in each folder.
#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace {

QStringList TreeOf(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

TEST(CliKeepFolders, MirrorsAThreeLevelTree) {
    QTemporaryDir dir;
    const QString in = dir.filePath("trip");
    for (const char* file : {"a.png", "x/a.png", "x/b.png", "x/y/a.png", "x/y/z/c.png", "w/d.png"}) {
        QDir().mkpath(QFileInfo(in + u'/' + QLatin1String(file)).path());
        WriteFixture(in + u'/' + QLatin1String(file), MakeTestPicture(20, 10));
    }
    const QString alone = WriteFixture(dir.filePath("alone.png"), MakeTestPicture(8, 8));
    const QString out = dir.filePath("out");
    // A name already taken in one folder changes that folder's name only.
    QDir().mkpath(out + "/x/y");
    WriteFixture(out + "/x/y/a.jpg", MakeTestPicture(4, 4));

    const TCliRun run = RunCli({"convert", "-q", "-r", "--keep-folders", "-o", out, in, alone});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(TreeOf(out), QStringList({"a.jpg", "alone.jpg", "w/d.jpg", "x/a.jpg", "x/b.jpg", "x/y/a.jpg",
                                        "x/y/a_001.jpg", "x/y/z/c.jpg"}));
    EXPECT_EQ(IdentifyFile(out + "/x/y/z/c.jpg"), QStringLiteral("JPEG 20x10"));

    // A pattern names the files within their folders; without the option all go flat.
    const TCliRun named = RunCli({"convert", "-q", "-r", "--keep-folders", "-o", dir.filePath("named"),
                                  "--rename", "{Original_Name}-small", in});
    ASSERT_EQ(named.Exit, 0) << named.Err.toStdString();
    EXPECT_EQ(TreeOf(dir.filePath("named")),
              QStringList({"a-small.jpg", "w/d-small.jpg", "x/a-small.jpg", "x/b-small.jpg",
                           "x/y/a-small.jpg", "x/y/z/c-small.jpg"}));
    const TCliRun flat = RunCli({"convert", "-q", "-r", "-o", dir.filePath("flat"), in});
    ASSERT_EQ(flat.Exit, 0) << flat.Err.toStdString();
    EXPECT_EQ(TreeOf(dir.filePath("flat")).size(), 6);
    for (const QString& file : TreeOf(dir.filePath("flat")))
        EXPECT_FALSE(file.contains(u'/')) << file.toStdString();
}
