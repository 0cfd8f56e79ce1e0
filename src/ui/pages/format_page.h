// The "Formats" page: ten format buttons over one options page per format. Its widgets
// are bound to the window's settings value (the format and each format's page), so
// the page only lays them out and adds the behaviour between controls.
#pragma once

#include "batch/conversion_settings.h"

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
class QLayout;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TFieldBinder;
class TSettingsModel;

class TFormatPage : public QWidget {
    Q_OBJECT
public:
    explicit TFormatPage(TSettingsModel* model, QWidget* parent = nullptr);

    void SetSkinName(const QString& skinName) { FSkinName = skinName; }

    TImageFormat Format() const;
    // Chooses the format as a click on its button does.
    void SetFormat(TImageFormat format);
    // The encoder record of a format's page.
    TFormatInfo FormatInfo(TImageFormat format) const;
    TFormatInfo FormatInfo() const { return FormatInfo(Format()); }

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
    QLabel *lbl_tifQuality, *lbl_tifLevel, *lbl_tifFileName, *lbl_tifBilevel;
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
    // Under every page: what the outputs keep of the sources' metadata.
    QLabel* lbl_metadata;
    QComboBox* cbb_metadata;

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
    QLayout* BuildMetadataRow(QWidget* parent);
    // "In one document" / "Animated Gif" with the file-name box and its label.
    void BindOneDocument(TImageFormat format, QCheckBox* box, QLabel* label, QLineEdit* name);
    void ShowTiffCompression(int index);
    void IcoSizeClicked(int bit, QCheckBox* box);
    void ShowFormat(TImageFormat format);

    TSettingsModel* FModel;
    TFieldBinder* FBinder;
    QButtonGroup* FButtonGroup;
    QString FSkinName;
    std::vector<std::pair<QGridLayout*, QGridLayout*>> FLabelColumns; // page grid, advanced grid
};
