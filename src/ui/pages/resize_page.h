// The "Resize" page: resize by size (a box in pixels, inches or millimetres with a fit
// rule, from a named preset or typed) or by percent. Its widgets are bound to the resize
// settings of the window's value; the page adds the presets, the unit conversion and the
// pairing of the rule list with "Preserve aspect ratio".
#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TFieldBinder;
class TSettingsModel;
struct TConversionSettings;

class TResizePage : public QWidget {
    Q_OBJECT
public:
    explicit TResizePage(TSettingsModel* model, QWidget* parent = nullptr);

    // Fills the two preset lists from the resize presets (after they are loaded), and
    // takes the percent of the fourth percent preset as the start value, as the page
    // starts with it selected.
    void FillPresets();

    // "1024 X 768 pixel", "50%", or "None" when resizing is off.
    QString Summary() const;

    // The limits of the width and height boxes for a unit (0 pixel, 1 inches, 2 mm) at a
    // resolution, and a value converted from one unit to another.
    static void UnitLimits(int unit, int resolution, double& minimum, double& maximum);
    static double ConvertUnit(double value, int from, int to, int resolution);

    QCheckBox* cb_resizeEnable;
    QToolButton *btn_resizeBySize, *btn_resizeByPercent;
    QStackedWidget* pgcl_resize;
    QComboBox* cbb_resizeDocumentPreset;
    QDoubleSpinBox *edt_resizeDocumentWidth, *edt_resizeDocumentHeight;
    QComboBox* cbb_resizeDocumentUnit;
    QSpinBox* edt_resizeDocumentResolution;
    QComboBox* cbb_resizeDocumentRule;
    QCheckBox* cb_resizeDocumentRatio;
    QToolButton* btn_resizeDocumentBackground;
    QPushButton* llbl_resizeDocumentAdvance;
    QWidget* pl_resizeDocumentAdvance;
    QComboBox *cbb_resizeDocumentMode, *cbb_resizeDocumentFilter;
    QCheckBox* cb_resizeDocumentSwitch;
    QComboBox* cbb_resizePercent;
    QSpinBox* edt_resizePercent;
    QComboBox* cbb_resizePercentFilter;

private:
    QWidget* BuildBySizeSheet();
    QWidget* BuildByPercentSheet();
    void Show(const TConversionSettings& settings);
    void UnitChosen(int unit);
    void SizePresetChosen(int index);
    void PercentPresetChosen(int index);
    void ChooseBackground();

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    QButtonGroup* FKind;
    QWidget* FSheets;
};
