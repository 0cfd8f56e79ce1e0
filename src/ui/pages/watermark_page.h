// The "Watermark" page: an image watermark and a text watermark, each on its own tab
// with its "Enable" box. Its widgets are bound to the watermark settings of the
// window's value, which the preview's layers and the conversion follow; the page adds
// what lies between controls: choosing and checking the watermark picture, the
// insertion menu of wildcards and symbols, the installed fonts, and the text that must
// never be empty when it is used.
#pragma once

#include "settings/option_table.h"

#include <QWidget>
#include <array>
#include <deque>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TFieldBinder;
class TSettingsModel;
struct TAlignInfo;
struct TConversionSettings;
struct TWatermarkSettings;

// The controls both watermarks share: where it sits, how opaque, turned and large it
// is, and whether it is tiled over the picture.
struct TWatermarkPlacement {
    std::array<QToolButton*, 9> Align{}; // top-left ... bottom-right
    QSpinBox* OffsetX = nullptr;
    QSpinBox* OffsetY = nullptr;
    QSlider* OpacityTrack = nullptr;
    QSpinBox* Opacity = nullptr;
    QSlider* RotateTrack = nullptr;
    QSpinBox* Rotate = nullptr;
    QSpinBox* Scale = nullptr;
    QCheckBox* Tile = nullptr;
    QSpinBox* Gap = nullptr;
};

class TWatermarkPage : public QWidget {
    Q_OBJECT
public:
    // `openImageDir` is the window's folder of the picture dialogs: the watermark
    // picture's dialog starts there and leaves the chosen file's folder in it.
    TWatermarkPage(TSettingsModel* model, QString* openImageDir, QWidget* parent = nullptr);

    void SetSkinName(const QString& skinName) { FSkinName = skinName; }

    // "Image", "Text", "Image, Text", or "None" when both are off.
    QString Summary() const;

    // The text as it is used (a conversion, a profile, a change of its look): an editor
    // without any non-empty line gets the single line "Text" back, and a text without
    // any line switches the text watermark off. Only while the text watermark is on.
    static void BuildText(TWatermarkSettings& watermark);

    // Whether `file` can be drawn as the image watermark; the reader's reason when not.
    static bool ReadableWatermarkPicture(const QString& file, QString* reason);
    // What is said of a watermark picture that cannot be read.
    static QString InvalidImageText(const QString& file, const QString& reason);

    // The name filter of the watermark picture's dialog.
    static QStringList ImageFilters();

    // The context menu of the text editor (Cut and Copy only with a selection).
    QMenu* BuildEditMenu();

    QTabWidget* pgcl_watermark;
    QWidget* pg_iwm;
    QWidget* pg_1;
    // The image watermark
    QCheckBox* cb_iwmAddImage;
    QLineEdit* edt_iwmImage;
    QPushButton* btn_iwmBrowse;
    TWatermarkPlacement Iwm;
    // The text watermark
    QCheckBox* cb_twmAddText;
    QPlainTextEdit* edt_twmText;
    QToolButton* btn_wildcard;
    QMenu* skpm_twm;
    TWatermarkPlacement Twm;
    QToolButton *btn_twmFont, *btn_twmEdge, *btn_twmShadow;
    QStackedWidget* pgcl_twm;
    QComboBox* cbb_twmFont;
    QLabel* lbl_twmFontMissing;
    QToolButton *btn_twmB, *btn_twmI, *btn_twmU, *btn_twmABC;
    QToolButton* btn_twmFontColor;
    QToolButton *btn_textAlignLeft, *btn_textAlignCenter, *btn_textAlignRight;
    QCheckBox* cb_twmEdge;
    QToolButton* btn_twmEdgeColor;
    QSlider* tkb_twmThickness;
    QSpinBox* edt_twmThickness;
    QCheckBox* cb_twmShadow;
    QToolButton* cb_twmShadowColor;
    QSpinBox *edt_twmShadowAngle, *edt_twmShadowDistance, *edt_twmShadowBlur;
    QSlider* tkb_twmShadowOpacity;
    QSpinBox* edt_twmShadowOpacity;

private:
    using TRecordOf = std::function<void*(TConversionSettings&)>;

    QWidget* BuildImageTab();
    QWidget* BuildTextTab();
    QWidget* BuildFontSheet();
    QWidget* BuildEdgeSheet();
    QWidget* BuildShadowSheet();
    // The shared controls of one watermark, from row `row` of `grid` on.
    TWatermarkPlacement BuildPlacement(QWidget* parent, QGridLayout* grid, int row, const QString& prefix,
                                       const TRecordSpec& spec, const char* rotateField,
                                       const TRecordOf& record,
                                       const std::function<TAlignInfo&(TConversionSettings&)>& align,
                                       const QString& rotateUnit);
    const TFieldSpec* Keep(TFieldSpec spec);
    // A field of the text settings whose change is a text update (BuildText after it).
    const TFieldSpec* TextUpdateField(const char* name);

    void ImageEnableClicked(bool on);
    void BrowseClicked();
    void ImageFileTyped();
    // The picture dialog, again after a picture that cannot be read, until a readable
    // one is chosen (returned) or the dialog is cancelled (empty).
    QString ChooseReadablePicture();
    QString ChooseImage();
    void ShowInvalidImage(const QString& file, const QString& reason);
    void TextEnableClicked(bool on);
    void FontChosen(int index);
    void ShowFont(const TConversionSettings& s);

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    QString* FOpenImageDir;
    QString FSkinName;
    std::deque<TFieldSpec> FSpecs; // fields of the page's own making, at fixed addresses
    bool FCheckingFile = false;
};
