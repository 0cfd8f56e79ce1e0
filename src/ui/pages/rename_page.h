// The "Rename" page: how output files are named, by a preset or by a free pattern of
// wildcards, with an example of the name the selected picture gets. Its widgets are
// bound to the rename settings of the window's value.
#pragma once

#include "ui/pages/selected_picture.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TFieldBinder;
class TSettingsModel;
struct TConversionSettings;

class TRenamePage : public QWidget {
    Q_OBJECT
public:
    TRenamePage(TSettingsModel* model, TSelectedPictureSource selected, QWidget* parent = nullptr);

    // The pattern of the preset (or the typed one) with the output format's extension.
    QString Summary() const;
    // The pattern a preset sets: "{Original_Name}", "{Original_Name}_{Counter}"; empty
    // for "Custom", which keeps the typed one.
    static QString PresetPattern(int preset);

    // The image list's selection changed: the example follows it.
    void SelectionChanged();

    QComboBox* cbb_Preset;
    QPushButton* llbl_renameAdvance;
    QWidget* gp_renameAdvance;
    QLineEdit* edt_renameText;
    QToolButton* btn_renameAdvance;
    QMenu* skpm_wildcard;
    QLabel* lbl_RenamePreview;
    QLabel* lbl_renameProblem; // what is wrong with the pattern, when something is

private:
    void ShowExample(const TConversionSettings& s);

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    TSelectedPictureSource FSelected;
};
