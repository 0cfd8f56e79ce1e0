// The "Image List" panel: its buttons and menus, the view area with the list `iem` and,
// in preview mode, the preview area above a splitter, the empty-list tip and the count.
//
// The panel shows the list and keeps its controls in step with it (which commands a
// state allows, the two sort menus checked alike, the view mode and the sizes the
// splitter gives the strip); what the commands do lives in TImageListCommands.
#pragma once

#include "engine/data_record.h"

#include <QGroupBox>
#include <QList>
#include <QSize>
#include <QTimer>
#include <array>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class TDropArea;
class TImageListView;
class TListTip;
class TZoImageListModel;

class TImageListPanel : public QGroupBox {
    Q_OBJECT
public:
    enum TViewMode { vmThumbnail, vmPreview };

    // Cells of the two layouts, and the strip's height under the preview.
    static constexpr QSize kGridCell{118, 128};
    static constexpr QSize kStripCell{80, 70};
    static constexpr int kStripHeight = 105;

    explicit TImageListPanel(TZoImageListModel* model, QWidget* parent = nullptr);

    TViewMode ViewMode() const { return FViewMode; }
    // Lays the panel out for the mode (buttons, splitter, preview area, list layout);
    // the steps that follow a switch (centring, view and selection change) are the
    // commands'.
    void SetViewMode(TViewMode mode);

    // The sort key and order checked in the menus.
    TSortMode CheckedSortMode() const;
    TSortType CheckedSortType() const;

    // The File menu's Remove and Remove All follow the same rules as the panel's own.
    void AddWindowRemoveItems(QAction* remove, QAction* removeAll);

    // After every change of the list: what an empty list disables, the tip, the count,
    // then the selection-dependent commands.
    void UpdateListState();
    // The commands that depend on the selection: Remove, the rotations and the moves.
    void UpdateSelectionCommands();

    // The box thumbnails are made for: large enough for the cells of both layouts.
    QSize ThumbnailBox() const;

    // ---- controls
    QToolButton* btn_Add;
    QToolButton* btn_Remove;
    QToolButton* btn_sort;
    QToolButton* btn_ImageFront;
    QToolButton* btn_ImageBack;
    QToolButton* btn_rotateLeft;
    QToolButton* btn_rotateRight;
    QToolButton* btn_rotateAll;
    QToolButton* btn_preview;
    // btn_Add's menu, btn_Remove's menu, btn_rotateAll's menu
    QAction *mni_addAdd, *mni_addFolder, *mni_addUrl;
    QAction *mni_removeRemove, *mni_removeAll;
    QAction *mni_rotateAllLeft, *mni_rotateAllRight, *mni_rotateAll180;
    // The list's context menu and its items.
    QMenu* skpm_iem;
    QAction *mni_iemAdd, *mni_iemAddFolder, *mni_iemAddUrl, *mni_iemRemove, *mni_iemRemoveAll;
    QMenu* mni_Sort;  // the context menu's "Sort by"
    QMenu* skpm_sort; // btn_sort's menu
    // Key items ("Name", "Date Modified", "Type", "Size") and order items ("Ascending",
    // "Descending") of each sort menu: [0] btn_sort's, [1] the context menu's.
    std::array<std::array<QAction*, 4>, 2> FSortKeys{};
    std::array<std::array<QAction*, 2>, 2> FSortOrders{};

    TDropArea* gp_view;
    QSplitter* spl_view;
    // The preview pane's place above the strip, shown in preview mode.
    QWidget* pl_preview;
    TImageListView* iem;
    TListTip* pl_tip;
    QLabel* lbl_imagecount;

Q_SIGNALS:
    // A sort item was chosen; both menus show the same checks already.
    void SortChosen();
    // The splitter moved: the strip and its thumbnails have their new size.
    void SplitterMoved();

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* ToolButton(const char* name, const QString& hint);
    QMenu* BuildSortMenu(int which, QWidget* parent);
    void CheckSortItem(QAction* chosen);
    void KeepCurrentSelected();
    void OnSplitterMoved();
    void ApplyStripHeight(int height);
    void SetHints();

    TZoImageListModel* FModel;
    TViewMode FViewMode = vmThumbnail;
    QSize FStripCell = kStripCell;
    QList<QAction*> FRemoveItems;    // every "Remove"
    QList<QAction*> FRemoveAllItems; // every "Remove All"
    // The model's box follows the strip's size once the splitter rests.
    QTimer FBoxTimer;
};
