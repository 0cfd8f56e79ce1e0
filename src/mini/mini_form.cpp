#include "mini/mini_form.h"

#include "engine/image_manager.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "mini/mini_host.h"
#include "mini/mini_request.h"
#include "naming/watermark_lines.h"
#include "settings/profile_store.h"
#include "settings/program_data.h"
#include "ui/skin.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QUrl>

namespace {
// The profile folder named by the key "Profile" of the settings "Vantrel" (system-wide,
// then the user's); the per-user profile folder when neither names a folder.
QString MiniProfileFolder(const QString& appName) {
    for (const auto scope : {QSettings::SystemScope, QSettings::UserScope}) {
        const QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("Vantrel"));
        const QString folder = settings.value(QStringLiteral("Profile")).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return IncludePathSlash(folder);
    }
    return GetWorkingFolders(appName).ProfileFolder;
}

QString RecommendChange() { return Texts::tr("We recommend you change a directory to save image(s)."); }
} // namespace

TForm1::TForm1(QStringList arguments, QWidget* parent) : QWidget(parent), FArguments(std::move(arguments)) {
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quenlo"));
    // No caption buttons, fixed size, above every other window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);

    lbl_FileName = new QLabel(this);
    lbl_FileName->setObjectName(QStringLiteral("lbl_FileName"));
    lbl_FileName->setGeometry(18, 8, 351, 27);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(15, 45, 265, 19);
    ProgressBar1->setTextVisible(false);
    btn_cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_cancel->setGeometry(286, 41, 83, 26);
    connect(btn_cancel, &QPushButton::clicked, this, &TForm1::btn_cancelClick);

    FHost = std::make_unique<TMiniHost>(this, lbl_FileName, ProgressBar1);
    FProgramInfo = ReadProgramInfo(GetWorkingFolders(QString()).ConstDataFile, FHost.get());
    InitParam();
}

void TForm1::InitParam() {
    const TWorkingFolders folders = GetWorkingFolders(FProgramInfo ? FProgramInfo->AppName : QString());
    ImageManager = std::make_unique<TZoImageManager>();
    ImageManager->SetHost(FHost.get());
    if (QFileInfo::exists(folders.DefaultSkin)) {
        SkinPath = folders.DefaultSkin;
        ApplySkin(this, SkinPath);
        FHost->SetSkinName(SkinPath);
        ImageManager->Initialize(SkinPath);
    }
    FProfileFolder = MiniProfileFolder(FProgramInfo ? FProgramInfo->AppName : QString());
    profileManager = std::make_unique<TZoProfileStore>(FHost.get());
    profileManager->Init(FProfileFolder);
    profileManager->LoadProfiles();
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    // The run starts once the window's event loop runs.
    QMetaObject::invokeMethod(this, &TForm1::StartConvert, Qt::QueuedConnection);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceWindow();
}

void TForm1::PlaceWindow() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Bottom right of the work area, so a panel at the bottom stays visible.
    const QRect area = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
}

void TForm1::StartConvert() {
    if (FFinished || FCancelled)
        return;
    const TProfileList profiles = profileManager->GetProfiles();
    // Without any profile there is nothing to convert with: the window stays, empty,
    // until Cancel.
    if (profiles.Count == 0)
        return;
    lbl_FileName->setText(Texts::tr("Init Data..."));
    const QString indexText = FArguments.value(0);
    bool isNumber = false;
    const int index = indexText.toInt(&isNumber);
    if (!isNumber || index < 0 || index >= profiles.Count) {
        FHost->ShowMessage(TMsgKind::Error,
                           Texts::tr("There is no profile number \"%1\": %2 profile(s) are stored in %3.")
                               .arg(indexText)
                               .arg(profiles.Count)
                               .arg(FProfileFolder),
                           mbOK);
        return;
    }
    QStringList files;
    for (const QString& file : FArguments.mid(1))
        files << QFileInfo(file).absoluteFilePath();
    if (files.isEmpty()) {
        FHost->ShowMessage(TMsgKind::Error, Texts::tr("No files were given to convert."), mbOK);
        return;
    }
    if (!PrepareRequest(*profiles.Items[index], files))
        return;

    FConverting = true;
    ImageManager->ConvertImages(FInfo);
    FConverting = false;
    if (!FCancelled) {
        if (QFileInfo(FDestination).isDir()) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(FDestination));
        } else {
            QMessageBox box(QMessageBox::Critical, Texts::AppTitle(), Texts::tr("Open Folder Failed"), QMessageBox::Ok,
                            this);
            if (!SkinPath.isEmpty())
                ApplySkin(&box, SkinPath);
            box.move(frameGeometry().topLeft() + QPoint(114, -25));
            box.exec();
        }
    }
    Finish();
}

bool TForm1::PrepareRequest(const TProfile& profile, const QStringList& files) {
    FRequest = RequestFromProfile(profile);
    FInfo = TConvertInfo{};
    FRequest.FillRequest(FInfo);
    FInfo.PRotate = nullptr;
    FInfo.Mode = cmMiniMode;
    // The text watermark gets its own lines for every file, its wildcards expanded with
    // that file's facts. The lines live in the profile's record, which outlives the run.
    if (FInfo.PWMInfo && FInfo.PWMInfo->TwmInfo)
        FillWatermarkLines(FInfo.PWMInfo->TwmInfo->TextInfo, files, FInfo.PSizeInfo, FInfo.PBorder);

    ProgressBar1->setMaximum(int(files.size()));
    ProgressBar1->setValue(0);
    FInfo.ImageCount = int(files.size());
    FDestination = MiniDestination(files.first());
    if (!CheckDestination())
        return false;
    FInfo.DesFolder = FDestination;
    FInfo.SrcFiles = files;
    FInfo.DesFiles.clear();
    if (!FRequest.HasFormat)
        return false;

    if (FRequest.Format == ifPdf)
        FillMiniPdfFields(std::get<TPdfFormatInfo>(FRequest.FormatInfo));
    if (FRequest.Format == ifGif && FRequest.InOneDoc) {
        const QSize canvas = GetGifMaxSize(FInfo.PSizeInfo, FInfo.PBorder, FInfo.PCrop, files);
        FRequest.Resize.Width = canvas.width();
        FRequest.Resize.Height = canvas.height();
    }
    const QString ext = GetFormatExt(FRequest.Format);
    if (FInfo.InOneDoc) {
        FInfo.EdtName = GetRenameString(FDestination, Texts::tr("Untitled"), ext);
    } else {
        // Names chosen for earlier files count as taken: two sources of the same name
        // from different folders must not overwrite each other.
        for (const QString& file : files)
            FInfo.DesFiles << GetRenamedFile(FDestination, file, ext, FInfo.DesFiles);
    }
    return true;
}

bool TForm1::CheckDestination() {
    switch (CheckFolderWritable(FDestination)) {
    case 0:
        FHost->ShowMessage(TMsgKind::Error, Texts::tr("The specified destination folder can't be empty."), mbYes);
        return false;
    case 2:
        FHost->ShowMessage(TMsgKind::Error, Texts::tr("Access is denied.") + QStringLiteral("\r\n") + RecommendChange(),
                           mbOK);
        return false;
    case 3:
        if (!ForceFolder(FDestination)) {
            FHost->ShowMessage(TMsgKind::Error,
                               Texts::tr("Failed to create specified folder.") + QStringLiteral("\r\n") + RecommendChange(),
                               mbOK);
            return false;
        }
        return true;
    default:
        return true;
    }
}

void TForm1::btn_cancelClick() {
    FCancelled = true;
    if (FConverting) {
        // The engine stops at its next progress report and nothing half-written stays;
        // the run then ends the program.
        btn_cancel->setEnabled(false);
        ImageManager->Cancel();
        return;
    }
    Finish();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FFinished) {
        event->accept();
        return;
    }
    if (FConverting) {
        event->ignore();
        btn_cancelClick();
        return;
    }
    FCancelled = true;
    event->accept();
    Finish();
}

void TForm1::Finish() {
    if (FFinished)
        return;
    FFinished = true;
    hide();
    Q_EMIT Finished();
}
