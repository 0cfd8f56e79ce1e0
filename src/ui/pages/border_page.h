// The "Border" page: a coloured border, one width for all four sides (Simple) or one per
// side (Advanced), in pixels or in percent of the picture. Both sheets show the border
// settings of the window's value: the Simple width is the left side, and writes all
// four. Changing the unit converts the numbers with the selected picture's output size.
#pragma once

#include "ui/pages/selected_picture.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TFieldBinder;
class TSettingsModel;
struct TBorderInfo;
struct TConversionSettings;

class TBorderPage : public QWidget {
    Q_OBJECT
public:
    TBorderPage(TSettingsModel* model, TSelectedPictureSource selected, QWidget* parent = nullptr);

    // "Color: Black" and the four sides on lines of their own, or "None" when off.
    QString Summary() const;

    // The sides of `border` expressed in `method` (byPixel, byPersent), for an output
    // of `outputSize` before the border; unchanged without a size. With `simple`, the
    // left side is converted by the width and becomes all four sides.
    static void ConvertMethod(TBorderInfo& border, int method, const QSize& outputSize, bool simple);
    // The largest side a method allows: 50 percent, 2000 pixels.
    static int MaximumSide(int method);
    // A colour as the summary names it: the standard colours by name, others "#rrggbb".
    static QString ColorName(uint32_t color);

    QCheckBox* cb_ApplyBorder;
    QToolButton *btn_borderbySimple, *btn_borderbyAdvance;
    QStackedWidget* pgcl_BorderMethod;
    QToolButton* cb_BorderColor;
    QSpinBox* sedt_BorderWidth;
    QComboBox* cb_BorderSameMethod;
    QToolButton* cb_Color;
    QSpinBox *sedt_Left, *sedt_Right, *sedt_Top, *sedt_Bottom;
    QComboBox* cb_BorderMethod;

private:
    QWidget* BuildSimpleSheet();
    QWidget* BuildAdvancedSheet();
    void MethodChosen(QComboBox* list, bool simple);
    // The selected picture's output size before the border; empty without one.
    QSize SelectedOutputSize() const;

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    TSelectedPictureSource FSelected;
    QButtonGroup* FSheet;
};
