// The "Formats" page: ten format buttons over one options page per format. It fills
// the encoder record of the chosen format and can be set back from one (profiles).
#pragma once

#include "engine/data_record.h"

#include <QWidget>
#include <array>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;

class TFormatPage : public QWidget {
    Q_OBJECT
public:
    explicit TFormatPage(QWidget* parent = nullptr);

    void SetSkinName(const QString& skinName) { FSkinName = skinName; }
    // Creator of PDF documents (AppName of the program information, or empty).
    void SetCreator(const QString& creator) { FCreator = creator; }

    TImageFormat Format() const { return FFormat; }
    // Chooses the format as a click on its button does.
    void SetFormat(TImageFormat format);
    // The encoder record of a format, filled from its options page.
    TFormatInfo FormatInfo(TImageFormat format) const;
    TFormatInfo FormatInfo() const { return FormatInfo(FFormat); }
    // Sets a format's options page from a record; `inOneDoc` is the one-document
    // switch of PDF and TIFF and "Animated Gif" of GIF. Sends no change notification.
    void SetFormatInfo(TImageFormat format, const TFormatInfo& info, bool inOneDoc);

    // PDF or TIFF with "In one document" on, or GIF with "Animated Gif" on.
    bool IsOneDocument() const;
    bool InOneDoc(TImageFormat format) const;
    // The file-name box of the current one-document format.
    QString OneDocumentName() const;
    // "To " + the format name of the pressed button: the side list's summary.
    QString Summary() const;

    // Lines up the label column of each advanced panel with its page's; again after a
    // language change, when the labels have new widths.
    void AlignLabelColumns();

    static QString FormatName(int format);
    // Options page of each format, in TImageFormat order.
    static int PageOfFormat(TImageFormat format);

    // ---- controls (named as the window's other code and the tests refer to them)
    std::array<QToolButton*, kImageFormatCount> FFormatButtons{};
    QStackedWidget* pgcl_PagCtl;
    // JPEG
    QSlider* tkb_jpgQuality;
    QSpinBox* sedt_jpgQuality;
    QSlider* tkb_jpgSmooth;
    QSpinBox* sedt_jpgSmooth;
    QCheckBox *cb_jpgProgressive, *cb_jpgHuffman, *cb_jpgExif, *cb_jpgIptc;
    QPushButton* llbl_jpgAdvanced;
    QWidget* pl_jpgAdvanced;
    // PDF
    QComboBox *cbb_pdfCompression, *cbb_pdfPageSize;
    QCheckBox* cb_pdfOneDoc;
    QLabel* lbl_pdfFileName;
    QLineEdit* edt_pdfFileName;
    // TIFF
    QComboBox *cbb_tifCompression, *cbb_tifDepth, *cbb_tifLevel;
    QLabel *lbl_tifQuality, *lbl_tifLevel, *lbl_tifFileName;
    QSlider* tkb_tifQuality;
    QSpinBox* sedt_tifQuality;
    QCheckBox *cb_tifOneDoc, *cb_tifExif, *cb_tifIptc;
    QLineEdit* edt_tifFileName;
    QPushButton* llbl_tifAdvanced;
    QWidget* pl_tifAdvanced;
    // GIF
    QCheckBox *cb_gifAnimated, *cb_gifInterlaced;
    QLabel *lbl_gifFileName, *lbl_gifFrame, *lbl_gifMs;
    QLineEdit* edt_gifFileName;
    QSpinBox* sedt_gifFrame;
    // PNG
    QComboBox *cbb_pngDepth, *cbb_pngCompression, *cbb_pngFilter;
    QCheckBox* cb_pngInterlaced;
    QPushButton* llbl_pngAdvanced;
    QWidget* pl_pngAdvanced;
    // TGA
    QComboBox *cbb_tgaCompression, *cbb_tgaDepth;
    QDoubleSpinBox* sedt_tgaGamma;
    // BMP
    QComboBox *cbb_bmpDepth, *cbb_bmpCompression;
    // PSD
    QComboBox* cbb_psdDepth;
    // PCX
    QComboBox *cbb_pcxDepth, *cbb_pcxCompression;
    // ICO
    QCheckBox *cb_icoAutoSize, *cb_ico256Colors;
    std::array<QCheckBox*, 7> cb_icoSizes{};
    QPushButton* llbl_icoAdvanced;
    QWidget* pl_icoAdvanced;

Q_SIGNALS:
    // A format was chosen (button, menu or SetFormat).
    void FormatChosen(TImageFormat format);
    // Any option or the format changed by hand: the profile-change notification.
    void Changed();
    // The output became or stopped being one document.
    void OneDocumentChanged(bool oneDocument);

private:
    QWidget* BuildJpegPage();
    QWidget* BuildPdfPage();
    QWidget* BuildTiffPage();
    QWidget* BuildGifPage();
    QWidget* BuildPngPage();
    QWidget* BuildTgaPage();
    QWidget* BuildBmpPage();
    QWidget* BuildPsdPage();
    QWidget* BuildPcxPage();
    QWidget* BuildIcoPage();
    QPushButton* MakeAdvancedLink(QWidget* panel, const QString& name);
    void CoupleSliderAndSpin(QSlider* slider, QSpinBox* spin);
    void TiffCompressionChanged(int index);
    void OneDocumentToggled(QCheckBox* box, QLabel* label, QLineEdit* name, bool on);
    void GifAnimatedToggled(bool on);
    void IcoSizeClicked(QCheckBox* box);
    void ApplyFormatChoice();
    void Notify();

    TImageFormat FFormat = ifJpg;
    QButtonGroup* FButtonGroup;
    QString FSkinName;
    QString FCreator;
    bool FFilling = false; // set while the page writes its own controls
    std::vector<std::pair<QGridLayout*, QGridLayout*>> FLabelColumns; // page grid, advanced grid
};
