/*
 * Runs an installed tree's programs as a user would and checks what they print and write.
 * FilesUnder lists a tree's files. InstalledProgramEnvironment drops LD_LIBRARY_PATH, and
 * RunInstalled and ExpectInstalledProgramsWork pass that environment and a throwaway working
 * folder under the home to RunProgram. ExpectInstalledProgramsWork stops at the first failed
 * ASSERT, so a wrong version or a missing data file skips the conversion checks.
 */
#include "support/installed_program.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

QSet<QString> FilesUnder(const QString& root) {
    QSet<QString> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    // it.next() returns root joined with the path below it, so cutting root's length plus the
    // slash leaves the relative path: root "/t/inst" and file "/t/inst/bin/vantrel" give
    // "bin/vantrel".
    while (it.hasNext())
        files.insert(it.next().mid(root.size() + 1));
    return files;
}

QProcessEnvironment InstalledProgramEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without it the loader has only the program's own search paths, so a library that is found
    // only through the test's setting makes the run fail.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    return environment;
}

TCliRun RunInstalled(const QString& binFolder, const QString& program, const QStringList& args) {
    // The folder is removed when `work` goes out of scope at the end of this function.
    QTemporaryDir work(QDir::homePath() + QStringLiteral("/run-XXXXXX"));
    return RunProgram(binFolder + u'/' + program, args, work.path(), InstalledProgramEnvironment());
}

void ExpectInstalledProgramsWork(const QString& binFolder, const QString& dataFolder) {
    const TCliRun version =
        RunInstalled(binFolder, QStringLiteral("vantrel-cli"), {QStringLiteral("--version")});
    ASSERT_EQ(version.Exit, 0) << version.Err.toStdString();
    // The data path is compared in its cleaned form with exactly one trailing slash, so a
    // `dataFolder` given as "/opt/x/share/" or as "/opt/x/share" both match.
    EXPECT_EQ(version.Out, QStringLiteral("vantrel-cli %1\nprogram data: %2/\n")
                               .arg(QStringLiteral(VANTREL_VERSION), QDir::cleanPath(dataFolder)));
    ASSERT_TRUE(QFileInfo(dataFolder + QStringLiteral("/const.dat")).isFile()) << dataFolder.toStdString();

    const TCliRun window = RunInstalled(binFolder, QStringLiteral("vantrel"), {QStringLiteral("--version")});
    EXPECT_EQ(window.Exit, 0) << window.Err.toStdString();
    EXPECT_EQ(window.Out, QStringLiteral("vantrel %1\n").arg(QStringLiteral(VANTREL_VERSION)));

    QTemporaryDir work(QDir::homePath() + QStringLiteral("/convert-XXXXXX"));
    const QString source = WriteFixture(work.filePath(QStringLiteral("small.png")), MakeTestPicture(40, 30));
    const TCliRun convert =
        RunProgram(binFolder + QStringLiteral("/vantrel-cli"),
                   {QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("-f"),
                    QStringLiteral("jpg"), QStringLiteral("--resize"), QStringLiteral("20x20"),
                    QStringLiteral("-o"), work.filePath(QStringLiteral("out")), source},
                   work.path(), InstalledProgramEnvironment());
    ASSERT_EQ(convert.Exit, 0) << convert.Err.toStdString();
    EXPECT_EQ(convert.Out, QStringLiteral("converted 1 of 1\n"));
    // The 40x30 picture fitted into 20x20 keeps its shape: scaled by one half it becomes 20x15.
    // The output takes the source's base name with the new extension, inside the -o folder.
    EXPECT_EQ(IdentifyFile(work.filePath(QStringLiteral("out/small.jpg"))), QStringLiteral("JPEG 20x15"));

    // JPEG XL goes through the libraries loaded on first use: written, then read back.
    const TCliRun toJxl = RunProgram(binFolder + QStringLiteral("/vantrel-cli"),
                                     {QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("-f"),
                                      QStringLiteral("jxl"), QStringLiteral("-o"),
                                      work.filePath(QStringLiteral("jxl")), source},
                                     work.path(), InstalledProgramEnvironment());
    ASSERT_EQ(toJxl.Exit, 0) << toJxl.Err.toStdString();
    const TCliRun fromJxl =
        RunProgram(binFolder + QStringLiteral("/vantrel-cli"),
                   {QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("-f"),
                    QStringLiteral("png"), QStringLiteral("-o"), work.filePath(QStringLiteral("back")),
                    work.filePath(QStringLiteral("jxl/small.jxl"))},
                   work.path(), InstalledProgramEnvironment());
    ASSERT_EQ(fromJxl.Exit, 0) << fromJxl.Err.toStdString();
    // The read-back PNG must have the source's 40x30 size, because neither conversion step
    // resizes.
    EXPECT_EQ(IdentifyFile(work.filePath(QStringLiteral("back/small.png"))), QStringLiteral("PNG 40x30"));
}
