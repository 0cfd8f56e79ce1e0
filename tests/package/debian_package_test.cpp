// The Debian package that `make package` builds, packed by ctest before these run: its
// control fields, that it holds exactly the installed tree, that it runs unpacked with
// nothing of the build around, lintian's verdict, and (as root) a real install and removal.
#include "support/fixtures.h"
#include "support/installed_program.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

// Returns empty unless exactly one .deb is present, so a leftover package from another build makes
// every test fail instead of one of the files being picked.
QString PackagePath() {
    const QStringList debs =
        QDir(QStringLiteral(VANTREL_TEST_PACKAGE_DIR)).entryList({QStringLiteral("*.deb")}, QDir::Files);
    return debs.size() == 1 ? QStringLiteral(VANTREL_TEST_PACKAGE_DIR "/") + debs.first() : QString();
}

// dpkg-deb -f prints the value of one control field; trimming drops the trailing newline.
QString Field(const QString& deb, const QString& name) {
    return RunTool(QStringLiteral("/usr/bin/dpkg-deb"), {QStringLiteral("-f"), deb, name}).trimmed();
}

// The files (not folders) the package holds, as paths below /usr.
QSet<QString> PackageFiles(const QString& deb) {
    QSet<QString> files;
    const QString listing = RunTool(QStringLiteral("/usr/bin/dpkg-deb"), {QStringLiteral("-c"), deb});
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(u'-')) // a regular file
            files.insert(line.section(QStringLiteral("./usr/"), 1));
    return files;
}

// The status of an installed package contains installed. The text not-installed contains that word
// too, which is why it is excluded separately.
bool PackageInstalled(const QString& name) {
    const QString status = RunTool(QStringLiteral("/usr/bin/dpkg-query"),
                                   {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), name});
    return status.contains(QStringLiteral("installed")) && !status.contains(QStringLiteral("not-installed"));
}

} // namespace

TEST(DebianPackage, NamesItselfItsSectionAndTheLibrariesItNeeds) {
    const QString deb = PackagePath();
    ASSERT_FALSE(deb.isEmpty()) << "no single .deb in " VANTREL_TEST_PACKAGE_DIR;
    EXPECT_EQ(Field(deb, QStringLiteral("Package")), QStringLiteral("vantrel"));
    EXPECT_EQ(Field(deb, QStringLiteral("Version")), QStringLiteral(VANTREL_VERSION));
    EXPECT_EQ(Field(deb, QStringLiteral("Section")), QStringLiteral("graphics"));
    EXPECT_TRUE(Field(deb, QStringLiteral("Maintainer")).contains(u'@'));
    EXPECT_FALSE(Field(deb, QStringLiteral("Description")).isEmpty());
    // The dependencies come from the libraries the programs link.
    const QString depends = Field(deb, QStringLiteral("Depends"));
    // Each name must be followed by a space and an opening parenthesis, which makes it a whole
    // entry with a version constraint rather than the start of a longer name.
    for (const char* library :
         {"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "libjpeg62-turbo",
          "libpng16-16", "libtiff6", "libgif7", "libwebp7", "libopenjp2-7", "libraw20", "libexiv2-27",
          "libjbig0", "libmagickcore-6.q16-6", "libheif1", "libavif15", "libjxl0.7"})
        EXPECT_TRUE(depends.contains(QLatin1String(library) + QStringLiteral(" (")))
            << library << " in " << depends.toStdString();
}

TEST(DebianPackage, HoldsExactlyTheInstalledTree) {
    const QString deb = PackagePath();
    ASSERT_FALSE(deb.isEmpty());
    const QSet<QString> installed = FilesUnder(QStringLiteral(VANTREL_TEST_PREFIX));
    EXPECT_FALSE(installed.isEmpty());
    EXPECT_EQ(PackageFiles(deb), installed);
}

TEST(DebianPackage, RunsUnpackedWithoutTheBuildTree) {
    const QString deb = PackagePath();
    ASSERT_FALSE(deb.isEmpty());
    // The unpacked tree is deleted when the test ends.
    QTemporaryDir root(QDir::homePath() + QStringLiteral("/root-XXXXXX"));
    bool unpacked = false;
    // RunTool reports success through the flag; a failed unpack stops the test before the programs
    // are run.
    RunTool(QStringLiteral("/usr/bin/dpkg-deb"), {QStringLiteral("-x"), deb, root.path()}, &unpacked);
    ASSERT_TRUE(unpacked);
    ExpectInstalledProgramsWork(root.filePath(QStringLiteral("usr/bin")),
                                root.filePath(QStringLiteral("usr/share/vantrel/data")));
}

TEST(DebianPackage, LintianFindsNoErrors) {
    const QString deb = PackagePath();
    ASSERT_FALSE(deb.isEmpty());
    // A tag display limit of 0 makes lintian print every tag instead of a capped number of
    // repeats.
    ASSERT_TRUE(HaveTool(QStringLiteral("/usr/bin/lintian"))) << "lintian is missing (make deps installs it)";
    const TCliRun lintian = RunProgram(QStringLiteral("/usr/bin/lintian"),
                                       {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb});
    QStringList errors, warnings;
    for (const QString& line : lintian.Out.split(u'\n', Qt::SkipEmptyParts))
        (line.startsWith(QStringLiteral("E:")) ? errors : warnings) << line;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // Warnings are allowed; they are shown so they are seen.
    if (!warnings.isEmpty())
        std::printf("lintian:\n%s\n", warnings.join(u'\n').toUtf8().constData());
    // A -1 exit fails here. The other non-zero exits lintian gives for errors are judged by the E:
    // lines above.
    EXPECT_NE(lintian.Exit, -1) << lintian.Err.toStdString();
}

// dpkg -i and dpkg -r on the machine itself: only as root (CI runs so), and never over
// a vantrel package that someone installed here.
TEST(DebianPackage, InstallsRunsAndRemovesCleanly) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "installing with dpkg -i needs root; run the tests as root to check it";
    if (PackageInstalled(QStringLiteral("vantrel")))
        GTEST_SKIP() << "a vantrel package is installed on this machine; it is left alone";
    const QString deb = PackagePath();
    ASSERT_FALSE(deb.isEmpty());

    // The destructor runs on every exit from the test, including an early return from a failed
    // ASSERT, so a failure never leaves the package installed. After the removal at the end it
    // finds nothing installed and does nothing.
    struct TRemove {
        ~TRemove() {
            if (PackageInstalled(QStringLiteral("vantrel")))
                RunTool(QStringLiteral("/usr/bin/dpkg"), {QStringLiteral("-r"), QStringLiteral("vantrel")});
        }
    } removeOnFailure;

    const TCliRun install = RunProgram(QStringLiteral("/usr/bin/dpkg"), {QStringLiteral("-i"), deb});
    ASSERT_EQ(install.Exit, 0) << install.Out.toStdString() << install.Err.toStdString();
    ExpectInstalledProgramsWork(QStringLiteral("/usr/bin"), QStringLiteral("/usr/share/vantrel/data"));
    const QString manual =
        RunTool(QStringLiteral("/usr/bin/man"), {QStringLiteral("-w"), QStringLiteral("vantrel-cli")});
    // man -w prints where the page was found without showing it, which proves the compressed page
    // was installed into section 1.
    EXPECT_EQ(manual.trimmed(), QStringLiteral("/usr/share/man/man1/vantrel-cli.1.gz"));

    const TCliRun remove =
        RunProgram(QStringLiteral("/usr/bin/dpkg"), {QStringLiteral("-r"), QStringLiteral("vantrel")});
    ASSERT_EQ(remove.Exit, 0) << remove.Out.toStdString() << remove.Err.toStdString();
    EXPECT_FALSE(PackageInstalled(QStringLiteral("vantrel")));
    // Every file the package holds must be gone after removal, and so must the program's share
    // folder.
    for (const QString& path : PackageFiles(deb))
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/usr/") + path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/usr/share/vantrel")));
}
