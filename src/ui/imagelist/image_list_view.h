// The image list's view `iem`: the list model as cells of thumbnails, in one of two
// layouts: a grid that wraps into rows with a vertical scroll bar (several entries can
// be selected, also with a rubber band), or a single row under the preview with a
// horizontal scroll bar that is always there (one entry at a time).
//
// It turns what the mouse and keys do into the list's requests: a right-button press
// selects the entry under the pointer, the wheel scrolls the single row sideways,
// Delete asks to remove, a double-click (or any click on an empty list) asks to add.
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QPersistentModelIndex>

class TThumbnailDelegate;
class TZoImageListModel;

class TImageListView : public QListView {
    Q_OBJECT
public:
    enum TLayout { lyGrid, lyStrip };

    explicit TImageListView(QWidget* parent = nullptr);
    void SetImageList(TZoImageListModel* model);
    TZoImageListModel* ImageList() const { return FModel; }

    void SetLayout(TLayout layout, const QSize& cell);
    TLayout Layout() const { return FLayout; }
    QSize CellSize() const;
    TThumbnailDelegate* Delegate() const { return FDelegate; }

    // Scrolls so that the entry is in the middle of the view, also once the cells are
    // laid out anew for a size the view is about to get (after a mode switch).
    void CentreOn(int row);
    void doItemsLayout() override;
    // The first and last rows with a cell (partly) in view; -1, -1 for none.
    QPair<int, int> VisibleRows() const;
    // The entry at the left edge of the single row, halfway down; -1 for none.
    int RowAtLeftEdge() const;

Q_SIGNALS:
    void DeleteRequested();
    void AddRequested();
    // The view scrolled or was laid out anew: other cells are on screen.
    void ViewChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsEmpty() const;

    TZoImageListModel* FModel = nullptr;
    TThumbnailDelegate* FDelegate;
    TLayout FLayout = lyGrid;
    QPersistentModelIndex FCentred;
    QElapsedTimer FSinceCentred;
};
