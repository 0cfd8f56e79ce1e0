/*
 * TImageListView shows the image-list model as a grid of equal icon cells and uses the model's own
 * selection model in place of its own. TImageListPanel puts that view in a group box, layers a
 * centred hint over it while the list is empty and shows a count label below. The model's insert,
 * remove and reset signals refresh the count and the hint. SetImageList needs the model to exist;
 * the panel calls it in its constructor.
 */
#include "ui/image_list_view.h"

#include "engine/image_list_model.h"
#include "engine/texts.h"
#include "ui/language.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>


TImageListView::TImageListView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("iem"));
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // With uniform sizes, every cell is sized from a single item, which keeps the layout of a long
    // list cheap.
    setUniformItemSizes(true);
    setWordWrap(false);
    // A name too long for its cell loses its beginning: the end tells pictures apart.
    setTextElideMode(Qt::ElideLeft);
    setSpacing(6);
    // Extended selection allows Ctrl and Shift to select several images.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TImageListView::SetImageList(TZoImageListModel* model) {
    setModel(model);
    // The model keeps the selection its operations act on; the view shares it.
    QItemSelectionModel* old = selectionModel();
    // The model's selection model replaces the one the view made. setSelectionModel does not
    // delete the old one, so it is deleted here unless it is the model's own.
    setSelectionModel(model->SelectionModel());
    if (old && old != model->SelectionModel())
        old->deleteLater();
    const QSize thumb = model->ThumbnailSize();
    setIconSize(thumb);
    // Each cell is the thumbnail plus 16 pixels of width and plus one text line and 14 pixels of
    // height. With 128×128 thumbnails and a font 15 pixels high, the cell is 144×157.
    setGridSize(thumb + QSize(16, fontMetrics().height() + 14));
}

TImageListPanel::TImageListPanel(TZoImageListModel* model, QWidget* parent)
    : QGroupBox(Texts::tr("Image List"), parent), FModel(model) {
    setObjectName(QStringLiteral("panel_imageList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 8);
    auto* stackHost = new QWidget(this);
    auto* stack = new QStackedLayout(stackHost);
    // In StackAll mode both layers are visible at once. The hint, added first, is the current
    // layer and is raised above the view.
    stack->setStackingMode(QStackedLayout::StackAll);
    iem = new TImageListView(stackHost);
    iem->SetImageList(model);
    pl_tip = new QLabel(Texts::tr("Click here to add images") + QStringLiteral("\n") + Texts::tr("or drag&drop your images here "),
                        stackHost);
    pl_tip->setObjectName(QStringLiteral("pl_tip"));
    pl_tip->setAlignment(Qt::AlignCenter);
    // Clicks and drops pass through the hint to the view underneath.
    pl_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    pl_tip->setStyleSheet(QStringLiteral("color: #627d98; font-size: 11pt;"));
    MarkDynamicText(pl_tip);
    stack->addWidget(pl_tip);
    stack->addWidget(iem);
    lbl_imagecount = new QLabel(this);
    lbl_imagecount->setObjectName(QStringLiteral("lbl_imagecount"));
    MarkDynamicText(lbl_imagecount);
    layout->addWidget(stackHost, 1);
    layout->addWidget(lbl_imagecount);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TImageListPanel::UpdateCount);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TImageListPanel::UpdateCount);
    // A reset, such as clearing the whole list, also refreshes the count.
    connect(model, &QAbstractItemModel::modelReset, this, &TImageListPanel::UpdateCount);
    UpdateCount();
}

void TImageListPanel::UpdateCount() {
    const int count = FModel->Count();
    lbl_imagecount->setText(count == 0 ? Texts::tr("No images") : Texts::tr("%1 images").arg(count));
    pl_tip->setText(Texts::tr("Click here to add images") + QStringLiteral("\n") + Texts::tr("or drag&drop your images here "));
    // The hint shows only while the list is empty.
    pl_tip->setVisible(count == 0);
}
