// "Such A File Already Exists": Rename, Overwrite, Skip or Cancel, with "Apply to all".
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TSameNameMsgDlg : public QDialog {
    Q_OBJECT
public:
    // Modal results of the four buttons.
    enum TResult { mrOverwrite = 1, mrCancel = 2, mrRename = 4, mrSkip = 5 };

    explicit TSameNameMsgDlg(QWidget* parent = nullptr);

    void Initialize(const QString& skinName, const QString& tip, bool applyToAll);
    void SetFileName(const QString& fileName);
    bool GetApplyToALL() const;

    QLabel* lbl_tip;
    QLabel* lbl_fileName;
    QCheckBox* cb_applytoall;
    QPushButton* btn_Rename;
    QPushButton* btn_Overwrite;
    QPushButton* btn_Skip;
    QPushButton* btn_Cancel;

protected:
    // Escape answers as Cancel does.
    void reject() override { done(mrCancel); }
};
