/*
 * Sorts dropped or named paths into folders to add and readable picture files. ReadableExtensions
 * gathers lower-case extensions from filter patterns and from the image-scan list.
 * SortDroppedItems keeps folders, and files whose suffix is in that set, both as absolute paths in
 * the order given.
 */
#include "ui/imagelist/dropped_items.h"

#include "library/image_scan.h"

#include <QFileInfo>
#include <QRegularExpression>

QSet<QString> ReadableExtensions(const QString& nameFilters) {
    QSet<QString> extensions;
    // Matches "*." followed by letters, digits, "_", "+" or "-": "*.jpg" gives "jpg", while a bare
    // "*" matches nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_+-]+)"));
    for (auto match = pattern.globalMatch(nameFilters); match.hasNext();)
        extensions.insert(match.next().captured(1).toLower());
    for (const QString& ext : SupportedImageExts())
        extensions.insert(ext.mid(1));
    return extensions;
}

TDroppedItems SortDroppedItems(const QStringList& paths, const QSet<QString>& readable) {
    TDroppedItems items;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Folders are checked first, so a folder named "photos.jpg" still counts as a folder.
        // suffix is the text after the last dot, so "a.tar.gz" is checked as "gz", and a name
        // without a dot is left out.
        if (info.isDir())
            items.Folders << info.absoluteFilePath();
        else if (readable.contains(info.suffix().toLower()))
            items.Files << info.absoluteFilePath();
    }
    return items;
}
