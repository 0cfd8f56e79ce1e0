/*
 * Lets the user pick a folder from a directory-only QFileSystemModel shown in a tree, a list of
 * places and a path field kept in step with the tree's current item. Every selection goes through
 * SelectPath, which makes the folder current, expands it and records it in FScrollTarget. The
 * model's background-loading signals then call KeepTargetInView to re-centre that folder, until
 * the user moves or scrolls. UpdateButtons copies the current path into the field and enables OK
 * and New Folder. SelectFolder wraps it all: it sets which controls show, preselects a folder,
 * runs the dialog and writes back the results only when exec returns 1.
 */
#include "ui/dialogs/select_folder_dlg.h"

#include "engine/texts.h"
#include "engine/utility.h"
#include "ui/language.h"
#include "ui/skin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

// Tries "New Folder", then "New Folder(1)", "New Folder(2)" and so on, and returns the first name
// not present in the folder. If "New Folder" and "New Folder(1)" both exist, it returns "New
// Folder(2)".
QString NextNewFolderName(const QString& folder) {
    const QString base = Texts::tr("New Folder");
    const QString dir = IncludePathSlash(folder);
    QString name = base;
    for (int n = 1; QFileInfo::exists(dir + name); ++n)
        name = base + QStringLiteral("(%1)").arg(n);
    return name;
}

QList<TFolderPlace> FolderPlaces() {
    QList<TFolderPlace> places;
    // The path is cleaned first. Empty paths and paths that are not directories are dropped. A
    // folder already listed is dropped too, keeping the first name, so a Desktop that equals Home
    // only shows as Home.
    const auto add = [&](const QString& name, const QString& path) {
        const QString folder = ExcludePathSlashes(QDir::cleanPath(path));
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        for (const TFolderPlace& place : places)
            if (place.Path == folder)
                return;
        places.append({name, folder});
    };
    add(Texts::tr("Home"), QDir::homePath());
    add(Texts::tr("Pictures"), GetSpecialFolder(sfPictures));
    add(Texts::tr("Desktop"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // The root is appended without the existence and duplicate checks, so it is always in the
    // list.
    places.append({Texts::tr("File System"), QDir::rootPath()});
    // Drives a person mounted or plugged in; not the system's own mounts.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady())
            continue;
        // Only volumes rooted under these prefixes are offered. A volume without a label is named
        // by the last part of its root, so "/media/usb" shows as "usb".
        if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
            root.startsWith(QLatin1String("/run/media/")))
            add(volume.name().isEmpty() ? QFileInfo(root).fileName() : volume.name(), root);
    }
    return places;
}

TselectFolderDlg::TselectFolderDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("selectFolderDlg"));
    setWindowTitle(Texts::tr("Select A Folder"));
    // Wider than the tree alone: the places stand beside it.
    resize(600, 443);
    setMinimumSize(390 - 8, 450 - 7);
    Model = new QFileSystemModel(this);
    // The tree shows directories and drives only, without the "." and ".." entries.
    Model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Model->setReadOnly(false); // lets a folder be renamed in place
    // Setting the root path starts the model watching from the file system's root. Folder contents
    // are loaded in the background as they are needed.
    Model->setRootPath(QDir::rootPath());
    TreeView = new QTreeView(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setModel(Model);
    // Only the name column stays visible; the size, type and date columns are hidden.
    for (int column = 1; column < Model->columnCount(); ++column)
        TreeView->hideColumn(column);
    TreeView->header()->hide();
    // A name is edited with the platform's edit key or a click on an already selected folder.
    // Because the model is not read-only, the new name renames the folder on disk.
    TreeView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    cb_traverse = new QCheckBox(Texts::tr("&Include sub-directory"), this);
    cb_traverse->setObjectName(QStringLiteral("cb_traverse"));
    btn_newFolder = new QPushButton(Texts::tr("&New Folder"), this);
    btn_newFolder->setObjectName(QStringLiteral("btn_newFolder"));
    btn_ok = new QPushButton(Texts::tr("OK"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(Texts::tr("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    lst_places = new QListWidget(this);
    lst_places->setObjectName(QStringLiteral("lst_places"));
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const TFolderPlace& place : FolderPlaces()) {
        auto* item = new QListWidgetItem(folderIcon, place.Name, lst_places);
        // The folder's path is stored under Qt::UserRole, and the click and activate handlers read
        // it back from there.
        item->setData(Qt::UserRole, place.Path);
        item->setToolTip(place.Path);
    }
    // At a fixed 150-pixel width, long names are shortened in the middle, and the tooltip shows
    // the full path.
    lst_places->setFixedWidth(150);
    lst_places->setTextElideMode(Qt::ElideMiddle);
    lst_places->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MarkDynamicText(lst_places);
    edt_path = new QLineEdit(this);
    edt_path->setObjectName(QStringLiteral("edt_path"));
    lbl_pathProblem = new QLabel(this);
    lbl_pathProblem->setObjectName(QStringLiteral("lbl_pathProblem"));
    lbl_pathProblem->setStyleSheet(QStringLiteral("color: #b3261e;"));
    lbl_pathProblem->setVisible(false);
    MarkDynamicText(lbl_pathProblem);
    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    auto* pathLabel = new QLabel(Texts::tr("Folder:"), this);
    pathLabel->setBuddy(edt_path);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(edt_path, 1);
    layout->addLayout(pathRow);
    layout->addWidget(lbl_pathProblem);
    auto* browse = new QHBoxLayout;
    browse->addWidget(lst_places);
    browse->addWidget(TreeView, 1);
    layout->addLayout(browse, 1);
    layout->addWidget(cb_traverse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_newFolder);
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    // Each control is chained to the one after it, giving the tab order path field, places, tree,
    // checkbox, New Folder, OK, Cancel.
    QWidget* const order[] = {edt_path, lst_places, TreeView, cb_traverse, btn_newFolder, btn_ok, btn_cancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        // A folder typed but not yet taken with Enter counts as chosen.
        if (edt_path->text() != CurrentPath() && !edt_path->text().trimmed().isEmpty() && !TakeTypedPath())
            return;
        // 1 is the code that SelectFolder treats as OK.
        done(1);
    });
    // Enter in the path field selects the typed folder; the true or false result is not used here.
    connect(edt_path, &QLineEdit::returnPressed, this, &TselectFolderDlg::TakeTypedPath);
    connect(lst_places, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SelectPath(item->data(Qt::UserRole).toString()); });
    // Activation is connected as well as clicks, so choosing a place with the keyboard also
    // selects it.
    connect(lst_places, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SelectPath(item->data(Qt::UserRole).toString()); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(btn_newFolder, &QPushButton::clicked, this, &TselectFolderDlg::NewFolderClick);
    // Every move of the tree's current item refreshes the path field and the buttons.
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TselectFolderDlg::UpdateButtons);
    // Loading a directory, inserting rows and re-sorting can each move the target folder's row, so
    // all three re-centre it.
    connect(Model, &QFileSystemModel::directoryLoaded, this, &TselectFolderDlg::KeepTargetInView);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TselectFolderDlg::KeepTargetInView);
    connect(Model, &QAbstractItemModel::layoutChanged, this, &TselectFolderDlg::KeepTargetInView);
    // Once the person moves or scrolls, the tree stays where they put it.
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A move to any folder other than the target ends the keeping. SelectPath sets the
                // current item before it records the new target, so the old target is dropped
                // first.
                if (Model->filePath(current) != FScrollTarget)
                    FScrollTarget.clear();
            });
    // A scroll-bar action also ends the keeping, so the tree stays where the user scrolled it.
    connect(TreeView->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { FScrollTarget.clear(); });
    // With nothing selected yet, OK and New Folder start disabled and the path field starts empty.
    UpdateButtons();
}

void TselectFolderDlg::Initialize(const QString& skinName) {
    ApplySkin(this, skinName);
}

void TselectFolderDlg::SelectPath(const QString& path) {
    // A path that is empty once its slashes are stripped, such as "/", stands for the root. A path
    // the model gives no index for leaves the selection as it was.
    const QModelIndex index =
        Model->index(ExcludePathSlashes(path).isEmpty() ? QDir::rootPath() : ExcludePathSlashes(path));
    if (!index.isValid())
        return;
    TreeView->setCurrentIndex(index);
    TreeView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Expanding starts loading the subfolders, which arrive later and can shift the rows above.
    TreeView->expand(index);
    // The model lists each folder in the background: rows that arrive above the node
    // push it out of view again, so it is brought back as its folders fill in.
    FScrollTarget = Model->filePath(index);
}

void TselectFolderDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Until now the tree had no size to centre the chosen folder in.
    if (TreeView->currentIndex().isValid())
        TreeView->scrollTo(TreeView->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TselectFolderDlg::KeepTargetInView() {
    // A burst of model signals in one round schedules only one re-centring.
    if (FScrollTarget.isEmpty() || FScrollQueued)
        return;
    // After the model has inserted and sorted the rows of this round.
    FScrollQueued = true;
    // A zero-delay timer runs after the current events have been processed. It re-checks that the
    // target is still the current item, because the user may have moved in the meantime.
    QTimer::singleShot(0, this, [this] {
        FScrollQueued = false;
        const QModelIndex index = TreeView->currentIndex();
        if (!FScrollTarget.isEmpty() && index.isValid() && Model->filePath(index) == FScrollTarget)
            TreeView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    });
}

QString TselectFolderDlg::CurrentPath() const {
    const QModelIndex index = TreeView->currentIndex();
    // An empty string means that no folder is selected.
    return index.isValid() ? Model->filePath(index) : QString();
}

bool TselectFolderDlg::IsEditing() const {
    // An in-place editor is a child of the view that holds the focus.
    const QWidget* focus = QApplication::focusWidget();
    // The focused widget must be inside the tree but not the tree itself, which is the case for an
    // open name editor.
    return focus && focus != TreeView && TreeView->isAncestorOf(focus);
}

bool TselectFolderDlg::TakeTypedPath() {
    const QString typed = edt_path->text().trimmed();
    // A leading "~" is replaced by the home folder, so "~/Pictures" becomes the home path followed
    // by "/Pictures". cleanPath then removes doubled separators and resolves "." and ".." parts.
    QString folder = typed.startsWith(QLatin1String("~")) ? QDir::homePath() + typed.mid(1) : typed;
    folder = QDir::cleanPath(folder);
    // The message quotes the path as typed, not the cleaned one. A blank entry is refused the same
    // way.
    if (typed.isEmpty() || !QFileInfo(folder).isDir()) {
        lbl_pathProblem->setText(Texts::tr("The folder \"%1\" does not exist.").arg(typed));
        lbl_pathProblem->setVisible(true);
        return false;
    }
    lbl_pathProblem->setVisible(false);
    SelectPath(folder);
    return true;
}

void TselectFolderDlg::UpdateButtons() {
    const QString path = CurrentPath();
    // The field is rewritten, and any problem message hidden, only when it differs from the tree's
    // current path.
    if (edt_path->text() != path) {
        edt_path->setText(path);
        lbl_pathProblem->setVisible(false);
    }
    // OK needs the current path to be an existing directory, and New Folder needs
    // CheckFolderWritable to return 1 for it.
    btn_ok->setEnabled(!path.isEmpty() && QFileInfo(path).isDir());
    btn_newFolder->setEnabled(!path.isEmpty() && CheckFolderWritable(path) == 1);
}

void TselectFolderDlg::NewFolderClick() {
    // A click while a name is being edited commits that name instead of creating another folder.
    if (IsEditing()) {
        // Ends the edit and keeps the typed name.
        TreeView->setFocus();
        TreeView->setCurrentIndex(TreeView->currentIndex());
        return;
    }
    const QString current = CurrentPath();
    if (current.isEmpty())
        return;
    // With "/home/a/Pictures" current, this gives "/home/a/Pictures/New Folder", or a numbered
    // name if that one is taken. If ForceFolder fails, the selection stays as it was.
    const QString created = IncludePathSlash(current) + NextNewFolderName(current);
    if (ForceFolder(created)) {
        const QModelIndex index = Model->index(created);
        // If the model does not give a valid index for the new folder yet, no name editing starts.
        if (index.isValid()) {
            TreeView->setCurrentIndex(index);
            TreeView->scrollTo(index);
            TreeView->edit(index);
        }
    }
    // The buttons are refreshed whether or not a folder was created.
    UpdateButtons();
}

// Returns true only when the dialog was closed with OK. Only then are `path` and `recursive`
// overwritten; on any other close both are left as they were.
bool SelectFolder(QString& path, bool& recursive, const QString& skinName, int flags, const QString& title,
                  QWidget* parent) {
    TselectFolderDlg dialog(parent);
    dialog.Initialize(skinName);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.cb_traverse->setChecked(recursive);
    // Each flag bit decides whether one control is shown. For flags 12 (OK and Cancel) the
    // checkbox is hidden, but its state, set from `recursive`, is still read back on OK.
    dialog.cb_traverse->setVisible(flags & sfShowSubfolders);
    dialog.btn_newFolder->setVisible(flags & sfShowNewFolder);
    dialog.btn_ok->setVisible(flags & sfShowOk);
    dialog.btn_cancel->setVisible(flags & sfShowCancel);
    // The given path is reduced to a single trailing slash. SelectPath strips it again before
    // looking the folder up.
    const QString normalised = IncludePathSlash(ExcludePathSlashes(path));
    if (QFileInfo(normalised).isDir())
        dialog.SelectPath(normalised);
    // Pictures is the fallback when the given path is not a directory or the model gives it no
    // index.
    if (dialog.CurrentPath().isEmpty())
        dialog.SelectPath(GetSpecialFolder(sfPictures));
    // Only OK ends the dialog with 1; Cancel and Escape end it with another code.
    const bool ok = dialog.exec() == 1;
    if (ok) {
        path = dialog.CurrentPath();
        recursive = dialog.cb_traverse->isChecked();
    }
    // Activation goes back to the parent window once the dialog has closed.
    if (parent)
        parent->activateWindow();
    return ok;
}
