// "Convertion Is Completed": the counts, and whether to open the destination folder.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TconvertCompletedDlg : public QDialog {
    Q_OBJECT
public:
    enum TResult { mrYes = 6, mrNo = 7 };

    explicit TconvertCompletedDlg(QWidget* parent = nullptr);

    void Initialize(const QString& skinName, const QString& info);
    // Only "OK": the images were saved beside their sources, there is no one folder.
    void ShowOkOnly();
    bool AlwaysShow() const;

    static QString ResultText(int converted, int total);

    QLabel* lbl_info;
    QLabel* lbl_tip;
    QCheckBox* cb_alwysShow;
    QPushButton* btn_yes;
    QPushButton* btn_no;

protected:
    // Escape answers as No (or OK) does.
    void reject() override { done(mrNo); }
};
