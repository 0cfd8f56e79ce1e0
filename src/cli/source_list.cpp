/*
 * Gathers sources in two passes: the first walks the arguments, expanding folders and noting each
 * web address by its index in `urls`; one download call then fetches all addresses, and the second
 * pass fills Files and Roots in argument order, dropping addresses that gave nothing.
 */
#include "cli/source_list.h"

#include "batch/image_manager.h"
#include "library/image_scan.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

bool IsWebSource(const QString& argument) {
    return argument.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           argument.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

TSourceList CollectSources(const QStringList& arguments, bool recursive, TZoImageManager* engine) {
    TSourceList list;
    // A place in the order: a path, or the index of an address to download.
    struct TItem {
        QString Path;
        qsizetype Url = -1;
        QString Root; // the folder it was found in
    };
    std::vector<TItem> items;
    QStringList urls;
    for (const QString& argument : arguments) {
        if (IsWebSource(argument)) {
            // The item keeps its place in the order; the path is filled in after the download.
            items.push_back({{}, urls.size()});
            urls << argument;
            continue;
        }
        const QFileInfo info(argument);
        if (info.isDir()) {
            const QString root = info.absoluteFilePath();
            for (const QString& file : FindImageFiles(root, recursive))
                items.push_back({file, -1, root});
        } else if (info.exists()) {
            items.push_back({info.absoluteFilePath()});
        } else {
            list.Missing << argument;
        }
    }

    QStringList downloaded;
    if (!urls.isEmpty()) {
        list.DownloadFolder =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantrel-cli-XXXXXX"));
        // Without an engine or a usable temporary folder, `downloaded` stays empty, so the loop
        // below lists every address as failed.
        if (engine && list.DownloadFolder->isValid())
            downloaded = engine->DownloadEachImage(urls, list.DownloadFolder->path());
        for (qsizetype i = 0; i < urls.size(); ++i)
            if (downloaded.value(i).isEmpty())
                list.FailedUrls << urls[i];
    }
    for (const TItem& item : items) {
        // value() gives an empty path for an index past the download list, and that item is
        // skipped.
        const QString path = item.Url < 0 ? item.Path : downloaded.value(item.Url);
        if (path.isEmpty())
            continue;
        list.Files << path;
        // Appended together with Files, so Roots stays parallel to it.
        list.Roots << item.Root;
    }
    return list;
}
