// exiftool as an independent reader and writer of metadata in test fixtures.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Runs /usr/bin/exiftool -overwrite_original with `assignments` (e.g. "-Model=X") on
// `path`; false when exiftool reports an error.
bool SetMetadata(const QString& path, const QStringList& assignments);

// Every tag exiftool finds, keyed "Group:Tag" by location ("IFD0:Model",
// "ExifIFD:ExifImageWidth", "IFD1:ThumbnailLength", "XMP-dc:Title", "IPTC:Keywords"),
// with numeric values as numbers and binary values as "base64:...". With `tags`
// (e.g. "-ICC_Profile", which exiftool gives only when asked) only those.
QJsonObject ReadMetadata(const QString& path, const QStringList& tags = {});

// The tags of `tags` whose group starts with one of `groups`.
QStringList TagsInGroups(const QJsonObject& tags, const QStringList& groups);
