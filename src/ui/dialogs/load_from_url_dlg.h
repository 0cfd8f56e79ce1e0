// "Load From URL": image addresses, one per row, and the folder the downloads go to.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TLoadFromURLDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLoadFromURLDlg(QWidget* parent = nullptr);

    // Loads the skin and starts in the pictures folder.
    void Initialize(const QString& skinName);
    // The non-empty rows, top to bottom.
    QStringList GetUrls() const;
    QString GetDir() const;
    void btn_browseClick();

    QLabel* lbl_fileList;
    QPlainTextEdit* sg_URL;
    QLabel* lbl_dir;
    QLineEdit* edt_dir;
    QPushButton* btn_browse;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;

private:
    QString FSkinName;
};
