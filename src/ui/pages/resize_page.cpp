/*
 * Builds the Resize page: an enable check box, two exclusive toggles that choose By Size or By
 * Percent, and a stacked widget with one sheet for each. The widgets are bound through FBinder to
 * fields of s.Resize.BySize and s.Resize.ByPercent. The derived widgets (the size box limits, the
 * unit list, the aspect check box and the background button) are driven by Follow callbacks, and
 * their edits go back through FBinder->Edit. Every settings change runs Show, which updates the
 * toggles, the visible sheet and both preset lists. The preset lists hold only Custom until
 * FillPresets fills them from TZoResizeManager, and each preset sits at its position plus one.
 */
#include "ui/pages/resize_page.h"

#include "batch/conversion_settings.h"
#include "engine/texts.h"
#include "operations/record_color.h"
#include "operations/resize_manager.h"
#include "settings/edit_option_specs.h"
#include "ui/language.h"
#include "ui/pages/page_parts.h"
#include "ui/settings/field_binder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The names of the presets the program ships, so that they read in the person's
// language; presets of a person's own keep their names as they are.
[[maybe_unused]] const char* const kShippedPresetNames[] = {
    QT_TRANSLATE_NOOP("Vantrel", "Thumbnail 160 x 160"),
    QT_TRANSLATE_NOOP("Vantrel", "E-mail 640 x 480"),
    QT_TRANSLATE_NOOP("Vantrel", "Web 1024 x 768"),
    QT_TRANSLATE_NOOP("Vantrel", "Full HD 1920 x 1080"),
    QT_TRANSLATE_NOOP("Vantrel", "4K UHD 3840 x 2160"),
    QT_TRANSLATE_NOOP("Vantrel", "Square post 1080 x 1080"),
    QT_TRANSLATE_NOOP("Vantrel", "Print 6 x 4 inches"),
    QT_TRANSLATE_NOOP("Vantrel", "Print A4 210 x 297 mm")};

// The values follow the order of the Unit field's items, which fill the unit list, so a Unit value
// is also that list's index and picks its item text in Summary.
enum TUnit { kPixel = 0, kInches = 1, kMillimetres = 2 };

// Pairs the By Size spec's field of that name with the accessor into s.Resize.BySize that FBinder
// reads and writes through.
TSettingsField SizeField(const char* name) {
    return {ResizeBySizeSpec().Field(QLatin1String(name)),
            [](TConversionSettings& s) -> void* { return &s.Resize.BySize; }};
}

// The same pairing for the By Percent record.
TSettingsField PercentField(const char* name) {
    return {ResizeByPercentSpec().Field(QLatin1String(name)),
            [](TConversionSettings& s) -> void* { return &s.Resize.ByPercent; }};
}

// Resizing is offered only when the output format allows it; ResizeOn also needs the Enabled
// switch.
bool ResizePossible(const TConversionSettings& s) {
    return CanResizeFormat(s.Format);
}
bool ResizeOn(const TConversionSettings& s) {
    return ResizePossible(s) && s.Resize.Enabled;
}

// The text of a size box as it shows it: whole pixels, two decimals otherwise.
QString SizeText(double value, int unit) {
    // For example, 1024 pixels gives "1024" and 4 inches gives "4.00".
    return QString::number(value, 'f', unit == kPixel ? 0 : 2);
}

// Index 0 of the list is Custom, so a match at preset i returns i + 1 and no match returns 0. When
// two presets hold equal values, the first one wins.
int PresetIndexOf(const TResizeBySizeInfo& values) {
    const TZoResizeManager& presets = TZoResizeManager::Instance();
    for (int i = 0; i < presets.SizePresetCount(); ++i)
        if (presets.GetSizePreset(i)->BySize == values)
            return i + 1;
    return 0;
}

int PercentPresetIndexOf(const TResizeByPercentInfo& values) {
    const TZoResizeManager& presets = TZoResizeManager::Instance();
    for (int i = 0; i < presets.PercentPresetCount(); ++i)
        if (presets.GetPercentPreset(i)->ByPercent == values)
            return i + 1;
    return 0;
}

} // namespace

void TResizePage::UnitLimits(int unit, int resolution, double& minimum, double& maximum) {
    // The resolution is raised to at least 1, so a zero or negative DPI never reaches a division.
    const double r = std::max(resolution, 1);
    // Each unit's range is 1 to 9999 pixels at the given resolution. At 300 DPI that is 1/300 to
    // 33.33 inches, and 0.0847 to 846.58 millimetres, since 253974.6 is 9999 × 25.4.
    switch (unit) {
    case kInches:
        minimum = 1 / r;
        maximum = 9999 / r;
        return;
    case kMillimetres:
        minimum = 25.4 / r;
        maximum = 253974.6 / r;
        return;
    default:
        minimum = 1;
        maximum = 9999;
    }
}

double TResizePage::ConvertUnit(double value, int from, int to, int resolution) {
    const double r = std::max(resolution, 1);
    // Through inches: pixel / r, mm / 25.4.
    const double inches = from == kPixel ? value / r : from == kMillimetres ? value / 25.4 : value;
    // For example, 1200 pixels at 300 DPI is 4 inches, which gives 101.6 millimetres.
    return to == kPixel ? inches * r : to == kMillimetres ? inches * 25.4 : inches;
}

TResizePage::TResizePage(TSettingsModel* model, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)) {
    setObjectName(QStringLiteral("pg_resize"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(Texts::tr("Resize"), this);
    group->setObjectName(QStringLiteral("gp_resize"));
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(10, 16, 10, 10);

    cb_resizeEnable = PageCheck(Texts::tr("Enable"), QStringLiteral("cb_resizeEnable"), group);
    layout->addWidget(cb_resizeEnable);
    FSheets = new QWidget(group);
    auto* sheets = new QVBoxLayout(FSheets);
    sheets->setContentsMargins(0, 0, 0, 0);
    auto* kinds = new QHBoxLayout;
    // Both toggles have FSheets as parent, so auto-exclusive makes them a radio pair. FKind adds
    // the ids used by idClicked and by Show.
    btn_resizeBySize = PageToggle(Texts::tr("By Size"), QStringLiteral("btn_resizeBySize"), FSheets);
    btn_resizeByPercent = PageToggle(Texts::tr("By Percent"), QStringLiteral("btn_resizeByPercent"), FSheets);
    FKind = new QButtonGroup(this);
    // The ids are the kinds themselves, so idClicked hands the kind straight to the settings.
    FKind->addButton(btn_resizeBySize, rtBySize);
    FKind->addButton(btn_resizeByPercent, rtByPercent);
    kinds->addWidget(btn_resizeBySize);
    kinds->addWidget(btn_resizeByPercent);
    kinds->addStretch(1);
    sheets->addLayout(kinds);
    pgcl_resize = new QStackedWidget(FSheets);
    pgcl_resize->setObjectName(QStringLiteral("pgcl_resize"));
    // The order matters: Show picks page 1 for By Percent and page 0 for anything else.
    pgcl_resize->addWidget(BuildBySizeSheet());
    pgcl_resize->addWidget(BuildByPercentSheet());
    sheets->addWidget(pgcl_resize);
    layout->addWidget(FSheets, 1);

    // The spec is static so it outlives the binding that keeps its address.
    static const TFieldSpec enabled = SwitchField(&TResizeSettings::Enabled, QStringLiteral("Enabled"));
    FBinder->Bind(cb_resizeEnable, {&enabled, [](TConversionSettings& s) -> void* { return &s.Resize; }});
    // The enable box is greyed when the format cannot be resized, and the sheets are also greyed
    // while the box is off.
    FBinder->EnableWhen(cb_resizeEnable, ResizePossible);
    FBinder->EnableWhen(FSheets, ResizeOn);
    connect(FKind, &QButtonGroup::idClicked, this, [this](int kind) {
        FBinder->Edit([kind](TConversionSettings& s) { s.Resize.Kind = TResizeType(kind); });
    });
    FBinder->OnChange([this](const TConversionSettings& s) { Show(s); });
    // Once more now that every binding is made: the unit's limits hold over the table's.
    FBinder->Refresh();
}

QWidget* TResizePage::BuildBySizeSheet() {
    // The sheet is created without a parent; addWidget on the stacked widget takes it over.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_resizeBySize"));
    auto* grid = PageGrid(sheet);
    cbb_resizeDocumentPreset = PageCombo(QStringLiteral("cbb_resizeDocumentPreset"), sheet);
    // The list holds only Custom until FillPresets fills it with the presets.
    cbb_resizeDocumentPreset->addItem(Texts::tr("Custom"));
    grid->addWidget(PageLabel(Texts::tr("Preset Size:"), cbb_resizeDocumentPreset, sheet), 0, 0);
    grid->addWidget(cbb_resizeDocumentPreset, 0, 1, 1, 3);

    edt_resizeDocumentWidth = new QDoubleSpinBox(sheet);
    edt_resizeDocumentWidth->setObjectName(QStringLiteral("edt_resizeDocumentWidth"));
    edt_resizeDocumentHeight = new QDoubleSpinBox(sheet);
    edt_resizeDocumentHeight->setObjectName(QStringLiteral("edt_resizeDocumentHeight"));
    cbb_resizeDocumentUnit = PageCombo(QStringLiteral("cbb_resizeDocumentUnit"), sheet);
    // The items come from the Unit field's choices in order, so each index equals its Unit value.
    // Each text is passed to the translator as Latin-1.
    for (const TChoiceItem& item : SizeField("Unit").Spec->Items)
        cbb_resizeDocumentUnit->addItem(Texts::tr(item.Text.toLatin1().constData()));
    auto* size = new QHBoxLayout;
    size->addWidget(edt_resizeDocumentWidth, 1);
    size->addWidget(new QLabel(QStringLiteral("X"), sheet));
    size->addWidget(edt_resizeDocumentHeight, 1);
    size->addWidget(cbb_resizeDocumentUnit);
    grid->addWidget(PageLabel(Texts::tr("Size:"), edt_resizeDocumentWidth, sheet), 1, 0);
    grid->addLayout(size, 1, 1, 1, 3);

    edt_resizeDocumentResolution = new QSpinBox(sheet);
    edt_resizeDocumentResolution->setObjectName(QStringLiteral("edt_resizeDocumentResolution"));
    edt_resizeDocumentResolution->setSuffix(QStringLiteral(" DPI"));
    grid->addWidget(PageLabel(Texts::tr("Resolution:"), edt_resizeDocumentResolution, sheet), 2, 0);
    grid->addWidget(edt_resizeDocumentResolution, 2, 1);

    cbb_resizeDocumentRule = PageCombo(QStringLiteral("cbb_resizeDocumentRule"), sheet);
    btn_resizeDocumentBackground = new QToolButton(sheet);
    btn_resizeDocumentBackground->setObjectName(QStringLiteral("btn_resizeDocumentBackground"));
    btn_resizeDocumentBackground->setToolTip(Texts::tr("Background"));
    btn_resizeDocumentBackground->setFixedSize(28, 22);
    grid->addWidget(PageLabel(Texts::tr("Mode:"), cbb_resizeDocumentRule, sheet), 3, 0);
    grid->addWidget(cbb_resizeDocumentRule, 3, 1);
    grid->addWidget(btn_resizeDocumentBackground, 3, 2);
    cb_resizeDocumentRatio =
        PageCheck(Texts::tr("Preserve aspect ratio"), QStringLiteral("cb_resizeDocumentRatio"), sheet);
    grid->addWidget(cb_resizeDocumentRatio, 4, 0, 1, 4);

    pl_resizeDocumentAdvance = new QWidget(sheet);
    pl_resizeDocumentAdvance->setObjectName(QStringLiteral("pl_resizeDocumentAdvance"));
    auto* adv = new QGridLayout(pl_resizeDocumentAdvance);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->setColumnStretch(1, 1);
    cbb_resizeDocumentMode = PageCombo(QStringLiteral("cbb_resizeDocumentMode"), pl_resizeDocumentAdvance);
    cbb_resizeDocumentFilter =
        PageCombo(QStringLiteral("cbb_resizeDocumentFilter"), pl_resizeDocumentAdvance);
    cb_resizeDocumentSwitch = PageCheck(Texts::tr("Switch width and height to match long side"),
                                        QStringLiteral("cb_resizeDocumentSwitch"), pl_resizeDocumentAdvance);
    adv->addWidget(PageLabel(Texts::tr("Policy:"), cbb_resizeDocumentMode, pl_resizeDocumentAdvance), 0, 0);
    adv->addWidget(cbb_resizeDocumentMode, 0, 1);
    adv->addWidget(
        PageLabel(Texts::tr("Resample Filter:"), cbb_resizeDocumentFilter, pl_resizeDocumentAdvance), 1, 0);
    adv->addWidget(cbb_resizeDocumentFilter, 1, 1);
    adv->addWidget(cb_resizeDocumentSwitch, 2, 0, 1, 2);
    llbl_resizeDocumentAdvance =
        AdvancedLink(pl_resizeDocumentAdvance, QStringLiteral("llbl_resizeDocumentAdvance"));
    grid->addWidget(llbl_resizeDocumentAdvance, 5, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(pl_resizeDocumentAdvance, 6, 0, 1, 4);
    grid->setRowStretch(7, 1);

    // The box limits follow the unit and resolution; they are set before the values
    // are shown, so a value is never cut to the limits of the unit it left.
    for (QDoubleSpinBox* box : {edt_resizeDocumentWidth, edt_resizeDocumentHeight})
        FBinder->Follow(box, [box](const TConversionSettings& s) {
            const TResizeBySizeInfo& size = s.Resize.BySize;
            double minimum, maximum;
            UnitLimits(size.Unit, size.Resolution, minimum, maximum);
            const QSignalBlocker block(box);
            // Signals are blocked because setRange can clamp the shown value, and that clamped
            // value must not be written back into the settings.
            box->setDecimals(size.Unit == kPixel ? 0 : 2);
            box->setRange(minimum, maximum);
        });
    FBinder->Bind(edt_resizeDocumentWidth, SizeField("Width"));
    FBinder->Bind(edt_resizeDocumentHeight, SizeField("Height"));
    // The unit list is followed rather than bound, because choosing a unit must also convert the
    // sizes, which UnitChosen does.
    FBinder->Follow(cbb_resizeDocumentUnit, [this](const TConversionSettings& s) {
        const QSignalBlocker block(cbb_resizeDocumentUnit);
        cbb_resizeDocumentUnit->setCurrentIndex(s.Resize.BySize.Unit);
    });
    connect(cbb_resizeDocumentUnit, &QComboBox::currentIndexChanged, this, &TResizePage::UnitChosen);
    FBinder->Bind(edt_resizeDocumentResolution, SizeField("Resolution"));
    FBinder->Bind(cbb_resizeDocumentRule, SizeField("Rule"));
    // The aspect box is a view of Rule and is checked only for rrFit. Ticking it sets rrFit and
    // unticking sets rrStretch, so a Center rule shows the box unticked.
    FBinder->Follow(cb_resizeDocumentRatio, [this](const TConversionSettings& s) {
        const QSignalBlocker block(cb_resizeDocumentRatio);
        cb_resizeDocumentRatio->setChecked(s.Resize.BySize.Rule == rrFit);
    });
    connect(cb_resizeDocumentRatio, &QCheckBox::toggled, this, [this](bool on) {
        FBinder->Edit([on](TConversionSettings& s) { s.Resize.BySize.Rule = on ? rrFit : rrStretch; });
    });
    // The background button appears only for the Center rule, and its face is painted with the
    // record colour converted to RGB.
    FBinder->Follow(btn_resizeDocumentBackground, [this](const TConversionSettings& s) {
        btn_resizeDocumentBackground->setVisible(s.Resize.BySize.Rule == rrCenter);
        btn_resizeDocumentBackground->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border: 1px solid #8a94a0; }")
                .arg(QColor(RecordColorToRgb(s.Resize.BySize.Background)).name()));
    });
    connect(btn_resizeDocumentBackground, &QToolButton::clicked, this, &TResizePage::ChooseBackground);
    FBinder->Bind(cbb_resizeDocumentMode, SizeField("Mode"));
    FBinder->Bind(cbb_resizeDocumentFilter, SizeField("Filter"));
    FBinder->Bind(cb_resizeDocumentSwitch, SizeField("Switch"));
    // activated fires only on a person's choice, not when Show sets the index, so showing a
    // matching preset never applies it again.
    connect(cbb_resizeDocumentPreset, &QComboBox::activated, this, &TResizePage::SizePresetChosen);
    return sheet;
}

QWidget* TResizePage::BuildByPercentSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_resizeByPercent"));
    auto* grid = PageGrid(sheet);
    cbb_resizePercent = PageCombo(QStringLiteral("cbb_resizePercent"), sheet);
    cbb_resizePercent->addItem(Texts::tr("Custom"));
    edt_resizePercent = new QSpinBox(sheet);
    edt_resizePercent->setObjectName(QStringLiteral("edt_resizePercent"));
    edt_resizePercent->setSuffix(QStringLiteral(" %"));
    cbb_resizePercentFilter = PageCombo(QStringLiteral("cbb_resizePercentFilter"), sheet);
    grid->addWidget(PageLabel(Texts::tr("Preset Size:"), cbb_resizePercent, sheet), 0, 0);
    grid->addWidget(cbb_resizePercent, 0, 1);
    grid->addWidget(PageLabel(Texts::tr("Percent:"), edt_resizePercent, sheet), 1, 0);
    grid->addWidget(edt_resizePercent, 1, 1);
    grid->addWidget(PageLabel(Texts::tr("Resample Filter:"), cbb_resizePercentFilter, sheet), 2, 0);
    grid->addWidget(cbb_resizePercentFilter, 2, 1);
    grid->setRowStretch(3, 1);
    FBinder->Bind(edt_resizePercent, PercentField("Percent"));
    FBinder->Bind(cbb_resizePercentFilter, PercentField("Filter"));
    // As with the size list, only a person's choice applies a percent preset.
    connect(cbb_resizePercent, &QComboBox::activated, this, &TResizePage::PercentPresetChosen);
    return sheet;
}

void TResizePage::FillPresets() {
    const TZoResizeManager& presets = TZoResizeManager::Instance();
    // The lists are filled with the English texts and then translated, so that a later
    // change of the language finds their sources.
    {
        const QSignalBlocker block(cbb_resizeDocumentPreset);
        // Signals are blocked while the list is cleared and refilled, so the rebuilt list is not
        // taken as a choice.
        cbb_resizeDocumentPreset->clear();
        cbb_resizeDocumentPreset->addItem(QStringLiteral("Custom"));
        for (int i = 0; i < presets.SizePresetCount(); ++i)
            cbb_resizeDocumentPreset->addItem(presets.GetSizePreset(i)->Name);
        RetranslateWidgets(cbb_resizeDocumentPreset);
    }
    {
        const QSignalBlocker block(cbb_resizePercent);
        cbb_resizePercent->clear();
        cbb_resizePercent->addItem(QStringLiteral("Custom"));
        for (int i = 0; i < presets.PercentPresetCount(); ++i)
            cbb_resizePercent->addItem(presets.GetPercentPreset(i)->Name);
        RetranslateWidgets(cbb_resizePercent);
    }
    // The percent sheet starts on the fourth preset when there is one.
    if (presets.PercentPresetCount() >= 4) {
        const TResizeByPercentInfo fourth = presets.GetPercentPreset(3)->ByPercent;
        FModel->Update([&](TConversionSettings& s) { s.Resize.ByPercent = fourth; });
    }
    // Show runs here so that both refilled lists select the entries that match the current
    // settings.
    Show(FModel->Settings());
}

void TResizePage::Show(const TConversionSettings& s) {
    // Any kind other than rtByPercent shows the By Size toggle and sheet.
    if (QAbstractButton* kind = FKind->button(s.Resize.Kind == rtByPercent ? rtByPercent : rtBySize))
        kind->setChecked(true);
    pgcl_resize->setCurrentIndex(s.Resize.Kind == rtByPercent ? 1 : 0);
    // A preset stays chosen while the sheet holds its values; any change by hand shows
    // "Custom" again.
    const QSignalBlocker sizeBlock(cbb_resizeDocumentPreset);
    // PresetIndexOf gives 0 when no preset matches, so a hand edit, such as changing a preset's
    // width by one pixel, moves the list to Custom.
    if (cbb_resizeDocumentPreset->currentIndex() != PresetIndexOf(s.Resize.BySize))
        cbb_resizeDocumentPreset->setCurrentIndex(PresetIndexOf(s.Resize.BySize));
    const QSignalBlocker percentBlock(cbb_resizePercent);
    if (cbb_resizePercent->currentIndex() != PercentPresetIndexOf(s.Resize.ByPercent))
        cbb_resizePercent->setCurrentIndex(PercentPresetIndexOf(s.Resize.ByPercent));
}

void TResizePage::UnitChosen(int unit) {
    // An index of -1 comes when the list is emptied. The call also returns while the binder
    // reports Writing(), so a unit set by the binder converts nothing.
    if (unit < 0 || FBinder->Writing())
        return;
    FBinder->Edit([unit](TConversionSettings& s) {
        TResizeBySizeInfo& size = s.Resize.BySize;
        // Choosing the unit already set leaves the sizes untouched.
        if (size.Unit == unit)
            return;
        double minimum, maximum;
        UnitLimits(unit, size.Resolution, minimum, maximum);
        // The sizes are converted at the current resolution and clamped to the new unit's limits;
        // 1200 × 800 pixels at 300 DPI become 4 × 2.67 inches. Unit is stored last, so ConvertUnit
        // still sees the old unit.
        size.Width =
            float(std::clamp(ConvertUnit(size.Width, size.Unit, unit, size.Resolution), minimum, maximum));
        size.Height =
            float(std::clamp(ConvertUnit(size.Height, size.Unit, unit, size.Resolution), minimum, maximum));
        size.Unit = uint8_t(unit);
    });
}

void TResizePage::SizePresetChosen(int index) {
    // List index 0 is Custom and preset i sits at index i + 1, so choosing Custom changes nothing.
    const TResizePreset* preset = TZoResizeManager::Instance().GetSizePreset(index - 1);
    if (index < 1 || !preset)
        return;
    const TResizeBySizeInfo values = preset->BySize;
    // The whole By Size record is replaced, its unit and resolution included.
    FBinder->Edit([&](TConversionSettings& s) { s.Resize.BySize = values; });
}

void TResizePage::PercentPresetChosen(int index) {
    // The percent list works the same way: the index minus one is the preset, and Custom is
    // ignored.
    const TResizePreset* preset = TZoResizeManager::Instance().GetPercentPreset(index - 1);
    if (index < 1 || !preset)
        return;
    const TResizeByPercentInfo values = preset->ByPercent;
    FBinder->Edit([&](TConversionSettings& s) { s.Resize.ByPercent = values; });
}

void TResizePage::ChooseBackground() {
    const QColor current(RecordColorToRgb(FModel->Settings().Resize.BySize.Background));
    // The dialog starts on the current background; cancelling gives an invalid colour and leaves
    // the settings as they are.
    const QColor chosen = QColorDialog::getColor(current, this, Texts::tr("Background"));
    if (!chosen.isValid())
        return;
    FBinder->Edit(
        [&](TConversionSettings& s) { s.Resize.BySize.Background = RgbToRecordColor(chosen.rgb()); });
}

QString TResizePage::Summary() const {
    const TConversionSettings& s = FModel->Settings();
    // The summary is None when resizing is off or the format cannot be resized.
    if (!ResizeOn(s))
        return Texts::tr("None");
    if (s.Resize.Kind == rtByPercent)
        return QString::number(s.Resize.ByPercent.Percent) + u'%';
    const TResizeBySizeInfo& size = s.Resize.BySize;
    // The size in its unit's precision is followed by the unit list's shown text, e.g. "4.00 X
    // 6.00" and then the inch entry's text.
    return SizeText(size.Width, size.Unit) + QStringLiteral(" X ") + SizeText(size.Height, size.Unit) + u' ' +
           cbb_resizeDocumentUnit->itemText(size.Unit);
}
