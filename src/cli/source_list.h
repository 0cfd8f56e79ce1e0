// The sources named on the command line: files as given, folders expanded by the same
// scan as the window's "Add Folder" (sub-folders too with --recursive), and http(s)
// addresses downloaded into a temporary folder first, all in the order given.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TZoImageManager;

struct TSourceList {
    QStringList Files;      // existing files, images found in folders and downloaded images
    QStringList Roots;      // per file: the folder argument it was found in, empty for one named alone
    QStringList Missing;    // named files that do not exist
    QStringList FailedUrls; // addresses that gave no image (the engine has reported them)
    // Holds the downloaded images; removed with the list, so keep the list until the
    // conversion has ended.
    std::unique_ptr<QTemporaryDir> DownloadFolder;
};

// Whether a command-line source is a web address rather than a path.
bool IsWebSource(const QString& argument);

// `engine` downloads the addresses (through its host); without it they all fail.
TSourceList CollectSources(const QStringList& arguments, bool recursive, TZoImageManager* engine = nullptr);
