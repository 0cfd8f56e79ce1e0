/*
 * Wraps exiftool: one call writes tag assignments in place, one reads tags back as JSON, and a
 * helper filters the read keys by group prefix.
 */
#include "support/exiftool.h"

#include "support/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>

bool SetMetadata(const QString& path, const QStringList& assignments) {
    bool ok = false;
    // -q quiets output, -m lets minor errors pass, and the file is named last, after every
    // assignment.
    RunTool(QStringLiteral("/usr/bin/exiftool"),
            QStringList{QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("-overwrite_original")} +
                assignments + QStringList{path},
            &ok);
    return ok;
}

QJsonObject ReadMetadata(const QString& path, const QStringList& tags) {
    // JSON output (-j) with binary values included (-b), family-1 group names (-G1), raw numbers
    // (-n) and duplicate tags kept (-a).
    const QString out = RunTool(QStringLiteral("/usr/bin/exiftool"),
                                QStringList{QStringLiteral("-j"), QStringLiteral("-b"), QStringLiteral("-G1"),
                                            QStringLiteral("-n"), QStringLiteral("-a")} +
                                    tags + QStringList{path});
    const QJsonArray all = QJsonDocument::fromJson(out.toUtf8()).array();
    // exiftool prints an array with one object per file; a failed run or output that does not
    // parse gives an empty object.
    return all.isEmpty() ? QJsonObject() : all.first().toObject();
}

QStringList TagsInGroups(const QJsonObject& tags, const QStringList& groups) {
    QStringList found;
    // A key matching two prefixes is added twice.
    for (const QString& key : tags.keys())
        for (const QString& group : groups)
            if (key.startsWith(group))
                found << key;
    return found;
}
