#include "library/image_scan.h"

#include "engine/utility.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

const QStringList& SupportedImageExts() {
    static const QStringList exts = {
        ".tif",
        ".gif",
        ".jpg",
        ".pcx",
        ".bmp",
        ".ico",
        ".cur",
        ".png",
        ".dcm",
        ".wmf",
        ".emf",
        ".tga",
        ".pxm",
        ".wbmp",
        ".jp2",
        ".j2k",
        ".dcx",
        ".crw",
        ".psd",
        ".iev",
        ".lyr",
        ".all",
        ".wdp",
        ".avi",
        ".mpg",
        ".wmv",
        ".dpx",
        ".fits",
        ".fpx",
        ".hdf",
        ".mat",
        ".miff",
        ".mtv",
        ".palm",
        ".pcl",
        ".pict",
        ".pix",
        ".pwp",
        ".rla",
        ".sgi",
        ".sun",
        ".svg",
        ".ttf",
        ".vocar",
        ".viff",
        ".xbm",
        ".xcf",
        ".xpm",
        // what phones take and the web uses beyond the list above
        ".heic",
        ".heif",
        ".hif",
        ".avif",
        ".jxl",
    };
    return exts;
}

bool IsSupportedImageExt(const QString& fileName) {
    const QString name = LastPathSegment(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // Only A to Z are folded, so no locale can make another extension match.
    QString ext = name.mid(dot);
    for (QChar& c : ext)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    static const QSet<QString> known(SupportedImageExts().begin(), SupportedImageExts().end());
    return known.contains(ext);
}

namespace {

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load();
}

// Whether the real path `path` lies in the real folder `root`.
bool IsInside(const QString& path, const QString& root) {
    return !path.isEmpty() && path.startsWith(IncludePathSlash(root));
}

void ScanFolder(const QString& folder, const QString& root, bool recursive, const std::atomic<bool>* cancel,
                QSet<QString>& visited, QStringList& out) {
    if (Cancelled(cancel))
        return;
    const QString dir = IncludePathSlash(folder);
    const QFileInfo info(dir);
    if (!info.isDir())
        return;
    // Symbolic links may lead back up the tree; each real folder is scanned once.
    if (recursive) {
        const QString real = info.canonicalFilePath();
        if (visited.contains(real))
            return;
        visited.insert(real);
    }
    QStringList subfolders;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const QString path = dir + name;
        const QFileInfo entry = it.fileInfo();
        // A symbolic link never leads out of the chosen tree: a linked folder is not
        // entered, a linked file counts only when it lies inside the tree.
        const bool linked = entry.isSymLink();
        if (linked && !entry.isDir() && !IsInside(entry.canonicalFilePath(), root))
            continue;
        if (entry.isDir() && !linked)
            subfolders << path;
        if (IsSupportedImageExt(name))
            out << path;
    }
    if (!recursive)
        return;
    for (const QString& sub : subfolders) {
        if (Cancelled(cancel))
            return;
        ScanFolder(sub, root, recursive, cancel, visited, out);
    }
}

} // namespace

QStringList FindImageFiles(const QString& folder, bool recursive, const std::atomic<bool>* cancel) {
    if (folder.isEmpty())
        return {};
    QSet<QString> visited;
    QStringList out;
    ScanFolder(folder, QFileInfo(folder).canonicalFilePath(), recursive, cancel, visited, out);
    if (Cancelled(cancel))
        return {};
    return out;
}
