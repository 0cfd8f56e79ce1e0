/*
 * Builds output file paths: base names, numbered free names, page names for multi-page sources,
 * and the path chosen for each answer to a name collision. The builders join the folder, after
 * IncludePathSlash, to a name that goes through FitFileName together with the tail it will carry.
 * The searches for a free name test the disk and, where one is given, a list of paths the run has
 * already handed out.
 */
#include "naming/output_names.h"

#include "engine/data_record.h"
#include "engine/name_bytes.h"
#include "engine/texts.h"
#include "engine/utility.h"

#include <QFileInfo>

QString ExtractBaseName(const QString& path) {
    const QString fileName = LastPathSegment(path);
    // The last dot counts, so "scan.tar.gz" gives "scan.tar".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A name without an extension is its own base name.
    return dot < 0 ? fileName : fileName.left(dot);
}

QString MakeUniqueName(const QString& folder, const QString& ext, const QString& name, int start,
                       const QStringList& taken) {
    const QString dir = IncludePathSlash(folder);
    // The loop has no upper bound and ends only at a free candidate. The padding is a minimum
    // width, so n = 1000 gives "_1000".
    for (int n = start;; ++n) {
        const QString suffix = u'_' + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        // A name that only fitted without the suffix gives way to it.
        const QString fitted = FitFileName(name, suffix + ext);
        const QString candidate = dir + fitted + suffix + ext;
        if (!QFileInfo::exists(candidate) && !taken.contains(candidate, Qt::CaseSensitive))
            return fitted + suffix;
    }
}

QString PageOutputPath(const QString& output, int page) {
    const QFileInfo info(output);
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Example: output "/out/scan.tif" and page 2 give the tail "(2).tif" and the path
    // "/out/scan(2).tif". With no extension the tail is just "(2)".
    const QString tail = u'(' + QString::number(page) + u')' + ext;
    return IncludePathSlash(info.path()) + FitFileName(ExtractBaseName(output), tail) + tail;
}

QString NextFreeOutputPath(const QString& taken, const QStringList& reserved, bool besideSource) {
    const QFileInfo info(taken);
    const QString folder = IncludePathSlash(info.path());
    if (besideSource)
        return GetRenamedFile(folder, taken, info.suffix(), reserved);
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return folder + MakeUniqueName(folder, ext, ExtractBaseName(taken), 1, reserved) + ext;
}

std::optional<TOutputChoice> ResolveNameCollision(TCollisionKind kind, TCollisionAnswer answer, QString& name,
                                                  const QStringList& taken, const QString& ext,
                                                  const QString& folder, IZoHost* host) {
    const QString dir = IncludePathSlash(folder);
    switch (answer) {
    case TCollisionAnswer::Overwrite: {
        const QString path = dir + name + ext;
        // A collision inside the batch is overwritten without a writability check. Only a file on
        // disk is tested.
        if (kind == TCollisionKind::InBatch || IsFileWritable(path))
            return TOutputChoice{path, TOutputAction::Overwrite};
        // Without a host the reply counts as No, so the source is skipped.
        const int reply =
            host ? host->ShowMessage(TMsgKind::Error, Texts::CannotOverwrite(path), mbYes | mbNo) : int(mbNo);
        if (reply == mbYes)
            return TOutputChoice{dir + MakeUniqueName(dir, ext, name, 1, taken) + ext, TOutputAction::Write};
        return TOutputChoice::Skipped();
    }
    case TCollisionAnswer::Rename:
        name = MakeUniqueName(dir, ext, name, 1, taken);
        return TOutputChoice{dir + name + ext, TOutputAction::Write};
    case TCollisionAnswer::Skip:
        return TOutputChoice::Skipped();
    case TCollisionAnswer::Cancel:
        break;
    }
    return std::nullopt;
}

QString GetRenamedFile(const QString& folder, const QString& source, const QString& ext,
                       const QStringList& taken) {
    const QString dir = IncludePathSlash(folder);
    const QString base = ExtractBaseName(source);
    auto free = [&](const QString& path) { return !QFileInfo::exists(path) && !taken.contains(path); };
    QString path = dir + FitFileName(base, u'.' + ext) + u'.' + ext;
    // Example: with "a.jpg" and "a_1.jpg" present, the loop tries "a_1.jpg" and then stops at
    // "a_2.jpg".
    for (int n = 1; !free(path); ++n) {
        const QString tail = u'_' + QString::number(n) + u'.' + ext;
        path = dir + FitFileName(base, tail) + tail;
    }
    return path;
}

QString GetRenameString(const QString& folder, const QString& name, const QString& ext) {
    const QString dir = IncludePathSlash(folder);
    QString result = FitFileName(name, u'.' + ext);
    // Only the disk is checked here, not a list of taken paths. The result has no folder and no
    // extension.
    for (int n = 1; QFileInfo::exists(dir + result + u'.' + ext); ++n) {
        const QString suffix = u'_' + QString::number(n);
        result = FitFileName(name, suffix + u'.' + ext) + suffix;
    }
    return result;
}
