/*
 * Keeps log records in a vector of owned TLogInfo objects, appends their text form to the file set
 * by Init, and reads that file back line by line. Each write passes through Writable, then
 * FormatRecord, then AppendLines. Writable checks the open flag, recreates a missing file and
 * checks it can be written. AppendLines hands over to DropOldestRecords once the file grows past
 * FMaxBytes, which rewrites it with only its newest records. Reads split the whole file into lines
 * and find a record by counting empty lines.
 */
#include "settings/log.h"

#include "engine/utility.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <chrono>

namespace {
// Milliseconds of the monotonic clock; only the difference between two calls means anything.
qint64 TickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// As wide as "Info: ", so the further text lines of a record line up under the first.
const QString kIndent = QStringLiteral("      ");
} // namespace

TLog::TLog() : FStartTime(QDateTime::currentDateTime()), fEndTime(FStartTime) {}

TLog::~TLog() {
    Clear();
    FFilePath.clear();
    FStatistic = 0;
}

TLog& TLog::Instance() {
    static TLog log;
    return log;
}

bool TLog::Init(const QString& destPath) {
    FOpen = true;
    // An existing file is taken as it is; only a missing one is created.
    if (!QFileInfo::exists(destPath) && !CreateEmptyFile(destPath))
        return false;
    FFilePath = destPath;
    return true;
}

int TLog::AppendLog() {
    auto record = std::make_unique<TLogInfo>();
    record->time = QDateTime::currentDateTime();
    record->infoType = itInformation;
    return AppendLog(std::move(record));
}

int TLog::AppendLog(std::unique_ptr<TLogInfo> logInfo) {
    FLogList.push_back(std::move(logInfo));
    // The index is the position in FLogList; after Clear the indices start again at 0.
    return int(FLogList.size()) - 1;
}

TLogInfo* TLog::Record(int idx) const {
    return idx >= 0 && idx < Count() ? FLogList[size_t(idx)].get() : nullptr;
}

QString TLog::TypeName(int infoType) {
    static const char* const kNames[] = {"Warning", "Error", "Information", "Statistics"};
    // The names follow the enum order, so the value indexes the array directly; values outside it
    // give an empty string.
    return infoType >= itWarning && infoType <= itStatistics ? QString::fromLatin1(kNames[infoType])
                                                             : QString();
}

QStringList TLog::FormatRecord(const TLogInfo& logInfo) {
    QStringList lines;
    lines << QStringLiteral("Type: ") + TypeName(logInfo.infoType);
    lines << QStringLiteral("Time: ") + logInfo.time.toString(QStringLiteral("yyyy/MM/dd/HH/mm/ss"));
    // A record with no text lines gets no Info line at all.
    for (int i = 0; i < logInfo.info.size(); ++i)
        lines << (i == 0 ? QStringLiteral("Info: ") : kIndent) + logInfo.info[i];
    return lines;
}

bool TLog::Writable() const {
    if (!FOpen)
        return false;
    // Checked on every write, so a log file removed after Init is created again.
    if (!QFileInfo::exists(FFilePath) && !CreateEmptyFile(FFilePath))
        return false;
    return IsFileWritable(FFilePath);
}

bool TLog::AppendLines(const QStringList& lines, bool showDebugString) {
    QFile file(FFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        // The whole record is gathered first and written with one call, with CR LF after every
        // line, the empty separator included.
        bytes += line.toUtf8() + "\r\n";
        if (showDebugString && !line.isEmpty())
            qDebug().noquote() << line;
    }
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // Measured while the file is still open and after the flush; a limit of zero or less turns
    // trimming off.
    const bool tooLarge = FMaxBytes > 0 && file.size() > FMaxBytes;
    file.close();
    // The file is closed first because DropOldestRecords reopens it and replaces it.
    return !tooLarge || DropOldestRecords();
}

bool TLog::DropOldestRecords() {
    QFile file(FFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // Keep the newest records that fit into three quarters of the limit, cut at the empty
    // line before the first of them.
    const qsizetype keepFrom = bytes.size() - FMaxBytes * 3 / 4;
    // With the default limit of 1048576 bytes and a 1050000-byte file, keepFrom is 1050000 -
    // 786432 = 263568. The search starts two bytes earlier so that an empty line beginning exactly
    // at keepFrom is still found, since its CR LF follows the previous line's.
    const qsizetype separator = bytes.indexOf("\r\n\r\n", std::max<qsizetype>(0, keepFrom - 2));
    // With no separator past that point nothing is kept and the file is left empty.
    const QByteArray kept = separator < 0 ? QByteArray() : bytes.mid(separator + 4);
    QSaveFile save(FFilePath);
    // QSaveFile replaces the file only on commit, so a failed write leaves the old log in place.
    return save.open(QIODevice::WriteOnly) && save.write(kept) == kept.size() && save.commit();
}

bool TLog::WriteLog(int idx, bool showDebugString) {
    const TLogInfo* record = Record(idx);
    if (!record || !Writable())
        return false;
    return AppendLines(QStringList{QString()} + FormatRecord(*record), showDebugString);
}

bool TLog::WriteLog(const TLogInfo& logInfo, bool showDebugString) {
    if (!Writable())
        return false;
    return AppendLines(FormatRecord(logInfo) << QString(), showDebugString);
}

QStringList TLog::ReadAllLogs() const {
    if (!FOpen || (!QFileInfo::exists(FFilePath) && !CreateEmptyFile(FFilePath)))
        return {};
    QFile file(FFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Both CR LF and a bare LF end a line. The final line ending leaves an empty last string,
    // which is removed next, so "a\r\n\r\nb\r\n" gives a, empty, b.
    QStringList lines =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n")));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList TLog::ReadLog(int logIdx) const {
    QStringList result;
    int empties = 0;
    // Index 0 is the text before the first empty line, and index n starts after the n-th empty
    // line. So ReadLog(2) on the lines a, empty, b, empty, c returns c.
    bool collecting = logIdx == 0;
    for (const QString& line : ReadAllLogs()) {
        if (collecting) {
            if (line.isEmpty())
                break;
            result << line;
        } else if (line.isEmpty() && ++empties == logIdx) {
            collecting = true;
        }
    }
    return result;
}

void TLog::StatisticStart() {
    FStartTime = QDateTime::currentDateTime();
    // FStatistic holds this start tick until StatisticEnd replaces it with the elapsed
    // milliseconds, so the two must be called in that order.
    FStatistic = TickCount();
}

void TLog::StatisticEnd() {
    FStatistic = TickCount() - FStatistic;
    fEndTime = QDateTime::currentDateTime();
}

void TLog::Clear() {
    FLogList.clear();
}

QString GetLogFilePath(const TWorkingFolders& folders, bool haveProgramInfo) {
    QString folder;
    if (haveProgramInfo) {
        folder = folders.UserDataFolder + QStringLiteral("/log/");
        if (!QFileInfo(folder).isDir())
            ForceFolder(folder);
        // Checked again after ForceFolder because its own result is not consulted. A folder that
        // cannot be made leaves the bare file name, relative to the current folder.
        if (!QFileInfo(folder).isDir())
            folder.clear();
    }
    return folder + QStringLiteral("log.txt");
}
