/*
 * Tests the loading and saving of the program's INI settings. LoadConfig reads a file into a
 * TAppConfig that already holds defaults, and SaveConfig writes one back. The fixture makes a
 * fresh temporary folder with a Pictures folder that serves as the default for the three directory
 * fields, and a config path two levels down that does not exist yet. The cases cover the folder
 * history keys, the switches, the checks on stored folders, the exact saved bytes, editing an
 * existing file in place, saves that must fail without touching anything, and the language.
 */
#include "settings/app_config.h"
#include "settings/ini_file.h"
#include "settings_test_util.h"

#include <gtest/gtest.h>

namespace {
// Pictures and Config are built from Folder in their initializers. This works only because Folder
// is declared first and so is constructed first.
struct TConfigFixture {
    TTestFolder Folder;
    QString Pictures = Folder.Path(QStringLiteral("Pictures/"));
    QString Config = Folder.Path(QStringLiteral("Vantrel/config/config.ini"));

    TConfigFixture() { QDir().mkpath(Pictures); }

    TAppConfig Defaults() const {
        TAppConfig config;
        config.OpenImageDir = config.SelFolderDir = config.DesFolderDir = Pictures;
        return config;
    }

    // Overwrites the file on every call and loads it onto the defaults, so any key the content
    // lacks keeps its default value.
    TAppConfig LoadFrom(const QByteArray& content) const {
        WriteText(Config, content);
        TAppConfig config = Defaults();
        LoadConfig(Config, config);
        return config;
    }
};
} // namespace

TEST(AppConfig, DestinationHistoryFromTheFile) {
    struct TCase {
        const char* Name;
        QByteArray Content;
        QStringList Expected;
    };
    // Keys Folder0 to Folder8 are read in number order, gaps close up, and Folder9 is never read.
    // In the duplicate case, Folder2 and Folder5 differ only in case. They become one entry in
    // Folder2's position, second in the list, spelled as Folder5 writes it.
    const TCase cases[] = {
        {"a lone key numbered 3", "[Folder]\nFolder3=/data/three\n", {"/data/three"}},
        {"numbers order the history", "[Folder]\nFolder1=/b\nFolder0=/a\nFolder2=/c\n", {"/a", "/b", "/c"}},
        {"same folder in two cases keeps one entry at the lower key, spelled as the higher",
         "[Folder]\nFolder0=/zero\nFolder2=/Photos/Out\nFolder4=/four\nFolder5=/photos/out\n",
         {"/zero", "/photos/out", "/four"}},
        {"nine keys give nine folders",
         "[Folder]\nFolder0=/0\nFolder1=/1\nFolder2=/2\nFolder3=/3\nFolder4=/4\nFolder5=/5\nFolder6=/"
         "6\nFolder7=/7\n"
         "Folder8=/8\n",
         {"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
        {"a tenth key is not read", "[Folder]\nFolder9=/nine\nFolder0=/zero\n", {"/zero"}},
        {"empty values are skipped", "[Folder]\nFolder0=\nFolder1=/one\n", {"/one"}},
        {"names match without regard to case, blanks around = ignored",
         "[FOLDER]\nfolder0 = /spaced \n",
         {"/spaced"}},
        {"keys of other sections do not count", "[Other]\nFolder0=/x\n[Folder]\nFolder1=/y\n", {"/y"}},
        {"CR LF line ends", "[Folder]\r\nFolder0=/crlf\r\n", {"/crlf"}},
    };
    for (const TCase& c : cases) {
        TConfigFixture f;
        EXPECT_EQ(f.LoadFrom(c.Content).Folders, c.Expected) << c.Name;
    }
}

TEST(AppConfig, SwitchesAndFoldersFromTheFile) {
    TConfigFixture f;
    const QString kept = f.Folder.Path(QStringLiteral("kept"));
    QDir().mkpath(kept);
    const QString gone = f.Folder.Path(QStringLiteral("deleted-since"));

    struct TCase {
        const char* Name;
        QByteArray Content;
        bool AlwaysShow;
        bool Recursive;
        QString OpenImageDir;
        QString SelFolderDir;
    };
    // AlwaysShow defaults to true and Recursive to false. Any nonzero number counts as true, and a
    // value that is not a number keeps the default. A stored folder is taken only if it still
    // exists. DesFolderDir is never set here, so it always stays at Pictures.
    const TCase cases[] = {
        {"missing keys give the defaults", "", true, false, f.Pictures, f.Pictures},
        {"0 is false, 1 is true",
         "[Always show when conversion completed]\nvalue=0\n[SelFolderDir]\nRecursive=1\n", false, true,
         f.Pictures, f.Pictures},
        {"any number but 0 is true", "[Always show when conversion completed]\nvalue=7\n", true, false,
         f.Pictures, f.Pictures},
        {"a value that is no number gives the default",
         "[Always show when conversion completed]\nvalue=no\n[SelFolderDir]\nRecursive=yes\n", true, false,
         f.Pictures, f.Pictures},
        {"an existing folder is taken, a deleted one is not",
         "[OpenImageDir]\nInitDir=" + kept.toUtf8() + "\n[SelFolderDir]\nInitDir=" + gone.toUtf8() + "\n",
         true, false, kept, f.Pictures},
    };
    for (const TCase& c : cases) {
        const TAppConfig config = f.LoadFrom(c.Content);
        EXPECT_EQ(config.AlwaysShow, c.AlwaysShow) << c.Name;
        EXPECT_EQ(config.Recursive, c.Recursive) << c.Name;
        EXPECT_EQ(config.OpenImageDir, c.OpenImageDir) << c.Name;
        EXPECT_EQ(config.SelFolderDir, c.SelFolderDir) << c.Name;
        EXPECT_EQ(config.DesFolderDir, f.Pictures) << c.Name;
    }
}

// With no file present, the config folder is still created, and every field keeps its default.
TEST(AppConfig, MissingFileAndFolderCreatedOnLoad) {
    TConfigFixture f;
    TAppConfig config = f.Defaults();
    LoadConfig(f.Config, config);
    EXPECT_TRUE(QFileInfo(QFileInfo(f.Config).path()).isDir());
    EXPECT_TRUE(config.Folders.isEmpty());
    EXPECT_TRUE(config.AlwaysShow);
    EXPECT_EQ(config.OpenImageDir, f.Pictures);
}

TEST(AppConfig, SavedBytesSpellEverySectionAsGiven) {
    TConfigFixture f;
    TAppConfig config = f.Defaults();
    config.Folders = {QStringLiteral("/out/new"), QStringLiteral("/out/old folder")};
    config.AlwaysShow = false;
    config.Recursive = true;
    config.DesFolderDir = QStringLiteral("/out/new");
    ASSERT_TRUE(SaveConfig(f.Config, config));
    const QByteArray p = f.Pictures.toUtf8();
    // Sections come in a fixed order, separated by one blank line, with no blank line after the
    // last. No Language section is written while Language is empty.
    EXPECT_EQ(ReadBytes(f.Config), "[Folder]\n"
                                   "Folder0=/out/new\n"
                                   "Folder1=/out/old folder\n"
                                   "\n"
                                   "[Always show when conversion completed]\n"
                                   "value=0\n"
                                   "\n"
                                   "[OpenImageDir]\n"
                                   "InitDir=" +
                                       p +
                                       "\n"
                                       "\n"
                                       "[SelFolderDir]\n"
                                       "InitDir=" +
                                       p +
                                       "\n"
                                       "Recursive=1\n"
                                       "\n"
                                       "[DesFolderDir]\n"
                                       "InitDir=/out/new\n");

    TAppConfig again = f.Defaults();
    LoadConfig(f.Config, again);
    EXPECT_EQ(again.Folders, config.Folders);
    EXPECT_FALSE(again.AlwaysShow);
    EXPECT_TRUE(again.Recursive);
}

TEST(AppConfig, SaveChangesKeysInPlaceAndKeepsHigherHistoryKeys) {
    TConfigFixture f;
    // The comment line, the Extra section and the history keys above the new one-entry list must
    // all survive the save.
    WriteText(f.Config,
              "; written by hand\n[Folder]\nFolder0=/a\nFolder1=/b\nFolder2=/c\n\n[Extra]\nkept=yes\n");
    TAppConfig config = f.Defaults();
    config.Folders = {QStringLiteral("/new")};
    ASSERT_TRUE(SaveConfig(f.Config, config));
    TIniFile ini(f.Config);
    ini.Load();
    EXPECT_EQ(ini.Lines().first(), QStringLiteral("; written by hand"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Folder"), QStringLiteral("Folder0"), {}),
              QStringLiteral("/new"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Folder"), QStringLiteral("Folder2"), {}), QStringLiteral("/c"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Extra"), QStringLiteral("kept"), {}), QStringLiteral("yes"));

    TAppConfig again = f.Defaults();
    LoadConfig(f.Config, again);
    // Folder0 was overwritten, while Folder1 and Folder2 stayed in the file, so they come back
    // after the new entry.
    EXPECT_EQ(again.Folders, (QStringList{"/new", "/b", "/c"}));
}

TEST(AppConfig, NothingWrittenWhereTheFileCannotBeWritten) {
    TAppConfig config;
    config.Folders = {QStringLiteral("/never")};

    {
        // Another program holds the file.
        TConfigFixture f;
        WriteText(f.Config, "[Folder]\nFolder0=/before\n");
        // Holds the file as another program would for as long as this block runs; the save must
        // report failure and leave the bytes unchanged.
        TFileLock lock(f.Config);
        EXPECT_FALSE(SaveConfig(f.Config, config));
        EXPECT_EQ(ReadBytes(f.Config), "[Folder]\nFolder0=/before\n");
    }
    {
        // config.ini is a folder.
        TConfigFixture f;
        // Creating the whole path makes config.ini itself a folder, which no save can replace.
        QDir().mkpath(f.Config);
        EXPECT_FALSE(SaveConfig(f.Config, config));
        EXPECT_TRUE(QFileInfo(f.Config).isDir());
    }
    {
        // The config folder cannot be created: a regular file is in the way.
        TConfigFixture f;
        const QString blocker = f.Folder.Path(QStringLiteral("file"));
        WriteText(blocker, "x");
        const QString config2 = blocker + QStringLiteral("/config/config.ini");
        EXPECT_FALSE(SaveConfig(config2, config));
        TAppConfig loaded = f.Defaults();
        // Loading from the unreachable path keeps the defaults, and the blocking file is never
        // touched.
        LoadConfig(config2, loaded);
        EXPECT_TRUE(loaded.Folders.isEmpty());
        EXPECT_EQ(ReadBytes(blocker), "x");
    }
}

// The language is written once the language dialog chose one; until then the file has
// no language and the window follows the system's.
TEST(AppConfig, LanguageKeptOnlyOnceChosen) {
    TConfigFixture f;
    TAppConfig config = f.Defaults();
    ASSERT_TRUE(SaveConfig(f.Config, config));
    EXPECT_FALSE(ReadBytes(f.Config).contains("[Language]"));
    TAppConfig none = f.Defaults();
    LoadConfig(f.Config, none);
    EXPECT_TRUE(none.Language.isEmpty());

    config.Language = QStringLiteral("fr");
    ASSERT_TRUE(SaveConfig(f.Config, config));
    // The Language section is appended after every other section.
    EXPECT_TRUE(ReadBytes(f.Config).endsWith("\n[Language]\nCode=fr\n")) << ReadBytes(f.Config).toStdString();
    TAppConfig again = f.Defaults();
    LoadConfig(f.Config, again);
    EXPECT_EQ(again.Language, QStringLiteral("fr"));
    // A later save without a choice leaves the earlier choice in the file.
    config.Language.clear();
    ASSERT_TRUE(SaveConfig(f.Config, config));
    LoadConfig(f.Config, again);
    EXPECT_EQ(again.Language, QStringLiteral("fr"));
}
