// What the image list's commands do: adding files, folders, downloads, dropped items and
// the program's arguments; removing; sorting; moving; turning pictures; and the steps
// that follow every change (the view change with its clean-up of vanished files, the
// selection change). Every change goes through the engine's list operations on the one
// list model; the rotations live in the window's settings value, which the conversion
// takes. The panel shows the result.
#pragma once

#include "engine/data_record.h"
#include "engine/rotation_list.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;
class TImageListPanel;
class TSettingsModel;
class TWindowHost;
class TZoImageListModel;
class TZoImageManager;
class TZoPreviewmanager;

// What the commands work with; the window owns all of it.
struct TImageListContext {
    QWidget* Window = nullptr; // parent of the dialogs
    TZoImageManager* Engine = nullptr;
    TZoImageListModel* List = nullptr;
    TSettingsModel* Settings = nullptr; // its Rotations are the rotation list
    TZoPreviewmanager* Previews = nullptr;
    TWindowHost* Host = nullptr;
    QString SkinName;
    QString ImageFilter; // the Add dialog's name filters, ";;" between them
    // The remembered folders of the Add and Add Folder dialogs and the sub-folder choice.
    QString* OpenImageDir = nullptr;
    QString* SelFolderDir = nullptr;
    bool* Recursive = nullptr;
    // Turns every control of the window off (false) and on again around long work.
    std::function<void(bool)> SetControlsEnabled;
};

class TImageListCommands : public QObject {
    Q_OBJECT
public:
    TImageListCommands(const TImageListContext& context, TImageListPanel* panel, QObject* parent = nullptr);
    ~TImageListCommands() override;

    // ---- adding
    void AddImageSelectedClick(); // the Add dialog
    void AddImageFolderClick();   // the folder dialog
    void AddImageformURLClick();  // the URL dialog and the download
    // Files as the Add dialog gives them.
    void AddFiles(const QStringList& files);
    // Dropped items, or the program's arguments: folders are added without their
    // sub-folders, files when their extension names a readable format.
    void AddItems(const QStringList& paths);

    // ---- removing, order, turning
    void RemoveImageSelectedClick();
    void RemoveImageAllClick();
    void SortImagesClick();
    void MoveImageClick(bool forward);
    // +90 turns left, -90 right, 180 half a turn.
    void RotateSelectedImageClick(float angle);
    void RotateAllImageClick(float angle);

    // ---- follow-up steps
    void SwitchViewMode();
    void SelectImageChange();
    // Runs once the event loop is free: the preview window follows the view, entries
    // whose files are gone are dropped, the list state is updated.
    void ScheduleViewChange();
    // Whether an add or a turn is running (the window's controls are off).
    bool Busy() const { return FBusy; }

    // Files the list has dropped because they could not be decoded, and why, until the
    // report about them is shown.
    QStringList PendingUndecodable() const { return FUndecodable; }

Q_SIGNALS:
    // The selected entry or the selection changed: the preview follows.
    void SelectionChanged();
    // The previewed picture was turned by `angle` degrees.
    void PreviewRotated(float angle);
    // Every thumbnail asked for is shown.
    void AllDisplayed();
    // The list became empty.
    void ListEmptied();

private:
    // The add sequence around one or more requests.
    void RunAdds(const std::vector<TAddImageInfo>& requests);
    void ViewChange();
    void RemoveVanished(const QStringList& gone);
    void ForgetFiles(const QStringList& files);
    void OnThumbnailFailed(const QString& file, const QString& reason);
    void ReportUndecodable();
    void RotateRows(const QList<int>& rows, float angle, bool previewSelected);
    void UpdateRotations(const std::function<void(TRotateInfoList&)>& change);
    void RequestVisibleThumbnails();
    float RotationOf(const QString& file) const;
    void SetBusy(bool busy);

    TImageListContext FContext;
    // The list may go first when the window closes.
    QPointer<TZoImageListModel> FList;
    TImageListPanel* FPanel;
    bool FBusy = false;
    // While a turn runs its angles are written to the settings in slices; the thumbnails
    // read the angles being written from here.
    const TRotateInfoList* FRotationsInWork = nullptr;
    QTimer FViewChangeTimer;
    QTimer FSelectionTimer;
    QTimer FReportTimer;
    QFutureWatcher<QStringList> FVanishedCheck;
    bool FCheckAgain = false;
    QStringList FUndecodable;
    QStringList FUndecodableReasons;
};
