// The "Convert" group under the pages and the image list: the destination folder with
// its history, "Browse...", "Open", "Save in the same folder as source", the "Convert"
// button and the large picture button that does the same.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QToolButton>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The picture button: normal, hover and pressed pictures.
class TPictureButton : public QToolButton {
    Q_OBJECT
public:
    explicit TPictureButton(QWidget* parent = nullptr);
    // 0 normal, 1 hover, 2 pressed.
    int Picture() const { return FPicture; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPicture(int picture);
    int FPicture = 0;
};

class TConvertGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TConvertGroup(QWidget* parent = nullptr);

    QString DestinationText() const;
    void SetDestinationText(const QString& text);
    bool SameFolderAsSource() const;
    // The outputs of an added folder go into its sub-folders under the destination.
    bool KeepFolders() const;

    QStringList History() const { return FHistory; }
    void SetHistory(const QStringList& history);
    // Puts `folder` at the top of the history (an entry equal to it without regard to
    // case moves there) and keeps at most kMaxHistory entries. The combo keeps its text.
    void AddToHistory(const QString& folder);
    static void AddToHistory(QStringList& history, const QString& folder);
    static constexpr int kMaxHistory = 8;

    // Turns "Save in the same folder as source" and "Keep the folder structure" off and
    // disables them for a one-document output, enables them otherwise.
    void SetOneDocument(bool oneDocument);

    QLabel* lbl_desFolder;
    QComboBox* cbb_desFolder;
    QPushButton* btn_browse;
    QPushButton* btn_open;
    QCheckBox* cb_originalFolder;
    QCheckBox* cb_keepFolders;
    QPushButton* btn_Convert;
    TPictureButton* img_convert;

Q_SIGNALS:
    void ConvertClicked();
    void BrowseClicked();
    void OpenClicked();

private:
    void OriginalFolderClicked();
    // "Keep the folder structure" means nothing beside the sources or in one document.
    void UpdateKeepFolders();
    QStringList FHistory;
};
