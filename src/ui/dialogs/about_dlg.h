// The About box: program name, version, copyright and the two web addresses.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// What the About box shows, taken from the program information.
struct TAboutInfo {
    QString AppName;
    QString VersionInfo;
    QString VersionBuild;
    QString AppCopyright;
    QString AppPublisherURL;
    QString AppSupportURL;
};

class TFormAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormAboutDlg(QWidget* parent = nullptr);

    // False, changing nothing, without program information.
    bool Initialize(const TAboutInfo* programInfo, const QString& skinName);

    QLabel* img_program;
    QLabel* lbl_programName;
    QLabel* lbl_version;
    QLabel* lbl_copyright;
    QLabel* lbl_homepageURL;
    QLabel* lbl_supprotURL;
    QPushButton* btn_aboutOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
