/*
 * Reads a whole file into memory through QFile and writes a byte array to an open stdio file,
 * turning each failure into a codec result that carries the system's reason.
 */
#include "codecs/byte_io.h"

#include <QFile>
#include <cerrno>
#include <cstring>

TCodecResult ReadWholeFile(const QString& path, QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
    data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
    return TCodecResult::Success();
}

TCodecResult WriteAll(FILE* file, const QByteArray& data) {
    // An empty array skips fwrite altogether; a short count is reported with errno's text.
    if (!data.isEmpty() && std::fwrite(data.constData(), 1, size_t(data.size()), file) != size_t(data.size()))
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
    return TCodecResult::Success();
}
