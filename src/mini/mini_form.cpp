/*
 * A small always-on-top window that converts the files on its command line with one stored
 * profile, then ends. Construction builds the widgets, the host and the profile store, and queues
 * StartConvert so the run begins once the event loop runs. StartConvert checks the profile index,
 * then the files, prepares the run and converts while FConverting is set. Cancel, a stop signal
 * and closing the window all go through FCancelled and Finish, and Finish hides the window and
 * emits Finished at most once. After a run that was not cancelled, the destination folder is
 * opened.
 */
#include "mini/mini_form.h"

#include "batch/image_manager.h"
#include "batch/run_preparation.h"
#include "engine/stop_signals.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "mini/mini_host.h"
#include "mini/mini_request.h"
#include "settings/activity_log.h"
#include "settings/profile_settings.h"
#include "settings/profile_store.h"
#include "settings/program_data.h"
#include "ui/skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <cstdio>

TForm1::TForm1(QStringList arguments, QWidget* parent) : QWidget(parent), FArguments(std::move(arguments)) {
    FormCreate();
}

TForm1::~TForm1() {
    RemoveActivityLog();
}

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
    // A stop signal from the terminal is handled like Cancel through StopBySignal.
    OnStopSignal(this, [this] { StopBySignal(); });
    FProgramInfo = ReadProgramInfo(GetWorkingFolders(QString()).ConstDataFile, FHost.get());
    InitParam();
}

void TForm1::InitParam() {
    // When the program info could not be read, an empty name is passed for the folders, the log
    // and the profile folder alike.
    const TWorkingFolders folders = GetWorkingFolders(FProgramInfo ? FProgramInfo->AppName : QString());
    // Library warnings and files that could not be converted go to the activity log.
    StartActivityLog(TLog::Instance(), folders, FProgramInfo && !FProgramInfo->AppName.isEmpty());
    ImageManager = std::make_unique<TZoImageManager>();
    ImageManager->SetHost(FHost.get());
    // The skin is applied only when its file exists; otherwise SkinPath stays empty and the later
    // message box is left unskinned.
    if (QFileInfo::exists(folders.DefaultSkin)) {
        SkinPath = folders.DefaultSkin;
        ApplyApplicationSkin(SkinPath);
        FHost->SetSkinName(SkinPath);
    }
    FProfileFolder = ::ProfileFolder(FProgramInfo ? FProgramInfo->AppName : QString());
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
    // Placed after the base show, so that the frame size, title bar included, is the one used.
    PlaceWindow();
}

void TForm1::PlaceWindow() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Bottom right of the work area, so a panel at the bottom stays visible.
    const QRect area = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    // QRect::right() is left + width - 1, hence the + 1. A work area 1920 wide and a frame 380
    // wide give x = 1540.
    move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
}

void TForm1::StartConvert() {
    // A Cancel or close can come before the queued call runs.
    if (FFinished || FCancelled)
        return;
    const TProfileList profiles = profileManager->GetProfiles();
    // Without any profile there is nothing to convert with: the window stays, empty,
    // until Cancel.
    if (profiles.Count == 0)
        return;
    lbl_FileName->setText(Texts::tr("Init Data..."));
    // The first argument is a zero-based profile index and the rest are files: "2 a.jpg" uses the
    // third stored profile.
    const QString indexText = FArguments.value(0);
    bool isNumber = false;
    const int index = indexText.toInt(&isNumber);
    // With 3 profiles, "abc" or "5" both give the message. The window then stays until Cancel,
    // because Finish is not called.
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
    const TProfile& profile = *profiles.Items[index];
    if (!profile.Readable()) {
        FHost->ShowMessage(TMsgKind::Error,
                           Texts::tr("The profile \"%1\" can't be read:").arg(profile.Name) +
                               QStringLiteral("\n") + profile.LoadError,
                           mbOK);
        return;
    }
    // A failed preparation also leaves the window open until Cancel.
    if (!PrepareRun(profile, files))
        return;

    FConverting = true;
    // Returns only when the whole conversion is over; Cancel and stop signals reach this window
    // while it runs.
    const TConvertReturnInfo result = ImageManager->ConvertImages(*FRun);
    FConverting = false;
    // A signal during the run counts as a cancel, so the folder is not opened.
    if (const int signal = StopSignal()) {
        // Nobody may be watching the window: the terminal that started it hears why.
        std::fprintf(stderr, "vantrel: stopped by %s; converted %d of %d\n",
                     StopSignalName(signal).toLocal8Bit().constData(), result.Written, result.Total);
        FCancelled = true;
    }
    if (!FCancelled) {
        // The folder is opened only if the destination exists as a folder; otherwise an error box
        // sits just above the window.
        if (QFileInfo(FDestination).isDir()) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(FDestination));
        } else {
            QMessageBox box(QMessageBox::Critical, Texts::AppTitle(), Texts::tr("Open Folder Failed"),
                            QMessageBox::Ok, this);
            if (!SkinPath.isEmpty())
                ApplySkin(&box, SkinPath);
            box.move(frameGeometry().topLeft() + QPoint(114, -25));
            box.exec();
        }
    }
    // Reached after both success and a failed folder opening, so the program always ends after a
    // run.
    Finish();
}

bool TForm1::PrepareRun(const TProfile& profile, const QStringList& files) {
    // The profile's settings, written beside the first file; the destination is
    // created without asking.
    TConversionSettings settings;
    ApplyProfileSettings(profile.Settings, settings);
    FDestination = MiniDestination(files.first());
    settings.Destination = FDestination;
    // std::get throws bad_variant_access if the format info holds anything but TPdfFormatInfo.
    if (settings.Format == ifPdf)
        FillMiniPdfFields(std::get<TPdfFormatInfo>(settings.FormatInfo()));
    // A one-document output is named "Untitled" in the program's language.
    settings.Output().DocumentName = Texts::tr("Untitled");
    // The bar counts files: 12 files give a range of 0 to 12.
    ProgressBar1->setMaximum(int(files.size()));
    ProgressBar1->setValue(0);

    TRunOptions options;
    options.Mode = cmMiniMode;
    options.Naming = TOutputNaming::BesideSource;
    options.MissingFolder = TMissingFolder::Create;
    // An empty optional means preparation failed, and StartConvert returns without converting.
    FRun = ::PrepareRun(settings, files, options, FHost.get(), nullptr);
    return FRun.has_value();
}

void TForm1::btn_cancelClick() {
    // Set first, so the code after the conversion skips opening the folder.
    FCancelled = true;
    if (FConverting) {
        // The engine stops at its next progress report and nothing half-written stays;
        // the run then ends the program.
        btn_cancel->setEnabled(false);
        ImageManager->Cancel();
        return;
    }
    // Without a running conversion, Cancel ends the window at once.
    Finish();
}

void TForm1::StopBySignal() {
    if (FConverting) {
        // The engine has its Cancel already; a question it waits for is closed.
        FCancelled = true;
        if (QWidget* question = QApplication::activeModalWidget())
            question->close();
        return;
    }
    // Outside a run, a signal ends the window at once.
    FCancelled = true;
    Finish();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FFinished) {
        event->accept();
        return;
    }
    if (FConverting) {
        // Closing during a run is refused and turned into a Cancel; the window goes when the run
        // ends.
        event->ignore();
        btn_cancelClick();
        return;
    }
    // Closing before a run counts as a cancel.
    FCancelled = true;
    event->accept();
    Finish();
}

void TForm1::Finish() {
    // Run end, Cancel, close and signal can each reach here; only the first one hides the window
    // and emits Finished.
    if (FFinished)
        return;
    FFinished = true;
    hide();
    Q_EMIT Finished();
}
