/*
 * Builds the output-format page: a grid of checkable buttons, one per TImageFormat, over a stacked
 * widget with one options page per format and a metadata row below. Each options page binds its
 * widgets through a TFieldBinder to that format's entry in Formats of the model's settings. A
 * widget can be bound to the format's own option record (FormatField), to a profile-table field
 * read on the whole entry (PageField), or to a field built here for the one-document switch, the
 * file name or the GIF frame. Clicking a button writes Format into the model, and an OnChange
 * callback then checks the button and turns the stack, so the page follows the value whoever
 * changed it. Other OnChange callbacks show, hide or limit controls from the current values. The
 * accessors at the end answer from the model's settings.
 */
#include "ui/pages/format_page.h"

#include "engine/texts.h"
#include "settings/format_option_specs.h"
#include "settings/metadata_option_specs.h"
#include "settings/profile_format_specs.h"
#include "ui/pages/page_parts.h"
#include "ui/settings/field_binder.h"
#include "ui/window_host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by TImageFormat. It gives FormatName and the buttons' object names, for example
// "ToJpeg".
const char* const kFormatNames[kImageFormatCount] = {"Jpeg", "Bmp", "Png", "Pdf",  "Tga",  "Tiff", "Gif",
                                                     "Psd",  "Pcx", "Ico", "Webp", "Avif", "Jxl"};
// The format buttons' captions, each one text of the catalogue.
const char* const kFormatButtonTexts[kImageFormatCount] = {
    QT_TRANSLATE_NOOP("Vantrel", "To Jpeg"), QT_TRANSLATE_NOOP("Vantrel", "To Bmp"),
    QT_TRANSLATE_NOOP("Vantrel", "To Png"),  QT_TRANSLATE_NOOP("Vantrel", "To Pdf"),
    QT_TRANSLATE_NOOP("Vantrel", "To Tga"),  QT_TRANSLATE_NOOP("Vantrel", "To Tiff"),
    QT_TRANSLATE_NOOP("Vantrel", "To Gif"),  QT_TRANSLATE_NOOP("Vantrel", "To Psd"),
    QT_TRANSLATE_NOOP("Vantrel", "To Pcx"),  QT_TRANSLATE_NOOP("Vantrel", "To Ico"),
    QT_TRANSLATE_NOOP("Vantrel", "To Webp"), QT_TRANSLATE_NOOP("Vantrel", "To Avif"),
    QT_TRANSLATE_NOOP("Vantrel", "To Jxl")};
// Options page of each format (TImageFormat order).
constexpr int kPageOfFormat[kImageFormatCount] = {0, 6, 4, 1, 5, 2, 3, 7, 8, 9, 10, 11, 12};
// Buttons in a row: the ten formats fill two rows, the web formats start a third.
constexpr int kButtonsPerRow = 5;
// The JPEG XL target items.
constexpr int kJxlTargetDistance = 1;
// TIFF compression items that show their own controls.
constexpr int kTifJpegItem = 7;
// The CCITT schemes, which hold black and white only.
constexpr int kTifFirstFaxItem = 1;
// The last CCITT item: items 1 to 4, both ends included, show the black-and-white note.
constexpr int kTifLastFaxItem = 4;
// The TIFF compression item that shows the level list.
constexpr int kTifZipItem = 9;
// The GIF frame box shows "None" at this value, one below its real range.
constexpr int kGifFrameNone = 99;
// The shortest real frame, 100 ms. The record keeps tenths of that unit: DelayTime is the
// milliseconds divided by ten, so 100 ms is stored as 10.
constexpr int kGifFrameMin = 100;

// A field of a format's own table, in that format's page of the settings.
TSettingsField FormatField(TImageFormat format, const char* name) {
    // The locator gives the option record inside this format's Options, whichever format is
    // currently chosen, so every format's page keeps its own values.
    return {FormatRecordSpec(format).Field(QLatin1String(name)), [format](TConversionSettings& s) -> void* {
                return FormatRecordData(s.Formats[size_t(format)].Options);
            }};
}

// A field of the profile file's table of a format (the page-size index of PDF, the
// one-document switches): it reads and writes the format's whole page.
TSettingsField PageField(TImageFormat format, const char* name) {
    // The locator gives the whole TOutputFormatSettings entry of the format, because these
    // profile-table fields are read and written on the entry and not on its options.
    return {ProfileFormatRecordSpec(format).Field(QLatin1String(name)),
            [format](TConversionSettings& s) -> void* { return &s.Formats[size_t(format)]; }};
}

// Casts a record pointer given by PageField or PageOwnField back to the format entry, for the read
// side.
const TOutputFormatSettings& Page(const void* record) {
    return *static_cast<const TOutputFormatSettings*>(record);
}
// The writable form of the cast above, used by the Set functions.
TOutputFormatSettings& Page(void* record) {
    return *static_cast<TOutputFormatSettings*>(record);
}

// The one-document switch as the page's box works it: turning it on names the file
// "Untitled"; the GIF frame box goes to 100 ms on and to "None" (which the record
// carries as 100 ms) off.
TFieldSpec OneDocumentSwitch(TImageFormat format) {
    // One spec per format, because only the GIF one also writes the frame delay.
    TFieldSpec field;
    field.Name = QStringLiteral("InOneDoc");
    field.Type = TFieldType::Bool;
    field.Get = [](const void* record) { return QVariant(Page(record).InOneDoc); };
    field.Set = [format](void* record, const QVariant& value) {
        TOutputFormatSettings& page = Page(record);
        // Turning the switch on replaces any earlier document name with the translated "Untitled".
        page.InOneDoc = value.toBool();
        if (page.InOneDoc)
            page.DocumentName = Texts::tr("Untitled");
        if (format == ifGif)
            std::get<TGifFormatInfo>(page.Options).DelayTime = kGifFrameMin / 10;
    };
    return field;
}

// The file-name box: the name while the output is one document, "None" otherwise.
TFieldSpec DocumentNameField() {
    TFieldSpec field;
    field.Name = QStringLiteral("DocumentName");
    field.Type = TFieldType::Text;
    // While the output is not one document, the box shows the translated "None" instead of the
    // stored name. Set stores whatever text the box holds.
    field.Get = [](const void* record) {
        return QVariant(Page(record).InOneDoc ? Page(record).DocumentName : Texts::tr("None"));
    };
    field.Set = [](void* record, const QVariant& value) { Page(record).DocumentName = value.toString(); };
    return field;
}

// The GIF frame box in milliseconds; "None" while the output is no animation.
TFieldSpec GifFrameField() {
    TFieldSpec field;
    field.Name = QStringLiteral("Frame");
    field.Type = TFieldType::Int;
    // The range runs from 99, the "None" value, up to ten times DelayTime's own maximum, because
    // the box counts milliseconds.
    field.Min = kGifFrameNone;
    field.Max = FormatRecordSpec(ifGif).Field(QStringLiteral("DelayTime"))->Max * 10;
    field.Get = [](const void* record) {
        const TOutputFormatSettings& page = Page(record);
        // Shows the stored delay times ten while animated, and 99 otherwise, so the box shows its
        // special "None" text.
        return QVariant(page.InOneDoc ? std::get<TGifFormatInfo>(page.Options).DelayTime * 10
                                      : kGifFrameNone);
    };
    field.Set = [](void* record, const QVariant& value) {
        // Values below 100 are not stored, so going to "None" leaves DelayTime as it was. Integer
        // division drops the last digit: 155 ms is stored as 15 and shown back as 150.
        if (value.toInt() >= kGifFrameMin)
            std::get<TGifFormatInfo>(Page(record).Options).DelayTime = value.toInt() / 10;
    };
    return field;
}

TSettingsField PageOwnField(TImageFormat format, const TFieldSpec* spec) {
    // Pairs a spec built on this page with a locator of the format's whole entry, for the fields
    // that need InOneDoc and DocumentName or Options together.
    return {spec, [format](TConversionSettings& s) -> void* { return &s.Formats[size_t(format)]; }};
}

void Finish(QGridLayout* grid) {
    // rowCount() is one past the last used row, so the stretch goes into an empty row below and
    // pushes the page's rows to the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

// Each slider is created through PageSlider with its object name and parent.
QSlider* MakeSlider(QWidget* parent, const QString& name) {
    return PageSlider(name, parent);
}

// Each spin box is created through PageSpin with its object name and parent.
QSpinBox* MakeSpin(QWidget* parent, const QString& name) {
    return PageSpin(name, parent);
}
} // namespace

// Out-of-range values give an empty string.
QString TFormatPage::FormatName(int format) {
    return format >= 0 && format < kImageFormatCount ? QString::fromLatin1(kFormatNames[format]) : QString();
}

// There is no range check: `format` must be below kImageFormatCount. Bmp, format 1, goes to page
// 6, for example.
int TFormatPage::PageOfFormat(TImageFormat format) {
    return kPageOfFormat[format];
}

TFormatPage::TFormatPage(TSettingsModel* model, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)) {
    setObjectName(QStringLiteral("pg_format"));
    auto* outer = new QVBoxLayout(this);
    // No margin of its own: the group lines up with the image list and the convert group.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(Texts::tr("Format"), this);
    group->setObjectName(QStringLiteral("gp_format"));
    outer->addWidget(group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(10, 16, 10, 10);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    // Exclusive, so checking one format button clears the others.
    FButtonGroup = new QButtonGroup(this);
    FButtonGroup->setExclusive(true);
    for (int i = 0; i < kImageFormatCount; ++i) {
        auto* button = new QToolButton(group);
        button->setObjectName(QStringLiteral("To") + FormatName(i));
        button->setText(Texts::tr(kFormatButtonTexts[i]));
        button->setCheckable(true);
        button->setMinimumSize(62, 40);
        // Five to a row in the narrowest window: a small side padding lets "To Webp" and
        // its translations fit; the skin's other rules still apply.
        button->setStyleSheet(QStringLiteral("QToolButton { padding-left: 2px; padding-right: 2px; }"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFocusPolicy(Qt::StrongFocus);
        FButtonGroup->addButton(button, i);
        // Five buttons per row: index 11 (Avif) lands in row 2, column 1, and indexes 10 to 12
        // make the third row.
        buttons->addWidget(button, i / kButtonsPerRow, i % kButtonsPerRow);
        // The buttons are also kept by format index in FFormatButtons.
        FFormatButtons[size_t(i)] = button;
    }
    groupLayout->addLayout(buttons);

    pgcl_PagCtl = new QStackedWidget(group);
    pgcl_PagCtl->setObjectName(QStringLiteral("pgcl_PagCtl"));
    // The order of these calls fixes the page indexes that kPageOfFormat refers to: Jpeg 0, Pdf 1,
    // Tiff 2, Gif 3, Png 4, Tga 5, Bmp 6, then Psd to Jxl at 7 to 12. Reordering them needs that
    // table changed to match.
    pgcl_PagCtl->addWidget(BuildJpegPage());
    pgcl_PagCtl->addWidget(BuildPdfPage());
    pgcl_PagCtl->addWidget(BuildTiffPage());
    pgcl_PagCtl->addWidget(BuildGifPage());
    pgcl_PagCtl->addWidget(BuildPngPage());
    pgcl_PagCtl->addWidget(BuildTgaPage());
    pgcl_PagCtl->addWidget(BuildBmpPage());
    pgcl_PagCtl->addWidget(BuildPsdPage());
    pgcl_PagCtl->addWidget(BuildPcxPage());
    pgcl_PagCtl->addWidget(BuildIcoPage());
    pgcl_PagCtl->addWidget(BuildWebpPage());
    pgcl_PagCtl->addWidget(BuildAvifPage());
    pgcl_PagCtl->addWidget(BuildJxlPage());
    groupLayout->addWidget(pgcl_PagCtl, 1);
    groupLayout->addLayout(BuildMetadataRow(group));
    // Must run after every page is built, because it reads the grid pairs that the Jpeg and Png
    // builders add to FLabelColumns.
    AlignLabelColumns();

    // A button click chooses its format; the page follows the value, whoever set it.
    connect(FButtonGroup, &QButtonGroup::idClicked, this, [this](int id) { SetFormat(TImageFormat(id)); });
    // The page and the checked button are set only here, from the value. A click shows its page
    // only after SetFormat has written the value.
    FBinder->OnChange([this](const TConversionSettings& s) { ShowFormat(s.Format); });
}

// ------------------------------------------------------------------ pages

QLayout* TFormatPage::BuildMetadataRow(QWidget* parent) {
    // The combo is bound to the first field of the metadata table, with s.Metadata as its record.
    // The label and the combo are enabled only when the current format carries metadata by
    // FormatCarriesMetadata.
    cbb_metadata = new QComboBox(parent);
    cbb_metadata->setObjectName(QStringLiteral("cbb_metadata"));
    lbl_metadata = PageLabel(Texts::tr("Me&tadata:"), cbb_metadata, parent);
    auto* row = new QHBoxLayout;
    row->addWidget(lbl_metadata);
    row->addWidget(cbb_metadata, 1);
    const TSettingsField field{&MetadataRecordSpec().Fields.front(),
                               [](TConversionSettings& s) -> void* { return &s.Metadata; }};
    FBinder->Bind(cbb_metadata, field);
    const auto carries = [](const TConversionSettings& s) { return FormatCarriesMetadata(s.Format); };
    FBinder->EnableWhen(cbb_metadata, carries);
    FBinder->EnableWhen(lbl_metadata, carries);
    return row;
}

void TFormatPage::BindOneDocument(TImageFormat format, QCheckBox* box, QLabel* label, QLineEdit* name) {
    // The switch specs differ by format (GIF also sets the delay), so there is one per format in
    // an array built once. Their addresses are what get bound.
    static const std::array<TFieldSpec, kImageFormatCount> switches = [] {
        std::array<TFieldSpec, kImageFormatCount> all;
        for (int f = 0; f < kImageFormatCount; ++f)
            all[size_t(f)] = OneDocumentSwitch(TImageFormat(f));
        return all;
    }();
    // One document-name spec serves every format, because its record, the format's entry, comes
    // from the locator.
    static const TFieldSpec documentName = DocumentNameField();
    FBinder->Bind(box, PageOwnField(format, &switches[size_t(format)]));
    FBinder->Bind(name, PageOwnField(format, &documentName));
    const auto oneDocument = [format](const TConversionSettings& s) {
        return s.Formats[size_t(format)].InOneDoc;
    };
    // The file-name label and box are enabled only while this format's own entry has InOneDoc set.
    FBinder->EnableWhen(label, oneDocument);
    FBinder->EnableWhen(name, oneDocument);
}

// The slider and spin box of each row share one field, Quality or Smooth. The advanced panel has a
// grid of its own, paired with the page grid in FLabelColumns so that their label columns line up.
QWidget* TFormatPage::BuildJpegPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_jpg"));
    auto* grid = PageGrid(page);
    tkb_jpgQuality = MakeSlider(page, QStringLiteral("tkb_jpgQuality"));
    sedt_jpgQuality = MakeSpin(page, QStringLiteral("sedt_jpgQuality"));
    grid->addWidget(PageLabel(Texts::tr("&Quality:"), tkb_jpgQuality, page), 0, 0);
    grid->addWidget(tkb_jpgQuality, 0, 1);
    grid->addWidget(sedt_jpgQuality, 0, 2);

    pl_jpgAdvanced = new QWidget(page);
    pl_jpgAdvanced->setObjectName(QStringLiteral("pl_jpgAdvanced"));
    auto* adv = new QGridLayout(pl_jpgAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->setColumnStretch(1, 1);
    FLabelColumns.push_back({grid, adv});
    tkb_jpgSmooth = MakeSlider(pl_jpgAdvanced, QStringLiteral("tkb_jpgSmooth"));
    sedt_jpgSmooth = MakeSpin(pl_jpgAdvanced, QStringLiteral("sedt_jpgSmooth"));
    adv->addWidget(PageLabel(Texts::tr("S&mooth:"), tkb_jpgSmooth, pl_jpgAdvanced), 0, 0);
    adv->addWidget(tkb_jpgSmooth, 0, 1);
    adv->addWidget(sedt_jpgSmooth, 0, 2);
    cb_jpgProgressive =
        PageCheck(Texts::tr("Progressive"), QStringLiteral("cb_jpgProgressive"), pl_jpgAdvanced);
    cb_jpgHuffman =
        PageCheck(Texts::tr("Optimize huffman codes"), QStringLiteral("cb_jpgHuffman"), pl_jpgAdvanced);
    cb_jpgExif = PageCheck(Texts::tr("Save EXIF, if exist"), QStringLiteral("cb_jpgExif"), pl_jpgAdvanced);
    cb_jpgIptc = PageCheck(Texts::tr("Save IPTC, if exist"), QStringLiteral("cb_jpgIptc"), pl_jpgAdvanced);
    int row = 1;
    for (QCheckBox* box : {cb_jpgProgressive, cb_jpgHuffman, cb_jpgExif, cb_jpgIptc})
        adv->addWidget(box, row++, 0, 1, 3);
    llbl_jpgAdvanced = AdvancedLink(pl_jpgAdvanced, QStringLiteral("llbl_jpgAdvanced"));
    grid->addWidget(llbl_jpgAdvanced, 1, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(pl_jpgAdvanced, 2, 0, 1, 3);
    Finish(grid);

    // The JPEG widgets write into the JPEG option record, whatever format is chosen at the time.
    FBinder->Bind(tkb_jpgQuality, FormatField(ifJpg, "Quality"));
    FBinder->Bind(sedt_jpgQuality, FormatField(ifJpg, "Quality"));
    FBinder->Bind(tkb_jpgSmooth, FormatField(ifJpg, "Smooth"));
    FBinder->Bind(sedt_jpgSmooth, FormatField(ifJpg, "Smooth"));
    FBinder->Bind(cb_jpgProgressive, FormatField(ifJpg, "Progressive"));
    FBinder->Bind(cb_jpgHuffman, FormatField(ifJpg, "OptimalHuffman"));
    FBinder->Bind(cb_jpgExif, FormatField(ifJpg, "KeepExif"));
    FBinder->Bind(cb_jpgIptc, FormatField(ifJpg, "KeepIptc"));
    return page;
}

// Compression comes from the PDF option record. The page size is a profile-table field read on the
// whole entry, and the one-document controls come from BindOneDocument.
QWidget* TFormatPage::BuildPdfPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_pdf"));
    auto* grid = PageGrid(page);
    cbb_pdfCompression = PageCombo(QStringLiteral("cbb_pdfCompression"), page);
    cbb_pdfPageSize = PageCombo(QStringLiteral("cbb_pdfPageSize"), page);
    cb_pdfOneDoc = PageCheck(Texts::tr("In one document"), QStringLiteral("cb_pdfOneDoc"), page);
    edt_pdfFileName = new QLineEdit(page);
    edt_pdfFileName->setObjectName(QStringLiteral("edt_pdfFileName"));
    lbl_pdfFileName = PageLabel(Texts::tr("File &Name:"), edt_pdfFileName, page);
    grid->addWidget(PageLabel(Texts::tr("Co&mpression:"), cbb_pdfCompression, page), 0, 0);
    grid->addWidget(cbb_pdfCompression, 0, 1);
    grid->addWidget(PageLabel(Texts::tr("Pa&ge Size:"), cbb_pdfPageSize, page), 1, 0);
    grid->addWidget(cbb_pdfPageSize, 1, 1);
    grid->addWidget(cb_pdfOneDoc, 2, 0, 1, 2);
    grid->addWidget(lbl_pdfFileName, 3, 0);
    grid->addWidget(edt_pdfFileName, 3, 1);
    Finish(grid);

    FBinder->Bind(cbb_pdfCompression, FormatField(ifPdf, "Compression"));
    FBinder->Bind(cbb_pdfPageSize, PageField(ifPdf, "PageSize"));
    BindOneDocument(ifPdf, cb_pdfOneDoc, lbl_pdfFileName, edt_pdfFileName);
    return page;
}

// Quality and level rows sit in the grid for every compression. ShowTiffCompression shows only the
// row the chosen scheme uses, along with the black-and-white note.
QWidget* TFormatPage::BuildTiffPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_tif"));
    auto* grid = PageGrid(page);
    cbb_tifCompression = PageCombo(QStringLiteral("cbb_tifCompression"), page);
    cbb_tifDepth = PageCombo(QStringLiteral("cbb_tifDepth"), page);
    tkb_tifQuality = MakeSlider(page, QStringLiteral("tkb_tifQuality"));
    sedt_tifQuality = MakeSpin(page, QStringLiteral("sedt_tifQuality"));
    lbl_tifQuality = PageLabel(Texts::tr("&Quality:"), tkb_tifQuality, page);
    cbb_tifLevel = PageCombo(QStringLiteral("cbb_tifLevel"), page);
    lbl_tifLevel = PageLabel(Texts::tr("Lev&el:"), cbb_tifLevel, page);
    cb_tifOneDoc = PageCheck(Texts::tr("In one document"), QStringLiteral("cb_tifOneDoc"), page);
    edt_tifFileName = new QLineEdit(page);
    edt_tifFileName->setObjectName(QStringLiteral("edt_tifFileName"));
    lbl_tifFileName = PageLabel(Texts::tr("File &Name:"), edt_tifFileName, page);

    pl_tifAdvanced = new QWidget(page);
    pl_tifAdvanced->setObjectName(QStringLiteral("pl_tifAdvanced"));
    auto* adv = new QVBoxLayout(pl_tifAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    cb_tifExif = PageCheck(Texts::tr("Save EXIF, if exist"), QStringLiteral("cb_tifExif"), pl_tifAdvanced);
    cb_tifIptc = PageCheck(Texts::tr("Save IPTC, if exist"), QStringLiteral("cb_tifIptc"), pl_tifAdvanced);
    adv->addWidget(cb_tifExif);
    adv->addWidget(cb_tifIptc);
    llbl_tifAdvanced = AdvancedLink(pl_tifAdvanced, QStringLiteral("llbl_tifAdvanced"));

    // The fax schemes store one bit per pixel: said beside the choice, so a colour photo
    // does not silently come out black and white.
    lbl_tifBilevel = new QLabel(
        Texts::tr("Color pictures are written in black and white (1 bit) with this scheme."), page);
    lbl_tifBilevel->setObjectName(QStringLiteral("lbl_tifBilevel"));
    lbl_tifBilevel->setWordWrap(true);

    grid->addWidget(PageLabel(Texts::tr("Co&mpression:"), cbb_tifCompression, page), 0, 0);
    grid->addWidget(cbb_tifCompression, 0, 1, 1, 2);
    grid->addWidget(lbl_tifBilevel, 1, 1, 1, 2);
    grid->addWidget(PageLabel(Texts::tr("Colo&r Depth:"), cbb_tifDepth, page), 2, 0);
    grid->addWidget(cbb_tifDepth, 2, 1, 1, 2);
    grid->addWidget(lbl_tifQuality, 3, 0);
    grid->addWidget(tkb_tifQuality, 3, 1);
    grid->addWidget(sedt_tifQuality, 3, 2);
    grid->addWidget(lbl_tifLevel, 4, 0);
    grid->addWidget(cbb_tifLevel, 4, 1, 1, 2);
    grid->addWidget(cb_tifOneDoc, 5, 0, 1, 3);
    grid->addWidget(lbl_tifFileName, 6, 0);
    grid->addWidget(edt_tifFileName, 6, 1, 1, 2);
    grid->addWidget(llbl_tifAdvanced, 7, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(pl_tifAdvanced, 8, 0, 1, 3);
    Finish(grid);

    FBinder->Bind(cbb_tifCompression, FormatField(ifTiff, "Compression"));
    FBinder->Bind(cbb_tifDepth, FormatField(ifTiff, "BitDepth"));
    FBinder->Bind(tkb_tifQuality, FormatField(ifTiff, "JpegQuality"));
    FBinder->Bind(sedt_tifQuality, FormatField(ifTiff, "JpegQuality"));
    FBinder->Bind(cbb_tifLevel, FormatField(ifTiff, "ZipLevel"));
    FBinder->Bind(cb_tifExif, FormatField(ifTiff, "KeepExif"));
    FBinder->Bind(cb_tifIptc, FormatField(ifTiff, "KeepIptc"));
    BindOneDocument(ifTiff, cb_tifOneDoc, lbl_tifFileName, edt_tifFileName);
    // Runs on each change of the value, so the visible rows follow the stored compression item,
    // however it was set.
    FBinder->OnChange([this](const TConversionSettings& s) {
        ShowTiffCompression(std::get<TTifFormatInfo>(s.Formats[ifTiff].Options).Compression);
    });
    return page;
}

// The Animated check box is the GIF's one-document switch: the file name and the frame box depend
// on it.
QWidget* TFormatPage::BuildGifPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_gif"));
    auto* grid = PageGrid(page);
    cb_gifAnimated = PageCheck(Texts::tr("Animated Gif"), QStringLiteral("cb_gifAnimated"), page);
    edt_gifFileName = new QLineEdit(page);
    edt_gifFileName->setObjectName(QStringLiteral("edt_gifFileName"));
    lbl_gifFileName = PageLabel(Texts::tr("File &Name:"), edt_gifFileName, page);
    sedt_gifFrame = new QSpinBox(page);
    sedt_gifFrame->setObjectName(QStringLiteral("sedt_gifFrame"));
    // The special text shows at the box's minimum. That minimum is 99 only while the output is not
    // animated.
    sedt_gifFrame->setSpecialValueText(Texts::tr("None"));
    sedt_gifFrame->setMinimumWidth(90);
    lbl_gifFrame = PageLabel(Texts::tr("Fr&ame:"), sedt_gifFrame, page);
    lbl_gifMs = new QLabel(QStringLiteral("ms"), page);
    cb_gifInterlaced = PageCheck(Texts::tr("Interlaced"), QStringLiteral("cb_gifInterlaced"), page);
    grid->addWidget(cb_gifAnimated, 0, 0, 1, 3);
    grid->addWidget(lbl_gifFileName, 1, 0);
    grid->addWidget(edt_gifFileName, 1, 1, 1, 3);
    grid->addWidget(lbl_gifFrame, 2, 0);
    grid->addWidget(sedt_gifFrame, 2, 1);
    grid->addWidget(lbl_gifMs, 2, 2);
    grid->addWidget(cb_gifInterlaced, 3, 0, 1, 3);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(3, 1);
    Finish(grid);

    static const TFieldSpec frame = GifFrameField();
    BindOneDocument(ifGif, cb_gifAnimated, lbl_gifFileName, edt_gifFileName);
    FBinder->Bind(sedt_gifFrame, PageOwnField(ifGif, &frame));
    FBinder->Bind(cb_gifInterlaced, FormatField(ifGif, "Interlaced"));
    const auto animated = [](const TConversionSettings& s) { return s.Formats[ifGif].InOneDoc; };
    // The frame box, its label and the "ms" label are enabled only while GIF output is one
    // animated document.
    for (QWidget* w : std::initializer_list<QWidget*>{sedt_gifFrame, lbl_gifFrame, lbl_gifMs})
        FBinder->EnableWhen(w, animated);
    // "None" can be reached only while the output is no animation.
    FBinder->OnChange([this](const TConversionSettings& s) {
        // Changing the minimum can move a value below it up to the new minimum. The blocker keeps
        // that from being written back as an edit.
        const QSignalBlocker block(sedt_gifFrame);
        sedt_gifFrame->setMinimum(s.Formats[ifGif].InOneDoc ? kGifFrameMin : kGifFrameNone);
    });
    return page;
}

// PNG depth, compression, filter and interlacing all come from the PNG option record. The filter
// and interlacing sit in an advanced panel whose grid joins FLabelColumns.
QWidget* TFormatPage::BuildPngPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_png"));
    auto* grid = PageGrid(page);
    cbb_pngDepth = PageCombo(QStringLiteral("cbb_pngDepth"), page);
    // The zlib levels: the table holds the range, the page names both ends.
    cbb_pngCompression = PageCombo(QStringLiteral("cbb_pngCompression"), page);
    const TFieldSpec* level = FormatRecordSpec(ifPng).Field(QStringLiteral("Compression"));
    // One item per level from the field's Min to its Max, so item i holds level Min + i. With a
    // range of 0 to 9 this gives "0(No compression)" up to "9(Best compression)".
    for (int i = int(level->Min); i <= int(level->Max); ++i) {
        QString text = QString::number(i);
        if (i == int(level->Min))
            text += Texts::tr("(No compression)");
        else if (i == int(level->Max))
            text += Texts::tr("(Best compression)");
        cbb_pngCompression->addItem(text);
    }
    cbb_pngCompression->setMaxVisibleItems(10);

    pl_pngAdvanced = new QWidget(page);
    pl_pngAdvanced->setObjectName(QStringLiteral("pl_pngAdvanced"));
    auto* adv = new QGridLayout(pl_pngAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->setColumnStretch(1, 1);
    FLabelColumns.push_back({grid, adv});
    cbb_pngFilter = PageCombo(QStringLiteral("cbb_pngFilter"), pl_pngAdvanced);
    cb_pngInterlaced = PageCheck(Texts::tr("Interlaced"), QStringLiteral("cb_pngInterlaced"), pl_pngAdvanced);
    adv->addWidget(PageLabel(Texts::tr("F&ilter:"), cbb_pngFilter, pl_pngAdvanced), 0, 0);
    adv->addWidget(cbb_pngFilter, 0, 1);
    adv->addWidget(cb_pngInterlaced, 1, 0, 1, 2);
    llbl_pngAdvanced = AdvancedLink(pl_pngAdvanced, QStringLiteral("llbl_pngAdvanced"));

    grid->addWidget(PageLabel(Texts::tr("Colo&r Depth:"), cbb_pngDepth, page), 0, 0);
    grid->addWidget(cbb_pngDepth, 0, 1);
    grid->addWidget(PageLabel(Texts::tr("Co&mpression:"), cbb_pngCompression, page), 1, 0);
    grid->addWidget(cbb_pngCompression, 1, 1);
    grid->addWidget(llbl_pngAdvanced, 2, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(pl_pngAdvanced, 3, 0, 1, 2);
    Finish(grid);

    FBinder->Bind(cbb_pngDepth, FormatField(ifPng, "BitDepth"));
    FBinder->Bind(cbb_pngCompression, FormatField(ifPng, "Compression"));
    FBinder->Bind(cbb_pngFilter, FormatField(ifPng, "PngFilter"));
    FBinder->Bind(cb_pngInterlaced, FormatField(ifPng, "Interlaced"));
    return page;
}

QWidget* TFormatPage::BuildTgaPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_tga"));
    auto* grid = PageGrid(page);
    cbb_tgaCompression = PageCombo(QStringLiteral("cbb_tgaCompression"), page);
    cbb_tgaDepth = PageCombo(QStringLiteral("cbb_tgaDepth"), page);
    // Carried into the record, never shown.
    sedt_tgaGamma = new QDoubleSpinBox(page);
    sedt_tgaGamma->setObjectName(QStringLiteral("sedt_tgaGamma"));
    sedt_tgaGamma->setSingleStep(0.1);
    sedt_tgaGamma->hide();
    grid->addWidget(PageLabel(Texts::tr("Co&mpression:"), cbb_tgaCompression, page), 0, 0);
    grid->addWidget(cbb_tgaCompression, 0, 1);
    grid->addWidget(PageLabel(Texts::tr("Colo&r Depth:"), cbb_tgaDepth, page), 1, 0);
    grid->addWidget(cbb_tgaDepth, 1, 1);
    Finish(grid);

    FBinder->Bind(cbb_tgaCompression, FormatField(ifTga, "Compression"));
    FBinder->Bind(cbb_tgaDepth, FormatField(ifTga, "BitDepth"));
    // Bound although hidden, so the stored gamma goes through the page's box like the visible
    // fields.
    FBinder->Bind(sedt_tgaGamma, FormatField(ifTga, "Gamma"));
    return page;
}

QWidget* TFormatPage::BuildBmpPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_bmp"));
    auto* grid = PageGrid(page);
    cbb_bmpDepth = PageCombo(QStringLiteral("cbb_bmpDepth"), page);
    cbb_bmpCompression = PageCombo(QStringLiteral("cbb_bmpCompression"), page);
    grid->addWidget(PageLabel(Texts::tr("Colo&r Depth:"), cbb_bmpDepth, page), 0, 0);
    grid->addWidget(cbb_bmpDepth, 0, 1);
    grid->addWidget(PageLabel(Texts::tr("Co&mpression:"), cbb_bmpCompression, page), 1, 0);
    grid->addWidget(cbb_bmpCompression, 1, 1);
    Finish(grid);

    FBinder->Bind(cbb_bmpDepth, FormatField(ifBmp, "BitDepth"));
    FBinder->Bind(cbb_bmpCompression, FormatField(ifBmp, "Compression"));
    return page;
}

QWidget* TFormatPage::BuildPsdPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_psd"));
    auto* grid = PageGrid(page);
    // Hidden, nothing selected: the record carries -1.
    cbb_psdDepth = PageCombo(QStringLiteral("cbb_psdDepth"), page);
    cbb_psdDepth->hide();
    auto* none = new QLabel(Texts::tr("This format has no options."), page);
    none->setObjectName(QStringLiteral("lbl_psdNoOptions"));
    none->setEnabled(false);
    grid->addWidget(none, 0, 0, 1, 2);
    Finish(grid);

    // The hidden combo is still bound, so the PSD record's depth goes through it.
    FBinder->Bind(cbb_psdDepth, FormatField(ifPsd, "BitDepth"));
    return page;
}

QWidget* TFormatPage::BuildPcxPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_pcx"));
    auto* grid = PageGrid(page);
    cbb_pcxDepth = PageCombo(QStringLiteral("cbb_pcxDepth"), page);
    // Always run-length: carried, never shown.
    cbb_pcxCompression = PageCombo(QStringLiteral("cbb_pcxCompression"), page);
    cbb_pcxCompression->hide();
    grid->addWidget(PageLabel(Texts::tr("Colo&r Depth:"), cbb_pcxDepth, page), 0, 0);
    grid->addWidget(cbb_pcxDepth, 0, 1);
    Finish(grid);

    FBinder->Bind(cbb_pcxDepth, FormatField(ifPcx, "BitDepth"));
    // The hidden compression combo is bound like the visible depth list.
    FBinder->Bind(cbb_pcxCompression, FormatField(ifPcx, "Compression"));
    return page;
}

QWidget* TFormatPage::BuildIcoPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_ico"));
    auto* grid = PageGrid(page);
    cb_icoAutoSize = PageCheck(Texts::tr("AutoSize"), QStringLiteral("cb_icoAutoSize"), page);
    grid->addWidget(cb_icoAutoSize, 0, 0, 1, 2);
    // The size boxes are not bound one by one: each is one bit of the Sizes mask, written through
    // IcoSizeClicked.
    const TSettingsField sizes = FormatField(ifIco, "Sizes");
    // The boxes take the first seven items of the Sizes field, two per row from grid row 1. Box 6
    // lands in row 4, column 0, so the advanced link goes in row 5.
    for (int i = 0; i < 7; ++i) {
        const TChoiceItem& item = sizes.Spec->Items[size_t(i)];
        auto* box = PageCheck(item.Text, QStringLiteral("cb_ico") + item.Key, page);
        grid->addWidget(box, 1 + i / 2, i % 2);
        cb_icoSizes[size_t(i)] = box;
        connect(box, &QCheckBox::clicked, this, [this, i, box] { IcoSizeClicked(i, box); });
        // The sizes can be chosen only while AutoSize is off.
        FBinder->EnableWhen(box, [](const TConversionSettings& s) {
            return !std::get<TIcoFormatInfo>(s.Formats[ifIco].Options).AutoSize;
        });
    }
    pl_icoAdvanced = new QWidget(page);
    pl_icoAdvanced->setObjectName(QStringLiteral("pl_icoAdvanced"));
    auto* adv = new QVBoxLayout(pl_icoAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    cb_ico256Colors = PageCheck(Texts::tr("256 Colors"), QStringLiteral("cb_ico256Colors"), pl_icoAdvanced);
    adv->addWidget(cb_ico256Colors);
    llbl_icoAdvanced = AdvancedLink(pl_icoAdvanced, QStringLiteral("llbl_icoAdvanced"));
    grid->addWidget(llbl_icoAdvanced, 5, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(pl_icoAdvanced, 6, 0, 1, 2);
    Finish(grid);

    FBinder->Bind(cb_icoAutoSize, FormatField(ifIco, "AutoSize"));
    FBinder->Bind(cb_ico256Colors, FormatField(ifIco, "Colors256"));
    FBinder->OnChange([this](const TConversionSettings& s) {
        // Box i is checked when bit i of Sizes is set; a mask of 0b101 checks boxes 0 and 2.
        const uint8_t bits = std::get<TIcoFormatInfo>(s.Formats[ifIco].Options).Sizes;
        for (size_t i = 0; i < cb_icoSizes.size(); ++i) {
            const QSignalBlocker block(cb_icoSizes[i]);
            cb_icoSizes[i]->setChecked(bits & (1u << i));
        }
    });
    return page;
}

QWidget* TFormatPage::BuildWebpPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_webp"));
    auto* grid = PageGrid(page);
    tkb_webpQuality = MakeSlider(page, QStringLiteral("tkb_webpQuality"));
    sedt_webpQuality = MakeSpin(page, QStringLiteral("sedt_webpQuality"));
    lbl_webpQuality = PageLabel(Texts::tr("&Quality:"), tkb_webpQuality, page);
    tkb_webpEffort = MakeSlider(page, QStringLiteral("tkb_webpEffort"));
    sedt_webpEffort = MakeSpin(page, QStringLiteral("sedt_webpEffort"));
    cb_webpLossless = PageCheck(Texts::tr("Lossless"), QStringLiteral("cb_webpLossless"), page);
    cb_webpExif = PageCheck(Texts::tr("Save EXIF, if exist"), QStringLiteral("cb_webpExif"), page);
    grid->addWidget(lbl_webpQuality, 0, 0);
    grid->addWidget(tkb_webpQuality, 0, 1);
    grid->addWidget(sedt_webpQuality, 0, 2);
    grid->addWidget(cb_webpLossless, 1, 0, 1, 3);
    grid->addWidget(PageLabel(Texts::tr("&Effort:"), tkb_webpEffort, page), 2, 0);
    grid->addWidget(tkb_webpEffort, 2, 1);
    grid->addWidget(sedt_webpEffort, 2, 2);
    grid->addWidget(cb_webpExif, 3, 0, 1, 3);
    Finish(grid);

    // Quality and effort each have a slider and a spin box sharing one field of the WebP option
    // record.
    FBinder->Bind(tkb_webpQuality, FormatField(ifWebp, "Quality"));
    FBinder->Bind(sedt_webpQuality, FormatField(ifWebp, "Quality"));
    FBinder->Bind(cb_webpLossless, FormatField(ifWebp, "Lossless"));
    FBinder->Bind(tkb_webpEffort, FormatField(ifWebp, "Effort"));
    FBinder->Bind(sedt_webpEffort, FormatField(ifWebp, "Effort"));
    FBinder->Bind(cb_webpExif, FormatField(ifWebp, "KeepExif"));
    // The quality applies to lossy coding only.
    const auto lossy = [](const TConversionSettings& s) {
        return !std::get<TWebpFormatInfo>(s.Formats[ifWebp].Options).Lossless;
    };
    // Only the quality row depends on lossless coding; the effort row and the EXIF box stay
    // enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_webpQuality, tkb_webpQuality, sedt_webpQuality})
        FBinder->EnableWhen(w, lossy);
    return page;
}

QWidget* TFormatPage::BuildAvifPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_avif"));
    auto* grid = PageGrid(page);
    tkb_avifQuality = MakeSlider(page, QStringLiteral("tkb_avifQuality"));
    sedt_avifQuality = MakeSpin(page, QStringLiteral("sedt_avifQuality"));
    tkb_avifSpeed = MakeSlider(page, QStringLiteral("tkb_avifSpeed"));
    sedt_avifSpeed = MakeSpin(page, QStringLiteral("sedt_avifSpeed"));
    cb_avifExif = PageCheck(Texts::tr("Save EXIF, if exist"), QStringLiteral("cb_avifExif"), page);
    grid->addWidget(PageLabel(Texts::tr("&Quality:"), tkb_avifQuality, page), 0, 0);
    grid->addWidget(tkb_avifQuality, 0, 1);
    grid->addWidget(sedt_avifQuality, 0, 2);
    grid->addWidget(PageLabel(Texts::tr("S&peed:"), tkb_avifSpeed, page), 1, 0);
    grid->addWidget(tkb_avifSpeed, 1, 1);
    grid->addWidget(sedt_avifSpeed, 1, 2);
    grid->addWidget(cb_avifExif, 2, 0, 1, 3);
    Finish(grid);

    // Quality and speed each have a slider and a spin box sharing one field of the AVIF option
    // record.
    FBinder->Bind(tkb_avifQuality, FormatField(ifAvif, "Quality"));
    FBinder->Bind(sedt_avifQuality, FormatField(ifAvif, "Quality"));
    FBinder->Bind(tkb_avifSpeed, FormatField(ifAvif, "Speed"));
    FBinder->Bind(sedt_avifSpeed, FormatField(ifAvif, "Speed"));
    FBinder->Bind(cb_avifExif, FormatField(ifAvif, "KeepExif"));
    return page;
}

QWidget* TFormatPage::BuildJxlPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_jxl"));
    auto* grid = PageGrid(page);
    cbb_jxlTarget = PageCombo(QStringLiteral("cbb_jxlTarget"), page);
    tkb_jxlQuality = MakeSlider(page, QStringLiteral("tkb_jxlQuality"));
    sedt_jxlQuality = MakeSpin(page, QStringLiteral("sedt_jxlQuality"));
    lbl_jxlQuality = PageLabel(Texts::tr("&Quality:"), tkb_jxlQuality, page);
    sedt_jxlDistance = new QDoubleSpinBox(page);
    sedt_jxlDistance->setObjectName(QStringLiteral("sedt_jxlDistance"));
    sedt_jxlDistance->setSingleStep(0.1);
    sedt_jxlDistance->setDecimals(1);
    lbl_jxlDistance = PageLabel(Texts::tr("&Distance:"), sedt_jxlDistance, page);
    tkb_jxlEffort = MakeSlider(page, QStringLiteral("tkb_jxlEffort"));
    sedt_jxlEffort = MakeSpin(page, QStringLiteral("sedt_jxlEffort"));
    cb_jxlLossless = PageCheck(Texts::tr("Lossless"), QStringLiteral("cb_jxlLossless"), page);
    cb_jxlExif = PageCheck(Texts::tr("Save EXIF, if exist"), QStringLiteral("cb_jxlExif"), page);
    grid->addWidget(PageLabel(Texts::tr("&Target:"), cbb_jxlTarget, page), 0, 0);
    grid->addWidget(cbb_jxlTarget, 0, 1, 1, 2);
    grid->addWidget(lbl_jxlQuality, 1, 0);
    grid->addWidget(tkb_jxlQuality, 1, 1);
    grid->addWidget(sedt_jxlQuality, 1, 2);
    grid->addWidget(lbl_jxlDistance, 2, 0);
    grid->addWidget(sedt_jxlDistance, 2, 1, Qt::AlignLeft);
    grid->addWidget(cb_jxlLossless, 3, 0, 1, 3);
    grid->addWidget(PageLabel(Texts::tr("&Effort:"), tkb_jxlEffort, page), 4, 0);
    grid->addWidget(tkb_jxlEffort, 4, 1);
    grid->addWidget(sedt_jxlEffort, 4, 2);
    grid->addWidget(cb_jxlExif, 5, 0, 1, 3);
    Finish(grid);

    // Quality and distance are bound at the same time. The target only decides which of the two is
    // visible.
    FBinder->Bind(cbb_jxlTarget, FormatField(ifJxl, "Target"));
    FBinder->Bind(tkb_jxlQuality, FormatField(ifJxl, "Quality"));
    FBinder->Bind(sedt_jxlQuality, FormatField(ifJxl, "Quality"));
    FBinder->Bind(sedt_jxlDistance, FormatField(ifJxl, "Distance"));
    FBinder->Bind(cb_jxlLossless, FormatField(ifJxl, "Lossless"));
    FBinder->Bind(tkb_jxlEffort, FormatField(ifJxl, "Effort"));
    FBinder->Bind(sedt_jxlEffort, FormatField(ifJxl, "Effort"));
    FBinder->Bind(cb_jxlExif, FormatField(ifJxl, "KeepExif"));
    // The target chooses which of quality and distance is shown; lossless coding needs neither.
    const auto lossy = [](const TConversionSettings& s) {
        return !std::get<TJxlFormatInfo>(s.Formats[ifJxl].Options).Lossless;
    };
    // The target list is disabled with the rows it chooses between while lossless coding is on.
    for (QWidget* w : std::initializer_list<QWidget*>{cbb_jxlTarget, lbl_jxlQuality, tkb_jxlQuality,
                                                      sedt_jxlQuality, lbl_jxlDistance, sedt_jxlDistance})
        FBinder->EnableWhen(w, lossy);
    FBinder->OnChange([this](const TConversionSettings& s) {
        // The distance item shows the distance box and hides the quality row; any other target
        // does the reverse.
        const bool distance = std::get<TJxlFormatInfo>(s.Formats[ifJxl].Options).Target == kJxlTargetDistance;
        for (QWidget* w : std::initializer_list<QWidget*>{lbl_jxlQuality, tkb_jxlQuality, sedt_jxlQuality})
            w->setVisible(!distance);
        lbl_jxlDistance->setVisible(distance);
        sedt_jxlDistance->setVisible(distance);
    });
    return page;
}

// ------------------------------------------------------------------ behaviour

void TFormatPage::AlignLabelColumns() {
    // A page's advanced panel has a grid of its own; both grids get the width of the
    // widest label either holds, so the sliders and lists start at one line.
    auto widest = [](QGridLayout* grid) {
        // Counts only QLabels that sit in column 0 and span one column. Check boxes and the link,
        // which span several columns, do not widen the label column.
        int width = 0;
        for (int i = 0; i < grid->count(); ++i) {
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (column == 0 && columns == 1)
                if (auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget()))
                    width = std::max(width, label->sizeHint().width());
        }
        return width;
    };
    for (const auto& [outer, inner] : FLabelColumns) {
        // The inner grid also takes the outer grid's spacing, so column 1 of both starts at the
        // same x.
        inner->setHorizontalSpacing(outer->horizontalSpacing());
        const int width = std::max(widest(outer), widest(inner));
        outer->setColumnMinimumWidth(0, width);
        inner->setColumnMinimumWidth(0, width);
    }
}

// Item 7 shows the quality row, item 9 shows the level row, and items 1 to 4 show the
// black-and-white note. Any other item hides all three.
void TFormatPage::ShowTiffCompression(int index) {
    // Hidden rows take no room in the grid, so the controls below move up and down.
    const bool jpeg = index == kTifJpegItem;
    const bool zip = index == kTifZipItem;
    lbl_tifQuality->setVisible(jpeg);
    tkb_tifQuality->setVisible(jpeg);
    sedt_tifQuality->setVisible(jpeg);
    lbl_tifLevel->setVisible(zip);
    cbb_tifLevel->setVisible(zip);
    lbl_tifBilevel->setVisible(index >= kTifFirstFaxItem && index <= kTifLastFaxItem);
}

// The click has already changed the box, so the new mask is built from the stored mask and the
// box's state. With a mask of 0b0110, clearing box 1 gives 0b0100.
void TFormatPage::IcoSizeClicked(int bit, QCheckBox* box) {
    const uint8_t bits = std::get<TIcoFormatInfo>(FModel->Settings().Formats[ifIco].Options).Sizes;
    const uint8_t changed = box->isChecked() ? uint8_t(bits | (1u << bit)) : uint8_t(bits & ~(1u << bit));
    // An empty mask is refused: the box is checked again with its signals blocked, a warning is
    // shown, and nothing is written.
    if (changed == 0) {
        // The last size stays on.
        const QSignalBlocker block(box);
        box->setChecked(true);
        ShowProductMessage(window(), TMsgKind::Warning,
                           Texts::tr("There must be one format of size at least."), mbOK, FSkinName);
        return;
    }
    // Only the Sizes mask is edited; the other ICO options in the record stay as they are.
    FBinder->Edit([changed](TConversionSettings& s) {
        std::get<TIcoFormatInfo>(s.Formats[ifIco].Options).Sizes = changed;
    });
}

void TFormatPage::SetFormat(TImageFormat format) {
    if (int(format) >= kImageFormatCount) // the enumeration is unsigned
        return;
    // Writes through the model; the OnChange callback in the constructor then shows the format.
    FModel->Edit([format](TConversionSettings& s) { s.Format = format; });
}

void TFormatPage::ShowFormat(TImageFormat format) {
    // Checks the format's button only when the group has one for it; the stack is turned in any
    // case.
    if (QAbstractButton* button = FButtonGroup->button(format))
        button->setChecked(true);
    pgcl_PagCtl->setCurrentIndex(PageOfFormat(format));
}

// The current format comes from the model's settings and not from the checked button.
TImageFormat TFormatPage::Format() const {
    return FModel->Settings().Format;
}

TFormatInfo TFormatPage::FormatInfo(TImageFormat format) const {
    // Returns that format's option record from the model's settings, whichever format is current.
    return FModel->Settings().Formats[size_t(format)].Options;
}

bool TFormatPage::InOneDoc(TImageFormat format) const {
    // A stored InOneDoc counts only for a format that CanBeOneDocument allows. For any other
    // format the result is false.
    return CanBeOneDocument(format) && FModel->Settings().Formats[size_t(format)].InOneDoc;
}

bool TFormatPage::IsOneDocument() const {
    // Asks the model's settings whether the current output is one document.
    return FModel->Settings().InOneDoc();
}

QString TFormatPage::OneDocumentName() const {
    // An empty string when the output is not one document, otherwise the name from the settings'
    // Output().
    return IsOneDocument() ? FModel->Settings().Output().DocumentName : QString();
}

QString TFormatPage::Summary() const {
    // The caption of the checked button, for example the translated "To Jpeg", or an empty string
    // when no button is checked.
    const QAbstractButton* pressed = FButtonGroup->checkedButton();
    return pressed ? pressed->text() : QString();
}
