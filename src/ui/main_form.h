// The main window. It owns the engine, the rotation list and its folder settings;
// the pages, the image list and the preview are filled in by their own classes.
#pragma once

#include "engine/image_manager.h"
#include "engine/rotation_list.h"
#include "engine/working_folders.h"

#include <QImage>
#include <QMainWindow>
#include <memory>

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TZoImageManager* ImageManager() const { return FImageManager.get(); }
    const TWorkingFolders& Folders() const { return FFolders; }

    // Client area at creation, and the smallest the window may become.
    static constexpr int kClientWidth = 1008;
    static constexpr int kClientHeight = 696;

private:
    void CreateManagers();

    TWorkingFolders FFolders;
    QString FOpenImageDir;
    QString FSelFolderDir;
    QString FDesFolderDir;
    TRotateInfoList FRotateInfoList;
    int FPreviewWidth = 800;
    int FPreviewHeight = 800;
    QImage FOriginalBitmap;
    std::unique_ptr<TZoImageManager> FImageManager;
};
