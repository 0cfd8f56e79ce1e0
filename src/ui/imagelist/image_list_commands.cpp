/*
 * Wires the panel's buttons, menus and view signals, and the list model's row, selection and
 * thumbnail signals, to handlers that change the one list through the engine and then run the
 * follow-up steps. Every command returns at once while FBusy is set. Adding and turning set it,
 * switch the window's controls off, and end with their own view and selection updates. Bursts of
 * model signals are merged through zero-interval single-shot timers, so each burst leads to one
 * view change and one selection change. The view change starts a background check for files that
 * no longer exist, and its result removes them; entries whose thumbnails fail to decode are
 * removed at once and reported together after a short delay. Rotations live in the settings model,
 * and while a turn runs also in a local working copy that RotationOf reads instead.
 */
#include "ui/imagelist/image_list_commands.h"

#include "batch/image_manager.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "library/image_list_model.h"
#include "library/preview_manager.h"
#include "ui/dialogs/load_from_url_dlg.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/imagelist/add_images_dialog.h"
#include "ui/imagelist/drop_area.h"
#include "ui/imagelist/dropped_items.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/imagelist/list_tip.h"
#include "ui/settings/settings_model.h"
#include "ui/window_host.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

namespace {
// Angles being turned are written to the settings at most this often.
constexpr int kRotationWriteMs = 40;
// Thumbnails that failed within this time are reported together.
constexpr int kReportDelayMs = 300;
} // namespace

// FList holds the same model as FContext.List, but as a guarded pointer, so the destructor can
// tell whether the model still exists.
TImageListCommands::TImageListCommands(const TImageListContext& context, TImageListPanel* panel,
                                       QObject* parent)
    : QObject(parent), FContext(context), FList(context.List), FPanel(panel) {
    TZoImageListModel* list = FContext.List;
    // The model asks this object for each file's angle through RotationOf; the callback captures
    // this, which is why the destructor clears it.
    list->SetRotationSource([this](const QString& file) { return RotationOf(file); });

    // ---- the panel's controls
    connect(FPanel->btn_Add, &QToolButton::clicked, this, &TImageListCommands::AddImageSelectedClick);
    // Each command has two triggers, an item of the button's drop-down menu and an item of the
    // shared context menu.
    for (QAction* item : {FPanel->mni_addAdd, FPanel->mni_iemAdd})
        connect(item, &QAction::triggered, this, &TImageListCommands::AddImageSelectedClick);
    for (QAction* item : {FPanel->mni_addFolder, FPanel->mni_iemAddFolder})
        connect(item, &QAction::triggered, this, &TImageListCommands::AddImageFolderClick);
    for (QAction* item : {FPanel->mni_addUrl, FPanel->mni_iemAddUrl})
        connect(item, &QAction::triggered, this, &TImageListCommands::AddImageformURLClick);
    for (QAction* item : {FPanel->mni_removeRemove, FPanel->mni_iemRemove})
        connect(item, &QAction::triggered, this, &TImageListCommands::RemoveImageSelectedClick);
    for (QAction* item : {FPanel->mni_removeAll, FPanel->mni_iemRemoveAll})
        connect(item, &QAction::triggered, this, &TImageListCommands::RemoveImageAllClick);
    connect(FPanel, &TImageListPanel::SortChosen, this, &TImageListCommands::SortImagesClick);
    // Front moves the entry toward row 0 and Back toward the end; MoveImageClick turns this into a
    // destination row.
    connect(FPanel->btn_ImageFront, &QToolButton::clicked, this, [this] { MoveImageClick(true); });
    connect(FPanel->btn_ImageBack, &QToolButton::clicked, this, [this] { MoveImageClick(false); });
    // A positive angle turns left and a negative one right, so the left button passes +90.
    connect(FPanel->btn_rotateLeft, &QToolButton::clicked, this, [this] { RotateSelectedImageClick(90); });
    connect(FPanel->btn_rotateRight, &QToolButton::clicked, this, [this] { RotateSelectedImageClick(-90); });
    connect(FPanel->mni_rotateAllLeft, &QAction::triggered, this, [this] { RotateAllImageClick(90); });
    connect(FPanel->mni_rotateAllRight, &QAction::triggered, this, [this] { RotateAllImageClick(-90); });
    connect(FPanel->mni_rotateAll180, &QAction::triggered, this, [this] { RotateAllImageClick(180); });
    connect(FPanel->btn_preview, &QToolButton::clicked, this, &TImageListCommands::SwitchViewMode);
    connect(FPanel->pl_tip, &TListTip::Clicked, this, &TImageListCommands::AddImageSelectedClick);
    // Dropped paths go through AddItems, which splits them into files and folders.
    connect(FPanel->gp_view, &TDropArea::Dropped, this, &TImageListCommands::AddItems);
    connect(FPanel->iem, &TImageListView::AddRequested, this, &TImageListCommands::AddImageSelectedClick);
    connect(FPanel->iem, &TImageListView::DeleteRequested, this,
            &TImageListCommands::RemoveImageSelectedClick);
    connect(FPanel->iem, &TImageListView::ViewChanged, this, &TImageListCommands::ScheduleViewChange);

    // ---- the list
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(list, signal, this, &TImageListCommands::ScheduleViewChange);
    connect(list, &QAbstractItemModel::rowsMoved, this, &TImageListCommands::ScheduleViewChange);
    connect(list, &QAbstractItemModel::modelReset, this, &TImageListCommands::ScheduleViewChange);
    connect(list, &QAbstractItemModel::layoutChanged, this, &TImageListCommands::ScheduleViewChange);
    // A click changes the current entry and the selection: one selection change for both.
    FSelectionTimer.setSingleShot(true);
    // With interval zero the timer fires once control is back in the event loop, after both
    // currentChanged and selectionChanged of one click have arrived; the second signal only
    // restarts it.
    FSelectionTimer.setInterval(0);
    connect(&FSelectionTimer, &QTimer::timeout, this, &TImageListCommands::SelectImageChange);
    connect(list->SelectionModel(), &QItemSelectionModel::currentChanged, &FSelectionTimer,
            qOverload<>(&QTimer::start));
    connect(list->SelectionModel(), &QItemSelectionModel::selectionChanged, &FSelectionTimer,
            qOverload<>(&QTimer::start));
    // A thumbnail that cannot be made removes its entries; see OnThumbnailFailed.
    connect(list, &TZoImageListModel::ThumbnailFailed, this, &TImageListCommands::OnThumbnailFailed);
    // However the last entry went (removed, vanished, undecodable), the list is empty now.
    auto emptied = [this] {
        // Tested after every removal and reset, so ListEmptied fires on each change that leaves
        // zero entries, and a reset that leaves entries emits nothing.
        if (FContext.List->Count() == 0)
            Q_EMIT ListEmptied();
    };
    connect(list, &QAbstractItemModel::rowsRemoved, this, emptied);
    connect(list, &QAbstractItemModel::modelReset, this, emptied);
    // The model's ThumbnailsIdle is passed on unchanged as AllDisplayed.
    connect(list, &TZoImageListModel::ThumbnailsIdle, this, &TImageListCommands::AllDisplayed);

    FViewChangeTimer.setSingleShot(true);
    FViewChangeTimer.setInterval(0);
    connect(&FViewChangeTimer, &QTimer::timeout, this, &TImageListCommands::ViewChange);
    FReportTimer.setSingleShot(true);
    // Every failure restarts this timer, so failures arriving 100 ms apart are gathered and shown
    // 300 ms after the last one.
    FReportTimer.setInterval(kReportDelayMs);
    connect(&FReportTimer, &QTimer::timeout, this, &TImageListCommands::ReportUndecodable);
    // The watcher's result is the list of files the check started in ViewChange did not find.
    connect(&FVanishedCheck, &QFutureWatcher<QStringList>::finished, this,
            [this] { RemoveVanished(FVanishedCheck.result()); });
}

TImageListCommands::~TImageListCommands() {
    // The rotation callback is cleared only while the model still exists.
    if (FList)
        FList->SetRotationSource({});
    // Waits for a running existence check to return before the watcher is destroyed.
    FVanishedCheck.waitForFinished();
}

float TImageListCommands::RotationOf(const QString& file) const {
    // While RotateRows runs, the working copy is ahead of the settings, which are written at most
    // every 40 ms, so thumbnails drawn meanwhile read the copy; otherwise they read the settings.
    return GetRotation(FRotationsInWork ? FRotationsInWork : &FContext.Settings->Settings().Rotations, file);
}

// Every change of the stored rotations passes through here, so each batch of changes is one
// settings update.
void TImageListCommands::UpdateRotations(const std::function<void(TRotateInfoList&)>& change) {
    // The rotations belong to the run, not to a profile: a change by the program.
    FContext.Settings->Update([&](TConversionSettings& s) { change(s.Rotations); });
}

void TImageListCommands::SetBusy(bool busy) {
    // FBusy gates every command; SetControlsEnabled is optional and only called when set.
    FBusy = busy;
    if (FContext.SetControlsEnabled)
        FContext.SetControlsEnabled(!busy);
    // Focus goes back to the list only when the panel is shown, so the list takes keyboard input
    // again after the work.
    if (!busy && FPanel->isVisible())
        FPanel->iem->setFocus();
}

// ------------------------------------------------------------------ adding

void TImageListCommands::AddImageSelectedClick() {
    // Commands do nothing while an add or a turn is running.
    if (FBusy)
        return;
    TAddImagesDialog dialog(FContext.Window, *FContext.OpenImageDir, FContext.ImageFilter, FContext.SkinName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    *FContext.OpenImageDir = IncludePathSlash(QFileInfo(files.first()).absolutePath());
    AddFiles(files);
}

void TImageListCommands::AddImageFolderClick() {
    if (FBusy)
        return;
    // Local copies: the remembered folder and sub-folder choice are written back only when the
    // dialog is confirmed.
    QString path = *FContext.SelFolderDir;
    bool recursive = *FContext.Recursive;
    if (!SelectFolder(path, recursive, FContext.SkinName, sfShowSubfolders | sfShowOk | sfShowCancel,
                      Texts::tr("Select A Folder"), FContext.Window))
        return;
    *FContext.SelFolderDir = path;
    *FContext.Recursive = recursive;
    // One folder request, with sub-folders as chosen in the dialog.
    RunAdds({TAddImageInfo{mdAddFolder, {}, path, recursive}});
}

void TImageListCommands::AddImageformURLClick() {
    if (FBusy)
        return;
    TLoadFromURLDlg dialog(FContext.Window);
    dialog.Initialize(FContext.SkinName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The returned files are added like files from the Add dialog; an empty result adds nothing,
    // since AddFiles returns early.
    const QStringList files = FContext.Engine->DownloadImages(dialog.GetUrls(), dialog.GetDir());
    AddFiles(files);
}

void TImageListCommands::AddFiles(const QStringList& files) {
    if (files.isEmpty())
        return;
    RunAdds({TAddImageInfo{mdAddSelected, files, {}, false}});
}

void TImageListCommands::AddItems(const QStringList& paths) {
    // Files go into one request and each folder into its own request, never recursive; dropping
    // a.jpg, b.png and two folders gives three requests.
    const TDroppedItems items = SortDroppedItems(paths, ReadableExtensions(FContext.ImageFilter));
    std::vector<TAddImageInfo> requests;
    if (!items.Files.isEmpty())
        requests.push_back({mdAddSelected, items.Files, {}, false});
    for (const QString& folder : items.Folders)
        requests.push_back({mdAddFolder, {}, folder, false});
    RunAdds(requests);
}

void TImageListCommands::RunAdds(const std::vector<TAddImageInfo>& requests) {
    // A drop or argument list arriving during an add or a turn is ignored, not queued.
    if (requests.empty() || FBusy)
        return;
    TZoImageListModel* list = FContext.List;
    // While busy, the view changes scheduled by the inserts return early; the direct ViewChange
    // below runs instead and stops their pending timer.
    SetBusy(true);
    // The tip is hidden before the first entry arrives.
    FPanel->pl_tip->hide();
    for (const TAddImageInfo& request : requests)
        FContext.Engine->AddImages(request, list);
    SetBusy(false);
    // Something to show in the preview: the first entry when nothing was selected.
    if (list->Count() > 0 && list->SelectedIndex() < 0)
        list->SelectionModel()->setCurrentIndex(list->index(0), QItemSelectionModel::ClearAndSelect);
    FPanel->UpdateListState();
    // CentreOn gets the selected row, which is the first entry when nothing was selected before
    // the add.
    FPanel->iem->CentreOn(list->SelectedIndex());
    ViewChange();
    // Called directly, which also stops a selection change already pending from the inserts.
    SelectImageChange();
}

// ------------------------------------------------------------------ removing

void TImageListCommands::ForgetFiles(const QStringList& files) {
    if (files.isEmpty())
        return;
    // The rotations of all the files are removed in one settings update instead of one per file.
    UpdateRotations([&](TRotateInfoList& rotations) {
        for (const QString& file : files)
            DeleteRotation(rotations, file);
    });
    for (const QString& file : files)
        FContext.Previews->RemovePreview(file);
}

void TImageListCommands::RemoveImageSelectedClick() {
    if (FBusy)
        return;
    TZoImageListModel* list = FContext.List;
    // The rows and their file names are read before the engine removes the entries, since the rows
    // change afterwards.
    const QList<int> rows = list->SelectedRows();
    QStringList files;
    for (int row : rows)
        files << list->FileName(row);
    ForgetFiles(files);
    FContext.Engine->RemoveImages(mdRemoveSelected, list);
    // The entry that took the place of the first removed one is selected next, so that
    // Delete can be pressed again.
    if (!rows.isEmpty() && list->Count() > 0) {
        // The row is clamped to the new last entry: if the first removed row was 3 and 3 entries
        // are left, min(3, 2) selects row 2.
        const int next = std::min(rows.first(), list->Count() - 1);
        list->SelectionModel()->setCurrentIndex(list->index(next), QItemSelectionModel::ClearAndSelect);
    }
    FPanel->UpdateListState();
    SelectImageChange();
}

void TImageListCommands::RemoveImageAllClick() {
    if (FBusy)
        return;
    // All rotations go in one update; the previews are dropped after the entries are gone.
    UpdateRotations([](TRotateInfoList& rotations) { ClearRotations(rotations); });
    FContext.Engine->RemoveImages(mdRemoveAll, FContext.List);
    FPanel->UpdateListState();
    SelectImageChange();
    FContext.Previews->RemoveAllPreview();
}

// ------------------------------------------------------------------ order

void TImageListCommands::SortImagesClick() {
    if (FBusy)
        return;
    TZoImageListModel* list = FContext.List;
    // In preview mode only the previewed entry is kept selected after sorting; in the grid every
    // selected file is.
    const bool preview = FPanel->ViewMode() == TImageListPanel::vmPreview;
    QStringList remembered;
    const QString previewed = list->FileName(list->SelectedIndex());
    if (preview) {
        if (!previewed.isEmpty())
            remembered << previewed;
    } else {
        for (int row : list->SelectedRows())
            remembered << list->FileName(row);
    }
    FContext.Engine->SortImages(FPanel->CheckedSortMode(), FPanel->CheckedSortType(), list);
    // The same files selected again, each by its first entry.
    QItemSelectionModel* selection = list->SelectionModel();
    QItemSelection again;
    for (const QString& file : remembered) {
        // A negative IndexOf result is clamped to 0, so a file not found selects the first entry.
        const int row = std::max(0, list->IndexOf(file));
        again.select(list->index(row), list->index(row));
    }
    if (!remembered.isEmpty()) {
        // The previewed file becomes current when there is one, otherwise the first remembered
        // file.
        const int current = std::max(0, list->IndexOf(previewed.isEmpty() ? remembered.first() : previewed));
        // The current entry is set without touching the selection, then the whole selection is
        // replaced in one step.
        selection->setCurrentIndex(list->index(current), QItemSelectionModel::NoUpdate);
        selection->select(again, QItemSelectionModel::ClearAndSelect);
    }
    FPanel->iem->CentreOn(list->SelectedIndex());
    SelectImageChange();
}

void TImageListCommands::MoveImageClick(bool forward) {
    if (FBusy)
        return;
    TZoImageListModel* list = FContext.List;
    const int selected = list->SelectedIndex();
    // Forward means toward row 0. Selected 0 with forward gives -1 and returns; the last row with
    // backward gives Count() and returns.
    const int destination = forward ? selected - 1 : selected + 1;
    if (selected < 0 || destination < 0 || destination >= list->Count())
        return;
    // Clearing first and setting the destination after the move leaves only the moved entry
    // selected and current.
    list->SelectionModel()->clear();
    FContext.Engine->MoveImage(selected, destination, list);
    list->SelectionModel()->setCurrentIndex(list->index(destination), QItemSelectionModel::ClearAndSelect);
    FPanel->iem->CentreOn(destination);
    SelectImageChange();
}

// ------------------------------------------------------------------ turning

void TImageListCommands::RotateSelectedImageClick(float angle) {
    if (FBusy)
        return;
    TZoImageListModel* list = FContext.List;
    const int selected = list->SelectedIndex();
    if (selected < 0 || selected >= list->Count())
        return;
    // In preview mode only the previewed entry turns, with one settings write, and the preview is
    // told through PreviewRotated.
    if (FPanel->ViewMode() == TImageListPanel::vmPreview) {
        const QString file = list->FileName(selected);
        UpdateRotations([&](TRotateInfoList& rotations) { AddRotation(rotations, file, angle); });
        Q_EMIT PreviewRotated(angle);
        // Tells the model the angle of this row changed.
        list->RotationChanged(selected);
        return;
    }
    // In the grid every selected row turns through the stepped loop of RotateRows.
    RotateRows(list->SelectedRows(), angle, false);
}

void TImageListCommands::RotateAllImageClick(float angle) {
    if (FBusy)
        return;
    QList<int> rows;
    for (int row = 0; row < FContext.List->Count(); ++row)
        rows << row;
    // Only in preview mode does turning everything also turn the preview, when the loop reaches
    // the previewed row.
    RotateRows(rows, angle, FPanel->ViewMode() == TImageListPanel::vmPreview);
}

// One entry per turn of the event loop, with the "Rotating..." progress and its Cancel:
// the window stays live and Cancel stops after the entry in hand. The angles are written
// to the settings in slices (each write is a settings change the pages follow).
void TImageListCommands::RotateRows(const QList<int>& rows, float angle, bool previewSelected) {
    if (rows.isEmpty())
        return;
    TZoImageListModel* list = FContext.List;
    SetBusy(true);
    // The flag is handed to the progress display; the loop reads it before each entry, so Cancel
    // stops after the entry in hand.
    std::atomic<bool> cancel{false};
    FContext.Host->BeginProgress(TProgressSlot::Adding, int(rows.size()), Texts::tr("Rotating..."),
                                 {&cancel});
    // FRotationsInWork points to this local copy and is reset to nullptr before the function
    // returns, so RotationOf never reads it afterwards.
    TRotateInfoList working = FContext.Settings->Settings().Rotations;
    FRotationsInWork = &working;
    // The previewed row is read once, before any entry turns.
    const int selected = list->SelectedIndex();
    // Each write replaces the whole stored list with the working copy.
    auto write = [&] { UpdateRotations([&](TRotateInfoList& rotations) { rotations = working; }); };

    // A nested event loop: each tick turns one row and the tick after the last row quits, so 100
    // rows take 101 ticks; user input is handled between ticks, which FBusy keeps from starting
    // other commands.
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(0);
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    qsizetype next = 0;
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (cancel.load() || next >= rows.size()) {
            loop.quit();
            return;
        }
        const int row = rows[next++];
        AddRotation(working, list->FileName(row), angle);
        if (previewSelected && row == selected)
            Q_EMIT PreviewRotated(angle);
        list->RotationChanged(row);
        FContext.Host->StepProgress(TProgressSlot::Adding, 1);
        // With 40 ms between writes a long turn writes at most about 25 times a second.
        if (sinceWrite.elapsed() >= kRotationWriteMs) {
            write();
            sinceWrite.restart();
        }
    });
    tick.start();
    loop.exec();
    tick.stop();
    // The last write stores the final slice, including the rows turned before a cancel.
    write();
    FRotationsInWork = nullptr;
    FContext.Host->EndProgress(TProgressSlot::Adding);
    SetBusy(false);
    // Repaints the list once all the angles are stored.
    FPanel->iem->viewport()->update();
}

// ------------------------------------------------------------------ follow-up steps

void TImageListCommands::SwitchViewMode() {
    if (FBusy)
        return;
    // Thumbnail mode switches to preview mode, and preview mode back to thumbnails.
    const bool toPreview = FPanel->ViewMode() == TImageListPanel::vmThumbnail;
    FPanel->SetViewMode(toPreview ? TImageListPanel::vmPreview : TImageListPanel::vmThumbnail);
    FPanel->iem->CentreOn(FContext.List->SelectedIndex());
    ViewChange();
    SelectImageChange();
}

void TImageListCommands::SelectImageChange() {
    // Stopping the timer makes this direct call stand for a selection change that was pending.
    FSelectionTimer.stop();
    FPanel->UpdateSelectionCommands();
    const int selected = FContext.List->SelectedIndex();
    // The preview cache is recentred only when an entry is selected.
    if (selected >= 0)
        FContext.Previews->PreviewCenterChange(selected, FContext.List);
    Q_EMIT SelectionChanged();
}

void TImageListCommands::ScheduleViewChange() {
    FViewChangeTimer.start();
}

void TImageListCommands::ViewChange() {
    FViewChangeTimer.stop();
    if (FBusy) {
        // An add or a turn ends with a view change of its own.
        return;
    }
    TZoImageListModel* list = FContext.List;
    // The preview cache follows what is in view.
    if (FPanel->ViewMode() == TImageListPanel::vmPreview) {
        // In preview mode the cache centres on the row at the strip's left edge; in the grid on
        // the first selected row.
        if (const int row = FPanel->iem->RowAtLeftEdge(); row >= 0)
            FContext.Previews->PreviewCenterChange(row, list);
    } else if (const QList<int> selected = list->SelectedRows(); !selected.isEmpty()) {
        FContext.Previews->PreviewCenterChange(selected.first(), list);
    }
    RequestVisibleThumbnails();
    // Files deleted or moved away since are looked for off this thread.
    if (FVanishedCheck.isRunning()) {
        FCheckAgain = true;
    } else if (list->Count() > 0) {
        // The file names are copied into the task, so the worker thread reads no model data.
        FVanishedCheck.setFuture(QtConcurrent::run([files = list->FileNames()] {
            QStringList gone;
            for (const QString& file : files)
                if (!QFileInfo::exists(file))
                    gone << file;
            return gone;
        }));
    }
    FPanel->UpdateListState();
}

void TImageListCommands::RequestVisibleThumbnails() {
    const auto [first, last] = FPanel->iem->VisibleRows();
    // A negative first row means no row is in view, and nothing is requested.
    if (first < 0)
        return;
    // Rows in view are asked for first, top to bottom, and only then the rest.
    FContext.List->SetVisibleRows(first, last);
    for (int row = first; row <= last; ++row)
        FContext.List->RequestThumbnail(row);
    // Then the rest, from the screen on, while nothing on screen is missing.
    FContext.List->RequestRemainingThumbnails(first);
}

void TImageListCommands::RemoveVanished(const QStringList& gone) {
    // A check marked while the last one ran is scheduled before this result is handled.
    if (FCheckAgain) {
        FCheckAgain = false;
        ScheduleViewChange();
    }
    if (gone.isEmpty())
        return;
    // While busy, nothing is removed; a later view change starts a fresh check.
    if (FBusy) {
        ScheduleViewChange();
        return;
    }
    TZoImageListModel* list = FContext.List;
    QStringList files;
    for (const QString& file : gone)
        if (!QFileInfo::exists(file)) // it may have come back meanwhile
            files << file;
    // A set of the missing names, so each row is looked up without scanning the list.
    const QSet<QString> goneSet(files.cbegin(), files.cend());
    QList<int> rows;
    // Rows are gathered from the last to the first, so RemoveAt gets them in descending order and
    // every entry of a listed file goes.
    for (int row = list->Count() - 1; row >= 0; --row)
        if (goneSet.contains(list->FileName(row)))
            rows << row;
    // If no entry of those files is left, no rotation or preview is forgotten either.
    if (rows.isEmpty())
        return;
    ForgetFiles(files);
    list->RemoveAt(rows);
    FPanel->UpdateListState();
    SelectImageChange();
}

void TImageListCommands::OnThumbnailFailed(const QString& file, const QString& reason) {
    // A failure of a file that no longer exists counts as a vanished file and is not reported.
    if (!QFileInfo::exists(file)) {
        RemoveVanished({file});
        return;
    }
    // The list keeps no entry it cannot show; why it went is reported once.
    TZoImageListModel* list = FContext.List;
    QList<int> rows;
    // Every entry of the file is removed, gathered from the last row to the first.
    for (int row = list->Count() - 1; row >= 0; --row)
        if (list->FileName(row) == file)
            rows << row;
    ForgetFiles({file});
    list->RemoveAt(rows);
    FPanel->UpdateListState();
    SelectImageChange();
    // FUndecodable also serves to recognise files already waiting, so each file is reported once
    // per report; reasons stay at the same index as their files.
    if (!FUndecodable.contains(file)) {
        FUndecodable << file;
        FUndecodableReasons << Texts::InvalidImage() + QStringLiteral(": ") + reason;
    }
    // Restarted on each failure, including repeated ones for the same file.
    FReportTimer.start();
}

void TImageListCommands::ReportUndecodable() {
    if (FUndecodable.isEmpty())
        return;
    // Never over another dialog or in the middle of an add: later.
    if (FBusy || QApplication::activeModalWidget()) {
        // Tried again after another delay.
        FReportTimer.start();
        return;
    }
    // Both lists are emptied as they are taken, so a file failing after this report is reported
    // again in the next one.
    const QStringList files = std::exchange(FUndecodable, {});
    const QStringList reasons = std::exchange(FUndecodableReasons, {});
    FContext.Host->ReportInvalidImages(files, reasons);
}
