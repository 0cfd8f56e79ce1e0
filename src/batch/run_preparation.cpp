#include "batch/run_preparation.h"

#include "batch/one_document.h"
#include "engine/name_bytes.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "imaging/correction.h"
#include "naming/output_list.h"
#include "naming/output_names.h"
#include "naming/picture_info_manager.h"
#include "naming/watermark_lines.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Ask(IZoHost* host, TMsgKind kind, const QString& text, TMsgButtons buttons) {
    if (host)
        return host->ShowMessage(kind, text, buttons);
    // Unattended: the first button of the box.
    for (const int button : {mbOK, mbYes, mbNo, mbCancel})
        if (buttons & button)
            return button;
    return mbCancel;
}

QString AdviceLine() {
    return QStringLiteral("\r\n") + Texts::tr("We recommend you change a directory to save image(s).");
}

// The destination folder: not empty, writable, created when missing (after asking,
// where the caller wants the person asked).
bool DestinationPasses(const QString& folder, TMissingFolder missing, IZoHost* host) {
    switch (CheckFolderWritable(folder)) {
    case 0:
        Ask(host, TMsgKind::Error, Texts::tr("The specified destination folder can't be empty."), mbYes);
        return false;
    case 2:
        Ask(host, TMsgKind::Error, Texts::tr("Access is denied.") + AdviceLine(), mbOK);
        return false;
    case 3:
        if (missing == TMissingFolder::Assume)
            return true;
        // A question, asked with a question's icon: nothing went wrong yet.
        if (missing == TMissingFolder::Ask &&
            Ask(host, TMsgKind::Confirmation,
                Texts::tr("The specified destination folder does not exist.") + QStringLiteral("\r\n") +
                    Texts::tr("Do you want to create it?"),
                mbYes | mbNo) != mbYes)
            return false;
        if (!ForceFolder(folder)) {
            Ask(host, TMsgKind::Error, Texts::tr("Failed to create specified folder.") + AdviceLine(), mbOK);
            return false;
        }
        return true;
    default:
        return true;
    }
}

QList<TOutputChoice> NamesBesideSource(const QString& folder, const QStringList& sources,
                                       TImageFormat format) {
    const QString ext = GetFormatExt(format);
    QStringList names;
    QList<TOutputChoice> outputs;
    // Names chosen for earlier files count as taken: two sources of the same name from
    // different folders must not overwrite each other.
    for (const QString& source : sources) {
        names << GetRenamedFile(folder, source, ext, names);
        outputs << TOutputChoice{names.last(), TOutputAction::Write};
    }
    return outputs;
}

QStringList MirroredSubFolders(const QStringList& sources, const QStringList& roots) {
    QStringList folders;
    for (qsizetype i = 0; i < sources.size(); ++i)
        folders << MirroredSubFolder(roots.value(i), sources[i]);
    return folders;
}

} // namespace

QString MirroredSubFolder(const QString& root, const QString& source) {
    if (root.isEmpty())
        return {};
    const QString relative = QDir(root).relativeFilePath(QFileInfo(source).absolutePath());
    // A source outside its root (it cannot come from a folder scan) stays in the destination.
    if (relative == QLatin1String(".") || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return {};
    return relative;
}

std::optional<TRunPlan> PrepareRun(const TConversionSettings& asked, const QStringList& sources,
                                   const TRunOptions& options, IZoHost* host, TPrepareResult* result) {
    auto refuse = [&](TPrepareResult why) -> std::optional<TRunPlan> {
        if (result)
            *result = why;
        return std::nullopt;
    };
    const bool renamed = options.Naming == TOutputNaming::RenameSettings;
    // 1. The rename pattern, before anything else is looked at.
    if (renamed && !CheckRenamePattern(asked.Rename.Index, asked.Rename.Wild, host))
        return refuse(TPrepareResult::PatternRefused);
    // 2. The destination.
    if (!asked.SameFolderAsSource && !DestinationPasses(asked.Destination, options.MissingFolder, host))
        return refuse(TPrepareResult::DestinationRefused);
    if (sources.isEmpty())
        return refuse(TPrepareResult::NoSources);

    TRunPlan plan;
    plan.Settings = RunSettings(asked);
    const TConversionSettings& settings = plan.Settings;
    plan.Mode = options.Mode;
    plan.ImageCount = int(sources.size());
    for (const QString& source : sources)
        plan.Sources << TPlannedSource{source, {}, {}};

    // 3. The output names: one file for the whole list, or one per source.
    const QString ext = GetFormatExt(settings.Format);
    QList<TOutputChoice> outputs;
    if (plan.InOneDoc()) {
        plan.DocumentName = renamed
                                ? settings.Output().DocumentName
                                : GetRenameString(settings.Destination, settings.Output().DocumentName, ext);
    } else if (renamed) {
        TOutputNameRequest names;
        names.Sources = sources;
        names.DesFolder = settings.Destination;
        names.SameFolderAsSource = settings.SameFolderAsSource;
        names.Format = settings.Format;
        names.PreNameIdx = settings.Rename.Index;
        names.Pattern = settings.Rename.Wild;
        names.Resize = &settings.Resize;
        names.Border = &settings.Border;
        names.Params = options.Params;
        names.CounterStart = options.CounterStart;
        if (settings.KeepFolders && !settings.SameFolderAsSource)
            names.SubFolders = MirroredSubFolders(sources, options.SourceRoots);
        TZoPictureInfoManager wildcards;
        outputs = BuildOutputFileNames(names, wildcards, host);
        if (outputs.isEmpty())
            return refuse(TPrepareResult::NamesCancelled);
        // The mirrored folders, for the outputs that will be written. One that cannot
        // be made fails the writes into it, each reported with its file.
        if (!names.SubFolders.isEmpty() && options.MissingFolder != TMissingFolder::Assume)
            for (const QString& output : WrittenPaths(outputs))
                ForceFolder(QFileInfo(output).path());
    } else {
        outputs = NamesBesideSource(settings.Destination, sources, settings.Format);
    }
    for (int i = 0; i < outputs.size() && i < plan.Sources.size(); ++i)
        plan.Sources[i].Output = outputs[i];
    if (plan.InOneDoc()) {
        // The name with its folder stays within the longest path a name is built for.
        const int room =
            kMaxOutputPathLength - (settings.SameFolderAsSource ? 0 : int(settings.Destination.size()));
        if (plan.DocumentName.size() > room)
            plan.DocumentName = plan.DocumentName.left(std::max(0, room));
        plan.DocumentName = FitFileName(plan.DocumentName, u'.' + ext);
    }

    // 4. The animation canvas: the largest frame any picture comes out at.
    if (plan.InOneDoc() && settings.Format == ifGif)
        plan.AnimationCanvas = AnimationFrameSize(sources, settings.Resize, settings.Border, settings.Crop);
    // 5. The text watermark's lines for every picture, its wildcards expanded for it.
    if (settings.Watermark.TextEnabled) {
        const QList<QStringList> lines =
            ExpandWatermarkLines(settings.Watermark.Text.TextInfo.Text, sources, settings.Resize,
                                 settings.Border, options.CounterStart);
        for (int i = 0; i < lines.size() && i < plan.Sources.size(); ++i)
            plan.Sources[i].WatermarkLines = lines[i];
    }
    if (result)
        *result = TPrepareResult::Ready;
    return plan;
}
