// "Save Profile": asks for the name a profile is stored under.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TSaveProfileDlg : public QDialog {
    Q_OBJECT
public:
    enum TResult { mrOk = 1, mrCancel = 2 };

    explicit TSaveProfileDlg(QWidget* parent = nullptr);

    void Initialize(const QString& skinName);
    // The name as typed: not trimmed, so a name of blanks stays a name of blanks.
    QString ProfileName() const;

    QLabel* lbl_profileName;
    QLineEdit* edt_profileName;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;

protected:
    // Escape and the close button answer as Cancel does.
    void reject() override { done(mrCancel); }
};
