// "Select A Folder": a folder tree with "Include sub-directory", "New Folder", OK and
// Cancel, and SelectFolder, the one way the window asks for a folder.
#pragma once

#include <QDialog>

class QCheckBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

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

    QString FScrollTarget; // the folder SelectPath keeps in view while the tree fills in
    bool FScrollQueued = false;
};

bool SelectFolder(QString& path, bool& recursive, const QString& skinName, int flags, const QString& title,
                  QWidget* parent);

// The name the next new folder gets inside `folder`.
QString NextNewFolderName(const QString& folder);
