// The "Crop" page: crop every picture to a ratio (centred, turned to fit the picture or
// always landscape or portrait) or to a rectangle in percent, which the frame on the
// preview shows. Its widgets are bound to the crop settings of the window's value.
#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TFieldBinder;
class TSettingsModel;
struct TConversionSettings;

class TCropPage : public QWidget {
    Q_OBJECT
public:
    explicit TCropPage(TSettingsModel* model, QWidget* parent = nullptr);

    // "None", or "Auto" / "Manual" with the ratio and orientation or the rectangle on
    // lines of their own (each after a carriage return).
    QString Summary() const;

    QCheckBox* cb_cropEnable;
    QToolButton *btn_cropAuto, *btn_cropManual;
    QStackedWidget* pgcl_crop;
    QComboBox* cbb_cropRatio;
    QSpinBox *edt_cropAutoW, *edt_cropAutoH;
    QRadioButton *cb_cropFit, *cb_cropHorizontal, *cb_cropVertical;
    QSpinBox *edt_cropLeft, *edt_cropTop, *edt_cropWidth, *edt_cropHeight;
    QPushButton* btn_cropReset;

private:
    QWidget* BuildAutoSheet();
    QWidget* BuildManualSheet();
    void RatioChosen(int index);

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    QButtonGroup* FMode;
    QButtonGroup* FOrientation;
    QWidget* FCustom; // the two custom ratio boxes
};
