// "Select A Folder": a folder tree with the usual places beside it (home, pictures,
// desktop, mounted drives) and a path field above it, "Include sub-directory", "New
// Folder", OK and Cancel; and SelectFolder, the one way the window asks for a folder.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

// A place beside the tree: its name and its folder.
struct TFolderPlace {
    QString Name;
    QString Path;
};
// Home, Pictures and Desktop (where they exist), the file system's root, and the drives
// mounted under /media, /mnt or /run/media.
QList<TFolderPlace> FolderPlaces();

// Which controls SelectFolder shows.
enum TSelectFolderFlag : int { sfShowSubfolders = 1, sfShowNewFolder = 2, sfShowOk = 4, sfShowCancel = 8 };

class TselectFolderDlg : public QDialog {
    Q_OBJECT
public:
    explicit TselectFolderDlg(QWidget* parent = nullptr);

    void Initialize(const QString& skinName);
    // Selects the folder whose path equals `path` and brings it into view.
    void SelectPath(const QString& path);
    QString CurrentPath() const;
    // Creates "New Folder" (or "New Folder(n)") in the current folder and starts
    // editing its name.
    void NewFolderClick();

    QListWidget* lst_places;
    QLineEdit* edt_path;
    QLabel* lbl_pathProblem;
    QTreeView* TreeView;
    QCheckBox* cb_traverse;
    QPushButton* btn_newFolder;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    QFileSystemModel* Model;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtons();
    bool IsEditing() const;
    void KeepTargetInView();
    // The folder typed into the path field: selected when it exists, said when not.
    bool TakeTypedPath();

    QString FScrollTarget; // the folder SelectPath keeps in view while the tree fills in
    bool FScrollQueued = false;
};

bool SelectFolder(QString& path, bool& recursive, const QString& skinName, int flags, const QString& title,
                  QWidget* parent);

// The name the next new folder gets inside `folder`.
QString NextNewFolderName(const QString& folder);
