// The "Corrections" page: brightness, contrast, saturation, one track from sharpen to
// blur, and the grayscale effect. Its widgets are bound to the correction settings of
// the window's value; the preview rebuilds its picture when they change.
#pragma once

#include "settings/option_table.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGridLayout;
class QPushButton;
class QSlider;
class QSpinBox;
class TFieldBinder;
class TSettingsModel;
struct TConversionSettings;
struct TCorrectionInfo;

class TCorrectionPage : public QWidget {
    Q_OBJECT
public:
    explicit TCorrectionPage(TSettingsModel* model, QWidget* parent = nullptr);

    // The corrections that are set, one per line ("Brightness: 10", "Sharpen: 4",
    // "Effect: GrayScale"), or "None".
    QString Summary() const;

    // What the sharpen/blur track shows for a record: the value last chosen on the
    // track while the record still holds what it gave, else the record's own.
    int SharpenBlurShown(const TCorrectionInfo& correction) const;

    QSlider *tkb_brightness, *tkb_contrast, *tkb_Saturation, *tkb_Blur;
    QSpinBox *edt_brightness, *edt_contrast, *edt_Saturation, *edt_Blur;
    QPushButton *btn_resetBrightness, *btn_resetcontrast, *btn_resetSaturation, *btn_ResetBlur;
    QComboBox* cbb_GrayScale;

private:
    void AddTrack(QGridLayout* grid, int row, const QString& label, const TFieldSpec* field, QSlider*& track,
                  QSpinBox*& spin, QPushButton*& reset, const QString& names);

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    TFieldSpec FSharpenBlur;
    // The blur side of the track has ten values for each step of the record: a value
    // chosen there is shown as chosen, not as the step it gives.
    int FSharpenBlurChosen = 0;
};
