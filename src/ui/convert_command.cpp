// The convert command of the main window: the run prepared from the window's settings,
// the run itself with the window's controls off, and what follows it (completion
// dialog, destination history).
#include "batch/run_preparation.h"
#include "library/image_list_model.h"
#include "ui/convert_group.h"
#include "ui/dialogs/convert_completed_dlg.h"
#include "ui/dialogs/image_exist_dlg.h"
#include "ui/main_form.h"
#include "ui/pages/watermark_page.h"
#include "ui/settings/settings_model.h"
#include "ui/window_host.h"

void TMainForm::ConvertClick() {
    // Something to convert.
    if (FImageList->Count() == 0) {
        AddClick();
        if (FImageList->Count() == 0)
            return;
    }

    // The text watermark as it is used: never without a line.
    FSettings->Update([](TConversionSettings& s) { TWatermarkPage::BuildText(s.Watermark); });
    // A watermark picture that cannot be read (moved since, or a profile from another
    // computer) is said before anything is converted without it.
    if (const TWatermarkSettings& watermark = FSettings->Settings().Watermark; watermark.ImageEnabled) {
        QString reason;
        if (!TWatermarkPage::ReadableWatermarkPicture(watermark.Image.ImageFileName, &reason)) {
            ShowPage(edWatermark);
            ShowProductMessage(this, TMsgKind::Error,
                               TWatermarkPage::InvalidImageText(watermark.Image.ImageFileName, reason), mbOK,
                               FSkinName);
            return;
        }
    }

    // The settings of this run: the window's, with what the window adds: PDF documents
    // name the program as their creator.
    TConversionSettings settings = FSettings->Settings();
    if (auto* pdf = std::get_if<TPdfFormatInfo>(&settings.FormatInfo()); pdf && FProgramInfo)
        pdf->Creator = FProgramInfo->AppName;
    const QString destination = settings.Destination;

    TRunOptions options;
    options.Mode = cmNormalMode;
    options.MissingFolder = TMissingFolder::Ask;
    options.SourceRoots = FImageList->Roots();
    TPrepareResult prepared = TPrepareResult::Ready;
    std::optional<TRunPlan> run =
        PrepareRun(settings, FImageList->FileNames(), options, FHost.get(), &prepared);
    if (prepared == TPrepareResult::PatternRefused)
        ShowPage(edRename);
    if (!run)
        return;

    // The run, with the window's controls off.
    SetControlsEnabled(false);
    FHost->ClearFailures();
    const TConvertReturnInfo result = FImageManager->ConvertImages(*run);
    SetControlsEnabled(true);

    // What could not be converted, each with its reason; then the completion dialog.
    if (!FHost->FailedFiles().isEmpty()) {
        TimageExistDlg failures(this);
        failures.Initialize(FSkinName);
        failures.FillNotConverted(FHost->FailedFiles(), FHost->FailureReasons());
        failures.exec();
    }
    if (result.Total > 0 && FAlwaysShow) {
        TconvertCompletedDlg dialog(this);
        dialog.Initialize(FSkinName, TconvertCompletedDlg::ResultText(result.Converted, result.Total));
        if (settings.SameFolderAsSource)
            dialog.ShowOkOnly();
        if (dialog.exec() == TconvertCompletedDlg::mrYes && result.Converted > 0)
            OpenClick();
        SetAlwaysShow(dialog.AlwaysShow());
    }
    // The destination is remembered, also when the images went beside their sources.
    // A blank text is not a folder: it never enters the history.
    FDesFolderDir = destination;
    if (!destination.trimmed().isEmpty())
        ConvertGroup->AddToHistory(destination);
    ConvertGroup->SetDestinationText(destination);
}
