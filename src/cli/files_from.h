// --files-from: the sources of a run read from a file or from standard input, one name a
// line, or separated by NUL bytes (-0) so that names may hold line breaks. Scripts and
// job runners hand a shard of a large job over this way.
#pragma once

#include <QString>
#include <QStringList>

// The names in `path` ("-": standard input), in order; empty entries are left out.
// Names are decoded as the file system encodes them. False with a message when the
// file cannot be read.
bool ReadFilesFrom(const QString& path, bool nulSeparated, QStringList* names, QString* error);

// The names held by `content`, split at NUL bytes or at line feeds.
QStringList SplitFileList(const QByteArray& content, bool nulSeparated);
