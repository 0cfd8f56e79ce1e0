/*
 * Builds and runs the converter's main window: a profile bar, a side list that picks one of seven
 * settings pages, the image list with its preview, and a group that starts the conversion. One
 * settings model is shared by every page; its Edited signal leads to the profile logic and its
 * Changed signal refreshes the format menu and the side list's summaries. The list commands and
 * the preview editor act on the list model and the preview pane, and the window forwards its menu
 * and status-bar commands to them. The constructor's order matters: program data, the long-lived
 * objects, menus before the centre, the stored configuration, profiles, and the language last,
 * once every text has its English source. Closing saves the configuration, removes temporary files
 * and stops the activity log, once only.
 */
#include "ui/main_form.h"

#include "batch/preview_builder.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "library/image_list_model.h"
#include "library/preview_manager.h"
#include "naming/output_list.h"
#include "operations/resize_manager.h"
#include "settings/activity_log.h"
#include "ui/convert_group.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/imagelist/image_list_commands.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/language.h"
#include "ui/pages/border_page.h"
#include "ui/pages/correction_page.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/format_page.h"
#include "ui/pages/rename_page.h"
#include "ui/pages/resize_page.h"
#include "ui/pages/watermark_page.h"
#include "ui/preview/preview_editor.h"
#include "ui/preview/preview_pane.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "ui/side_list.h"
#include "ui/skin.h"
#include "ui/window_host.h"
#include "ui/window_profiles.h"
#include "ui/window_settings.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {
// A status-bar link: the text looks like a link and activating it runs a command of
// the window, so the links and the Help menu open the same addresses.
QLabel* CommandLink(const QString& text, const QString& name, QWidget* parent) {
    // The escaped text becomes a link with an empty target; nothing follows the link itself, its
    // linkActivated signal is connected to a window command instead.
    auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    link->setObjectName(name);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setContentsMargins(8, 0, 8, 0);
    // The label's text is markup, which the language change leaves alone; it is
    // rebuilt from the source text on LanguageChange.
    link->setProperty("vt_link_source", text);
    return link;
}
} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vantrel"));
    // 1. The default skin, when it ships.
    FFolders = GetWorkingFolders(QString());
    // Without a shipped default skin FSkinName stays empty.
    if (QFileInfo::exists(FFolders.DefaultSkin))
        FSkinName = FFolders.DefaultSkin;
    // 2. Program information and the add-images filter.
    FHost = std::make_unique<TWindowHost>(this);
    FHost->SetSkinName(FSkinName);
    // Needs FHost, and must come before CreateManagers, which reads FProgramInfo to choose the
    // activity log's folders.
    ReadProgramInfo();
    // 3. The long-lived objects.
    CreateManagers();
    // 4.-6. Frame, format page and the other pages at their start values.
    BuildMenus();
    BuildCentre();
    BuildStatusBar();
    // The Pictures folder is only the starting destination; LoadConfiguration replaces it with the
    // first remembered folder, if there is one.
    ConvertGroup->SetDestinationText(FFolders.PicturesFolder);
    ResizePage->FillPresets();
    // 7. What the previous run remembered.
    LoadConfiguration();
    // 8.-10. Profiles, the list's commands, the summaries.
    FProfiles = std::make_unique<TWindowProfiles>(this);
    ImageListPanel->UpdateListState();
    FProfiles->FillProfileList();
    RefreshSummaries();
    // 17. The format page first.
    ShowPage(edFormat);
    // The language: the one chosen before, or the system's. The window is built in
    // English first, so that every text keeps its English source for later changes.
    const QString folder = TranslationsFolder();
    const QString language = StartLanguage(FLanguage, QLocale().uiLanguages(), ShippedLanguages(folder));
    // Starting in English needs no change; a catalogue that fails to load is ignored and the
    // window stays English.
    if (language != CurrentLanguage())
        ApplyLanguage(language, folder);

    ApplyApplicationSkin(FSkinName);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);
    // Centres the window on the primary screen's free area; without a screen it stays where Qt
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

TMainForm::~TMainForm() {
    // FormClose runs only once, so after closeEvent this does nothing more.
    FormClose();
}

// The long-lived objects, in the order the rest of the window relies on.
void TMainForm::CreateManagers() {
    // All three folders start at Pictures; LoadConfiguration may replace each of them.
    FOpenImageDir = FSelFolderDir = FDesFolderDir = FFolders.PicturesFolder;
    FSettings = new TSettingsModel(this);
    // The activity log, before the engine: library warnings and files that could not be
    // converted are written into it from the first run on.
    const bool haveProgramInfo = FProgramInfo && !FProgramInfo->AppName.isEmpty();
    // With program information the log goes into folders derived from the application name, else
    // into the default working folders; the flag is passed along too.
    StartActivityLog(TLog::Instance(), haveProgramInfo ? GetWorkingFolders(FProgramInfo->AppName) : FFolders,
                     haveProgramInfo);
    FImageManager = std::make_unique<TZoImageManager>();
    FImageManager->SetHost(FHost.get());
    // The resize presets: the shipped ones go into the preset folder on the first start.
    TZoResizeManager& presets = TZoResizeManager::Instance();
    // The default presets are installed and the presets loaded only when Init returns true.
    if (presets.Init(FFolders.PresetFolder)) {
        InstallDefaultPresets(FFolders.PresetFolder);
        presets.LoadResizePreset(FHost.get());
    }
    FImageList = new TZoImageListModel(this);
    // The preview cache: reduced copies of at most the preview size, 10 entries before
    // the selection and 20 after it. The copies are reduced with every pixel counted,
    // since the preview is what the output is judged by.
    FPreviewManager = new TZoPreviewmanager(this);
    FPreviewManager->Initialize(kPreviewSide, kPreviewSide, 10, 20, Imaging::TResampleFilter::Bilinear);
}

void TMainForm::ReadProgramInfo() {
    TWindowProgramData data;
    // On failure FProgramInfo stays null and the three addresses stay empty; the web-page and
    // About commands then report invalid program data. The image filter is taken either way.
    if (ReadWindowProgramData(FFolders, FHost.get(), data)) {
        FProgramInfo = std::make_unique<TAboutInfo>(data.About);
        FHelpUrl = data.HelpUrl;
        FFeedbackUrl = data.FeedbackUrl;
        FHomePageUrl = data.HomePageUrl;
    }
    FImageFilter = data.ImageFilter;
}

// ------------------------------------------------------------------ frame

void TMainForm::BuildMenus() {
    // Menus are built while the language is still English, so the Texts::tr results become the
    // sources RetranslateWidgets later starts from.
    mni_file = menuBar()->addMenu(Texts::tr("&File"));
    mni_file->setObjectName(QStringLiteral("mni_file"));
    mni_add = mni_file->addAction(Texts::tr("&Add"), this, &TMainForm::AddClick);
    mni_addFolder = mni_file->addAction(Texts::tr("Add &Folder     "), this, &TMainForm::AddFolderClick);
    mni_addFromUrl = mni_file->addAction(Texts::tr("Add from &URL"), this, &TMainForm::AddFromUrlClick);
    mni_file->addSeparator();
    mni_remove = mni_file->addAction(Texts::tr("Remove         "), this, &TMainForm::RemoveClick);
    mni_removeAll = mni_file->addAction(Texts::tr("&Remove All   "), this, &TMainForm::RemoveAllClick);
    mni_file->addSeparator();
    mni_convertTo = mni_file->addMenu(Texts::tr("Convert &to"));
    mni_convertTo->setObjectName(QStringLiteral("mni_convertTo"));
    auto* formats = new QActionGroup(this);
    formats->setExclusive(true);
    // One checkable action per format in an exclusive group; the loop index is the format value,
    // so mni_formats is indexed the same way SettingsChanged reads it.
    for (int i = 0; i < kImageFormatCount; ++i) {
        QAction* item = mni_convertTo->addAction(TFormatPage::FormatName(i));
        item->setObjectName(TFormatPage::FormatName(i));
        item->setCheckable(true);
        // JPG stays checked until SettingsChanged checks the format of the settings.
        item->setChecked(i == ifJpg);
        formats->addAction(item);
        // Triggering only sets the format page; the check mark then follows through the settings'
        // Changed signal.
        connect(item, &QAction::triggered, this, [this, i] { FormatPage->SetFormat(TImageFormat(i)); });
        mni_formats[size_t(i)] = item;
    }
    mni_file->addSeparator();
    mni_options = mni_file->addMenu(Texts::tr("Options"));
    mni_options->setObjectName(QStringLiteral("mni_options"));
    mni_alwaysShow = mni_options->addAction(Texts::tr("Always show conversion completed dialog"));
    mni_alwaysShow->setCheckable(true);
    mni_alwaysShow->setChecked(FAlwaysShow);
    // Toggling by hand only stores the flag; SetAlwaysShow is the path that also moves the check
    // mark.
    connect(mni_alwaysShow, &QAction::triggered, this, [this](bool on) { FAlwaysShow = on; });
    mni_language =
        mni_file->addAction(Texts::tr("Select Language..."), this, &TMainForm::SelectLanguageClick);
    mni_file->addSeparator();
    // Closing goes through closeEvent, which runs FormClose.
    mni_exit = mni_file->addAction(Texts::tr("Ex&it"), this, &QWidget::close);

    mni_help = menuBar()->addMenu(Texts::tr("&Help"));
    mni_help->setObjectName(QStringLiteral("mni_help"));
    mni_helpItem = mni_help->addAction(Texts::tr("Help"), this, &TMainForm::HelpClick);
    mni_helpItem->setShortcut(QKeySequence::HelpContents);
    mni_help->addSeparator();
    mni_feedback = mni_help->addAction(Texts::tr("Submit Feedback"), this, &TMainForm::FeedbackClick);
    mni_homePage = mni_help->addAction(Texts::tr("Home Page"), this, &TMainForm::HomePageClick);
    mni_about = mni_help->addAction(Texts::tr("About"), this, &TMainForm::AboutClick);
    mni_help->addSeparator();
    const QList<std::pair<QAction*, const char*>> names = {
        {mni_add, "mni_add"},           {mni_addFolder, "mni_addFolder"}, {mni_addFromUrl, "mni_addFromUrl"},
        {mni_remove, "mni_remove"},     {mni_removeAll, "mni_removeAll"}, {mni_alwaysShow, "mni_alwaysShow"},
        {mni_language, "mni_language"}, {mni_exit, "mni_exit"},           {mni_helpItem, "mni_helpItem"},
        {mni_feedback, "mni_feedback"}, {mni_homePage, "mni_homePage"},   {mni_about, "mni_about"}};
    for (const auto& [action, name] : names)
        action->setObjectName(QString::fromLatin1(name));
}

void TMainForm::BuildCentre() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pl_client"));
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    ProfileBar = new TProfileToolbar(central);
    ProfileBar->setStyleSheet(
        QStringLiteral("#tb_profile { background: #e9edf1; border-bottom: 1px solid #d9dee3; }"));
    rows->addWidget(ProfileBar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    SideList = new TSideList(central);
    body->addWidget(SideList);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(8, 4, 8, 8);
    right->setSpacing(6);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    // The order of addWidget fixes the page indices: ShowPage compares them with edFormat,
    // edWatermark and edCrop, and RefreshSummaries fills the side list's slots 0 to 6 in this same
    // order.
    pgcl_Common = new QStackedWidget(central);
    pgcl_Common->setObjectName(QStringLiteral("pgcl_Common"));
    FormatPage = new TFormatPage(FSettings, pgcl_Common);
    FormatPage->SetSkinName(FSkinName);
    pgcl_Common->addWidget(FormatPage);
    ResizePage = new TResizePage(FSettings, pgcl_Common);
    pgcl_Common->addWidget(ResizePage);
    // The page gets the address of FOpenImageDir, so it reads and updates the same last-opened
    // folder as the list commands.
    WatermarkPage = new TWatermarkPage(FSettings, &FOpenImageDir, pgcl_Common);
    WatermarkPage->SetSkinName(FSkinName);
    pgcl_Common->addWidget(WatermarkPage);
    // Pages ask for the selection through this callback each time instead of holding a copy of it.
    const TSelectedPictureSource selected = [this] { return SelectedPicture(); };
    RenamePage = new TRenamePage(FSettings, selected, pgcl_Common);
    pgcl_Common->addWidget(RenamePage);
    CorrectionPage = new TCorrectionPage(FSettings, pgcl_Common);
    pgcl_Common->addWidget(CorrectionPage);
    BorderPage = new TBorderPage(FSettings, selected, pgcl_Common);
    pgcl_Common->addWidget(BorderPage);
    CropPage = new TCropPage(FSettings, pgcl_Common);
    pgcl_Common->addWidget(CropPage);
    pgcl_Common->setMinimumWidth(420);
    pgcl_Common->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    columns->addWidget(pgcl_Common, 4);
    ImageListPanel = new TImageListPanel(FImageList, central);
    // Needs the menu actions, so BuildMenus must have run.
    ImageListPanel->AddWindowRemoveItems(mni_remove, mni_removeAll);
    columns->addWidget(ImageListPanel, 5);
    // The context holds addresses of window fields, so the commands change the window's own
    // folders and recursion flag, which SaveConfiguration then stores.
    TImageListContext list;
    list.Window = this;
    list.Engine = FImageManager.get();
    list.List = FImageList;
    list.Settings = FSettings;
    list.Previews = FPreviewManager;
    list.Host = FHost.get();
    list.SkinName = FSkinName;
    list.ImageFilter = FImageFilter;
    list.OpenImageDir = &FOpenImageDir;
    list.SelFolderDir = &FSelFolderDir;
    list.Recursive = &FRecursive;
    list.SetControlsEnabled = [this](bool enabled) { SetControlsEnabled(enabled); };
    FListCommands = new TImageListCommands(list, ImageListPanel, this);
    // The preview pane fills the panel's pl_preview area without margins.
    auto* previewArea = new QVBoxLayout(ImageListPanel->pl_preview);
    previewArea->setContentsMargins(0, 0, 0, 0);
    PreviewPane = new TPreviewPane(ImageListPanel->pl_preview);
    previewArea->addWidget(PreviewPane);
    PreviewPane->Follow(FSettings);
    PreviewEditor = new TPreviewEditor(PreviewPane, FSettings, this);
    // The Watermark page's tab and the layer the mouse edits follow each other.
    connect(WatermarkPage->pgcl_watermark, &QTabWidget::currentChanged, PreviewEditor,
            [this](int tab) { PreviewEditor->SetWatermarkStatus(tab == 1 ? wsText : wsImage); });
    connect(PreviewEditor, &TPreviewEditor::WatermarkStatusChosen, this, [this](TWatermarkState status) {
        // wsNone leaves the tab as it is.
        if (status != wsNone)
            WatermarkPage->pgcl_watermark->setCurrentIndex(status == wsText ? 1 : 0);
    });
    connect(FListCommands, &TImageListCommands::SelectionChanged, this, &TMainForm::SelectionChanged);
    // A selection made by the program (a test, a profile) reaches the pages at once too.
    connect(FImageList->SelectionModel(), &QItemSelectionModel::currentChanged, this,
            &TMainForm::SelectionChanged);
    // Emptying the list clears the preview at once.
    connect(FListCommands, &TImageListCommands::ListEmptied, PreviewPane, &TPreviewPane::Clear);
    right->addLayout(columns, 1);
    ConvertGroup = new TConvertGroup(central);
    right->addWidget(ConvertGroup);
    body->addLayout(right, 1);
    rows->addLayout(body, 1);
    setCentralWidget(central);

    connect(SideList, &TSideList::EntryChosen, this, &TMainForm::ShowPage);
    connect(FSettings, &TSettingsModel::Edited, this, &TMainForm::ProfileChange);
    connect(FSettings, &TSettingsModel::Changed, this, &TMainForm::SettingsChanged);
    // The destination belongs to the settings of a run, not to a profile: typing it is
    // no profile change.
    const auto takeDestination = [this] {
        FSettings->Update([this](TConversionSettings& s) {
            s.Destination = ConvertGroup->DestinationText();
            s.SameFolderAsSource = ConvertGroup->SameFolderAsSource();
            s.KeepFolders = ConvertGroup->KeepFolders();
        });
    };
    // Any of the three controls writes all three values, so the settings always hold the group's
    // whole current state.
    connect(ConvertGroup->cbb_desFolder, &QComboBox::editTextChanged, this, takeDestination);
    connect(ConvertGroup->cb_originalFolder, &QCheckBox::toggled, this, takeDestination);
    connect(ConvertGroup->cb_keepFolders, &QCheckBox::toggled, this, takeDestination);
    connect(ConvertGroup, &TConvertGroup::ConvertClicked, this, &TMainForm::ConvertClick);
    connect(ConvertGroup, &TConvertGroup::BrowseClicked, this, &TMainForm::BrowseClick);
    connect(ConvertGroup, &TConvertGroup::OpenClicked, this, &TMainForm::OpenClick);

    // Keyboard order: profile row, side list, page, image list, convert group.
    setTabOrder(ProfileBar->btn_deleteProfile, SideList->lst_Common);
    setTabOrder(SideList->lst_Common, FormatPage->FFormatButtons[0]);
}

void TMainForm::BuildStatusBar() {
    // The picture link at the left, the two text links at the right; all three run the
    // Help menu's commands.
    img_homePage = CommandLink(QStringLiteral("Vantrel"), QStringLiteral("img_homePage"), this);
    // The plain link is replaced by bold, undecorated markup; the object name and the link signal
    // stay.
    img_homePage->setText(
        QStringLiteral("<a href=\"#\" style=\"font-weight:bold; text-decoration:none\">Vantrel</a>"));
    img_homePage->setToolTip(Texts::tr("Home Page"));
    // Marked dynamic, so RetranslateWidgets skips it whole, tooltip included.
    MarkDynamicText(img_homePage);
    statusBar()->addWidget(img_homePage);
    // Their source text goes into vt_link_source, which changeEvent translates again on each
    // language change.
    lbl_feedback = CommandLink(Texts::tr("Submit Feedback"), QStringLiteral("lbl_feedback"), this);
    lbl_homePage = CommandLink(Texts::tr("Home Page"), QStringLiteral("lbl_homePage"), this);
    for (QLabel* link : {lbl_feedback, lbl_homePage})
        statusBar()->addPermanentWidget(link);
    connect(lbl_feedback, &QLabel::linkActivated, this, &TMainForm::FeedbackClick);
    connect(lbl_homePage, &QLabel::linkActivated, this, &TMainForm::HomePageClick);
    connect(img_homePage, &QLabel::linkActivated, this, &TMainForm::HomePageClick);
    statusBar()->setSizeGripEnabled(true);
}

// ------------------------------------------------------------------ navigation

void TMainForm::ShowPage(int page) {
    // Out-of-range pages are ignored.
    if (page < 0 || page >= pgcl_Common->count())
        return;
    pgcl_Common->setCurrentIndex(page);
    // The side list is set only when it differs, so a call coming from its own EntryChosen does
    // not set it again.
    if (SideList->Current() != page)
        SideList->SetCurrent(page);
    // Every page but the formats works on the preview.
    if (page != edFormat && ImageListPanel->ViewMode() == TImageListPanel::vmThumbnail)
        FListCommands->SwitchViewMode();
    // The preview button is usable only on the format page; on the others the preview view is
    // forced.
    ImageListPanel->btn_preview->setEnabled(page == edFormat);
    // The page index is taken directly as a TEditModule value.
    FEditModule = TEditModule(page);
    // What the mouse edits on the preview follows the page.
    PreviewEditor->SetModule(page == edWatermark ? TPreviewEditModule::Watermark
                             : page == edCrop    ? TPreviewEditModule::Crop
                                                 : TPreviewEditModule::None);
}

void TMainForm::ShowSelectedPreview() {
    const int row = FImageList->SelectedIndex();
    // No selection empties the preview, in either view mode.
    if (row < 0) {
        PreviewPane->Clear();
        return;
    }
    // In thumbnail view nothing is loaded.
    if (ImageListPanel->ViewMode() != TImageListPanel::vmPreview)
        return;
    const QString file = FImageList->FileName(row);
    // Both the file and the row must match for the current preview to be kept.
    if (PreviewPane->Source().File == file && PreviewPane->Source().Position == row)
        return;
    // The cached copy; read now when its preparation has not begun, so a jump across
    // the list never waits behind the copies queued for the old place.
    QString why;
    const TPreviewCopy copy = FPreviewManager->GetCopy(file, &why);
    // A copy that could not be made empties the preview; the reason in `why` is not shown.
    if (copy.IsNull()) {
        PreviewPane->Clear();
        return;
    }
    TPreviewSource source;
    SetPreviewSource(file, copy, source);
    source.Position = row;
    // FirstParams come from the list's first picture, through the header cache of SelectedPicture.
    source.FirstParams = SelectedPicture().FirstParams;
    PreviewPane->SetSource(source, FSettings->Settings());
}

void TMainForm::SettingsChanged() {
    const TConversionSettings& settings = FSettings->Settings();
    // Checking the format's action unchecks the others in the exclusive group; a null entry is
    // skipped.
    if (QAction* item = mni_formats[size_t(settings.Format)])
        item->setChecked(true);
    ConvertGroup->SetOneDocument(settings.InOneDoc());
    RefreshSummaries();
}

void TMainForm::ProfileChange() {
    // Ignored while the program fills a profile, and before FProfiles exists during construction.
    if (FIsProfileFill || !FProfiles)
        return;
    FProfiles->ProfileChange();
    RefreshSummaries();
}

void TMainForm::RefreshSummaries() {
    // During a profile fill the summaries are not rebuilt.
    if (FIsProfileFill)
        return;
    FDigestInfo[0] = FormatPage->Summary();
    FDigestInfo[1] = ResizePage->Summary();
    FDigestInfo[2] = WatermarkPage->Summary();
    FDigestInfo[3] = RenamePage->Summary();
    FDigestInfo[4] = CorrectionPage->Summary();
    FDigestInfo[5] = BorderPage->Summary();
    FDigestInfo[6] = CropPage->Summary();
    for (int i = 0; i < 7; ++i)
        SideList->SetSummary(i, FDigestInfo[size_t(i)]);
}

int TMainForm::RenamePresetIdx() const {
    return FSettings->Settings().Rename.Index;
}

QString TMainForm::RenamePattern() const {
    return FSettings->Settings().Rename.Wild;
}

void TMainForm::SetRename(int presetIdx, const QString& pattern) {
    // The preset index and the pattern change together in one Update.
    FSettings->Update([&](TConversionSettings& s) {
        s.Rename.Index = presetIdx;
        s.Rename.Wild = pattern;
    });
    RefreshSummaries();
}

TSelectedPicture TMainForm::SelectedPicture() const {
    TSelectedPicture picture;
    const int row = FImageList->SelectedIndex();
    // An empty result when no valid row is selected.
    if (row < 0 || row >= FImageList->Count())
        return picture;
    picture.File = FImageList->FileName(row);
    picture.Position = row;
    picture.SourceSize = FImageList->SourceSize(row);
    // Headers are read once per file: the pages ask on every change of the settings.
    const auto header = [this](int slot, const QString& file) {
        if (FHeaderFile[slot] != file) {
            FHeaderParams[slot] = ReadHeaderParams(file);
            FHeaderFile[slot] = file;
        }
        return FHeaderParams[slot];
    };
    picture.Params = header(0, picture.File);
    // Row 0 exists here, since a valid row was found.
    picture.FirstParams = header(1, FImageList->FileName(0));
    return picture;
}

void TMainForm::SelectionChanged() {
    // Clearing both names forces the next SelectedPicture to read both headers again, even for the
    // same files.
    FHeaderFile[0].clear();
    FHeaderFile[1].clear();
    // The rename page is told first, then the preview is reloaded.
    RenamePage->SelectionChanged();
    ShowSelectedPreview();
}

void TMainForm::SetAlwaysShow(bool on) {
    FAlwaysShow = on;
    // Keeps the menu check in line with the flag, as after loading the configuration.
    mni_alwaysShow->setChecked(on);
}

// ------------------------------------------------------------------ list commands

void TMainForm::SetControlsEnabled(bool enabled) {
    // Covers everything but the window frame; the list commands call it through the context's
    // SetControlsEnabled.
    for (QWidget* w : {centralWidget(), static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(statusBar())})
        w->setEnabled(enabled);
}

void TMainForm::AddFiles(const QStringList& files) {
    FListCommands->AddFiles(files);
}

void TMainForm::AddItems(const QStringList& paths) {
    FListCommands->AddItems(paths);
}

void TMainForm::AddClick() {
    FListCommands->AddImageSelectedClick();
}

void TMainForm::AddFolderClick() {
    FListCommands->AddImageFolderClick();
}

void TMainForm::AddFromUrlClick() {
    FListCommands->AddImageformURLClick();
}

void TMainForm::RemoveClick() {
    FListCommands->RemoveImageSelectedClick();
}

void TMainForm::RemoveAllClick() {
    FListCommands->RemoveImageAllClick();
}

// ------------------------------------------------------------------ convert group

void TMainForm::BrowseClick() {
    QString path = IncludePathSlash(FSelFolderDir);
    bool recursive = FRecursive;
    // Cancelling leaves both the browse folder and the destination unchanged.
    if (!SelectFolder(path, recursive, FSkinName, sfShowNewFolder | sfShowOk | sfShowCancel,
                      Texts::tr("Select A Folder"), this))
        return;
    // The chosen folder becomes the start of the next browse and the destination text.
    FSelFolderDir = path;
    ConvertGroup->SetDestinationText(path);
}

void TMainForm::OpenClick() {
    const QString folder = ConvertGroup->DestinationText();
    // A blank text or a path that is not an existing folder gives the error message instead.
    if (!folder.trimmed().isEmpty() && QFileInfo(folder).isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    ShowProductMessage(this, TMsgKind::Error, Texts::tr("The destination folder does't exist."), mbOK,
                       FSkinName);
}

// ------------------------------------------------------------------ help, about, language

// The three web-page commands open the addresses of the program information; the
// shipped ones name the manual in the data folder.
bool TMainForm::OpenWebPage(const QUrl& address, const QString& failureCaption, TMsgButtons failureButtons) {
    // Without program information no address is tried.
    if (!FProgramInfo) {
        ShowProductMessage(this, TMsgKind::Error, Texts::tr("Invalid program data."), mbOK, FSkinName);
        return false;
    }
    // An invalid or empty address, or one the system cannot open, ends in the error message with
    // the caller's buttons and caption.
    if (address.isValid() && !address.isEmpty() && QDesktopServices::openUrl(address))
        return true;
    // Local files are shown as paths, other addresses in display form.
    const QString shown = address.isLocalFile() ? address.toLocalFile() : address.toDisplayString();
    ShowProductMessage(this, TMsgKind::Error, Texts::tr("Can't open URL:%1").arg(shown), failureButtons,
                       FSkinName, false, failureCaption);
    return false;
}

QString TMainForm::AppNameCaption() const {
    // Falls back to the fixed title when there is no program information or it has no name.
    return FProgramInfo && !FProgramInfo->AppName.isEmpty() ? FProgramInfo->AppName : Texts::AppTitle();
}

void TMainForm::HelpClick() {
    OpenWebPage(FHelpUrl, AppNameCaption(), mbOK);
}

void TMainForm::HomePageClick() {
    OpenWebPage(FHomePageUrl, AppNameCaption(), mbYes);
}

void TMainForm::FeedbackClick() {
    // Feedback always uses the fixed title as caption, unlike Help and Home Page.
    OpenWebPage(FFeedbackUrl, Texts::AppTitle(), mbYes);
}

void TMainForm::AboutClick() {
    TFormAboutDlg dialog(this);
    // Initialize gets FProgramInfo as it is, null included; a false result shows the invalid-data
    // message.
    if (!dialog.Initialize(FProgramInfo.get(), FSkinName)) {
        ShowProductMessage(this, TMsgKind::Error, Texts::tr("Invalid program data."), mbOK, FSkinName);
        return;
    }
    dialog.exec();
}

void TMainForm::SelectLanguageClick() {
    const QString folder = TranslationsFolder();
    const QList<TLanguage> languages = ShippedLanguages(folder);
    // English is always listed, so fewer than two entries means no catalogue was found.
    if (languages.size() < 2) {
        ShowProductMessage(this, TMsgKind::Error, Texts::tr("No translations are installed."), mbOK,
                           FSkinName);
        return;
    }
    TLanguageDlg dialog(languages, FSkinName, this);
    // Cancelling, or accepting with no row current, changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.SelectedCode().isEmpty())
        return;
    // ApplyLanguage changes nothing when it fails, so only the message is needed.
    if (!ApplyLanguage(dialog.SelectedCode(), folder)) {
        ShowProductMessage(this, TMsgKind::Error, Texts::tr("The translation cannot be loaded."), mbOK,
                           FSkinName);
        return;
    }
    // Kept at once, so the choice outlasts a run that does not end in order.
    FLanguage = dialog.SelectedCode();
    SaveConfiguration();
}

// ------------------------------------------------------------------ lifecycle

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show that is not spontaneous selects the profile; later shows and shows
    // caused by the window system do nothing here.
    if (FShown || event->spontaneous())
        return;
    // First showing: the profile entry, chosen by the program itself, so it does not
    // count as a change by hand.
    FShown = true;
    FIsProfileFill = true;
    // FIsProfileFill blocks ProfileChange and RefreshSummaries while SelectIndex fills the pages.
    ProfileBar->SelectIndex(FProfileIdx);
    FIsProfileFill = false;
}

void TMainForm::changeEvent(QEvent* event) {
    // Acts only once the centre exists; when the event comes from ApplyLanguage, plain texts are
    // already translated, and here the texts built from data are rebuilt.
    if (event->type() == QEvent::LanguageChange && ImageListPanel) {
        ImageListPanel->UpdateListState();
        RefreshSummaries();
        FormatPage->AlignLabelColumns();
        // These labels hold markup, which RetranslateWidgets skips, so they are rebuilt from their
        // stored source.
        for (QLabel* link : {lbl_feedback, lbl_homePage})
            link->setText(QStringLiteral("<a href=\"#\">%1</a>")
                              .arg(Texts::tr(link->property("vt_link_source").toByteArray().constData())
                                       .toHtmlEscaped()));
    }
    // Minimizing sets FTray and restarts FTrayCounter.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        FTray = true;
        FTrayCounter = 0;
    }
    QMainWindow::changeEvent(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TMainForm::LoadConfiguration() {
    // Prefilled with the current values before LoadWindowMemory receives it.
    TWindowMemory memory;
    memory.OpenImageDir = FOpenImageDir;
    memory.SelFolderDir = FSelFolderDir;
    memory.DesFolderDir = FDesFolderDir;
    memory.AlwaysShow = FAlwaysShow;
    memory.Recursive = FRecursive;
    // Nothing is taken on failure; FLanguage then keeps its initial value for StartLanguage.
    if (!LoadWindowMemory(FFolders, memory))
        return;
    FOpenImageDir = memory.OpenImageDir;
    FSelFolderDir = memory.SelFolderDir;
    FDesFolderDir = memory.DesFolderDir;
    FRecursive = memory.Recursive;
    FLanguage = memory.Language;
    // Goes through SetAlwaysShow so the menu check follows the loaded flag.
    SetAlwaysShow(memory.AlwaysShow);
    ConvertGroup->SetHistory(memory.Folders);
    // The first remembered folder becomes the destination.
    if (!memory.Folders.isEmpty())
        ConvertGroup->SetDestinationText(memory.Folders.first());
}

bool TMainForm::SaveConfiguration() {
    TWindowMemory memory;
    memory.Folders = ConvertGroup->History();
    memory.AlwaysShow = FAlwaysShow;
    memory.OpenImageDir = FOpenImageDir;
    memory.SelFolderDir = FSelFolderDir;
    memory.Recursive = FRecursive;
    memory.DesFolderDir = FDesFolderDir;
    memory.Language = FLanguage;
    // The result is returned; FormClose and SelectLanguageClick do not check it.
    return SaveWindowMemory(FFolders, memory);
}

void TMainForm::DeleteTemporaryFiles() {
    // Only the files directly inside; sub-folders stay, and so does a file that is in use.
    const QDir temp(FFolders.TempFolder);
    if (!temp.exists())
        return;
    // Files that cannot be removed are passed over without a report.
    for (const QFileInfo& file : temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(file.absoluteFilePath());
}

void TMainForm::FormClose() {
    // closeEvent and the destructor both call this; the flag makes the second call return at once.
    if (FClosed)
        return;
    FClosed = true;
    SaveConfiguration();
    DeleteTemporaryFiles();
    if (FProfiles)
        FProfiles->Finalize();
    // The activity log is stopped last, after the profiles are finalized.
    RemoveActivityLog();
}
