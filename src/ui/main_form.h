// The main window: menu bar, profile row, the side list "Task" with the page stack,
// the "Image List" panel, the "Convert" group and the status bar. It owns the engine,
// the image list and the rotation list, remembers its folders between runs, and
// routes every message of the engine through its host.
#pragma once

#include "batch/image_manager.h"
#include "engine/data_record.h"
#include "engine/rotation_list.h"
#include "engine/working_folders.h"
#include "ui/dialogs/about_dlg.h"
#include "ui/pages/selected_picture.h"

#include <QImage>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class TBorderPage;
class TConvertGroup;
class TCorrectionPage;
class TCropPage;
class TFormatPage;
class TImageListCommands;
class TRenamePage;
class TResizePage;
class TWatermarkPage;
class TImageListPanel;
class TPreviewEditor;
class TPreviewPane;
class TProfileToolbar;
class TSettingsModel;
class TSideList;
class TWindowHost;
class TZoImageListModel;
class TZoPreviewmanager;
class TWindowProfiles;

enum TEditModule { edFormat, edResize, edWatermark, edRename, edCorrect, edBorder, edCrop };

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TZoImageManager* ImageManager() const { return FImageManager.get(); }
    TZoImageListModel* ImageList() const { return FImageList; }
    // The cache of reduced copies around the selected entry, for the preview.
    TZoPreviewmanager* PreviewManager() const { return FPreviewManager; }
    // The image list's commands; their signals tell the preview what changed.
    TImageListCommands* ListCommands() const { return FListCommands; }
    TWindowHost* Host() const { return FHost.get(); }
    // The window's current conversion settings, which every page shows and edits.
    TSettingsModel* Settings() const { return FSettings; }
    const TWorkingFolders& Folders() const { return FFolders; }
    QString SkinName() const { return FSkinName; }

    // Client area at creation, and the smallest the window may become.
    static constexpr int kClientWidth = 1008;
    static constexpr int kClientHeight = 696;

    // ---- commands
    void ShowPage(int page); // the side list's choice
    // The selected entry into the preview (in preview mode; the thumbnails need none).
    void ShowSelectedPreview();
    void ConvertClick();
    void AddClick();
    void AddFolderClick();
    void AddFromUrlClick();
    void RemoveClick();
    void RemoveAllClick();
    void BrowseClick();
    void OpenClick();
    void HelpClick();
    void FeedbackClick();
    void HomePageClick();
    void AboutClick();
    void SelectLanguageClick();
    // Adds files as the Add dialog does (also for drops and tests).
    void AddFiles(const QStringList& files);
    // Adds files and folders named on the command line, as dropped items are added.
    void AddItems(const QStringList& paths);
    // Every control of the window off (false) or on again, around long work.
    void SetControlsEnabled(bool enabled);

    // The profile-change notification of every settings handler.
    void ProfileChange();
    void RefreshSummaries();

    bool AlwaysShow() const { return FAlwaysShow; }
    void SetAlwaysShow(bool on);
    QString DesFolderDir() const { return FDesFolderDir; }
    bool IsProfileFill() const { return FIsProfileFill; }

    // The rename settings the convert command uses, as the rename page sets them.
    int RenamePresetIdx() const;
    QString RenamePattern() const;
    // Sets the preset and the pattern as the program (not as a person's edit).
    void SetRename(int presetIdx, const QString& pattern);

    // The entry selected in the image list, for the pages that show something of it.
    TSelectedPicture SelectedPicture() const;

    // ---- parts, for the window's own files and for tests
    TSideList* SideList;
    QStackedWidget* pgcl_Common;
    TFormatPage* FormatPage;
    TResizePage* ResizePage;
    TWatermarkPage* WatermarkPage;
    TRenamePage* RenamePage;
    TCorrectionPage* CorrectionPage;
    TBorderPage* BorderPage;
    TCropPage* CropPage;
    TProfileToolbar* ProfileBar;
    TImageListPanel* ImageListPanel = nullptr;
    // The selected picture with the window's settings, above the strip in preview mode.
    TPreviewPane* PreviewPane = nullptr;
    TPreviewEditor* PreviewEditor = nullptr;
    TConvertGroup* ConvertGroup;
    QLabel* lbl_feedback;
    QLabel* lbl_homePage;
    QLabel* img_homePage;
    QMenu *mni_file, *mni_help, *mni_convertTo, *mni_options;
    QAction *mni_add, *mni_addFolder, *mni_addFromUrl, *mni_remove, *mni_removeAll, *mni_alwaysShow,
        *mni_language, *mni_exit, *mni_helpItem, *mni_feedback, *mni_homePage, *mni_about;
    std::array<QAction*, kImageFormatCount> mni_formats{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateManagers();
    void BuildMenus();
    void BuildCentre();
    void BuildStatusBar();
    void ReadProgramInfo();
    void LoadConfiguration();
    bool SaveConfiguration();
    void DeleteTemporaryFiles();
    // The list's selection or order changed: the preview and what the pages show of
    // the selected picture follow.
    void SelectionChanged();
    // The settings changed (by a page, a profile or the program): the menu, the convert
    // group and the summaries follow.
    void SettingsChanged();
    bool OpenWebPage(const QUrl& address, const QString& failureCaption, TMsgButtons failureButtons);
    void FormClose();
    // AppName of the program information, or the product name without one.
    QString AppNameCaption() const;

public:
    // AppName of the program information (empty without one): it names the data folder.
    QString AppName() const { return FProgramInfo ? FProgramInfo->AppName : QString(); }

private:
    TWorkingFolders FFolders;
    QString FSkinName;
    QString FOpenImageDir;
    QString FSelFolderDir;
    QString FDesFolderDir;
    bool FAlwaysShow = true;
    bool FRecursive = false;
    QString FLanguage; // chosen in the language dialog; empty: follow the system
    int FProfileIdx = 0;
    bool FFlag = false;
    bool FIsProfileFill = false;
    bool FTray = false;
    int FTrayCounter = 0;
    bool FClosed = false;
    bool FShown = false;
    TEditModule FEditModule = edFormat;
    std::array<QString, 8> FDigestInfo;
    std::unique_ptr<TAboutInfo> FProgramInfo;
    QUrl FHelpUrl;
    QUrl FFeedbackUrl;
    QUrl FHomePageUrl;
    QString FImageFilter;
    // The header of the selected entry and of the first one, read once per file.
    mutable QString FHeaderFile[2];
    mutable TImageParams FHeaderParams[2];
    TSettingsModel* FSettings = nullptr;
    std::unique_ptr<TWindowHost> FHost;
    std::unique_ptr<TZoImageManager> FImageManager;
    TZoImageListModel* FImageList = nullptr;
    TZoPreviewmanager* FPreviewManager = nullptr;
    TImageListCommands* FListCommands = nullptr;
    std::unique_ptr<TWindowProfiles> FProfiles;

    friend class TWindowProfiles;
};
