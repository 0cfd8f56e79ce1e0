#include "ui/main_form.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vantrel"));
    CreateManagers();
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

TMainForm::~TMainForm() = default;

// The long-lived objects, in the order the rest of the window relies on.
void TMainForm::CreateManagers() {
    // 1. Working paths (program information arrives with the program data files).
    FFolders = GetWorkingFolders(QString());
    // 2. Folder fields start at the pictures folder; the configuration may change them.
    FOpenImageDir = FSelFolderDir = FDesFolderDir = FFolders.PicturesFolder;
    // 3. Rotation list.
    FRotateInfoList = InitRotateInfoList();
    // 4. Default state: preview size.
    FPreviewWidth = FPreviewHeight = 800;
    // 5. The bitmap holding the selected original.
    FOriginalBitmap = QImage();
    // 8. The engine, with the current skin.
    FImageManager = std::make_unique<TZoImageManager>();
    FImageManager->Initialize(FFolders.DefaultSkin);
}
