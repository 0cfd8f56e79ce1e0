// Which files a folder scan picks up, and the scan itself. The window's "Add Folder"
// and vantrel-cli's folder sources both go through FindImageFiles, so they always
// see the same files in the same order.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

// The extensions a folder scan picks up (lower case, dot included), in their fixed order.
const QStringList& SupportedImageExts();

// Whether the file name's extension (from its last dot, compared in lower case) is one
// of SupportedImageExts. Only the name is looked at; the file need not exist.
bool IsSupportedImageExt(const QString& fileName);

// The images of `folder`: its own entries with a supported extension first, in the order
// the file system lists them, then (with `recursive`) those of each sub-folder, depth
// first. A folder whose name has a supported extension is listed and also scanned.
// Symbolic links never lead out of the folder: a linked folder is not scanned (though
// listed when named like an image), a linked file is listed only when it lies inside
// the folder. Returns an empty list when the
// folder does not exist or when `cancel` is set before the scan ends.
QStringList FindImageFiles(const QString& folder, bool recursive, const std::atomic<bool>* cancel = nullptr);
