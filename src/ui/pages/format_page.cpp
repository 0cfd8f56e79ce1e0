#include "ui/pages/format_page.h"

#include "engine/texts.h"
#include "settings/format_option_specs.h"
#include "ui/language.h"
#include "ui/window_host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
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

const char* const kFormatNames[kImageFormatCount] = {"Jpeg", "Bmp", "Png", "Pdf", "Tga",
                                                     "Tiff", "Gif", "Psd", "Pcx", "Ico"};
// Options page of each format (TImageFormat order).
constexpr int kPageOfFormat[kImageFormatCount] = {0, 6, 4, 1, 5, 2, 3, 7, 8, 9};
// TIFF compression items that show their own controls.
constexpr int kTifJpegItem = 7;
constexpr int kTifZipItem = 9;
// The GIF frame box shows "None" at this value, one below its real range.
constexpr int kGifFrameNone = 99;

// A list filled from a field of a format's option table, in the current language.
QComboBox* SpecCombo(QWidget* parent, int format, const char* field, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    if (const TFieldSpec* spec = FormatRecordSpec(format).Field(QString::fromLatin1(field)))
        for (const TChoiceItem& item : spec->Items)
            combo->addItem(TranslateItemText(item.Text));
    return combo;
}

int SpecDefault(int format, const char* field) {
    const TFieldSpec* spec = FormatRecordSpec(format).Field(QString::fromLatin1(field));
    return spec ? spec->Default.toInt() : 0;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);
    return grid;
}

void Finish(QGridLayout* grid) { grid->setRowStretch(grid->rowCount(), 1); }

QCheckBox* Check(const QString& text, bool on, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}
} // namespace

QString TFormatPage::FormatName(int format) {
    return format >= 0 && format < kImageFormatCount ? QString::fromLatin1(kFormatNames[format]) : QString();
}

int TFormatPage::PageOfFormat(TImageFormat format) { return kPageOfFormat[format]; }

TFormatPage::TFormatPage(QWidget* parent) : QWidget(parent) {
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
    buttons->setSpacing(6);
    FButtonGroup = new QButtonGroup(this);
    FButtonGroup->setExclusive(true);
    for (int i = 0; i < kImageFormatCount; ++i) {
        auto* button = new QToolButton(group);
        button->setObjectName(QStringLiteral("To") + FormatName(i));
        button->setText(QStringLiteral("To ") + FormatName(i));
        button->setCheckable(true);
        button->setChecked(i == FFormat);
        button->setMinimumSize(62, 40);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFocusPolicy(Qt::StrongFocus);
        FButtonGroup->addButton(button, i);
        buttons->addWidget(button, i / 5, i % 5);
        FFormatButtons[size_t(i)] = button;
    }
    groupLayout->addLayout(buttons);

    pgcl_PagCtl = new QStackedWidget(group);
    pgcl_PagCtl->setObjectName(QStringLiteral("pgcl_PagCtl"));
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
    pgcl_PagCtl->setCurrentIndex(PageOfFormat(FFormat));
    groupLayout->addWidget(pgcl_PagCtl, 1);
    AlignLabelColumns();

    connect(FButtonGroup, &QButtonGroup::idClicked, this, [this](int id) {
        FFormat = TImageFormat(id);
        ApplyFormatChoice();
    });
}

// ------------------------------------------------------------------ pages

QPushButton* TFormatPage::MakeAdvancedLink(QWidget* panel, const QString& name) {
    auto* link = new QPushButton(Texts::tr("Advanced") + QStringLiteral(" >>"), panel->parentWidget());
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #1d6fc9;"
                                       " text-decoration: underline; padding: 2px 0; text-align: left; }"
                                       "QPushButton:focus { color: #0b4f9c; }"));
    link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    panel->setVisible(false);
    connect(link, &QPushButton::clicked, this, [link, panel] {
        const bool show = !panel->isVisibleTo(panel->parentWidget());
        panel->setVisible(show);
        link->setText(show ? QStringLiteral("<< ") + Texts::tr("Simple") : Texts::tr("Advanced") + QStringLiteral(" >>"));
    });
    return link;
}

void TFormatPage::CoupleSliderAndSpin(QSlider* slider, QSpinBox* spin) {
    // Only the slider's value is read; the spin box mirrors it.
    connect(slider, &QSlider::valueChanged, this, [this, spin](int v) {
        const QSignalBlocker block(spin);
        spin->setValue(v);
        Notify();
    });
    connect(spin, &QSpinBox::valueChanged, slider, [slider, spin](int v) {
        if (!spin->cleanText().isEmpty())
            slider->setValue(v);
    });
}

namespace {
QSlider* MakeSlider(QWidget* parent, const QString& name, int value) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(0, 100);
    slider->setValue(value);
    return slider;
}
QSpinBox* MakeSpin(QWidget* parent, const QString& name, int min, int max, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(min, max);
    spin->setValue(value);
    spin->setMinimumWidth(64);
    return spin;
}
} // namespace

QWidget* TFormatPage::BuildJpegPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_jpg"));
    auto* grid = PageGrid(page);
    tkb_jpgQuality = MakeSlider(page, QStringLiteral("tkb_jpgQuality"), SpecDefault(ifJpg, "Quality"));
    sedt_jpgQuality = MakeSpin(page, QStringLiteral("sedt_jpgQuality"), 0, 100, tkb_jpgQuality->value());
    grid->addWidget(BuddyLabel(Texts::tr("&Quality:"), tkb_jpgQuality, page), 0, 0);
    grid->addWidget(tkb_jpgQuality, 0, 1);
    grid->addWidget(sedt_jpgQuality, 0, 2);
    CoupleSliderAndSpin(tkb_jpgQuality, sedt_jpgQuality);

    pl_jpgAdvanced = new QWidget(page);
    pl_jpgAdvanced->setObjectName(QStringLiteral("pl_jpgAdvanced"));
    auto* adv = new QGridLayout(pl_jpgAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->setColumnStretch(1, 1);
    FLabelColumns.push_back({grid, adv});
    tkb_jpgSmooth = MakeSlider(pl_jpgAdvanced, QStringLiteral("tkb_jpgSmooth"), SpecDefault(ifJpg, "Smooth"));
    sedt_jpgSmooth = MakeSpin(pl_jpgAdvanced, QStringLiteral("sedt_jpgSmooth"), 0, 100, tkb_jpgSmooth->value());
    CoupleSliderAndSpin(tkb_jpgSmooth, sedt_jpgSmooth);
    adv->addWidget(BuddyLabel(Texts::tr("S&mooth:"), tkb_jpgSmooth, pl_jpgAdvanced), 0, 0);
    adv->addWidget(tkb_jpgSmooth, 0, 1);
    adv->addWidget(sedt_jpgSmooth, 0, 2);
    cb_jpgProgressive = Check(Texts::tr("Progressive"), false, QStringLiteral("cb_jpgProgressive"), pl_jpgAdvanced);
    cb_jpgHuffman = Check(Texts::tr("Optimize huffman codes"), false, QStringLiteral("cb_jpgHuffman"), pl_jpgAdvanced);
    cb_jpgExif = Check(Texts::tr("Save EXIF, if exist"), true, QStringLiteral("cb_jpgExif"), pl_jpgAdvanced);
    cb_jpgIptc = Check(Texts::tr("Save IPTC, if exist"), true, QStringLiteral("cb_jpgIptc"), pl_jpgAdvanced);
    int row = 1;
    for (QCheckBox* box : {cb_jpgProgressive, cb_jpgHuffman, cb_jpgExif, cb_jpgIptc}) {
        adv->addWidget(box, row++, 0, 1, 3);
        connect(box, &QCheckBox::toggled, this, &TFormatPage::Notify);
    }
    llbl_jpgAdvanced = MakeAdvancedLink(pl_jpgAdvanced, QStringLiteral("llbl_jpgAdvanced"));
    grid->addWidget(llbl_jpgAdvanced, 1, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(pl_jpgAdvanced, 2, 0, 1, 3);
    Finish(grid);
    return page;
}

QWidget* TFormatPage::BuildPdfPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_pdf"));
    auto* grid = PageGrid(page);
    cbb_pdfCompression = SpecCombo(page, ifPdf, "Compression", QStringLiteral("cbb_pdfCompression"));
    cbb_pdfCompression->setCurrentIndex(SpecDefault(ifPdf, "Compression"));
    cbb_pdfPageSize = new QComboBox(page);
    cbb_pdfPageSize->setObjectName(QStringLiteral("cbb_pdfPageSize"));
    for (const TPaperSize& paper : PdfPaperSizes())
        cbb_pdfPageSize->addItem(QString::fromLatin1(paper.Text));
    cbb_pdfPageSize->setCurrentIndex(4); // A4
    cb_pdfOneDoc = Check(Texts::tr("In one document"), false, QStringLiteral("cb_pdfOneDoc"), page);
    edt_pdfFileName = new QLineEdit(Texts::tr("None"), page);
    edt_pdfFileName->setObjectName(QStringLiteral("edt_pdfFileName"));
    edt_pdfFileName->setEnabled(false);
    lbl_pdfFileName = BuddyLabel(Texts::tr("File &Name:"), edt_pdfFileName, page);
    lbl_pdfFileName->setEnabled(false);
    grid->addWidget(BuddyLabel(Texts::tr("Co&mpression:"), cbb_pdfCompression, page), 0, 0);
    grid->addWidget(cbb_pdfCompression, 0, 1);
    grid->addWidget(BuddyLabel(Texts::tr("Pa&ge Size:"), cbb_pdfPageSize, page), 1, 0);
    grid->addWidget(cbb_pdfPageSize, 1, 1);
    grid->addWidget(cb_pdfOneDoc, 2, 0, 1, 2);
    grid->addWidget(lbl_pdfFileName, 3, 0);
    grid->addWidget(edt_pdfFileName, 3, 1);
    Finish(grid);
    for (QComboBox* combo : {cbb_pdfCompression, cbb_pdfPageSize})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormatPage::Notify);
    connect(cb_pdfOneDoc, &QCheckBox::toggled, this,
            [this](bool on) { OneDocumentToggled(cb_pdfOneDoc, lbl_pdfFileName, edt_pdfFileName, on); });
    connect(edt_pdfFileName, &QLineEdit::textEdited, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildTiffPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_tif"));
    auto* grid = PageGrid(page);
    cbb_tifCompression = SpecCombo(page, ifTiff, "Compression", QStringLiteral("cbb_tifCompression"));
    cbb_tifCompression->setCurrentIndex(SpecDefault(ifTiff, "Compression"));
    cbb_tifDepth = SpecCombo(page, ifTiff, "BitDepth", QStringLiteral("cbb_tifDepth"));
    cbb_tifDepth->setCurrentIndex(SpecDefault(ifTiff, "BitDepth"));
    tkb_tifQuality = MakeSlider(page, QStringLiteral("tkb_tifQuality"), SpecDefault(ifTiff, "JpegQuality"));
    sedt_tifQuality = MakeSpin(page, QStringLiteral("sedt_tifQuality"), 0, 100, tkb_tifQuality->value());
    CoupleSliderAndSpin(tkb_tifQuality, sedt_tifQuality);
    lbl_tifQuality = BuddyLabel(Texts::tr("&Quality:"), tkb_tifQuality, page);
    cbb_tifLevel = SpecCombo(page, ifTiff, "ZipLevel", QStringLiteral("cbb_tifLevel"));
    cbb_tifLevel->setCurrentIndex(SpecDefault(ifTiff, "ZipLevel"));
    lbl_tifLevel = BuddyLabel(Texts::tr("Lev&el:"), cbb_tifLevel, page);
    cb_tifOneDoc = Check(Texts::tr("In one document"), false, QStringLiteral("cb_tifOneDoc"), page);
    edt_tifFileName = new QLineEdit(Texts::tr("None"), page);
    edt_tifFileName->setObjectName(QStringLiteral("edt_tifFileName"));
    edt_tifFileName->setEnabled(false);
    lbl_tifFileName = BuddyLabel(Texts::tr("File &Name:"), edt_tifFileName, page);
    lbl_tifFileName->setEnabled(false);

    pl_tifAdvanced = new QWidget(page);
    pl_tifAdvanced->setObjectName(QStringLiteral("pl_tifAdvanced"));
    auto* adv = new QVBoxLayout(pl_tifAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    cb_tifExif = Check(Texts::tr("Save EXIF, if exist"), true, QStringLiteral("cb_tifExif"), pl_tifAdvanced);
    cb_tifIptc = Check(Texts::tr("Save IPTC, if exist"), true, QStringLiteral("cb_tifIptc"), pl_tifAdvanced);
    adv->addWidget(cb_tifExif);
    adv->addWidget(cb_tifIptc);
    llbl_tifAdvanced = MakeAdvancedLink(pl_tifAdvanced, QStringLiteral("llbl_tifAdvanced"));

    grid->addWidget(BuddyLabel(Texts::tr("Co&mpression:"), cbb_tifCompression, page), 0, 0);
    grid->addWidget(cbb_tifCompression, 0, 1, 1, 2);
    grid->addWidget(BuddyLabel(Texts::tr("Colo&r Depth:"), cbb_tifDepth, page), 1, 0);
    grid->addWidget(cbb_tifDepth, 1, 1, 1, 2);
    grid->addWidget(lbl_tifQuality, 2, 0);
    grid->addWidget(tkb_tifQuality, 2, 1);
    grid->addWidget(sedt_tifQuality, 2, 2);
    grid->addWidget(lbl_tifLevel, 3, 0);
    grid->addWidget(cbb_tifLevel, 3, 1, 1, 2);
    grid->addWidget(cb_tifOneDoc, 4, 0, 1, 3);
    grid->addWidget(lbl_tifFileName, 5, 0);
    grid->addWidget(edt_tifFileName, 5, 1, 1, 2);
    grid->addWidget(llbl_tifAdvanced, 6, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(pl_tifAdvanced, 7, 0, 1, 3);
    Finish(grid);
    TiffCompressionChanged(cbb_tifCompression->currentIndex());

    connect(cbb_tifCompression, &QComboBox::currentIndexChanged, this, [this](int index) {
        TiffCompressionChanged(index);
        Notify();
    });
    for (QComboBox* combo : {cbb_tifDepth, cbb_tifLevel})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormatPage::Notify);
    for (QCheckBox* box : {cb_tifExif, cb_tifIptc})
        connect(box, &QCheckBox::toggled, this, &TFormatPage::Notify);
    connect(cb_tifOneDoc, &QCheckBox::toggled, this,
            [this](bool on) { OneDocumentToggled(cb_tifOneDoc, lbl_tifFileName, edt_tifFileName, on); });
    connect(edt_tifFileName, &QLineEdit::textEdited, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildGifPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_gif"));
    auto* grid = PageGrid(page);
    cb_gifAnimated = Check(Texts::tr("Animated Gif"), false, QStringLiteral("cb_gifAnimated"), page);
    edt_gifFileName = new QLineEdit(Texts::tr("None"), page);
    edt_gifFileName->setObjectName(QStringLiteral("edt_gifFileName"));
    lbl_gifFileName = BuddyLabel(Texts::tr("File &Name:"), edt_gifFileName, page);
    sedt_gifFrame = new QSpinBox(page);
    sedt_gifFrame->setObjectName(QStringLiteral("sedt_gifFrame"));
    sedt_gifFrame->setRange(kGifFrameNone, 60000);
    sedt_gifFrame->setSpecialValueText(Texts::tr("None"));
    sedt_gifFrame->setValue(kGifFrameNone);
    sedt_gifFrame->setMinimumWidth(90);
    lbl_gifFrame = BuddyLabel(Texts::tr("Fr&ame:"), sedt_gifFrame, page);
    lbl_gifMs = new QLabel(QStringLiteral("ms"), page);
    cb_gifInterlaced = Check(Texts::tr("Interlaced"), false, QStringLiteral("cb_gifInterlaced"), page);
    for (QWidget* w : std::initializer_list<QWidget*>{edt_gifFileName, lbl_gifFileName, sedt_gifFrame, lbl_gifFrame,
                                                      lbl_gifMs})
        w->setEnabled(false);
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
    connect(cb_gifAnimated, &QCheckBox::toggled, this, &TFormatPage::GifAnimatedToggled);
    connect(cb_gifInterlaced, &QCheckBox::toggled, this, &TFormatPage::Notify);
    connect(sedt_gifFrame, &QSpinBox::valueChanged, this, &TFormatPage::Notify);
    connect(edt_gifFileName, &QLineEdit::textEdited, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildPngPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_png"));
    auto* grid = PageGrid(page);
    cbb_pngDepth = SpecCombo(page, ifPng, "BitDepth", QStringLiteral("cbb_pngDepth"));
    cbb_pngDepth->setCurrentIndex(SpecDefault(ifPng, "BitDepth"));
    // The zlib levels: the table holds the range, the page names both ends.
    cbb_pngCompression = new QComboBox(page);
    cbb_pngCompression->setObjectName(QStringLiteral("cbb_pngCompression"));
    const TFieldSpec* level = FormatRecordSpec(ifPng).Field(QStringLiteral("Compression"));
    for (int i = int(level->Min); i <= int(level->Max); ++i) {
        QString text = QString::number(i);
        if (i == int(level->Min))
            text += Texts::tr("(No compression)");
        else if (i == int(level->Max))
            text += Texts::tr("(Best compression)");
        cbb_pngCompression->addItem(text);
    }
    cbb_pngCompression->setMaxVisibleItems(10);
    cbb_pngCompression->setCurrentIndex(level->Default.toInt());

    pl_pngAdvanced = new QWidget(page);
    pl_pngAdvanced->setObjectName(QStringLiteral("pl_pngAdvanced"));
    auto* adv = new QGridLayout(pl_pngAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->setColumnStretch(1, 1);
    FLabelColumns.push_back({grid, adv});
    cbb_pngFilter = SpecCombo(pl_pngAdvanced, ifPng, "PngFilter", QStringLiteral("cbb_pngFilter"));
    cbb_pngFilter->setCurrentIndex(SpecDefault(ifPng, "PngFilter"));
    cb_pngInterlaced = Check(Texts::tr("Interlaced"), false, QStringLiteral("cb_pngInterlaced"), pl_pngAdvanced);
    adv->addWidget(BuddyLabel(Texts::tr("F&ilter:"), cbb_pngFilter, pl_pngAdvanced), 0, 0);
    adv->addWidget(cbb_pngFilter, 0, 1);
    adv->addWidget(cb_pngInterlaced, 1, 0, 1, 2);
    llbl_pngAdvanced = MakeAdvancedLink(pl_pngAdvanced, QStringLiteral("llbl_pngAdvanced"));

    grid->addWidget(BuddyLabel(Texts::tr("Colo&r Depth:"), cbb_pngDepth, page), 0, 0);
    grid->addWidget(cbb_pngDepth, 0, 1);
    grid->addWidget(BuddyLabel(Texts::tr("Co&mpression:"), cbb_pngCompression, page), 1, 0);
    grid->addWidget(cbb_pngCompression, 1, 1);
    grid->addWidget(llbl_pngAdvanced, 2, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(pl_pngAdvanced, 3, 0, 1, 2);
    Finish(grid);
    for (QComboBox* combo : {cbb_pngDepth, cbb_pngCompression, cbb_pngFilter})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormatPage::Notify);
    connect(cb_pngInterlaced, &QCheckBox::toggled, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildTgaPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_tga"));
    auto* grid = PageGrid(page);
    cbb_tgaCompression = SpecCombo(page, ifTga, "Compression", QStringLiteral("cbb_tgaCompression"));
    cbb_tgaCompression->setCurrentIndex(SpecDefault(ifTga, "Compression"));
    cbb_tgaDepth = SpecCombo(page, ifTga, "BitDepth", QStringLiteral("cbb_tgaDepth"));
    cbb_tgaDepth->setCurrentIndex(SpecDefault(ifTga, "BitDepth"));
    // Carried into the record, never shown.
    sedt_tgaGamma = new QDoubleSpinBox(page);
    sedt_tgaGamma->setObjectName(QStringLiteral("sedt_tgaGamma"));
    sedt_tgaGamma->setRange(0.1, 5.0);
    sedt_tgaGamma->setSingleStep(0.1);
    sedt_tgaGamma->setValue(1.0);
    sedt_tgaGamma->hide();
    grid->addWidget(BuddyLabel(Texts::tr("Co&mpression:"), cbb_tgaCompression, page), 0, 0);
    grid->addWidget(cbb_tgaCompression, 0, 1);
    grid->addWidget(BuddyLabel(Texts::tr("Colo&r Depth:"), cbb_tgaDepth, page), 1, 0);
    grid->addWidget(cbb_tgaDepth, 1, 1);
    Finish(grid);
    for (QComboBox* combo : {cbb_tgaCompression, cbb_tgaDepth})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildBmpPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_bmp"));
    auto* grid = PageGrid(page);
    cbb_bmpDepth = SpecCombo(page, ifBmp, "BitDepth", QStringLiteral("cbb_bmpDepth"));
    cbb_bmpDepth->setCurrentIndex(SpecDefault(ifBmp, "BitDepth"));
    cbb_bmpCompression = SpecCombo(page, ifBmp, "Compression", QStringLiteral("cbb_bmpCompression"));
    cbb_bmpCompression->setCurrentIndex(SpecDefault(ifBmp, "Compression"));
    grid->addWidget(BuddyLabel(Texts::tr("Colo&r Depth:"), cbb_bmpDepth, page), 0, 0);
    grid->addWidget(cbb_bmpDepth, 0, 1);
    grid->addWidget(BuddyLabel(Texts::tr("Co&mpression:"), cbb_bmpCompression, page), 1, 0);
    grid->addWidget(cbb_bmpCompression, 1, 1);
    Finish(grid);
    for (QComboBox* combo : {cbb_bmpDepth, cbb_bmpCompression})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildPsdPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_psd"));
    auto* grid = PageGrid(page);
    // Hidden, nothing selected: the record carries -1.
    cbb_psdDepth = new QComboBox(page);
    cbb_psdDepth->setObjectName(QStringLiteral("cbb_psdDepth"));
    cbb_psdDepth->addItems({QStringLiteral("32") + Texts::tr("(True color, RGBA)"),
                            QStringLiteral("24") + Texts::tr("(True color, RGB)")});
    cbb_psdDepth->setCurrentIndex(-1);
    cbb_psdDepth->hide();
    auto* none = new QLabel(Texts::tr("This format has no options."), page);
    none->setObjectName(QStringLiteral("lbl_psdNoOptions"));
    none->setEnabled(false);
    grid->addWidget(none, 0, 0, 1, 2);
    Finish(grid);
    return page;
}

QWidget* TFormatPage::BuildPcxPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_pcx"));
    auto* grid = PageGrid(page);
    cbb_pcxDepth = SpecCombo(page, ifPcx, "BitDepth", QStringLiteral("cbb_pcxDepth"));
    cbb_pcxDepth->setCurrentIndex(SpecDefault(ifPcx, "BitDepth"));
    cbb_pcxCompression = SpecCombo(page, ifPcx, "Compression", QStringLiteral("cbb_pcxCompression"));
    cbb_pcxCompression->setCurrentIndex(1); // "RLE", hidden
    cbb_pcxCompression->hide();
    grid->addWidget(BuddyLabel(Texts::tr("Colo&r Depth:"), cbb_pcxDepth, page), 0, 0);
    grid->addWidget(cbb_pcxDepth, 0, 1);
    Finish(grid);
    connect(cbb_pcxDepth, &QComboBox::currentIndexChanged, this, &TFormatPage::Notify);
    return page;
}

QWidget* TFormatPage::BuildIcoPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg_ico"));
    auto* grid = PageGrid(page);
    cb_icoAutoSize = Check(Texts::tr("AutoSize"), true, QStringLiteral("cb_icoAutoSize"), page);
    grid->addWidget(cb_icoAutoSize, 0, 0, 1, 2);
    const TFieldSpec* sizes = FormatRecordSpec(ifIco).Field(QStringLiteral("Sizes"));
    // On at start: 48, 32 and 16.
    constexpr bool kStartOn[7] = {false, false, false, true, true, false, true};
    for (int i = 0; i < 7; ++i) {
        auto* box = Check(sizes->Items[size_t(i)].Text, kStartOn[i],
                          QStringLiteral("cb_ico") + sizes->Items[size_t(i)].Key, page);
        box->setEnabled(false);
        grid->addWidget(box, 1 + i / 2, i % 2);
        cb_icoSizes[size_t(i)] = box;
        connect(box, &QCheckBox::clicked, this, [this, box] { IcoSizeClicked(box); });
    }
    pl_icoAdvanced = new QWidget(page);
    pl_icoAdvanced->setObjectName(QStringLiteral("pl_icoAdvanced"));
    auto* adv = new QVBoxLayout(pl_icoAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    cb_ico256Colors = Check(Texts::tr("256 Colors"), false, QStringLiteral("cb_ico256Colors"), pl_icoAdvanced);
    adv->addWidget(cb_ico256Colors);
    llbl_icoAdvanced = MakeAdvancedLink(pl_icoAdvanced, QStringLiteral("llbl_icoAdvanced"));
    grid->addWidget(llbl_icoAdvanced, 5, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(pl_icoAdvanced, 6, 0, 1, 2);
    Finish(grid);
    connect(cb_icoAutoSize, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : cb_icoSizes)
            box->setEnabled(!on);
        Notify();
    });
    connect(cb_ico256Colors, &QCheckBox::toggled, this, &TFormatPage::Notify);
    return page;
}

// ------------------------------------------------------------------ behaviour

void TFormatPage::AlignLabelColumns() {
    // A page's advanced panel has a grid of its own; both grids get the width of the
    // widest label either holds, so the sliders and lists start at one line.
    auto widest = [](QGridLayout* grid) {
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
        inner->setHorizontalSpacing(outer->horizontalSpacing());
        const int width = std::max(widest(outer), widest(inner));
        outer->setColumnMinimumWidth(0, width);
        inner->setColumnMinimumWidth(0, width);
    }
}

void TFormatPage::Notify() {
    if (!FFilling)
        Q_EMIT Changed();
}

void TFormatPage::TiffCompressionChanged(int index) {
    // Hidden rows take no room in the grid, so the controls below move up and down.
    const bool jpeg = index == kTifJpegItem;
    const bool zip = index == kTifZipItem;
    lbl_tifQuality->setVisible(jpeg);
    tkb_tifQuality->setVisible(jpeg);
    sedt_tifQuality->setVisible(jpeg);
    lbl_tifLevel->setVisible(zip);
    cbb_tifLevel->setVisible(zip);
    if (FFormat == ifTiff)
        pgcl_PagCtl->setCurrentIndex(PageOfFormat(ifTiff));
}

void TFormatPage::OneDocumentToggled(QCheckBox* box, QLabel* label, QLineEdit* name, bool on) {
    label->setEnabled(on);
    name->setEnabled(on);
    name->setText(on ? Texts::tr("Untitled") : Texts::tr("None"));
    Q_EMIT OneDocumentChanged(IsOneDocument());
    Notify();
}

void TFormatPage::GifAnimatedToggled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{edt_gifFileName, lbl_gifFileName, sedt_gifFrame, lbl_gifFrame,
                                                      lbl_gifMs})
        w->setEnabled(on);
    edt_gifFileName->setText(on ? Texts::tr("Untitled") : Texts::tr("None"));
    {
        const QSignalBlocker block(sedt_gifFrame);
        if (on) {
            sedt_gifFrame->setMinimum(100);
            sedt_gifFrame->setValue(100);
        } else {
            sedt_gifFrame->setMinimum(kGifFrameNone);
            sedt_gifFrame->setValue(kGifFrameNone);
        }
    }
    Q_EMIT OneDocumentChanged(IsOneDocument());
    Notify();
}

void TFormatPage::IcoSizeClicked(QCheckBox* box) {
    for (QCheckBox* size : cb_icoSizes)
        if (size->isChecked()) {
            Notify();
            return;
        }
    box->setChecked(true);
    ShowProductMessage(window(), TMsgKind::Warning, Texts::tr("There must be one format of size at least."), mbOK,
                       FSkinName);
}

void TFormatPage::SetFormat(TImageFormat format) {
    if (int(format) >= kImageFormatCount) // the enumeration is unsigned
        return;
    FFormat = format;
    ApplyFormatChoice();
}

void TFormatPage::ApplyFormatChoice() {
    if (QAbstractButton* button = FButtonGroup->button(FFormat))
        button->setChecked(true);
    Notify();
    pgcl_PagCtl->setCurrentIndex(PageOfFormat(FFormat));
    Q_EMIT FormatChosen(FFormat);
    Q_EMIT OneDocumentChanged(IsOneDocument());
}

bool TFormatPage::InOneDoc(TImageFormat format) const {
    switch (format) {
    case ifPdf:
        return cb_pdfOneDoc->isChecked();
    case ifTiff:
        return cb_tifOneDoc->isChecked();
    case ifGif:
        return cb_gifAnimated->isChecked();
    default:
        return false;
    }
}

bool TFormatPage::IsOneDocument() const { return InOneDoc(FFormat); }

QString TFormatPage::OneDocumentName() const {
    switch (FFormat) {
    case ifPdf:
        return edt_pdfFileName->text();
    case ifTiff:
        return edt_tifFileName->text();
    case ifGif:
        return edt_gifFileName->text();
    default:
        return QString();
    }
}

QString TFormatPage::Summary() const {
    const QAbstractButton* pressed = FButtonGroup->checkedButton();
    return pressed ? pressed->text() : QString();
}

TFormatInfo TFormatPage::FormatInfo(TImageFormat format) const {
    switch (format) {
    case ifJpg: {
        TJpgFormatInfo r;
        r.Quality = tkb_jpgQuality->value();
        r.Smooth = tkb_jpgSmooth->value();
        r.OptimalHuffman = cb_jpgHuffman->isChecked();
        r.Progressive = cb_jpgProgressive->isChecked();
        r.KeepExif = cb_jpgExif->isChecked();
        r.KeepIptc = cb_jpgIptc->isChecked();
        return r;
    }
    case ifBmp:
        return TBmpFormatInfo{cbb_bmpDepth->currentIndex(), cbb_bmpCompression->currentIndex()};
    case ifPng: {
        TPngFormatInfo r;
        r.BitDepth = cbb_pngDepth->currentIndex();
        r.Compression = cbb_pngCompression->currentIndex();
        r.PngFilter = cbb_pngFilter->currentIndex();
        r.Interlaced = cb_pngInterlaced->isChecked();
        return r;
    }
    case ifPdf: {
        TPdfFormatInfo r;
        r.Compression = cbb_pdfCompression->currentIndex();
        const int page = cbb_pdfPageSize->currentIndex();
        if (page >= 0 && page < int(PdfPaperSizes().size())) {
            r.PageW = PdfPaperSizes()[size_t(page)].Width;
            r.pageH = PdfPaperSizes()[size_t(page)].Height;
        }
        r.Creator = FCreator;
        return r;
    }
    case ifTga: {
        TTgaFormatInfo r;
        r.BitDepth = cbb_tgaDepth->currentIndex();
        r.Compression = cbb_tgaCompression->currentIndex();
        r.Gamma = sedt_tgaGamma->value();
        return r;
    }
    case ifTiff: {
        TTifFormatInfo r;
        r.Compression = cbb_tifCompression->currentIndex();
        r.BitDepth = cbb_tifDepth->currentIndex();
        r.JpegQuality = tkb_tifQuality->value();
        r.ZipLevel = cbb_tifLevel->currentIndex();
        r.KeepExif = cb_tifExif->isChecked();
        r.KeepIptc = cb_tifIptc->isChecked();
        return r;
    }
    case ifGif: {
        TGifFormatInfo r;
        const int ms = sedt_gifFrame->value() == kGifFrameNone ? 100 : sedt_gifFrame->value();
        r.DelayTime = ms / 10;
        r.Interlaced = cb_gifInterlaced->isChecked();
        return r;
    }
    case ifPsd:
        return TPsdFormatInfo{cbb_psdDepth->currentIndex()};
    case ifPcx:
        return TPcxFormatInfo{1, cbb_pcxDepth->currentIndex()};
    case ifIco: {
        TIcoFormatInfo r;
        r.Colors256 = cb_ico256Colors->isChecked();
        r.AutoSize = cb_icoAutoSize->isChecked();
        r.Sizes = 0;
        if (!r.AutoSize)
            for (size_t i = 0; i < cb_icoSizes.size(); ++i)
                if (cb_icoSizes[i]->isChecked())
                    r.Sizes |= uint8_t(1u << i);
        return r;
    }
    }
    return TJpgFormatInfo{};
}

void TFormatPage::SetFormatInfo(TImageFormat format, const TFormatInfo& info, bool inOneDoc) {
    if (int(info.index()) != int(format))
        return;
    const bool wasFilling = FFilling;
    FFilling = true;
    switch (format) {
    case ifJpg: {
        const auto& r = std::get<TJpgFormatInfo>(info);
        tkb_jpgQuality->setValue(r.Quality);
        tkb_jpgSmooth->setValue(r.Smooth);
        cb_jpgHuffman->setChecked(r.OptimalHuffman);
        cb_jpgProgressive->setChecked(r.Progressive);
        cb_jpgExif->setChecked(r.KeepExif);
        cb_jpgIptc->setChecked(r.KeepIptc);
        break;
    }
    case ifBmp: {
        const auto& r = std::get<TBmpFormatInfo>(info);
        cbb_bmpDepth->setCurrentIndex(r.BitDepth);
        cbb_bmpCompression->setCurrentIndex(r.Compression);
        break;
    }
    case ifPng: {
        const auto& r = std::get<TPngFormatInfo>(info);
        cbb_pngDepth->setCurrentIndex(r.BitDepth);
        cbb_pngCompression->setCurrentIndex(r.Compression);
        cbb_pngFilter->setCurrentIndex(r.PngFilter);
        cb_pngInterlaced->setChecked(r.Interlaced);
        break;
    }
    case ifPdf: {
        const auto& r = std::get<TPdfFormatInfo>(info);
        cbb_pdfCompression->setCurrentIndex(r.Compression);
        for (size_t i = 0; i < PdfPaperSizes().size(); ++i)
            if (PdfPaperSizes()[i].Width == r.PageW && PdfPaperSizes()[i].Height == r.pageH)
                cbb_pdfPageSize->setCurrentIndex(int(i));
        cb_pdfOneDoc->setChecked(inOneDoc);
        break;
    }
    case ifTga: {
        const auto& r = std::get<TTgaFormatInfo>(info);
        cbb_tgaDepth->setCurrentIndex(r.BitDepth);
        cbb_tgaCompression->setCurrentIndex(r.Compression);
        break;
    }
    case ifTiff: {
        const auto& r = std::get<TTifFormatInfo>(info);
        cbb_tifCompression->setCurrentIndex(r.Compression);
        cbb_tifDepth->setCurrentIndex(r.BitDepth);
        tkb_tifQuality->setValue(r.JpegQuality);
        cbb_tifLevel->setCurrentIndex(r.ZipLevel);
        cb_tifExif->setChecked(r.KeepExif);
        cb_tifIptc->setChecked(r.KeepIptc);
        cb_tifOneDoc->setChecked(inOneDoc);
        break;
    }
    case ifGif: {
        const auto& r = std::get<TGifFormatInfo>(info);
        cb_gifAnimated->setChecked(inOneDoc);
        if (inOneDoc)
            sedt_gifFrame->setValue(std::clamp(r.DelayTime * 10, 100, 60000));
        cb_gifInterlaced->setChecked(r.Interlaced);
        break;
    }
    case ifPsd:
        break;
    case ifPcx:
        cbb_pcxDepth->setCurrentIndex(std::get<TPcxFormatInfo>(info).BitDepth);
        break;
    case ifIco: {
        const auto& r = std::get<TIcoFormatInfo>(info);
        cb_ico256Colors->setChecked(r.Colors256);
        cb_icoAutoSize->setChecked(r.AutoSize);
        if (!r.AutoSize && r.Sizes != 0)
            for (size_t i = 0; i < cb_icoSizes.size(); ++i)
                cb_icoSizes[i]->setChecked(r.Sizes & (1u << i));
        break;
    }
    }
    FFilling = wasFilling;
}
