#include "naming/output_list.h"

#include "engine/texts.h"
#include "engine/utility.h"
#include "naming/output_names.h"

#include <QFileInfo>

QStringList BuildOutputFileNames(const TOutputNameRequest& request, IZoHost* host) {
    const QString ext = u'.' + GetFormatExt(request.Format).toLower();
    QStringList outputs;
    bool applyToAll = false;
    TCollisionAnswer remembered = TCollisionAnswer::Cancel;

    auto ask = [&](const QString& text, const QString& path) -> bool {
        if (applyToAll)
            return true;
        TCollisionReply reply;
        if (host)
            reply = host->AskNameCollision({text, path, true});
        remembered = reply.Answer;
        applyToAll = reply.ApplyToAll;
        return remembered != TCollisionAnswer::Cancel;
    };

    for (int i = 0; i < request.Sources.size(); ++i) {
        const QString& source = request.Sources[i];
        const QString folder = IncludePathSlash(request.SameFolderAsSource ? QFileInfo(source).path()
                                                                            : request.DesFolder);
        QString name;
        switch (request.PreNameIdx) {
        case rnPattern:
            name = request.ExpandPattern ? request.ExpandPattern(request.Pattern, i) : request.Pattern;
            if (name.isEmpty())
                name = QStringLiteral("image");
            break;
        case rnOriginalCounter:
            name = ExtractBaseName(source) + u'_' + (request.Counter ? request.Counter(i) : QString::number(i + 1));
            break;
        default:
            name = ExtractBaseName(source);
            break;
        }
        if (name.isEmpty()) {
            if (host)
                host->ShowMessage(TMsgKind::Information, Texts::NameEmptyForSource(), mbYes);
            outputs << SkipMarker();
            continue;
        }
        if (folder.size() + name.size() > kMaxOutputPathLength)
            name = name.left(std::max<qsizetype>(0, kMaxOutputPathLength - folder.size()));

        QString path = folder + name + ext;
        if (outputs.contains(path, Qt::CaseSensitive)) {
            if (!ask(Texts::FileExistsInList(), path))
                return {};
            path = ResolveNameCollision(TCollisionKind::InBatch, remembered, name, outputs, ext, folder, host);
            if (path.isEmpty())
                return {};
            if (path == SkipMarker()) {
                outputs << path;
                continue;
            }
        }
        if (!QFileInfo::exists(path)) {
            outputs << path;
            continue;
        }
        if (!ask(Texts::FileAlreadyExists(), path))
            return {};
        path = ResolveNameCollision(TCollisionKind::OnDisk, remembered, name, outputs, ext, folder, host);
        if (path.isEmpty())
            return {};
        outputs << path;
    }
    return outputs;
}
