// "Can't Add These Images": the files that were not added, and why.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TimageExistDlg : public QDialog {
    Q_OBJECT
public:
    explicit TimageExistDlg(QWidget* parent = nullptr);

    void Initialize(const QString& skinName);
    void FillFileList(const QStringList& existFiles, const QStringList& invalidFiles);
    // One row per file with its type text ("Existing image", "Invalid image").
    void FillRows(const QStringList& files, const QStringList& types);

    QLabel* lbl_fileList;
    QTreeWidget* lv1;
    QPushButton* btn_Ok;
};
