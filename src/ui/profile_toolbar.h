// The profile row above the pages: "Profile:", the profile list whose first entry
// "Custom" stands for the current unsaved settings, "Save Profile" and "Delete Profile".
// The window decides what the entries do; this row only holds the controls.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class TProfileToolbar : public QWidget {
    Q_OBJECT
public:
    explicit TProfileToolbar(QWidget* parent = nullptr);

    // Replaces the entries by "Custom" followed by `names`, without a change signal.
    void SetProfileNames(const QStringList& names);
    int SelectedIndex() const;
    // Selects an entry; the change signal follows as for a person's choice.
    void SelectIndex(int index);
    int IndexOfName(const QString& name) const;
    // Save is possible on "Custom", Delete on a stored profile.
    void UpdateButtons();

    QLabel* lbl_profile;
    QComboBox* cbb_profileList;
    QPushButton* btn_saveProfile;
    QPushButton* btn_deleteProfile;

Q_SIGNALS:
    void ProfileListChange(int index);
    void SaveProfileClick();
    void DeleteProfileClick();
};
