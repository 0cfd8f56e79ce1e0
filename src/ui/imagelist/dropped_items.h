// Which of the paths dropped on the list (or named on the command line) are folders to
// add and which are picture files, by the readable formats' extensions.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

struct TDroppedItems {
    QStringList Files;   // in the order given
    QStringList Folders; // in the order given
};

// Extensions (lower case, without the dot) of the patterns in name filters such as
// "JPEG Bitmap (*.jpg *.jpeg);;All Files (*)", together with those a folder scan takes.
// Catch-all patterns name no extension.
QSet<QString> ReadableExtensions(const QString& nameFilters);

// A path that is a folder is a folder to add; one whose extension (in any case) is in
// `readable` is a file to add; anything else is left out.
TDroppedItems SortDroppedItems(const QStringList& paths, const QSet<QString>& readable);
