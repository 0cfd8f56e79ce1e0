#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString ProfileFolder() { return QDir::homePath() + QStringLiteral("/.local/share/Vantrel/profile/"); }

void ClearProfiles() { QDir(ProfileFolder()).removeRecursively(); }

QString JpegQuality(const QString& path) {
    bool ok = false;
    return RunTool(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), path}, &ok)
        .trimmed();
}
} // namespace

TEST(CliProfiles, SaveListAndRefuse) {
    ClearProfiles();
    EXPECT_EQ(RunCli({"profiles"}).Out, QString());

    struct TCase {
        QStringList Arguments;
        int Exit;
        const char* Err; // part of stderr
    };
    const TCase cases[] = {
        {{"profile", "save", "web", "--jpeg-quality", "61"}, 0, ""},
        {{"profile", "save", "Archive", "-f", "png", "--png-compression", "9"}, 0, ""},
        {{"profile", "save", "web", "--jpeg-quality", "99"}, 1, "exists"},
        {{"profile", "save", "../escape"}, 2, "dot"},
        {{"profile", "save", "sub/escape"}, 2, "slash"},
        {{"profile", "save", ".hidden"}, 2, "dot"},
        {{"profile", "save", ""}, 2, "empty"},
        {{"profile", "save", "two", "names"}, 2, "one profile name"},
        {{"profile", "save", "bad", "--jpeg-quality", "400"}, 2, "jpeg-quality"},
        {{"profile", "save", "bad", "-f", "png", "--jpeg-quality", "40"}, 2, "does not apply"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCli(c.Arguments);
        EXPECT_EQ(run.Exit, c.Exit) << c.Arguments.join(u' ').toStdString() << "\n" << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Err))) << run.Err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/.local/share/Vantrel/escape.xml")));
    EXPECT_EQ(RunCli({"profiles"}).Out, QStringLiteral("0\tArchive\tpng\n1\tweb\tjpg\n"));

    EXPECT_EQ(RunCli({"profile", "save", "web", "--jpeg-quality", "99", "--overwrite"}).Exit, 0);
    EXPECT_EQ(RunCli({"profile", "delete", "Archive"}).Exit, 0);
    EXPECT_EQ(RunCli({"profile", "delete", "Archive"}).Exit, 1);
    EXPECT_EQ(RunCli({"profiles"}).Out, QStringLiteral("0\tweb\tjpg\n"));
}

TEST(CliProfiles, ConvertWithAProfileAndOverrideIt) {
    ClearProfiles();
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/convert-XXXXXX"));
    const QString source = WriteFixture(dir.path() + QStringLiteral("/pic.png"), MakeTestPicture(48, 32));
    ASSERT_EQ(RunCli({"profile", "save", "Low", "--jpeg-quality", "23"}).Exit, 0);
    const QString file = ProfileFolder() + QStringLiteral("Low.xml");

    struct TCase {
        QStringList Options;
        const char* Output;
        const char* Quality; // empty: not a JPEG
    };
    const TCase cases[] = {
        {{"--profile", "Low"}, "pic.jpg", "23"},
        {{"--profile", "Low", "--jpeg-quality", "88"}, "pic.jpg", "88"},
        {{"--profile", file}, "pic.jpg", "23"},
        {{"--profile", "Low", "-f", "png"}, "pic.png", ""},
        {{"--profile", "Low", "-f", "jpeg"}, "pic.jpg", "23"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const QString out = dir.path() + QStringLiteral("/out%1").arg(n++);
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", out} + c.Options + QStringList{source});
        ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
        const QString output = out + u'/' + QLatin1String(c.Output);
        ASSERT_TRUE(QFileInfo(output).isFile()) << c.Options.join(u' ').toStdString();
        if (*c.Quality)
            EXPECT_EQ(JpegQuality(output), QLatin1String(c.Quality)) << c.Options.join(u' ').toStdString();
        else
            EXPECT_TRUE(IdentifyFile(output).startsWith(QStringLiteral("PNG")));
    }

    const TCliRun missing = RunCli({"convert", "--profile", "Nobody", source});
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_TRUE(missing.Err.contains(QStringLiteral("Nobody")));
    const TCliRun noFile = RunCli({"convert", "--profile", dir.path() + QStringLiteral("/none.xml"), source});
    EXPECT_EQ(noFile.Exit, 2);
}

TEST(CliProfiles, DesktopActionsPassTheValidator) {
    ClearProfiles();
    for (const char* name : {"Web \"small\" $1 & 100%", "Archive"})
        ASSERT_EQ(RunCli({"profile", "save", QString::fromUtf8(name)}).Exit, 0);
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/desktop-XXXXXX"));
    const QString path = dir.path() + QStringLiteral("/vantrel-profiles.desktop");
    const TCliRun run = RunCli({"desktop-actions", "-o", path, "--program", "/opt/Vantrel apps/vantrel"});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();

    QString errors;
    bool valid = false;
    RunTool(QStringLiteral("/usr/bin/desktop-file-validate"), {path}, &valid, &errors);
    EXPECT_TRUE(valid) << errors.toStdString();

    // What a desktop reads from it (Python's own INI reader): one action per profile,
    // in list order, each starting mini mode with its index.
    bool read = false;
    const QString seen = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, configparser\n"
                        "c = configparser.RawConfigParser(strict=True); c.optionxform = str\n"
                        "c.read(sys.argv[1], encoding='utf-8')\n"
                        "print(c['Desktop Entry']['Icon'])\n"
                        "for a in c['Desktop Entry']['Actions'].split(';')[:-1]:\n"
                        "    s = c['Desktop Action ' + a]\n"
                        "    print(a + '|' + s['Name'] + '|' + s['Exec'])"),
         path},
        &read, &errors);
    ASSERT_TRUE(read) << errors.toStdString();
    // The menu shows the program's own picture, which ships in its data folder.
    const QString icon = seen.section(u'\n', 0, 0);
    EXPECT_TRUE(icon.endsWith(QStringLiteral("data/vantrel.svg")) && QFileInfo(icon).isAbsolute()) << icon.toStdString();
    EXPECT_FALSE(QImage(icon).isNull()) << icon.toStdString();
    EXPECT_EQ(seen.section(u'\n', 1), QStringLiteral("profile-0|Convert with \u00abArchive\u00bb|\"/opt/Vantrel apps/vantrel\" mini 0 %F\n"
                                   "profile-1|Convert with \u00abWeb \"small\" $1 & 100%\u00bb|"
                                   "\"/opt/Vantrel apps/vantrel\" mini 1 %F\n"));

    // Without -o it goes where the desktop looks for applications.
    const TCliRun installed = RunCli({"desktop-actions"});
    ASSERT_EQ(installed.Exit, 0);
    EXPECT_EQ(installed.Out.trimmed(),
              QDir::homePath() + QStringLiteral("/.local/share/applications/vantrel-profiles.desktop"));
    EXPECT_TRUE(QFileInfo(installed.Out.trimmed()).isFile());
}
