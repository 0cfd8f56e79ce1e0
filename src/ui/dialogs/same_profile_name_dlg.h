// "Profile Already Exists": the name chosen for a profile is taken; Rename, Overwrite or
// Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TSameProfileNameDlg : public QDialog {
    Q_OBJECT
public:
    // The same answers as the file-collision question.
    enum TResult { mrOverwrite = 1, mrCancel = 2, mrRename = 4 };

    explicit TSameProfileNameDlg(QWidget* parent = nullptr);

    // Loads the skin and shows the taken name, shortened to 56 bytes.
    void Initialize(const QString& skinName, const QString& profileName);

    QLabel* lbl_icon;
    QLabel* lbl_tip;
    QLabel* lbl_profileName;
    QPushButton* btn_Rename;
    QPushButton* btn_Overwrite;
    QPushButton* btn_Cancel;

protected:
    void reject() override { done(mrCancel); }
};
