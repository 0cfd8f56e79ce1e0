// The convert command of the main window: the checks, the request, the run and what
// follows it (completion dialog, destination history).
#include "engine/correction.h"
#include "engine/correction_info.h"
#include "engine/image_list_model.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "naming/output_list.h"
#include "naming/picture_info_manager.h"
#include "operations/border_info.h"
#include "operations/resize_info.h"
#include "ui/convert_group.h"
#include "ui/dialogs/convert_completed_dlg.h"
#include "ui/main_form.h"
#include "ui/pages/format_page.h"
#include "ui/window_host.h"
#include "watermark/watermark_info.h"

#include <QImageReader>
#include <QMenuBar>
#include <QStatusBar>



namespace {
int Message(TMainForm* window, TMsgKind kind, const QString& text, TMsgButtons buttons) {
    return ShowProductMessage(window, kind, text, buttons, window->SkinName());
}

QString AdviceLine() { return QStringLiteral("\r\n") + Texts::tr("We recommend you change a directory to save image(s)."); }

// The checks before anything is built: an empty pattern with preset "Custom", then
// the characters a file name cannot hold, whatever the preset.
bool PatternPasses(TMainForm* window, int presetIdx, const QString& pattern) {
    if (pattern.isEmpty() && presetIdx == rnPattern) {
        Message(window, TMsgKind::Error, Texts::InvalidOutputName(), mbOK);
        return false;
    }
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : pattern)
        if (kForbidden.contains(c)) {
            Message(window, TMsgKind::Error, Texts::ForbiddenNameCharacters(), mbOK);
            return false;
        }
    return true;
}

// 1 to go on; anything else stops the command.
bool DestinationPasses(TMainForm* window, const QString& folder) {
    switch (CheckFolderWritable(folder)) {
    case 0:
        Message(window, TMsgKind::Error, Texts::tr("The specified destination folder can't be empty."), mbYes);
        return false;
    case 2:
        Message(window, TMsgKind::Error, Texts::tr("Access is denied.") + AdviceLine(), mbOK);
        return false;
    case 3:
        if (Message(window, TMsgKind::Error,
                    Texts::tr("The specified destination folder does not exist.") + QStringLiteral("\r\n") +
                        Texts::tr("Do you want to create it?"),
                    mbYes | mbNo) != mbYes)
            return false;
        if (!ForceFolder(folder)) {
            Message(window, TMsgKind::Error, Texts::tr("Failed to create specified folder.") + AdviceLine(), mbOK);
            return false;
        }
        return true;
    default:
        return true;
    }
}

// The common frame of an animated GIF: the largest width and height over the sources.
QSize AnimationCanvas(const TZoImageListModel* list, const TResizeInfo* resize) {
    // No resize, border or crop pages yet: the largest source sides.
    Q_UNUSED(resize);
    QSize canvas(0, 0);
    for (int i = 0; i < list->Count(); ++i) {
        QSize size = list->SourceSize(i);
        if (size.width() <= 0 || size.height() <= 0)
            size = QImageReader(list->FileName(i)).size();
        canvas = canvas.expandedTo(size);
    }
    return canvas;
}
} // namespace

void TMainForm::ConvertClick() {
    // 1. The engine.
    if (!FImageManager) {
        Message(this, TMsgKind::Error, Texts::tr("%1 is invalid.").arg(QStringLiteral("ImageManager.dll")), mbOK);
        return;
    }
    // 2. Something to convert.
    if (FImageList->Count() == 0) {
        AddClick();
        if (FImageList->Count() == 0)
            return;
    }
    // 3. The rename pattern.
    if (!PatternPasses(this, FRenamePresetIdx, FRenamePattern)) {
        ShowPage(edRename);
        return;
    }
    // 4. The destination.
    const bool sameFolder = ConvertGroup->SameFolderAsSource();
    const QString destination = ConvertGroup->DestinationText();
    if (!sameFolder && !DestinationPasses(this, destination))
        return;

    // 5. The request.
    const TImageFormat format = FormatPage->Format();
    TConvertInfo info;
    info.DesFolder = destination;
    info.PreNameIdx = FRenamePresetIdx;
    TResizeInfo resize; // no resize until the resize page exists
    info.PSizeInfo = &resize;
    info.InOneDoc = FormatPage->InOneDoc(format);
    info.EdtName = info.InOneDoc ? FormatPage->OneDocumentName() : FRenamePattern;
    const int room = kMaxOutputPathLength - (sameFolder ? 0 : int(info.DesFolder.size()));
    if (info.EdtName.size() > room)
        info.EdtName = info.EdtName.left(std::max(0, room));
    info.ImageCount = FImageList->Count();
    info.Format = format;
    info.SrcFiles = FImageList->FileNames();
    if (!info.InOneDoc) {
        TOutputNameRequest names;
        names.Sources = info.SrcFiles;
        names.DesFolder = info.DesFolder;
        names.SameFolderAsSource = sameFolder;
        names.Format = format;
        names.PreNameIdx = FRenamePresetIdx;
        names.Pattern = FRenamePattern;
        names.Resize = info.PSizeInfo;
        TZoPictureInfoManager wildcards;
        info.DesFiles = BuildOutputFileNames(names, wildcards, FHost.get());
        if (info.DesFiles.isEmpty())
            return;
    }
    TFormatInfo formatInfo = FormatPage->FormatInfo(format);
    info.PFormatInfo = &formatInfo;
    info.PRotate = &FRotateInfoList;
    // The watermark, correction and border records at the start values of their pages:
    // no watermark layer, no colour change, no border. Crop is off, so it sends none.
    TWatermarkInfo watermark;
    info.PWMInfo = &watermark;
    TCorrectionInfo correction = CorrectionForConversion(TCorrectionInfo{});
    info.PCorrect = &correction;
    TBorderInfo border;
    border.ApplyBorder = false;
    info.PBorder = &border;
    info.PCrop = nullptr;
    info.Mode = cmNormalMode;
    if (format == ifGif && info.InOneDoc) {
        const QSize canvas = AnimationCanvas(FImageList, &resize);
        resize.Width = canvas.width();
        resize.Height = canvas.height();
    }

    // 7. The run, with the window's controls off.
    const QList<QWidget*> controls = {centralWidget(), menuBar(), statusBar()};
    for (QWidget* w : controls)
        w->setEnabled(false);
    FHost->ClearFailures();
    const TConvertReturnInfo result = FImageManager->ConvertImages(info);
    for (QWidget* w : controls)
        w->setEnabled(true);

    // 8. The completion dialog.
    if (result.Total > 0 && FAlwaysShow) {
        TconvertCompletedDlg dialog(this);
        dialog.Initialize(FSkinName, TconvertCompletedDlg::ResultText(result.Converted, result.Total));
        if (sameFolder)
            dialog.ShowOkOnly();
        if (dialog.exec() == TconvertCompletedDlg::mrYes && result.Converted > 0)
            OpenClick();
        SetAlwaysShow(dialog.AlwaysShow());
    }
    // 9. The destination is remembered, also when the images went beside their sources.
    // A blank text is not a folder: it never enters the history.
    FDesFolderDir = destination;
    if (!destination.trimmed().isEmpty())
        ConvertGroup->AddToHistory(destination);
    ConvertGroup->SetDestinationText(destination);
}
