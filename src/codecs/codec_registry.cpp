#include "codecs/codec_registry.h"

#include "codecs/codec_list.h"
#include "engine/activity_notes.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::atomic<qint64> gPixelLimit{qint64(1) << 28};

struct TFileKind {
    mode_t Type;
    const char* Reason;
};

// What a source is when it is not a regular file: nothing else is read, since a pipe
// or a device would hold the run forever or feed it without end.
const TFileKind kNotRegular[] = {
    {S_IFDIR, "it is a folder, not an image file"},
    {S_IFIFO, "it is a named pipe, not a regular file"},
    {S_IFCHR, "it is a character device, not a regular file"},
    {S_IFBLK, "it is a block device, not a regular file"},
    {S_IFSOCK, "it is a socket, not a regular file"},
};

// The first bytes of a regular file. The file is opened without waiting, so a pipe
// without a writer or a device is refused at once rather than read.
TCodecResult ReadHead(const QString& path, QByteArray& head) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return TCodecResult::Fail(TCodecStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        QString reason = QStringLiteral("it is not a regular file");
        for (const TFileKind& kind : kNotRegular)
            if ((info.st_mode & S_IFMT) == kind.Type)
                reason = QString::fromLatin1(kind.Reason);
        // Like a file that cannot be opened: the person is told at once, with the reason.
        return TCodecResult::Fail(TCodecStatus::CannotOpen, reason);
    }
    head.resize(kProbeBytes);
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(head.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    head.truncate(got);
    return TCodecResult::Success();
}

} // namespace

const TCodecRegistry& TCodecRegistry::Instance() {
    static const TCodecRegistry registry;
    return registry;
}

TCodecRegistry::TCodecRegistry() {
    FCodecs = CreateAllCodecs();
}

qint64 TCodecRegistry::PixelLimit() {
    return gPixelLimit.load();
}

void TCodecRegistry::SetPixelLimit(qint64 pixels) {
    gPixelLimit.store(pixels);
}

const TCodec* TCodecRegistry::ForContent(const QByteArray& head, const QString& fileName) const {
    // A format we recognise but do not read (PDF) stops the search, so that no later
    // catch-all reader is handed it.
    for (const auto& codec : FCodecs)
        if (codec->Probe(head, fileName))
            return codec->CanRead() ? codec.get() : nullptr;
    return nullptr;
}

const TCodec* TCodecRegistry::ForFile(const QString& path, QString* error) const {
    QByteArray head;
    if (const TCodecResult opened = ReadHead(path, head); !opened.ok()) {
        if (error)
            *error = opened.Message;
        return nullptr;
    }
    const TCodec* codec = ForContent(head, QFileInfo(path).fileName());
    if (!codec && error)
        *error =
            head.isEmpty() ? QStringLiteral("the file is empty") : QStringLiteral("unknown image format");
    return codec;
}

const TCodec* TCodecRegistry::ForExtension(const QString& ext) const {
    const QString lower = ext.toLower();
    for (const auto& codec : FCodecs)
        if (codec->CanWrite() && codec->Extensions().contains(lower))
            return codec.get();
    return nullptr;
}

const TCodec* TCodecRegistry::ByName(const QString& name) const {
    for (const auto& codec : FCodecs)
        if (codec->Name() == name)
            return codec.get();
    return nullptr;
}

TReadResult TCodecRegistry::Read(const QString& path, const TReadOptions& options) const {
    // What the libraries say while they read this file goes to the activity log.
    const TActivityFileScope scope(path);
    TReadResult result;
    QByteArray head;
    if (result.Result = ReadHead(path, head); !result.ok())
        return result;
    const TCodec* codec = ForContent(head, QFileInfo(path).fileName());
    if (!codec) {
        result.Result = TCodecResult::Fail(TCodecStatus::Unsupported,
                                           head.isEmpty() ? QStringLiteral("the file is empty")
                                                          : QStringLiteral("unknown image format"));
        return result;
    }
    result = codec->Read(path, options);
    if (result.ok() && result.Params.SourceFormat.isEmpty())
        result.Params.SourceFormat = codec->Name();
    return result;
}

TCodecResult CheckPixelLimit(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0)
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the picture has no size"));
    const qint64 limit = TCodecRegistry::PixelLimit();
    if (width > limit / height)
        return TCodecResult::Fail(
            TCodecStatus::TooLarge,
            QStringLiteral("the picture has %1 x %2 pixels, more than the limit of %3 pixels")
                .arg(width)
                .arg(height)
                .arg(limit));
    return TCodecResult::Success();
}
