// The "Image List" panel: the image-list model in a plain icon view with the count
// of images. Thumbnails come from the model as they are made.
#pragma once

#include <QGroupBox>
#include <QListView>

class QLabel;
class TZoImageListModel;

class TImageListView : public QListView {
    Q_OBJECT
public:
    explicit TImageListView(QWidget* parent = nullptr);
    void SetImageList(TZoImageListModel* model);
};

class TImageListPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TImageListPanel(TZoImageListModel* model, QWidget* parent = nullptr);

    // "No images", or the count; called when the list changes.
    void UpdateCount();

    TImageListView* iem;
    QLabel* lbl_imagecount;
    QLabel* pl_tip;

private:
    TZoImageListModel* FModel;
};
