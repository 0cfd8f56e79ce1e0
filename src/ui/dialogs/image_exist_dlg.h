// "Can't Add These Images": the files that were not added, and why. After a run the same
// list names the pictures that could not be converted, with the reason.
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
    // After a run: one row per picture (a page or frame named as such) and its reason.
    void FillNotConverted(const QStringList& files, const QStringList& reasons);

    QLabel* lbl_fileList;
    QTreeWidget* lv1;
    QPushButton* btn_Ok;

private:
    void AddRows(const QStringList& files, const QStringList& second);
};
