/*
 * Checks the engine's path, text and file helpers, run-mode selection, per-user working folders
 * and the image-format extension table against fixed cases. Table-driven checks convert each input
 * with QString::fromUtf8 and print that input when a check fails. File tests work inside a
 * QTemporaryDir, which is removed along with everything made in it. The working-folder test also
 * requires the data location to sit under the temp path, and the locale test resets the formats it
 * overrides before it returns.
 */
#include "engine/data_record.h"
#include "engine/run_mode.h"
#include "engine/utility.h"
#include "engine/working_folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(UtilityTest, IncludeAndExcludePathSlashes) {
    const TextCase include[] = {
        {"", ""}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"C:\\data\\", "C:\\data\\"}, {"a", "a/"}};
    for (const auto& c : include)
        EXPECT_EQ(IncludePathSlash(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;

    // Every trailing slash or backslash is stripped, even when they are mixed, so a path made only
    // of slashes becomes empty.
    const TextCase exclude[] = {{"/tmp///", "/tmp"}, {"a\\/\\", "a"}, {"a", "a"}, {"", ""}, {"///", ""}};
    for (const auto& c : exclude)
        EXPECT_EQ(ExcludePathSlashes(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(UtilityTest, PairsAndSegments) {
    // The text splits at the first "=" only. Without an "=", it is all name and the value is
    // empty.
    EXPECT_EQ(PairName("a=b=c"), "a");
    EXPECT_EQ(PairValue("a=b=c"), "b=c");
    EXPECT_EQ(PairName("plain"), "plain");
    EXPECT_EQ(PairValue("plain"), "");
    EXPECT_EQ(PairValue("key="), "");

    // Either slash ends a segment, and a trailing one leaves an empty last segment. The list
    // lookup below is case-sensitive.
    const TextCase segments[] = {{"/a/b/c.jpg", "c.jpg"}, {"a\\b\\c", "c"}, {"name", "name"}, {"/a/b/", ""}};
    for (const auto& c : segments)
        EXPECT_EQ(LastPathSegment(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;

    EXPECT_TRUE(StringInList("Skip", {"a", "Skip"}));
    EXPECT_FALSE(StringInList("skip", {"a", "Skip"}));
}

// By the rule traced in the é case, 25 a's with a limit of 18 are cut at 15 bytes, and the dots
// then replace the last three, giving 12 a's and "...". Text within the limit comes back
// unchanged, and so does text given a limit of 2, which cannot hold the dots.
TEST(UtilityTest, ShortenTextCountsBytesAndKeepsCharactersWhole) {
    struct Case {
        QString text;
        int max;
        QString expected;
    } cases[] = {
        {QString(25, u'a'), 18, QString(12, u'a') + "..."},
        {QString(18, u'a'), 18, QString(18, u'a')},
        {"abcdef", 2, "abcdef"},
        // "é" is two bytes: 10 of them are 20 bytes. The cut at 12 - 3 = 9 bytes falls inside
        // the fifth character, which is kept whole (10 bytes); the dots then replace the last
        // three bytes, which takes two whole characters, leaving three.
        {QString(10, QChar(0xE9)), 12, QString(3, QChar(0xE9)) + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenText(c.text, c.max), c.expected) << c.text.toStdString() << " max " << c.max;
}

TEST(UtilityTest, ForceFolderCreatesEveryLevel) {
    QTemporaryDir tmp;
    const QString deep = tmp.path() + "/a/b\\c/d";
    // A single call creates all four missing levels, and an empty path reports failure.
    EXPECT_TRUE(ForceFolder(tmp.path() + "/a/b/c/d"));
    EXPECT_TRUE(QFileInfo(tmp.path() + "/a/b/c/d").isDir());
    EXPECT_FALSE(ForceFolder(""));
    // A level that is a regular file stops the walk.
    QFile blocker(tmp.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(ForceFolder(tmp.path() + "/file/sub"));
    Q_UNUSED(deep);
}

TEST(UtilityTest, CheckFolderWritableCodes) {
    QTemporaryDir tmp;
    // The expected codes are 0 for an empty or blank name, 3 for a missing folder, 1 for a
    // writable one and 2 for one that refuses a new file. Spaces around the name are trimmed
    // first.
    EXPECT_EQ(CheckFolderWritable(""), 0);
    EXPECT_EQ(CheckFolderWritable("   "), 0);
    EXPECT_EQ(CheckFolderWritable(tmp.path() + "/missing"), 3);
    EXPECT_EQ(CheckFolderWritable(tmp.path()), 1);
    EXPECT_EQ(CheckFolderWritable("  " + tmp.path() + "  "), 1);
    // /proc refuses new files even for root.
    EXPECT_EQ(CheckFolderWritable("/proc"), 2);
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(UtilityTest, CheckFolderWritableLeavesAnExistingProbeNameAlone) {
    QTemporaryDir tmp;
    // A file already holding the probe's name must keep its contents. The probe also must not
    // leave behind the other name checked at the end.
    QFile existing(tmp.path() + "/0.a@m0");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_EQ(CheckFolderWritable(tmp.path()), 1);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/0.a@m00"));
}

TEST(UtilityTest, CreateEmptyFileIsExclusive) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/new/folder/file.txt";
    // Missing parent folders are created on the way. The second call fails because an existing
    // file is never reused.
    EXPECT_TRUE(CreateEmptyFile(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_FALSE(CreateEmptyFile(path)); // exists already
}

TEST(UtilityTest, FileFacts) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/f.bin";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();
    EXPECT_EQ(GetFileSize(path), 1234);
    // A missing file reads as size 0, an invalid time and not writable, rather than as an error.
    EXPECT_EQ(GetFileSize(tmp.path() + "/none"), 0);
    EXPECT_TRUE(GetFileModifiedTime(path).isValid());
    EXPECT_FALSE(GetFileModifiedTime(tmp.path() + "/none").isValid());
    EXPECT_TRUE(IsFileWritable(path));
    EXPECT_FALSE(IsFileWritable(tmp.path() + "/none"));
    EXPECT_FALSE(IsFileWritable(tmp.path())); // a folder is not a writable file
}

TEST(UtilityTest, LocaleFormatsOverride) {
    const TLocaleDateFormats system = GetLocaleDateFormats();
    SetLocaleDateFormats({"dd.MM.yy", "dddd d MMMM yyyy", "HH:mm"});
    EXPECT_EQ(GetLocaleDateFormats().ShortDate, "dd.MM.yy");
    EXPECT_EQ(GetLocaleDateFormats().Time, "HH:mm");
    ResetLocaleDateFormats();
    EXPECT_EQ(GetLocaleDateFormats().ShortDate, system.ShortDate);
}

// Only a first argument spelled exactly "mini" in lower case selects Mini. Another case, a leading
// dash or a later position leaves the main window.
TEST(RunModeTest, OnlyTheExactWordSelectsMiniMode) {
    struct Case {
        QStringList args;
        TRunMode mode;
    } cases[] = {
        {{}, TRunMode::MainWindow},
        {{"mini"}, TRunMode::Mini},
        {{"mini", "0", "a.jpg"}, TRunMode::Mini},
        {{"Mini"}, TRunMode::MainWindow},
        {{"MINI"}, TRunMode::MainWindow},
        {{"-mini"}, TRunMode::MainWindow},
        {{"a.jpg", "mini"}, TRunMode::MainWindow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunModeFor(c.args), c.mode) << c.args.join(' ').toStdString();
}

TEST(WorkingFoldersTest, PerUserFoldersFollowTheAppName) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty app name falls back to "Vantrel". Folder paths end in a slash while the data folder
    // and config file do not, and the temp folder keeps "Vantrel" even under another name.
    const TWorkingFolders unnamed = GetWorkingFolders(QString());
    EXPECT_EQ(unnamed.UserDataFolder, data + "/Vantrel");
    EXPECT_EQ(unnamed.ProfileFolder, data + "/Vantrel/profile/");
    EXPECT_EQ(unnamed.PresetFolder, data + "/Vantrel/profile/preset/");
    EXPECT_EQ(unnamed.ConfigFile, data + "/Vantrel/config/config.ini");
    const TWorkingFolders named = GetWorkingFolders("Other");
    EXPECT_EQ(named.ProfileFolder, data + "/Other/profile/");
    EXPECT_TRUE(named.TempFolder.endsWith("/Temps/Vantrel/"));
    // The tests run in a temporary home: nothing here may point at the real one.
    EXPECT_TRUE(data.startsWith(QDir::tempPath())) << data.toStdString();
}

TEST(RecordsTest, FormatExtensions) {
    const char* expected[] = {"jpg", "bmp", "png", "pdf",  "tga",  "tif", "gif",
                              "psd", "pcx", "ico", "webp", "avif", "jxl"};
    // The count check comes first so the loop cannot read past the table. Indexes on either side
    // of the table give an empty string.
    ASSERT_EQ(std::size(expected), size_t(kImageFormatCount));
    for (int f = 0; f < kImageFormatCount; ++f)
        EXPECT_EQ(GetFormatExt(f), QString::fromLatin1(expected[f]));
    EXPECT_EQ(GetFormatExt(kImageFormatCount), "");
    EXPECT_EQ(GetFormatExt(-1), "");
}

} // namespace
