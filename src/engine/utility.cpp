/*
 * Path, file and text helpers built on Qt and POSIX calls. Paths are plain strings in which either
 * slash separates segments, so IsPathSlash underlies the trailing-slash, folder-creation and
 * last-segment helpers. File tests open descriptors directly and close them before returning. Date
 * formats come from the system locale unless SetLocaleDateFormats has stored an override, which a
 * mutex guards and ResetLocaleDateFormats clears.
 */
#include "engine/utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QStandardPaths>
#include <algorithm>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

bool IsPathSlash(QChar c) {
    return c == u'/' || c == u'\\';
}

QString IncludePathSlash(const QString& text) {
    if (text.isEmpty() || IsPathSlash(text.back()))
        return text;
    return text + u'/';
}

QString ExcludePathSlashes(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsPathSlash(text[end - 1]))
        --end;
    return text.left(end);
}

bool ForceFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    // The first segment runs up to and including the first slash that follows other
    // characters ("/" alone on Linux is such a root, as "C:\" was elsewhere).
    qsizetype pos = 0;
    while (pos < path.size() && IsPathSlash(path[pos]))
        ++pos;
    // Each pass extends pos to the end of the next segment and creates the prefix up to it; for
    // "/a/b" the levels tried are "/a" then "/a/b". A refused mkdir stops the walk, and the final
    // isDir decides the result.
    while (pos < path.size()) {
        while (pos < path.size() && !IsPathSlash(path[pos]))
            ++pos;
        const QString level = path.left(pos);
        QFileInfo info(level);
        if (!info.exists()) {
            if (!QDir().mkdir(level))
                break;
        }
        while (pos < path.size() && IsPathSlash(path[pos]))
            ++pos;
    }
    return QFileInfo(path).isDir();
}

int CheckFolderWritable(const QString& path) {
    const QString folder = path.trimmed();
    if (folder.isEmpty())
        return 0;
    if (!QFileInfo(folder).isDir())
        return 3;
    // A '0' is appended until no file of that name exists, so the probe does not reuse a name
    // already in the folder.
    QString probe = ExcludePathSlashes(folder) + QStringLiteral("/0.a@m0");
    while (QFileInfo::exists(probe))
        probe += u'0';
    const QByteArray native = QFile::encodeName(probe);
    // Creating the file is the test itself; the probe is closed and removed again straight after.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return 2;
    ::close(fd);
    ::unlink(native.constData());
    return 1;
}

bool CreateEmptyFile(const QString& filePath) {
    const QString folder = QFileInfo(filePath).path();
    if (!QFileInfo(folder).isDir() && !ForceFolder(folder))
        return false;
    const QByteArray native = QFile::encodeName(filePath);
    // O_EXCL makes this fail when the file already exists, so true means this call created it; a
    // missing parent folder is made first.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool IsFileWritable(const QString& filePath) {
    QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        return false;
    const QByteArray native = QFile::encodeName(filePath);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Linux has no sharing modes: an exclusive advisory lock is the nearest test that
    // no other process is working on the file.
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The lock only tests and is released at once; closing the descriptor would drop it as well.
    if (unlocked)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return unlocked;
}

bool StringInList(const QString& text, const QStringList& list) {
    return list.contains(text, Qt::CaseSensitive);
}

QString LastPathSegment(const QString& text) {
    // Scans from the end for the last slash of either kind; a text ending in a slash gives an
    // empty segment, and one with no slash comes back whole.
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (IsPathSlash(text[i]))
            return text.mid(i + 1);
    return text;
}

QString PairName(const QString& text) {
    // Splits at the first '=', so "a=b=c" has the name "a" and the value "b=c"; without '=' the
    // whole text is the name and the value is empty.
    const qsizetype eq = text.indexOf(u'=');
    return eq < 0 ? text : text.left(eq);
}

QString PairValue(const QString& text) {
    const qsizetype eq = text.indexOf(u'=');
    return eq < 0 ? QString() : text.mid(eq + 1);
}

QString GetProgramFolder() {
    return IncludePathSlash(QCoreApplication::applicationDirPath());
}

QString GetSpecialFolder(TSpecialFolder folder) {
    QString path;
    switch (folder) {
    case sfAppData:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case sfPictures:
        path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (path.isEmpty())
            path = QDir::homePath();
        break;
    case sfTemplates:
        path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        break;
    }
    if (path.isEmpty())
        return {};
    // The location is created if missing; that result is not checked, so the returned folder may
    // still not exist.
    ForceFolder(path);
    return IncludePathSlash(path);
}

QDateTime GetFileModifiedTime(const QString& path) {
    QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

QDateTime GetFileCreatedTime(const QString& path) {
    QFileInfo info(path);
    if (!info.exists())
        return {};
    QDateTime birth = info.birthTime();
    // Not every file system records a birth time; the status change time is the closest.
    return birth.isValid() ? birth : info.metadataChangeTime();
}

int64_t GetFileSize(const QString& path) {
    QFileInfo info(path);
    // A missing file and an empty one both give 0.
    return info.exists() ? info.size() : 0;
}

QString ShortenText(const QString& text, int maxLength) {
    if (maxLength < 3)
        return text;
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxLength)
        return text;
    // Keep whole characters only: a cut inside a multi-byte character keeps its tail
    // bytes, and whole characters are dropped from the end until three bytes are free.
    qsizetype keep = maxLength - 3;
    while (keep < bytes.size() && (uchar(bytes[keep]) & 0xC0) == 0x80)
        ++keep;
    qsizetype cut = keep;
    while (cut > 0 && keep - cut < 3) {
        --cut;
        while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut;
    }
    return QString::fromUtf8(bytes.left(cut)) + QStringLiteral("...");
}

namespace {
QMutex gLocaleMutex;
std::optional<TLocaleDateFormats> gLocaleOverride;
} // namespace

TLocaleDateFormats GetLocaleDateFormats() {
    // Without an override, the system locale is read again on every call.
    QMutexLocker lock(&gLocaleMutex);
    if (gLocaleOverride)
        return *gLocaleOverride;
    const QLocale locale = QLocale::system();
    return {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
            locale.timeFormat(QLocale::LongFormat)};
}

void SetLocaleDateFormats(const TLocaleDateFormats& formats) {
    QMutexLocker lock(&gLocaleMutex);
    gLocaleOverride = formats;
}

void ResetLocaleDateFormats() {
    QMutexLocker lock(&gLocaleMutex);
    gLocaleOverride.reset();
}

QString CutText(const QString& text, int length) {
    if (text.size() <= length)
        return text;
    // Example: length 10 and a 12-character text give the first 4 characters plus "...", 7 in all;
    // a length of 6 or less leaves only "...".
    return text.left(std::max(0, length - 6)) + QStringLiteral("...");
}
