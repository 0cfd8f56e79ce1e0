/*
 * Builds the image list's group box: a row of tool buttons with drop-down menus, a drop area that
 * stacks a tip over a vertical splitter holding a preview pane above the list view, a count label
 * with the view-mode switch, and one context menu shared by the list, the preview and the tip. The
 * panel keeps no list data; it reads the model's count and selection to turn its commands on and
 * off, and announces a sort choice through SortChosen. The button's sort menu and the context
 * menu's sort submenu are kept checked alike through tables of their actions. In preview mode the
 * list becomes a strip whose height the splitter keeps between 20 % and 50 % of the view area; the
 * strip's cell size follows that height at once, and the model's thumbnail size follows after the
 * splitter rests.
 */
#include "ui/imagelist/image_list_panel.h"

#include "engine/rounding.h"
#include "engine/texts.h"
#include "library/image_list_model.h"
#include "ui/imagelist/drop_area.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/imagelist/list_icons.h"
#include "ui/imagelist/list_tip.h"
#include "ui/imagelist/thumbnail_delegate.h"
#include "ui/language.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The items of the two sort menus, in menu order.
const char* const kSortKeys[] = {QT_TRANSLATE_NOOP("Vantrel", "Name"),
                                 QT_TRANSLATE_NOOP("Vantrel", "Date Modified"),
                                 QT_TRANSLATE_NOOP("Vantrel", "Type"), QT_TRANSLATE_NOOP("Vantrel", "Size")};
// Index 0 is ascending and 1 descending; CheckedSortType reads index 1.
const char* const kSortOrders[] = {QT_TRANSLATE_NOOP("Vantrel", "Ascending"),
                                   QT_TRANSLATE_NOOP("Vantrel", "Descending")};

// The hints of the buttons, which the language change does not reach by itself.
struct THint {
    // A pointer to member, so one constant table reaches the buttons of whichever panel calls
    // SetHints.
    QToolButton* TImageListPanel::*Button;
    const char* Text;
};
// The view-mode button is missing here because its hint depends on the mode; SetHints sets it
// separately.
const THint kHints[] = {
    {&TImageListPanel::btn_Add, QT_TRANSLATE_NOOP("Vantrel", "Add images")},
    {&TImageListPanel::btn_Remove, QT_TRANSLATE_NOOP("Vantrel", "Remove images")},
    {&TImageListPanel::btn_sort, QT_TRANSLATE_NOOP("Vantrel", "Sort by")},
    {&TImageListPanel::btn_ImageFront, QT_TRANSLATE_NOOP("Vantrel", "Move Forward")},
    {&TImageListPanel::btn_ImageBack, QT_TRANSLATE_NOOP("Vantrel", "Move Backward")},
    {&TImageListPanel::btn_rotateLeft, QT_TRANSLATE_NOOP("Vantrel", "Rotate Left")},
    {&TImageListPanel::btn_rotateRight, QT_TRANSLATE_NOOP("Vantrel", "Rotate Right")},
    {&TImageListPanel::btn_rotateAll, QT_TRANSLATE_NOOP("Vantrel", "Rotate All")},
};

// Used both as the handle's width and as the part of the splitter's height that neither pane gets.
constexpr int kSplitterHandle = 5;
// How long the splitter must rest before thumbnails are made for the strip's new size.
constexpr int kBoxDelayMs = 200;

} // namespace

TImageListPanel::TImageListPanel(TZoImageListModel* model, QWidget* parent)
    : QGroupBox(Texts::tr("Image List"), parent), FModel(model) {
    setObjectName(QStringLiteral("panel_imageList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 16, 8, 8);
    column->setSpacing(6);

    // ---- the button row
    auto* tools = new QHBoxLayout;
    tools->setSpacing(3);
    // Buttons start without hints; SetHints fills them at the end of the constructor.
    btn_Add = ToolButton("btn_Add", QString());
    btn_Add->setText(Texts::tr("Add"));
    btn_Add->setIcon(ListIcon(TListIcon::Add));
    // Clicking the main part of the button emits clicked, which opens the Add dialog; the arrow
    // opens the menu.
    btn_Add->setPopupMode(QToolButton::MenuButtonPopup);
    auto* addMenu = new QMenu(btn_Add);
    addMenu->setObjectName(QStringLiteral("pm_add"));
    mni_addAdd = addMenu->addAction(Texts::tr("Add"));
    mni_addFolder = addMenu->addAction(Texts::tr("Add Folder"));
    mni_addUrl = addMenu->addAction(Texts::tr("Add form URL"));
    btn_Add->setMenu(addMenu);

    btn_Remove = ToolButton("btn_Remove", QString());
    btn_Remove->setIcon(ListIcon(TListIcon::Remove));
    // The whole button opens the menu, so the commands come only from its items.
    btn_Remove->setPopupMode(QToolButton::InstantPopup);
    auto* removeMenu = new QMenu(btn_Remove);
    removeMenu->setObjectName(QStringLiteral("pm_remove"));
    mni_removeRemove = removeMenu->addAction(Texts::tr("Remove"));
    mni_removeAll = removeMenu->addAction(Texts::tr("Remove All"));
    btn_Remove->setMenu(removeMenu);

    btn_sort = ToolButton("btn_sort", QString());
    btn_sort->setIcon(ListIcon(TListIcon::Sort));
    btn_sort->setPopupMode(QToolButton::InstantPopup);
    // Index 0 is the button's menu and 1 the context submenu; the index selects the row of
    // FSortKeys and FSortOrders.
    skpm_sort = BuildSortMenu(0, btn_sort);
    skpm_sort->setObjectName(QStringLiteral("skpm_sort"));
    btn_sort->setMenu(skpm_sort);

    btn_ImageFront = ToolButton("btn_ImageFront", QString());
    btn_ImageFront->setIcon(ListIcon(TListIcon::MoveForward));
    btn_ImageBack = ToolButton("btn_ImageBack", QString());
    btn_ImageBack->setIcon(ListIcon(TListIcon::MoveBackward));
    btn_rotateLeft = ToolButton("btn_rotateLeft", QString());
    btn_rotateLeft->setIcon(ListIcon(TListIcon::RotateLeft));
    btn_rotateRight = ToolButton("btn_rotateRight", QString());
    btn_rotateRight->setIcon(ListIcon(TListIcon::RotateRight));
    btn_rotateAll = ToolButton("btn_rotateAll", QString());
    btn_rotateAll->setIcon(ListIcon(TListIcon::RotateAll));
    btn_rotateAll->setPopupMode(QToolButton::InstantPopup);
    auto* rotateMenu = new QMenu(btn_rotateAll);
    rotateMenu->setObjectName(QStringLiteral("pm_rotateAll"));
    mni_rotateAllLeft = rotateMenu->addAction(Texts::tr("Rotate Left"));
    mni_rotateAllRight = rotateMenu->addAction(Texts::tr("Rotate Right"));
    mni_rotateAll180 = rotateMenu->addAction(Texts::tr("Rotate 180 degree"));
    btn_rotateAll->setMenu(rotateMenu);
    btn_preview = ToolButton("btn_preview", QString());
    SetTrText(btn_preview, QStringLiteral(QT_TRANSLATE_NOOP("Vantrel", "Preview")));
    for (QToolButton* button : {btn_Add, btn_Remove, btn_sort, btn_ImageFront, btn_ImageBack, btn_rotateLeft,
                                btn_rotateRight, btn_rotateAll}) {
        button->setIconSize(QSize(16, 16));
        // The picture says it; the hint names it.
        if (button != btn_Add)
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Room for the menu arrows, and small buttons so that the row fits the narrowest
    // window in every language.
    setStyleSheet(QStringLiteral("QToolButton { padding: 3px 5px; }"
                                 "QToolButton[popupMode=\"1\"] { padding-right: 18px; }"
                                 "QToolButton[popupMode=\"2\"] { padding-right: 14px; }"
                                 "QToolButton::menu-button { width: 14px; }"));

    // Add, Remove and Sort sit on the left, the move and rotate buttons on the right behind a
    // stretch.
    for (QToolButton* button : {btn_Add, btn_Remove, btn_sort})
        tools->addWidget(button);
    tools->addStretch(1);
    for (QToolButton* button : {btn_ImageFront, btn_ImageBack})
        tools->addWidget(button);
    tools->addSpacing(4);
    for (QToolButton* button : {btn_rotateLeft, btn_rotateRight, btn_rotateAll})
        tools->addWidget(button);
    column->addLayout(tools);

    // ---- the view area: preview and strip under a splitter, or the grid alone
    gp_view = new TDropArea(this);
    auto* stack = new QStackedLayout(gp_view);
    // StackAll shows every widget of the stack at once, so the tip lies over the splitter and is
    // hidden or shown by UpdateListState.
    stack->setStackingMode(QStackedLayout::StackAll);
    spl_view = new QSplitter(Qt::Vertical, gp_view);
    spl_view->setObjectName(QStringLiteral("spl_view"));
    spl_view->setHandleWidth(kSplitterHandle);
    // Neither the preview nor the strip can be dragged down to zero height.
    spl_view->setChildrenCollapsible(false);
    pl_preview = new QWidget(spl_view);
    pl_preview->setObjectName(QStringLiteral("pl_preview"));
    pl_preview->setMinimumHeight(40);
    iem = new TImageListView(spl_view);
    iem->SetImageList(model);
    spl_view->addWidget(pl_preview);
    spl_view->addWidget(iem);
    // When the area grows, the preview takes the extra height and the strip keeps its own.
    spl_view->setStretchFactor(0, 1);
    spl_view->setStretchFactor(1, 0);
    // The preview pane is shown only in preview mode; SetViewMode toggles it.
    pl_preview->hide();
    pl_tip = new TListTip(gp_view);
    stack->addWidget(spl_view);
    stack->addWidget(pl_tip);
    // The tip starts current; UpdateListState below hides it when the model already has entries.
    stack->setCurrentWidget(pl_tip);
    column->addWidget(gp_view, 1);

    // The count, and the switch between the two view modes.
    auto* footer = new QHBoxLayout;
    lbl_imagecount = new QLabel(this);
    lbl_imagecount->setObjectName(QStringLiteral("lbl_imagecount"));
    MarkDynamicText(lbl_imagecount);
    footer->addWidget(lbl_imagecount, 1);
    footer->addWidget(btn_preview);
    column->addLayout(footer);

    // ---- the context menu of the list, the preview and the tip
    skpm_iem = new QMenu(this);
    skpm_iem->setObjectName(QStringLiteral("skpm_iem"));
    mni_iemAdd = skpm_iem->addAction(Texts::tr("Add"));
    mni_iemAddFolder = skpm_iem->addAction(Texts::tr("Add Folder"));
    mni_iemAddUrl = skpm_iem->addAction(Texts::tr("Add form URL"));
    skpm_iem->addSeparator();
    mni_iemRemove = skpm_iem->addAction(Texts::tr("Remove"));
    mni_iemRemoveAll = skpm_iem->addAction(Texts::tr("Remove All"));
    skpm_iem->addSeparator();
    mni_Sort = BuildSortMenu(1, skpm_iem);
    mni_Sort->setTitle(Texts::tr("Sort by"));
    mni_Sort->setObjectName(QStringLiteral("mni_Sort"));
    skpm_iem->addMenu(mni_Sort);
    // The casts give the initializer list one element type.
    for (QWidget* owner : {static_cast<QWidget*>(iem), pl_preview, static_cast<QWidget*>(pl_tip)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu opens at the clicked point, mapped from the widget that asked.
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { skpm_iem->popup(owner->mapToGlobal(at)); });
    }

    // Kept as lists so AddWindowRemoveItems can add the window's own items, which are then enabled
    // together with these.
    FRemoveItems = {mni_removeRemove, mni_iemRemove};
    FRemoveAllItems = {mni_removeAll, mni_iemRemoveAll};
    SetHints();

    connect(spl_view, &QSplitter::splitterMoved, this, &TImageListPanel::OnSplitterMoved);
    connect(model->SelectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TImageListPanel::KeepCurrentSelected);
    FBoxTimer.setSingleShot(true);
    FBoxTimer.setInterval(kBoxDelayMs);
    // The model's thumbnail size is updated only when the timer runs out, kBoxDelayMs after the
    // last splitter move.
    connect(&FBoxTimer, &QTimer::timeout, this, [this] { FModel->SetThumbnailSize(ThumbnailBox()); });
    // The first size is set at once, without the delay.
    FModel->SetThumbnailSize(ThumbnailBox());
    UpdateListState();
}

QToolButton* TImageListPanel::ToolButton(const char* name, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(false);
    return button;
}

void TImageListPanel::SetHints() {
    for (const THint& hint : kHints)
        (this->*hint.Button)->setToolTip(Texts::tr(hint.Text));
    const bool thumbnails = FViewMode == vmThumbnail;
    btn_preview->setToolTip(thumbnails ? Texts::tr("Show Preview Mode") : Texts::tr("Show Thumbnail Mode"));
}

QMenu* TImageListPanel::BuildSortMenu(int which, QWidget* parent) {
    auto* menu = new QMenu(parent);
    auto* keys = new QActionGroup(menu);
    auto* orders = new QActionGroup(menu);
    // Four keys in kSortKeys order; CheckedSortMode casts the index straight to TSortMode, so this
    // order must match that enum.
    for (int i = 0; i < 4; ++i) {
        QAction* item = menu->addAction(Texts::tr(kSortKeys[i]));
        item->setCheckable(true);
        // Both menus start with Name and Ascending checked.
        item->setChecked(i == smByName);
        // The groups are exclusive by default, so checking one item of a group unchecks the
        // others.
        keys->addAction(item);
        FSortKeys[size_t(which)][size_t(i)] = item;
    }
    menu->addSeparator();
    for (int i = 0; i < 2; ++i) {
        QAction* item = menu->addAction(Texts::tr(kSortOrders[i]));
        item->setCheckable(true);
        item->setChecked(i == stAscend);
        orders->addAction(item);
        FSortOrders[size_t(which)][size_t(i)] = item;
    }
    // Every item, key or order, goes to CheckSortItem, which aligns both menus and then emits.
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            connect(item, &QAction::triggered, this, [this, item] { CheckSortItem(item); });
    return menu;
}

// Choosing Size, index 3, in the context menu checks index 3 in both menus, and the exclusive
// groups uncheck the rest; SortChosen is emitted even if the choice did not change.
void TImageListPanel::CheckSortItem(QAction* chosen) {
    // The item at the same place is checked in both menus.
    for (size_t i = 0; i < 4; ++i)
        if (chosen == FSortKeys[0][i] || chosen == FSortKeys[1][i])
            for (auto& keys : FSortKeys)
                keys[i]->setChecked(true);
    for (size_t i = 0; i < 2; ++i)
        if (chosen == FSortOrders[0][i] || chosen == FSortOrders[1][i])
            for (auto& orders : FSortOrders)
                orders[i]->setChecked(true);
    Q_EMIT SortChosen();
}

TSortMode TImageListPanel::CheckedSortMode() const {
    // Only the button's menu is read, since both menus are kept alike; Name is the fallback when
    // no key is checked.
    for (size_t i = 0; i < 4; ++i)
        if (FSortKeys[0][i]->isChecked())
            return TSortMode(i);
    return smByName;
}

TSortType TImageListPanel::CheckedSortType() const {
    return FSortOrders[0][1]->isChecked() ? stDescend : stAscend;
}

void TImageListPanel::AddWindowRemoveItems(QAction* remove, QAction* removeAll) {
    // Items added after construction get their enabled state at once.
    FRemoveItems << remove;
    FRemoveAllItems << removeAll;
    UpdateListState();
}

// ------------------------------------------------------------------ list state

void TImageListPanel::UpdateListState() {
    const int count = FModel->Count();
    const bool any = count > 0;
    // Sorting, the Remove menu and Remove All need at least one entry.
    btn_sort->setEnabled(any);
    mni_Sort->menuAction()->setEnabled(any);
    btn_Remove->setEnabled(any);
    for (QAction* item : FRemoveAllItems)
        item->setEnabled(any);
    pl_tip->setVisible(!any);
    // An empty list brings the tip back to the front.
    if (!any)
        static_cast<QStackedLayout*>(gp_view->layout())->setCurrentWidget(pl_tip);
    lbl_imagecount->setText(any ? Texts::tr("%1 images").arg(count) : Texts::tr("No images"));
    UpdateSelectionCommands();
}

void TImageListPanel::UpdateSelectionCommands() {
    const int count = FModel->Count();
    const int selected = FModel->SelectedIndex();
    // The selected index must lie inside the list; a negative one means no selection.
    const bool hasSelection = count > 0 && selected >= 0 && selected < count;
    for (QAction* item : FRemoveItems)
        item->setEnabled(hasSelection);
    for (QToolButton* button : {btn_rotateAll, btn_rotateLeft, btn_rotateRight})
        button->setEnabled(hasSelection);
    // In the grid, moving needs a single selected entry.
    const bool single = FViewMode == vmPreview || FModel->SelectedRows().size() <= 1;
    // With 5 entries, selecting row 0 turns Front off and row 4 turns Back off, matching the
    // bounds MoveImageClick checks.
    btn_ImageFront->setEnabled(hasSelection && single && selected != 0);
    btn_ImageBack->setEnabled(hasSelection && single && selected != count - 1);
}

// The entry the commands act on is always one of those shown selected: in the grid a
// click with Ctrl can take the current entry out of the selection.
void TImageListPanel::KeepCurrentSelected() {
    QItemSelectionModel* selection = FModel->SelectionModel();
    const QModelIndex current = selection->currentIndex();
    // Only with multi-selection; if nothing is left selected the current entry is cleared,
    // otherwise the first selected index becomes current without changing the selection.
    if (FModel->MultiSelect() && current.isValid() && !selection->isSelected(current)) {
        const QModelIndexList chosen = selection->selectedIndexes();
        if (chosen.isEmpty())
            selection->clearCurrentIndex();
        else
            selection->setCurrentIndex(chosen.first(), QItemSelectionModel::NoUpdate);
    }
    UpdateSelectionCommands();
}

// ------------------------------------------------------------------ view mode and splitter

void TImageListPanel::SetViewMode(TViewMode mode) {
    FViewMode = mode;
    const bool preview = mode == vmPreview;
    SetTrText(btn_preview, preview ? QStringLiteral(QT_TRANSLATE_NOOP("Vantrel", "Thumbnail"))
                                   : QStringLiteral(QT_TRANSLATE_NOOP("Vantrel", "Preview")));
    SetHints();
    pl_preview->setVisible(preview);
    if (preview) {
        // The strip uses the cell size derived from its height; the grid always uses kGridCell.
        iem->SetLayout(TImageListView::lyStrip, FStripCell);
        // The total is at least twice the strip height, so the preview keeps room even before the
        // splitter has its final size.
        const int total = std::max(spl_view->height(), kStripHeight * 2);
        spl_view->setSizes({total - kStripHeight - kSplitterHandle, kStripHeight});
        // Entering preview mode resets the strip's cell to the default strip height.
        ApplyStripHeight(kStripHeight);
    } else {
        iem->SetLayout(TImageListView::lyGrid, kGridCell);
    }
    // The thumbnail size is set at once here, not through the timer.
    FModel->SetThumbnailSize(ThumbnailBox());
    UpdateSelectionCommands();
}

void TImageListPanel::OnSplitterMoved() {
    if (FViewMode != vmPreview)
        return;
    // The strip takes 20 % to 50 % of the view area's height.
    const int area = gp_view->height();
    // An area 500 px high gives 100 to 250 px; a strip dragged to 300 px is set back to 250 px.
    const int lowest = RoundHalfEven(area * 0.2);
    const int highest = RoundHalfEven(area * 0.5);
    const int height = std::clamp(iem->height(), std::min(lowest, highest), highest);
    if (height != iem->height()) {
        // The handle's width is left out when the height is shared between the two panes.
        const int total = spl_view->height() - kSplitterHandle;
        spl_view->setSizes({total - height, height});
    }
    ApplyStripHeight(height);
    // Emitted after every handled move in preview mode, whether or not the height was clamped.
    Q_EMIT SplitterMoved();
}

void TImageListPanel::ApplyStripHeight(int height) {
    // The cell height scales with the strip height relative to kStripHeight, and the width keeps
    // kStripCell's proportions, so a strip twice as high doubles both; each side is at least 1.
    const int cellHeight = RoundHalfEven(height * double(kStripCell.height()) / kStripHeight);
    const int cellWidth = RoundHalfEven(cellHeight * double(kStripCell.width()) / kStripCell.height());
    FStripCell = QSize(std::max(1, cellWidth), std::max(1, cellHeight));
    if (FViewMode == vmPreview)
        iem->SetLayout(TImageListView::lyStrip, FStripCell);
    // Each move restarts the timer, so thumbnails are made again only after the splitter has
    // rested kBoxDelayMs.
    FBoxTimer.start();
}

QSize TImageListPanel::ThumbnailBox() const {
    const QFontMetrics metrics = iem->fontMetrics();
    // The picture area is what the delegate leaves inside a cell placed at the origin, with the
    // list's font.
    const QSize grid = TThumbnailDelegate::Layout(QRect(QPoint(0, 0), kGridCell), metrics).Picture.size();
    // Both layouts' cells, so a switch of the view mode makes no thumbnail again.
    const QSize strip = TThumbnailDelegate::Layout(QRect(QPoint(0, 0), FStripCell), metrics).Picture.size();
    // The larger width and the larger height of the two picture areas, taken separately.
    return grid.expandedTo(strip);
}

void TImageListPanel::changeEvent(QEvent* event) {
    // Hints and the count text are set again in the new language.
    if (event->type() == QEvent::LanguageChange) {
        SetHints();
        UpdateListState();
    }
    // The base handler runs for every event, including language changes.
    QGroupBox::changeEvent(event);
}
