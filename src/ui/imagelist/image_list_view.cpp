#include "ui/imagelist/image_list_view.h"

#include "library/image_list_model.h"
#include "ui/imagelist/thumbnail_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// Room between two cells.
constexpr int kGap = 4;
} // namespace

TImageListView::TImageListView(QWidget* parent) : QListView(parent), FDelegate(new TThumbnailDelegate(this)) {
    setObjectName(QStringLiteral("iem"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideLeft);
    setItemDelegate(FDelegate);
    setMouseTracking(true);
    setDragEnabled(false);
    // Files dropped from a file manager are taken by the view area around the list.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setStyleSheet(QStringLiteral("QListView#iem { background: %1; border: 1px solid #c8cfd6; }")
                      .arg(TThumbnailDelegate::kBackground.name()));
    SetLayout(lyGrid, FDelegate->CellSize());
}

void TImageListView::SetImageList(TZoImageListModel* model) {
    FModel = model;
    setModel(model);
    // The model keeps the selection its operations act on; the view shares it.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(model->SelectionModel());
    if (old && old != model->SelectionModel())
        old->deleteLater();
    SetLayout(FLayout, FDelegate->CellSize());
}

void TImageListView::SetLayout(TLayout layout, const QSize& cell) {
    FLayout = layout;
    FDelegate->SetCellSize(cell);
    const bool grid = layout == lyGrid;
    setFlow(QListView::LeftToRight);
    setWrapping(grid);
    setHorizontalScrollBarPolicy(grid ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(grid ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setSelectionMode(grid ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionRectVisible(grid);
    if (FModel)
        FModel->SetMultiSelect(grid);
    setGridSize(cell + QSize(kGap, kGap));
    // The cells keep their size: the layout is made again for it.
    doItemsLayout();
    viewport()->update();
}

QSize TImageListView::CellSize() const {
    return FDelegate->CellSize();
}

bool TImageListView::IsEmpty() const {
    return !FModel || FModel->Count() == 0;
}

namespace {
// How long after a centring a new layout of the cells centres the entry again.
constexpr int kCentreAfterLayoutMs = 1000;
} // namespace

void TImageListView::CentreOn(int row) {
    if (!FModel || row < 0 || row >= FModel->Count())
        return;
    FCentred = FModel->index(row);
    FSinceCentred.start();
    scrollTo(FCentred, QAbstractItemView::PositionAtCenter);
}

void TImageListView::doItemsLayout() {
    QListView::doItemsLayout();
    // A view that is resized lays its cells out a moment later, which would leave the
    // centred entry wherever the new layout puts it.
    if (FCentred.isValid() && FSinceCentred.isValid() && FSinceCentred.elapsed() < kCentreAfterLayoutMs)
        scrollTo(FCentred, QAbstractItemView::PositionAtCenter);
}

QPair<int, int> TImageListView::VisibleRows() const {
    if (IsEmpty())
        return {-1, -1};
    const QRect area = viewport()->rect();
    int first = -1, last = -1;
    for (int row = 0; row < FModel->Count(); ++row) {
        if (!visualRect(FModel->index(row)).intersects(area))
            continue;
        if (first < 0)
            first = row;
        last = row;
    }
    return {first, last};
}

int TImageListView::RowAtLeftEdge() const {
    if (IsEmpty())
        return -1;
    const int middle = viewport()->height() / 2;
    // At the edge, or one gap in when the edge falls between two cells.
    for (int x : {0, kGap + 1}) {
        const QModelIndex index = indexAt(QPoint(x, middle));
        if (index.isValid())
            return index.row();
    }
    return -1;
}

void TImageListView::mousePressEvent(QMouseEvent* event) {
    if (IsEmpty()) {
        if (event->button() == Qt::LeftButton)
            Q_EMIT AddRequested();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The entry under the pointer becomes the selected one, so that the context menu
        // acts on it; one already in a selection of several keeps that selection.
        const QModelIndex index = indexAt(event->position().toPoint());
        QItemSelectionModel* selection = selectionModel();
        if (!index.isValid()) {
            selection->clearSelection();
            selection->clearCurrentIndex();
        } else if (selection->isSelected(index)) {
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        } else {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void TImageListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT AddRequested();
    event->accept();
}

void TImageListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        if (!IsEmpty())
            Q_EMIT DeleteRequested();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TImageListView::wheelEvent(QWheelEvent* event) {
    if (FLayout != lyStrip) {
        QListView::wheelEvent(event);
        return;
    }
    // The single row scrolls sideways by the wheel's turn.
    const QPoint delta = event->angleDelta();
    const int by = delta.y() != 0 ? delta.y() : delta.x();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - by);
    event->accept();
}

void TImageListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    Q_EMIT ViewChanged();
}

void TImageListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    Q_EMIT ViewChanged();
}
