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

QStringList NamesBesideSource(const QString& folder, const QStringList& sources, TImageFormat format) {
    const QString ext = GetFormatExt(format);
    QStringList names;
    // Names chosen for earlier files count as taken: two sources of the same name from
    // different folders must not overwrite each other.
    for (const QString& source : sources)
        names << GetRenamedFile(folder, source, ext, names);
    return names;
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

int TPreparedRun::SkippedCount() const {
    int skipped = 0;
    for (const QString& output : FInfo.DesFiles)
        skipped += output == SkipMarker() ? 1 : 0;
    return skipped - int(FNameless.size());
}

void FillRunRecords(const TConversionSettings& settings, TPreparedRun& run) {
    TConvertInfo& info = run.FInfo;
    info.Format = settings.Format;
    info.InOneDoc = settings.InOneDoc();
    run.FFormatInfo = settings.FormatInfo();
    // With AutoSize the engine works the icon sizes out per picture; the request
    // carries none.
    if (auto* ico = std::get_if<TIcoFormatInfo>(&run.FFormatInfo); ico && ico->AutoSize)
        ico->Sizes = 0;
    info.PFormatInfo = &run.FFormatInfo;

    run.FResize = TResizeInfo();
    if (settings.Resize.Enabled) {
        if (settings.Resize.Kind == rtByPercent) {
            run.FByPercent = settings.Resize.ByPercent;
            run.FResize.ResizeType = rtByPercent;
            run.FResize.PInfo = &run.FByPercent;
        } else {
            run.FBySize = settings.Resize.BySize;
            run.FResize.ResizeType = rtBySize;
            run.FResize.PInfo = &run.FBySize;
        }
    }
    info.PSizeInfo = &run.FResize;

    run.FCorrection = CorrectionForConversion(settings.Correction);
    info.PCorrect = &run.FCorrection;
    run.FBorder = settings.Border;
    info.PBorder = &run.FBorder;

    run.FCrop = TCropInfo();
    info.PCrop = nullptr;
    if (settings.Crop.Enabled) {
        if (settings.Crop.Manual) {
            run.FCropManual = settings.Crop.Rect;
            run.FCrop.PCropManual = &run.FCropManual;
        } else {
            run.FCropAuto = settings.Crop.Auto;
            run.FCrop.PCropAuto = &run.FCropAuto;
        }
        info.PCrop = &run.FCrop;
    }

    run.FWatermark = TWatermarkInfo();
    if (settings.Watermark.ImageEnabled) {
        run.FImageWatermark = settings.Watermark.Image;
        run.FWatermark.IwmInfo = &run.FImageWatermark;
    }
    if (settings.Watermark.TextEnabled) {
        run.FTextWatermark = settings.Watermark.Text;
        run.FWatermark.TwmInfo = &run.FTextWatermark;
    }
    info.PWMInfo = run.FWatermark.IwmInfo || run.FWatermark.TwmInfo ? &run.FWatermark : nullptr;

    run.FRotations = settings.Rotations;
    info.PRotate = &run.FRotations;
    info.PreNameIdx = settings.Rename.Index;
    info.Metadata = settings.Metadata.Metadata;
}

std::unique_ptr<TPreparedRun> PrepareRun(const TConversionSettings& settings, const QStringList& sources,
                                         const TRunOptions& options, IZoHost* host, TPrepareResult* result) {
    auto refuse = [&](TPrepareResult why) -> std::unique_ptr<TPreparedRun> {
        if (result)
            *result = why;
        return nullptr;
    };
    const bool renamed = options.Naming == TOutputNaming::RenameSettings;
    // 1. The rename pattern, before anything else is looked at.
    if (renamed && !CheckRenamePattern(settings.Rename.Index, settings.Rename.Wild, host))
        return refuse(TPrepareResult::PatternRefused);
    // 2. The destination.
    if (!settings.SameFolderAsSource && !DestinationPasses(settings.Destination, options.MissingFolder, host))
        return refuse(TPrepareResult::DestinationRefused);
    if (sources.isEmpty())
        return refuse(TPrepareResult::NoSources);

    auto run = std::make_unique<TPreparedRun>();
    FillRunRecords(settings, *run);
    TConvertInfo& info = run->FInfo;
    info.Mode = options.Mode;
    info.DesFolder = settings.Destination;
    info.SrcFiles = sources;
    info.ImageCount = int(sources.size());

    // 3. The output names: one file for the whole list, or one per source.
    const QString ext = GetFormatExt(settings.Format);
    if (info.InOneDoc) {
        info.EdtName = renamed ? settings.Output().DocumentName
                               : GetRenameString(settings.Destination, settings.Output().DocumentName, ext);
    } else {
        info.EdtName = settings.Rename.Wild;
        if (renamed) {
            TOutputNameRequest names;
            names.Sources = sources;
            names.DesFolder = settings.Destination;
            names.SameFolderAsSource = settings.SameFolderAsSource;
            names.Format = settings.Format;
            names.PreNameIdx = settings.Rename.Index;
            names.Pattern = settings.Rename.Wild;
            names.Resize = &run->FResize;
            names.Border = &run->FBorder;
            names.Params = options.Params;
            names.CounterStart = options.CounterStart;
            if (settings.KeepFolders && !settings.SameFolderAsSource)
                names.SubFolders = MirroredSubFolders(sources, options.SourceRoots);
            TZoPictureInfoManager wildcards;
            info.DesFiles =
                BuildOutputFileNames(names, wildcards, host, &run->FNameless, &info.OverwriteFiles);
            if (info.DesFiles.isEmpty())
                return refuse(TPrepareResult::NamesCancelled);
            // The mirrored folders, for the outputs that will be written. One that cannot
            // be made fails the writes into it, each reported with its file.
            if (!names.SubFolders.isEmpty() && options.MissingFolder != TMissingFolder::Assume)
                for (const QString& output : info.DesFiles)
                    if (output != SkipMarker())
                        ForceFolder(QFileInfo(output).path());
        } else {
            info.DesFiles = NamesBesideSource(settings.Destination, sources, settings.Format);
        }
    }
    // The name with its folder stays within the longest path a name is built for.
    const int room = kMaxOutputPathLength - (settings.SameFolderAsSource ? 0 : int(info.DesFolder.size()));
    if (info.EdtName.size() > room)
        info.EdtName = info.EdtName.left(std::max(0, room));
    if (info.InOneDoc)
        info.EdtName = FitFileName(info.EdtName, u'.' + ext);

    // 4. The animation canvas: the largest frame any picture comes out at.
    if (info.InOneDoc && settings.Format == ifGif) {
        const QSize canvas = AnimationFrameSize(sources, &run->FResize, &run->FBorder, info.PCrop);
        run->FResize.Width = canvas.width();
        run->FResize.Height = canvas.height();
    }
    // 5. The text watermark's lines for every picture, its wildcards expanded for it.
    if (run->FWatermark.TwmInfo)
        FillWatermarkLines(run->FTextWatermark.TextInfo, sources, &run->FResize, &run->FBorder,
                           options.CounterStart);
    if (result)
        *result = TPrepareResult::Ready;
    return run;
}
