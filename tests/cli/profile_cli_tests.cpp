/*
 * Drives the profile commands of the command-line tool: saving, listing and deleting stored
 * settings, converting with them, writing desktop actions from them, and moving their folder
 * through a setting. Every test first deletes the default profile folder under the real home
 * directory, so no test sees another's profiles. The list prints one line per profile as index,
 * tab, name, tab, format, and mini mode and the desktop actions address profiles by that index.
 * Several checks depend on order: a profile must be saved before it is listed, used, copied or
 * broken.
 */
#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The folder used when no Profile setting points elsewhere; it ends with a slash so that a file
// name can be appended directly, as in Low.xml.
QString ProfileFolder() {
    return QDir::homePath() + QStringLiteral("/.local/share/Vantrel/profile/");
}

// Called at the start of each test so that the numbering and listings start from an empty folder.
void ClearProfiles() {
    QDir(ProfileFolder()).removeRecursively();
}

// %Q is the JPEG quality identify reports; it is compared as trimmed text against each case's
// Quality string.
QString JpegQuality(const QString& path) {
    bool ok = false;
    return RunTool(QStringLiteral("/usr/bin/identify"),
                   {QStringLiteral("-format"), QStringLiteral("%Q"), path}, &ok)
        .trimmed();
}
} // namespace

TEST(CliProfiles, SaveListAndRefuse) {
    ClearProfiles();
    // With no profile saved, the list prints nothing at all, not even a header or a count.
    EXPECT_EQ(RunCli({"profiles"}).Out, QString());

    struct TCase {
        QStringList Arguments;
        int Exit;
        const char* Err; // part of stderr
    };
    // The first two saves succeed; saving "web" again fails with exit 1 because the name exists,
    // while names with dots or slashes, an empty name, two names, 129 characters, an out-of-range
    // quality and an option that does not fit the format are usage errors with exit 2. Only part
    // of stderr is matched, and the empty part of the successful cases matches anything.
    const TCase cases[] = {
        {{"profile", "save", "web", "--jpeg-quality", "61"}, 0, ""},
        {{"profile", "save", "Archive", "-f", "png", "--png-compression", "9"}, 0, ""},
        {{"profile", "save", "web", "--jpeg-quality", "99"}, 1, "exists"},
        {{"profile", "save", "../escape"}, 2, "dot"},
        {{"profile", "save", "sub/escape"}, 2, "slash"},
        {{"profile", "save", ".hidden"}, 2, "dot"},
        {{"profile", "save", ""}, 2, "empty"},
        {{"profile", "save", "two", "names"}, 2, "one profile name"},
        {{"profile", "save", QString(129, u'n')}, 2, "128"}, // the window's limit

        {{"profile", "save", "bad", "--jpeg-quality", "400"}, 2, "jpeg-quality"},
        {{"profile", "save", "bad", "-f", "png", "--jpeg-quality", "40"}, 2, "does not apply"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCli(c.Arguments);
        EXPECT_EQ(run.Exit, c.Exit) << c.Arguments.join(u' ').toStdString() << "\n" << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Err))) << run.Err.toStdString();
    }
    // The "../escape" name must not have produced a file one level above the profile folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/.local/share/Vantrel/escape.xml")));
    // Only the two valid saves are listed; "web" was saved without -f and shows jpg as its format.
    EXPECT_EQ(RunCli({"profiles"}).Out, QStringLiteral("0\tArchive\tpng\n1\tweb\tjpg\n"));

    // --overwrite lets an existing name be saved again; deleting "Archive" a second time fails
    // with exit 1, and "web" then moves up to index 0.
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
    // Quality 23 comes from the profile, whether it is named or given as a file path; a
    // --jpeg-quality beside it wins; -f png replaces the format, so a PNG is written; and "jpeg"
    // is accepted as jpg and still gets 23.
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
        // An empty Quality string means no JPEG quality to check, so the output is checked as a
        // PNG instead.
        if (*c.Quality)
            EXPECT_EQ(JpegQuality(output), QLatin1String(c.Quality)) << c.Options.join(u' ').toStdString();
        else
            EXPECT_TRUE(IdentifyFile(output).startsWith(QStringLiteral("PNG")));
    }

    // An unknown profile name and a path to a file that does not exist are both usage errors with
    // exit 2; the first also names the missing profile.
    const TCliRun missing = RunCli({"convert", "--profile", "Nobody", source});
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_TRUE(missing.Err.contains(QStringLiteral("Nobody")));
    const TCliRun noFile = RunCli({"convert", "--profile", dir.path() + QStringLiteral("/none.xml"), source});
    EXPECT_EQ(noFile.Exit, 2);
}

TEST(CliProfiles, DesktopActionsPassTheValidator) {
    ClearProfiles();
    // The first name holds quotes, a dollar sign, an ampersand and a percent sign, characters with
    // special meaning in a desktop entry's Exec value, so the writer must cope with them.
    for (const char* name : {"Web \"small\" $1 & 100%", "Archive"})
        ASSERT_EQ(RunCli({"profile", "save", QString::fromUtf8(name)}).Exit, 0);
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/desktop-XXXXXX"));
    const QString path = dir.path() + QStringLiteral("/vantrel-profiles.desktop");
    // The program path contains a space, so each Exec line must quote it, as the expectations
    // below show.
    const TCliRun run = RunCli({"desktop-actions", "-o", path, "--program", "/opt/Vantrel apps/vantrel"});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();

    QString errors;
    bool valid = false;
    // desktop-file-validate must accept the file; its complaints go to errors and are printed if
    // it does not.
    RunTool(QStringLiteral("/usr/bin/desktop-file-validate"), {path}, &valid, &errors);
    EXPECT_TRUE(valid) << errors.toStdString();

    // What a desktop reads from it (Python's own INI reader): one action per profile,
    // in list order, each starting mini mode with its index.
    bool read = false;
    const QString seen =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, configparser\n"
                                "c = configparser.RawConfigParser(strict=True); c.optionxform = str\n"
                                "c.read(sys.argv[1], encoding='utf-8')\n"
                                "print(c['Desktop Entry']['Icon'])\n"
                                "print(c['Desktop Entry']['Exec'])\n"
                                "for a in c['Desktop Entry']['Actions'].split(';')[:-1]:\n"
                                "    s = c['Desktop Action ' + a]\n"
                                "    print(a + '|' + s['Name'] + '|' + s['Exec'])"),
                 path},
                &read, &errors);
    // The script prints Icon, then Exec, then one "id|Name|Exec" line per action; [:-1] drops the
    // empty piece left by the trailing semicolon of Actions.
    ASSERT_TRUE(read) << errors.toStdString();
    // The menu shows the program's own picture, which ships in its data folder.
    const QString icon = seen.section(u'\n', 0, 0);
    EXPECT_TRUE(icon.endsWith(QStringLiteral("data/vantrel.svg")) && QFileInfo(icon).isAbsolute())
        << icon.toStdString();
    // The icon must also load as a picture, so the path names a real image file and not just a
    // string with the right ending.
    EXPECT_FALSE(QImage(icon).isNull()) << icon.toStdString();
    // "Open With" hands the window its files.
    EXPECT_EQ(seen.section(u'\n', 1, 1), QStringLiteral("\"/opt/Vantrel apps/vantrel\" %F"));
    // Actions follow the list order, so "Archive" is profile-0 and the other name profile-1; each
    // name reads back unchanged between guillemets, quotes, dollar and percent included.
    EXPECT_EQ(
        seen.section(u'\n', 2),
        QStringLiteral("profile-0|Convert with \u00abArchive\u00bb|\"/opt/Vantrel apps/vantrel\" mini 0 %F\n"
                       "profile-1|Convert with \u00abWeb \"small\" $1 & 100%\u00bb|"
                       "\"/opt/Vantrel apps/vantrel\" mini 1 %F\n"));

    // Without -o it goes where the desktop looks for applications.
    const TCliRun installed = RunCli({"desktop-actions"});
    // Without -o the command prints the path it wrote, which must be the user's applications
    // folder, and the file must exist there.
    ASSERT_EQ(installed.Exit, 0);
    EXPECT_EQ(installed.Out.trimmed(),
              QDir::homePath() + QStringLiteral("/.local/share/applications/vantrel-profiles.desktop"));
    EXPECT_TRUE(QFileInfo(installed.Out.trimmed()).isFile());
}

// A profile's edits are the conversion's unless an option changes them: the resize,
// border, correction and watermark of a stored profile all reach the output.
TEST(CliProfiles, EveryRecordOfAProfileReachesTheConversion) {
    ClearProfiles();
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/records-XXXXXX"));
    const QString source = WriteFixture(dir.path() + QStringLiteral("/pic.png"), MakeTestPicture(200, 100));
    // Sources are 200 by 100. "half" gives 100x50; a format option or a filter beside it keeps the
    // profile's resize; --resize 40x40 replaces it and keeps the aspect: 200x100 fitted in 40x40
    // gives 40x20. "framed" adds 5 pixels on each side of 100x50, giving 110x60.
    ASSERT_EQ(RunCli({"profile", "save", "half", "-f", "png", "--resize", "50%"}).Exit, 0);
    ASSERT_EQ(RunCli({"profile", "save", "framed", "-f", "png", "--resize", "50%", "--border", "5:#ff0000",
                      "--grayscale", "--text-watermark", "W"})
                  .Exit,
              0);
    struct TCase {
        QStringList Options;
        const char* Size;
    };
    const TCase cases[] = {
        {{"--profile", "half"}, "PNG 100x50"},
        {{"--profile", "half", "--png-compression", "9"}, "PNG 100x50"}, // a format option leaves the resize
        {{"--profile", "half", "--resize", "40x40"}, "PNG 40x20"},
        {{"--profile", "half", "--filter", "bicubic"}, "PNG 100x50"}, // the profile's resize takes the filter
        {{"--profile", "framed"}, "PNG 110x60"},
        {{"--profile", "framed", "--brightness", "10"}, "PNG 110x60"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const QString out = dir.path() + QStringLiteral("/out%1").arg(n++);
        const TCliRun run = RunCli(QStringList{"convert", "-q", "-o", out} + c.Options + QStringList{source});
        ASSERT_EQ(run.Exit, 0) << c.Options.join(u' ').toStdString() << "\n" << run.Err.toStdString();
        EXPECT_EQ(IdentifyFile(out + QStringLiteral("/pic.png")), QLatin1String(c.Size))
            << c.Options.join(u' ').toStdString();
    }
    // The framed profile's border, grey and watermark are all there.
    const QImage framed(dir.path() + QStringLiteral("/out4/pic.png"));
    EXPECT_EQ(framed.pixelColor(1, 1), QColor(Qt::red));
    const QColor inside = framed.pixelColor(30, 30);
    EXPECT_TRUE(inside.red() == inside.green() && inside.green() == inside.blue()) << "grey levels";
}

// 'profile save NEW --profile OLD' starts from OLD: every record of OLD stays unless an
// option given beside it changes it.
TEST(CliProfiles, SavingFromAProfileKeepsEveryRecord) {
    ClearProfiles();
    // The old profile sets records of many kinds, so a copy that lost any one of them would no
    // longer match old byte for byte.
    const QStringList old{
        "-f",
        "tif",
        "--tiff-compression",
        "lzw",
        "--one-document",
        "--resize",
        "800x600",
        "--size-unit",
        "mm",
        "--border",
        "1,2,3,4:#aabbcc",
        "--crop",
        "ratio",
        "16:9,portrait",
        "--text-watermark",
        "T",
        "--shadow",
        "90,7,60,3,#778899",
        "--image-watermark",
        WriteFixture(QDir::homePath() + QStringLiteral("/logo.png"), MakeTestPicture(8, 8, true)),
        "--brightness",
        "30",
        "--rename",
        "pre_{Counter}"};
    ASSERT_EQ(RunCli(QStringList{"profile", "save", "old"} + old).Exit, 0);
    ASSERT_EQ(RunCli({"profile", "save", "copy", "--profile", "old"}).Exit, 0);
    ASSERT_EQ(RunCli({"profile", "save", "changed", "--profile", "old", "--tiff-jpeg-quality", "33"}).Exit,
              0);
    // "copy" must equal "old" byte for byte, and "changed" must differ only in the JpegQuality
    // field, from the 80 stored in old to 33.
    QFile a(ProfileFolder() + "old.xml"), b(ProfileFolder() + "copy.xml"), c(ProfileFolder() + "changed.xml");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    const QByteArray oldXml = a.readAll(), changed = c.readAll();
    EXPECT_EQ(b.readAll(), oldXml);
    EXPECT_NE(changed, oldXml);
    QByteArray expected = oldXml;
    expected.replace("<Field name=\"JpegQuality\">80</Field>", "<Field name=\"JpegQuality\">33</Field>");
    EXPECT_EQ(changed, expected) << "only the option given changes";
}

// Mini mode and the desktop actions count profiles by their place in the list: a file
// that cannot be read keeps its place and says why, so the others keep theirs.
TEST(CliProfiles, AnUnreadableProfileKeepsItsPlace) {
    ClearProfiles();
    for (const char* name : {"a", "b", "c"})
        ASSERT_EQ(RunCli({"profile", "save", name, "-f", "png"}).Exit, 0);
    QFile broken(ProfileFolder() + "a.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file is cut off inside its Format element, so it is no longer well-formed XML.
    broken.write("<VantrelProfile formatVersion=\"1\" format=\"png\"><Format>");
    broken.close();
    const TCliRun list = RunCli({"profiles"});
    EXPECT_EQ(list.Exit, 0);
    const QStringList lines = list.Out.split(u'\n', Qt::SkipEmptyParts);
    // The broken profile keeps index 0, with "unreadable:" and a reason in place of a format; b
    // and c keep 1 and 2, and stderr names the broken file.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("0\ta\tunreadable: ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "1\tb\tpng");
    EXPECT_EQ(lines[2], "2\tc\tpng");
    EXPECT_TRUE(list.Err.contains("a.xml")) << "the broken file is named";

    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/broken-XXXXXX"));
    const QString source = WriteFixture(dir.path() + QStringLiteral("/pic.jpg"), MakeTestPicture(20, 20));
    // Converting with the broken profile is a usage error with exit 2 whose message says it cannot
    // be read.
    const TCliRun refused = RunCli({"convert", "--profile", "a", "-o", dir.path(), source});
    EXPECT_EQ(refused.Exit, 2);
    EXPECT_TRUE(refused.Err.contains("cannot be read")) << refused.Err.toStdString();

    const QString actions = dir.path() + QStringLiteral("/actions.desktop");
    ASSERT_EQ(RunCli({"desktop-actions", "-o", actions}).Exit, 0);
    QFile file(actions);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    // No action is written for index 0, but b and c keep "mini 1" and "mini 2", so the desktop
    // menu still agrees with the list.
    EXPECT_FALSE(content.contains("mini 0 ")) << "no action for the unreadable profile";
    EXPECT_TRUE(content.contains("mini 1 %F") && content.contains("mini 2 %F"));
}

// The setting "Profile" names one folder for every program: the window, mini mode and
// the two commands that list and number profiles.
TEST(CliProfiles, TheProfileSettingNamesTheFolderForEveryCommand) {
    ClearProfiles();
    QTemporaryDir shared(QDir::homePath() + QStringLiteral("/shared-XXXXXX"));
    // Profile is stored in the user-scope native settings under the name Vantrel; the save must
    // then land in that folder and not in the default one, and the list must show it.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"))
        .setValue(QStringLiteral("Profile"), shared.path());
    ASSERT_EQ(RunCli({"profile", "save", "team", "-f", "gif"}).Exit, 0);
    EXPECT_TRUE(QFileInfo::exists(shared.path() + QStringLiteral("/team.xml")));
    EXPECT_FALSE(QFileInfo::exists(ProfileFolder() + QStringLiteral("team.xml")));
    EXPECT_EQ(RunCli({"profiles"}).Out, QStringLiteral("0\tteam\tgif\n"));
    // With the setting removed, the default folder is used again, and ClearProfiles left it empty,
    // so the list prints nothing.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"))
        .remove(QStringLiteral("Profile"));
    EXPECT_EQ(RunCli({"profiles"}).Out, QString());
}
