#include "codecs/whole_file.h"

#include <QFile>

TCodecResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
    if (file.size() > maxBytes)
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
    // Asked for no more than the file holds (and one byte to see it grew): a request
    // for the whole limit would reserve it in memory whatever the file's size.
    data = file.read(std::min(maxBytes, file.size()) + 1);
    if (data.size() > maxBytes)
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
    if (file.error() != QFileDevice::NoError)
        return TCodecResult::Fail(TCodecStatus::Corrupt, file.errorString());
    return TCodecResult::Success();
}
