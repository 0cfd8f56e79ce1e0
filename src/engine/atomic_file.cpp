#include "engine/atomic_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Named temporaries: ".vantrel-part-<machine>-<pid>-XXXXXX". The machine tag tells apart
// the processes of other computers (a shared folder) and of other process-id spaces
// (containers), whose ids mean nothing here.
const char kPartPrefix[] = ".vantrel-part-";

const QByteArray& MachineTag() {
    static const QByteArray tag = [] {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        QByteArray key(host);
        struct stat space {};
        if (::stat("/proc/self/ns/pid", &space) == 0)
            key += '/' + QByteArray::number(qulonglong(space.st_dev)) + ':' +
                   QByteArray::number(qulonglong(space.st_ino));
        return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(8);
    }();
    return tag;
}

QByteArray OwnPrefix() {
    return QByteArray(kPartPrefix) + MachineTag() + '-';
}

QByteArray NamedPattern(const QByteArray& folder) {
    return folder + '/' + OwnPrefix() + QByteArray::number(qlonglong(::getpid())) + "-XXXXXX";
}

mode_t CurrentUmask() {
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    return mask;
}

// Unnamed files are linked into place through /proc, which needs no privilege.
bool CanLinkUnnamed() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

QByteArray ProcPath(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

void SyncFolder(const QByteArray& folder) {
    // A folder that cannot be synced (some file systems refuse) still has the name.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Gives `from` the name `to` unless that name is taken. errno EEXIST when it is.
int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    // The file system cannot rename without replacing: a hard link fails on a taken name.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return -1;
    // Nor has it hard links (FAT): look, then rename; a file that appears in between
    // is the one case left to chance.
    struct stat existing {};
    if (::lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

} // namespace

TAtomicFile::TAtomicFile(QString targetPath) : FTarget(std::move(targetPath)) {}

TAtomicFile::~TAtomicFile() {
    Discard();
}

bool TAtomicFile::Open() {
    Discard();
    FError.clear();
    FNameTaken = false;
    FFlushed = false;
    const QByteArray folder = QFile::encodeName(QFileInfo(FTarget).absolutePath());
    int fd = -1;
    if (CanLinkUnnamed())
        fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0)
        return OpenNamed(folder);
    FStream = ::fdopen(fd, "wb");
    if (!FStream) {
        Fail(errno);
        ::close(fd);
        return false;
    }
    return true;
}

bool TAtomicFile::OpenNamed(const QByteArray& folder) {
    QByteArray pattern = NamedPattern(folder);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    ::fchmod(fd, 0666 & ~CurrentUmask());
    FTempPath = QFile::decodeName(pattern);
    FStream = ::fdopen(fd, "wb");
    if (!FStream) {
        Fail(errno);
        ::close(fd);
        ::unlink(pattern.constData());
        FTempPath.clear();
        return false;
    }
    return true;
}

void TAtomicFile::Fail(int error) {
    FError = SystemError(error);
}

bool TAtomicFile::Flush() {
    if (FFlushed)
        return true;
    if (!FStream) {
        FError = QStringLiteral("the file was not opened");
        return false;
    }
    errno = 0;
    if (std::fflush(FStream) != 0 || std::ferror(FStream)) {
        const int error = errno;
        FError = error ? SystemError(error) : QStringLiteral("the file could not be written");
        return false;
    }
    // On disk before it has a name: a power cut never leaves a complete-looking empty file.
    if (::fsync(::fileno(FStream)) != 0 && errno != EINVAL) {
        Fail(errno);
        return false;
    }
    FFlushed = true;
    return true;
}

bool TAtomicFile::PlaceUnnamed(bool replace) {
    const QByteArray from = ProcPath(::fileno(FStream));
    const QByteArray to = QFile::encodeName(FTarget);
    if (!replace) {
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        FNameTaken = errno == EEXIST;
        Fail(errno);
        return false;
    }
    // A link cannot replace: the file gets a temporary name first, which the rename
    // then puts over the old file in one step.
    const QByteArray folder = QFile::encodeName(QFileInfo(FTarget).absolutePath());
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = NamedPattern(folder).replace("XXXXXX", QByteArray::number(random(), 36));
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            Fail(errno);
            return false;
        }
        if (::rename(temporary.constData(), to.constData()) == 0)
            return true;
        Fail(errno);
        ::unlink(temporary.constData());
        return false;
    }
    Fail(EEXIST);
    return false;
}

bool TAtomicFile::PlaceNamed(bool replace) {
    const QByteArray from = QFile::encodeName(FTempPath);
    const QByteArray to = QFile::encodeName(FTarget);
    const int rc = replace ? ::rename(from.constData(), to.constData())
                           : RenameNoReplace(from.constData(), to.constData());
    if (rc == 0) {
        FTempPath.clear();
        return true;
    }
    FNameTaken = errno == EEXIST;
    Fail(errno);
    return false;
}

void TAtomicFile::SyncFolderOf(const QString& path) {
    SyncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
}

bool TAtomicFile::Commit(bool replace, const TNextFreeName& nextName, bool syncFolder) {
    if (!FStream) {
        if (FError.isEmpty())
            FError = QStringLiteral("the file was not opened");
        return false;
    }
    if (!Flush()) {
        Discard();
        return false;
    }
    const QString asked = FTarget;
    // Each taken name moves on to the next free one; a folder that fills faster than
    // names are tried is given up on.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        FNameTaken = false;
        const bool placed = FTempPath.isEmpty() ? PlaceUnnamed(replace) : PlaceNamed(replace);
        if (placed) {
            if (syncFolder)
                SyncFolderOf(FTarget);
            std::fclose(FStream);
            FStream = nullptr;
            FError.clear();
            return true;
        }
        if (!FNameTaken || !nextName)
            break;
        FTarget = nextName(asked);
    }
    // A taken name keeps the file for another name; anything else ends it.
    if (!FNameTaken || nextName)
        Discard();
    return false;
}

void TAtomicFile::Discard() {
    if (FStream) {
        std::fclose(FStream);
        FStream = nullptr;
    }
    if (!FTempPath.isEmpty()) {
        ::unlink(QFile::encodeName(FTempPath).constData());
        FTempPath.clear();
    }
    FFlushed = false;
}

int TAtomicFile::RemoveLeftOvers(const QString& folder) {
    const QByteArray dir = QFile::encodeName(folder);
    DIR* listing = ::opendir(dir.constData());
    if (!listing)
        return 0;
    const QByteArray prefix = OwnPrefix();
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        // <pid>-XXXXXX after the prefix.
        const QByteArray rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf('-');
        bool isNumber = false;
        const qlonglong pid = dash > 0 ? rest.left(dash).toLongLong(&isNumber) : 0;
        if (!isNumber || pid <= 0 || pid == ::getpid())
            continue;
        const QByteArray path = dir + '/' + name;
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        // Only a process that is gone: a live one (or one of another user) is writing it.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}
