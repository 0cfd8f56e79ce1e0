/*
 * Opens a stdio stream for a QString path via QFile::encodeName, keeps strerror's text on failure,
 * and closes the stream on destruction.
 */
#include "codecs/file_handle.h"

#include <QFile>
#include <cerrno>
#include <cstring>

TFileHandle::TFileHandle(const QString& path, const char* mode) {
    FFile = std::fopen(QFile::encodeName(path).constData(), mode);
    if (!FFile)
        FError = QString::fromLocal8Bit(std::strerror(errno));
}

TFileHandle::~TFileHandle() {
    if (FFile)
        std::fclose(FFile);
}
