/*
 * Reads the sources for --files-from. ReadFilesFrom opens the named file, or standard input for
 * "-", and reads it whole. SplitFileList then cuts the bytes at NUL or line feed and drops empty
 * pieces.
 */
#include "cli/files_from.h"

#include <QFile>
#include <cstdio>

QStringList SplitFileList(const QByteArray& content, bool nulSeparated) {
    QStringList names;
    // Doubled or trailing separators give empty entries, and these are skipped. In line mode a
    // carriage return before the line feed stays part of the name.
    for (const QByteArray& entry : content.split(nulSeparated ? '\0' : '\n'))
        if (!entry.isEmpty())
            names << QFile::decodeName(entry);
    return names;
}

bool ReadFilesFrom(const QString& path, bool nulSeparated, QStringList* names, QString* error) {
    QFile file(path);
    const bool opened =
        path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        if (error)
            *error = QStringLiteral("--files-from: cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *names = SplitFileList(file.readAll(), nulSeparated);
    return true;
}
