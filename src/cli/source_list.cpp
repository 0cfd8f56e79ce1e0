#include "cli/source_list.h"

#include "engine/codecs/codec_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
void AddFolder(const QString& folder, bool recursive, QStringList& out) {
    // A folder's own images first, then its sub-folders, depth first, each in name order.
    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files)
        if (TCodecRegistry::Instance().ForFile(file.absoluteFilePath()))
            out << file.absoluteFilePath();
    if (!recursive)
        return;
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& sub : subfolders)
        if (!sub.isSymLink())
            AddFolder(sub.absoluteFilePath(), recursive, out);
}
} // namespace

TSourceList CollectSources(const QStringList& arguments, bool recursive) {
    TSourceList list;
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (info.isDir())
            AddFolder(info.absoluteFilePath(), recursive, list.Files);
        else if (info.exists())
            list.Files << info.absoluteFilePath();
        else
            list.Missing << argument;
    }
    return list;
}
