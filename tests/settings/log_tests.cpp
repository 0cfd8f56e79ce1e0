/*
 * Tests the activity log kept in a text file. Each record is written as a Type line, a Time line
 * and indented Info lines, all ending in CRLF, with a blank line after the record. The log can
 * hold records by index, read one record or every line back, refuse writes when its file cannot be
 * used, and drop its oldest records past a byte limit. Each test works in its own temporary
 * folder.
 */
#include "settings/log.h"
#include "settings_test_util.h"

#include <gtest/gtest.h>

namespace {
std::unique_ptr<TLogInfo> Record(int type, QStringList lines, QDateTime time = {}) {
    auto record = std::make_unique<TLogInfo>();
    // An invalid QDateTime, which is the default argument, is replaced by a fixed time, so every
    // expected Time line below is the same string.
    record->time = time.isValid() ? time : QDateTime(QDate(2013, 3, 5), QTime(9, 7, 3));
    // Casting any int lets a case pass a type outside the enum, such as the 9 below.
    record->infoType = TInfoType(type);
    record->info = std::move(lines);
    return record;
}
} // namespace

TEST(ActivityLog, RecordLines) {
    struct TCase {
        const char* Name;
        int Type;
        QStringList Lines;
        QByteArray Expected; // written with the record form: separator after
    };
    // Continuation lines are indented by six spaces, the width of "Info: ". A record with no lines
    // gets no Info line, an unknown type leaves the name empty, and text is written as UTF-8, so
    // the accented letter takes two bytes.
    const TCase cases[] = {
        {"three text lines",
         itWarning,
         {"first", "second", "third"},
         "Type: Warning\r\nTime: 2013/03/05/09/07/03\r\nInfo: first\r\n      second\r\n      third\r\n\r\n"},
        {"no text: no Info line", itStatistics, {}, "Type: Statistics\r\nTime: 2013/03/05/09/07/03\r\n\r\n"},
        {"a type outside the list", 9, {"x"}, "Type: \r\nTime: 2013/03/05/09/07/03\r\nInfo: x\r\n\r\n"},
        {"UTF-8 text",
         itError,
         {QStringLiteral("caf\u00e9")},
         "Type: Error\r\nTime: 2013/03/05/09/07/03\r\nInfo: caf\xc3\xa9\r\n\r\n"},
    };
    for (const TCase& c : cases) {
        // A fresh folder per case means the file holds only this case's record and can be compared
        // whole.
        TTestFolder folder;
        TLog log;
        ASSERT_TRUE(log.Init(folder.Path(QStringLiteral("log.txt"))));
        EXPECT_TRUE(log.WriteLog(*Record(c.Type, c.Lines), false)) << c.Name;
        EXPECT_EQ(ReadBytes(log.FilePath()), c.Expected) << c.Name;
    }
}

TEST(ActivityLog, WrittenByIndexAndReadBack) {
    TTestFolder folder;
    TLog log;
    ASSERT_TRUE(log.Init(folder.Path(QStringLiteral("log/sub/log.txt"))));
    EXPECT_TRUE(QFileInfo(log.FilePath()).isFile());
    EXPECT_EQ(ReadBytes(log.FilePath()), QByteArray());

    const int first = log.AppendLog(Record(itError, {"disk full", "while writing a.jpg"}));
    // With no record given, AppendLog adds a default record of type itInformation. Indexes count
    // from 0, so with two records index 2 is refused below.
    const int second = log.AppendLog();
    log.Record(second)->info = QStringList{"converted 3 of 3"};
    EXPECT_EQ(log.Record(second)->infoType, itInformation);
    EXPECT_TRUE(log.WriteLog(first, false));
    EXPECT_TRUE(log.WriteLog(second, false));
    EXPECT_FALSE(log.WriteLog(2, false)) << "no record at index 2";

    // ReadLog numbers the records in the file from 1, unlike the in-memory indexes. Zero and any
    // number past the last record give an empty list.
    EXPECT_EQ(log.ReadLog(1), (QStringList{"Type: Error", "Time: 2013/03/05/09/07/03", "Info: disk full",
                                           "      while writing a.jpg"}));
    const QStringList secondLines = log.ReadLog(2);
    ASSERT_EQ(secondLines.size(), 3);
    EXPECT_EQ(secondLines[0], QStringLiteral("Type: Information"));
    EXPECT_EQ(secondLines[2], QStringLiteral("Info: converted 3 of 3"));
    EXPECT_TRUE(log.ReadLog(0).isEmpty()) << "the file starts with the separator";
    EXPECT_TRUE(log.ReadLog(3).isEmpty());
    // Nine lines in all: four from the first record, three from the second, and one more for each
    // record.
    EXPECT_EQ(log.ReadAllLogs().size(), 1 + 4 + 1 + 3);

    // A second log on the same file appends and reads the same records.
    TLog again;
    ASSERT_TRUE(again.Init(log.FilePath()));
    EXPECT_TRUE(again.WriteLog(*Record(itWarning, {"later"}), false));
    EXPECT_EQ(again.ReadLog(1), log.ReadLog(1));
    // The new warning record adds its three lines plus one, 9 + 3 + 1, which shows both objects
    // use the same file.
    EXPECT_EQ(again.ReadAllLogs().size(), 9 + 3 + 1);
}

TEST(ActivityLog, NothingWrittenWhereItCannotBe) {
    TTestFolder folder;
    {
        // The folder cannot be created: a regular file is in the way.
        const QString blocker = WriteText(folder.Path(QStringLiteral("file")), "x");
        TLog log;
        // WriteText returns the path of the file it wrote, so the log's folder would have to be
        // created beneath a regular file, and Init fails.
        EXPECT_FALSE(log.Init(blocker + QStringLiteral("/log.txt")));
        EXPECT_FALSE(log.WriteLog(*Record(itError, {"lost"}), false));
        EXPECT_TRUE(log.ReadAllLogs().isEmpty());
    }
    {
        // Held by another program.
        TLog log;
        ASSERT_TRUE(log.Init(folder.Path(QStringLiteral("held.txt"))));
        TFileLock lock(log.FilePath());
        EXPECT_FALSE(log.WriteLog(*Record(itError, {"lost"}), false));
        EXPECT_EQ(ReadBytes(log.FilePath()), QByteArray());
    }
    {
        // Writing switched off.
        TLog log;
        ASSERT_TRUE(log.Init(folder.Path(QStringLiteral("closed.txt"))));
        // While switched off, writes are refused and nothing reaches the file. Switching on again
        // lets the next write succeed.
        log.SetOpen(false);
        EXPECT_FALSE(log.WriteLog(*Record(itError, {"lost"}), false));
        EXPECT_TRUE(log.ReadLog(1).isEmpty());
        log.SetOpen(true);
        EXPECT_TRUE(log.WriteLog(*Record(itError, {"kept"}), false));
    }
    {
        // Never initialised.
        TLog log;
        EXPECT_FALSE(log.WriteLog(*Record(itError, {"lost"}), false));
    }
}

TEST(ActivityLog, FilePathFollowsProgramInformation) {
    TWorkingFolders folders = GetWorkingFolders(QStringLiteral("Vantrel"));
    const QString withInfo = GetLogFilePath(folders, true);
    // With program information, the log sits in a log folder under the user data folder, which is
    // created. Without it, or when that folder is really a file, only the bare name log.txt comes
    // back.
    EXPECT_EQ(withInfo, folders.UserDataFolder + QStringLiteral("/log/log.txt"));
    EXPECT_TRUE(QFileInfo(folders.UserDataFolder + QStringLiteral("/log")).isDir());
    EXPECT_EQ(GetLogFilePath(folders, false), QStringLiteral("log.txt"));

    TTestFolder folder;
    folders.UserDataFolder = WriteText(folder.Path(QStringLiteral("not-a-folder")), "x");
    EXPECT_EQ(GetLogFilePath(folders, true), QStringLiteral("log.txt"));
}

// The file is bounded: past its limit the oldest records go, whole, and the newest stay.
TEST(ActivityLog, OldestRecordsGoPastTheLimit) {
    TTestFolder folder;
    TLog log;
    ASSERT_TRUE(log.Init(folder.Path(QStringLiteral("log.txt"))));
    // Each record here takes about 82 bytes (15 Type, 27 Time, 17 Info, 21 second line, 2
    // separator). So 60 records come to nearly 4900 bytes, and only about 24 fit in 2000.
    log.SetMaxBytes(2000);
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(
            log.WriteLog(*Record(itWarning, {QStringLiteral("record %1").arg(i), "a second line"}), false));
    const QByteArray bytes = ReadBytes(log.FilePath());
    EXPECT_LE(bytes.size(), 2000);
    EXPECT_GT(bytes.size(), 1000);
    EXPECT_TRUE(bytes.startsWith("Type: Warning\r\n")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.endsWith("Info: record 59\r\n      a second line\r\n\r\n"));
    EXPECT_FALSE(bytes.contains("Info: record 0\r\n"));
    // Every record left is whole: as many Type lines as Info lines and separators.
    EXPECT_EQ(bytes.count("Type: "), bytes.count("Info: "));
    // Every record ends with its blank separator line, so these counts match only if no record was
    // cut in part.
    EXPECT_EQ(bytes.count("Type: "), bytes.count("\r\n\r\n"));
}
