// The activity log: typed, time-stamped records kept in memory and appended on
// request to a text file (UTF-8, lines ended by CR LF):
//
//   Type: Warning
//   Time: 2013/03/05/09/07/03
//   Info: first line
//         further lines, six blanks in front
//
// Records are separated by one empty line. The file is bounded in size: once it grows
// past its limit, the oldest records are dropped.
#pragma once

#include "engine/working_folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

enum TInfoType : int { itWarning, itError, itInformation, itStatistics };

struct TLogInfo {
    QDateTime time;
    TInfoType infoType = itInformation;
    QStringList info; // the record's text lines
};
using PLogInfo = TLogInfo*;

class TLog {
public:
    TLog();
    ~TLog();

    // Allows writing and creates an empty file (with its folder) when none exists.
    // False when that fails; the path is then not taken.
    bool Init(const QString& destPath);

    // A new record: time now, itInformation, no text. Returns its index.
    int AppendLog();
    // Takes the record over. Returns its index.
    int AppendLog(std::unique_ptr<TLogInfo> logInfo);
    TLogInfo* Record(int idx) const;
    int Count() const { return int(FLogList.size()); }

    // Appends record `idx` of the list, after an empty line.
    bool WriteLog(int idx, bool showDebugString);
    // Appends the given record, followed by an empty line.
    bool WriteLog(const TLogInfo& logInfo, bool showDebugString);

    // The lines of one record of the file: those after the logIdx-th empty line, up to
    // the next empty line. Records written by index k are read back with k + 1.
    QStringList ReadLog(int logIdx) const;
    QStringList ReadAllLogs() const;

    void StatisticStart();
    void StatisticEnd();
    qint64 GetStatistic() const { return FStatistic; }
    QDateTime StartTime() const { return FStartTime; }
    QDateTime EndTime() const { return fEndTime; }

    void SetOpen(bool open) { FOpen = open; }
    // Past `maxBytes` the file drops its oldest records, whole, until it holds no more
    // than three quarters of the limit.
    void SetMaxBytes(qint64 maxBytes) { FMaxBytes = maxBytes; }
    qint64 MaxBytes() const { return FMaxBytes; }
    static constexpr qint64 kDefaultMaxBytes = qint64(1) << 20;
    void Clear();
    QString FilePath() const { return FFilePath; }

    // The lines a record is written as, without the separating empty line.
    static QStringList FormatRecord(const TLogInfo& logInfo);
    static QString TypeName(int infoType);

    // The process-wide log that the main window creates at start-up.
    static TLog& Instance();

private:
    bool Writable() const;
    bool AppendLines(const QStringList& lines, bool showDebugString);
    bool DropOldestRecords();

    QString FFilePath;
    std::vector<std::unique_ptr<TLogInfo>> FLogList;
    QDateTime FStartTime;
    QDateTime fEndTime;
    qint64 FStatistic = 0;
    bool FOpen = false;
    qint64 FMaxBytes = kDefaultMaxBytes;
};

// Where the log goes: the per-user data folder's "log/" (created when missing) when
// program information was read, else "log.txt" relative to the current folder.
QString GetLogFilePath(const TWorkingFolders& folders, bool haveProgramInfo);
