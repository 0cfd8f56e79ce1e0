/*
 * Builds the border settings page, which has two sheets. The Simple sheet uses one width for all
 * four sides, and the Advanced sheet sets each side on its own; a stacked widget shows the one
 * that Border.Mode selects. Every control is tied to the model's Border record through the field
 * binder: Bind writes edits back, Follow updates a control from the settings, and EnableWhen greys
 * the sheets out while the border is off. Changing the unit goes through MethodChosen and
 * ConvertMethod, which convert the sides between pixels and percent of the selected picture's
 * output size and then clamp them to the new unit's maximum. Summary turns the same record into
 * the text shown for the page.
 */
#include "ui/pages/border_page.h"

#include "batch/conversion_settings.h"
#include "batch/preview_builder.h"
#include "engine/rounding.h"
#include "engine/texts.h"
#include "settings/edit_option_specs.h"
#include "ui/pages/page_parts.h"
#include "ui/settings/field_binder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The largest side allowed in each unit, picked by MaximumSide: percent sides go up to 50 and
// pixel sides up to 2000.
constexpr int kMaxPercent = 50;
constexpr int kMaxPixels = 2000;

// Tells a TSettingsField where the border record sits inside the whole settings; Border casts that
// pointer back to the record type.
void* BorderRecord(TConversionSettings& s) {
    return &s.Border;
}
TBorderInfo& Border(void* record) {
    return *static_cast<TBorderInfo*>(record);
}

// Pairs the BorderSpec field of that name with BorderRecord, so the binder can read and write it
// in any settings object.
TSettingsField BorderField(const char* name) {
    return {BorderSpec().Field(QLatin1String(name)), BorderRecord};
}

// The Simple sheet's width: the left side, written into all four.
TFieldSpec WidthField() {
    // Copies the Left spec so the range and type stay those of Left. Only the name and the setter
    // are replaced, so one value lands on every side, e.g. 12 sets Left, Right, Top and Bottom to
    // 12.
    TFieldSpec field = *BorderSpec().Field(QStringLiteral("Left"));
    field.Name = QStringLiteral("Width");
    field.Set = [](void* record, const QVariant& value) {
        TBorderInfo& border = Border(record);
        border.Left = border.Right = border.Top = border.Bottom = value.toInt();
    };
    return field;
}

// The standard colours by name (the record's colour, red in the low byte).
struct TNamedColor {
    uint32_t Color;
    const char* Name;
};
// Searched in order by ColorName after the colour is masked to its low three bytes; the first
// match wins.
const TNamedColor kNamedColors[] = {
    {0x000000, QT_TRANSLATE_NOOP("Vantrel", "Black")},  {0x000080, QT_TRANSLATE_NOOP("Vantrel", "Maroon")},
    {0x008000, QT_TRANSLATE_NOOP("Vantrel", "Green")},  {0x008080, QT_TRANSLATE_NOOP("Vantrel", "Olive")},
    {0x800000, QT_TRANSLATE_NOOP("Vantrel", "Navy")},   {0x800080, QT_TRANSLATE_NOOP("Vantrel", "Purple")},
    {0x808000, QT_TRANSLATE_NOOP("Vantrel", "Teal")},   {0x808080, QT_TRANSLATE_NOOP("Vantrel", "Gray")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("Vantrel", "Silver")}, {0x0000FF, QT_TRANSLATE_NOOP("Vantrel", "Red")},
    {0x00FF00, QT_TRANSLATE_NOOP("Vantrel", "Lime")},   {0x00FFFF, QT_TRANSLATE_NOOP("Vantrel", "Yellow")},
    {0xFF0000, QT_TRANSLATE_NOOP("Vantrel", "Blue")},   {0xFF00FF, QT_TRANSLATE_NOOP("Vantrel", "Fuchsia")},
    {0xFFFF00, QT_TRANSLATE_NOOP("Vantrel", "Aqua")},   {0xFFFFFF, QT_TRANSLATE_NOOP("Vantrel", "White")}};

// The condition for EnableWhen: the sheets can be used only while the border is switched on.
bool BorderOn(const TConversionSettings& s) {
    return s.Border.ApplyBorder;
}

} // namespace

// Pixels get 2000; every other method, percent included, gets 50.
int TBorderPage::MaximumSide(int method) {
    return method == byPixel ? kMaxPixels : kMaxPercent;
}

QString TBorderPage::ColorName(uint32_t color) {
    // Drops the top byte so a colour with extra high bits still matches a named entry. An unnamed
    // colour is written red first: 0x336699 gives "#996633".
    color &= 0xFFFFFF;
    for (const TNamedColor& named : kNamedColors)
        if (named.Color == color)
            return Texts::tr(named.Name);
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// Records the new unit, converts the sides and clamps them. Example: an 800x600 output with Left
// 10 in percent, switched to pixels, gives Left 80 and Top 10 becomes 60. Going back, a 150-pixel
// side on a 200-wide output becomes 75 and is clamped to 50.
void TBorderPage::ConvertMethod(TBorderInfo& border, int method, const QSize& outputSize, bool simple) {
    const int from = border.BorderMethod;
    border.BorderMethod = method;
    if (simple)
        border.Right = border.Top = border.Bottom = border.Left;
    // Pixels per percent of the output: 8 for an 800-wide picture. An empty size gives 0, which
    // turns the conversion off.
    const long double perWidth = outputSize.width() / 100.0L;
    const long double perHeight = outputSize.height() / 100.0L;
    // Without a picture the numbers stay; they are then read in the new unit.
    if (from != method && perWidth > 0) {
        const auto convert = [method](int value, long double perCent) {
            // Pixels come from multiplying and percent from dividing, rounded through
            // RoundHalfEven on long double values.
            return RoundHalfEven(method == byPixel ? perCent * value : value / perCent);
        };
        border.Left = convert(border.Left, perWidth);
        // In Simple mode all four sides follow the width, so even Top and Bottom are converted
        // against the width.
        if (simple) {
            border.Right = border.Top = border.Bottom = border.Left;
        } else {
            border.Right = convert(border.Right, perWidth);
            // Without a known height, Top and Bottom keep their numbers unconverted.
            if (perHeight > 0) {
                border.Top = convert(border.Top, perHeight);
                border.Bottom = convert(border.Bottom, perHeight);
            }
        }
    }
    // The clamp runs even when nothing was converted, so numbers kept from the old unit are
    // brought into the new unit's range.
    const int most = MaximumSide(method);
    for (int* side : {&border.Left, &border.Right, &border.Top, &border.Bottom})
        *side = std::clamp(*side, 0, most);
}

TBorderPage::TBorderPage(TSettingsModel* model, TSelectedPictureSource selected, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)), FSelected(std::move(selected)) {
    setObjectName(QStringLiteral("pg_border"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(Texts::tr("Border"), this);
    group->setObjectName(QStringLiteral("gp_border"));
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(10, 16, 10, 10);
    cb_ApplyBorder = PageCheck(Texts::tr("Enable"), QStringLiteral("cb_ApplyBorder"), group);
    layout->addWidget(cb_ApplyBorder);
    auto* body = new QWidget(group);
    auto* sheets = new QVBoxLayout(body);
    sheets->setContentsMargins(0, 0, 0, 0);
    btn_borderbySimple = PageToggle(Texts::tr("Simple"), QStringLiteral("btn_borderbySimple"), body);
    btn_borderbyAdvance = PageToggle(Texts::tr("Advanced"), QStringLiteral("btn_borderbyAdvance"), body);
    // The button ids equal the stack indexes, with 0 for Mode false (Simple) and 1 for Mode true
    // (Advanced).
    FSheet = new QButtonGroup(this);
    FSheet->addButton(btn_borderbySimple, 0);
    FSheet->addButton(btn_borderbyAdvance, 1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(btn_borderbySimple);
    kinds->addWidget(btn_borderbyAdvance);
    kinds->addStretch(1);
    sheets->addLayout(kinds);
    // Both sheets in the same place.
    pgcl_BorderMethod = new QStackedWidget(body);
    pgcl_BorderMethod->setObjectName(QStringLiteral("pgcl_BorderMethod"));
    pgcl_BorderMethod->addWidget(BuildSimpleSheet());
    pgcl_BorderMethod->addWidget(BuildAdvancedSheet());
    sheets->addWidget(pgcl_BorderMethod);
    layout->addWidget(body, 1);

    FBinder->Bind(cb_ApplyBorder, BorderField("ApplyBorder"));
    FBinder->EnableWhen(body, BorderOn);
    // Driven by the settings, so a profile or program change also selects the matching toggle and
    // sheet.
    FBinder->Follow(pgcl_BorderMethod, [this](const TConversionSettings& s) {
        FSheet->button(s.Border.Mode ? 1 : 0)->setChecked(true);
        pgcl_BorderMethod->setCurrentIndex(s.Border.Mode ? 1 : 0);
    });
    // A switch of the sheet takes the left side as the width of all four; pressing the
    // sheet that shows changes nothing.
    connect(FSheet, &QButtonGroup::idClicked, this, [this](int advanced) {
        // Compares the stored Mode with the id that was clicked.
        if (FModel->Settings().Border.Mode == (advanced == 1))
            return;
        FBinder->Edit([advanced](TConversionSettings& s) {
            s.Border.Mode = advanced == 1;
            s.Border.Right = s.Border.Top = s.Border.Bottom = s.Border.Left;
        });
    });
    // Once more now that every binding is made: the unit's maximum holds.
    FBinder->Refresh();
}

QWidget* TBorderPage::BuildSimpleSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_borderSimple"));
    auto* grid = PageGrid(sheet);
    cb_BorderColor = PageColorButton(QStringLiteral("cb_BorderColor"), sheet);
    sedt_BorderWidth = PageSpin(QStringLiteral("sedt_BorderWidth"), sheet);
    cb_BorderSameMethod = PageCombo(QStringLiteral("cb_BorderSameMethod"), sheet);
    grid->addWidget(PageLabel(Texts::tr("Border Color:"), cb_BorderColor, sheet), 0, 0);
    grid->addWidget(cb_BorderColor, 0, 1, Qt::AlignLeft);
    grid->addWidget(PageLabel(Texts::tr("Border Width:"), sedt_BorderWidth, sheet), 1, 0);
    auto* width = new QHBoxLayout;
    width->addWidget(sedt_BorderWidth);
    width->addWidget(cb_BorderSameMethod);
    width->addStretch(1);
    grid->addLayout(width, 1, 1);
    grid->setRowStretch(2, 1);

    FBinder->BindColor(cb_BorderColor, BorderField("Color"), Texts::tr("Border Color:"));
    // The binding keeps this spec's address, so the spec has static storage and is built only
    // once.
    static const TFieldSpec widthField = WidthField();
    // Signals are blocked because setMaximum may clamp the current value; that clamp must not send
    // an edit back into the model.
    FBinder->Follow(sedt_BorderWidth, [this](const TConversionSettings& s) {
        const QSignalBlocker block(sedt_BorderWidth);
        sedt_BorderWidth->setMaximum(MaximumSide(s.Border.BorderMethod));
    });
    FBinder->Bind(sedt_BorderWidth, {&widthField, BorderRecord});
    // The items come from the BorderMethod spec in order, so a combo index equals a BorderMethod
    // value in both directions.
    for (const TChoiceItem& item : BorderField("BorderMethod").Spec->Items)
        cb_BorderSameMethod->addItem(Texts::tr(item.Text.toLatin1().constData()));
    FBinder->Follow(cb_BorderSameMethod, [this](const TConversionSettings& s) {
        const QSignalBlocker block(cb_BorderSameMethod);
        cb_BorderSameMethod->setCurrentIndex(s.Border.BorderMethod);
    });
    // Only a person's choice gets here, because the Follow above blocks signals. The simple flag
    // makes ConvertMethod spread Left over all four sides.
    connect(cb_BorderSameMethod, &QComboBox::currentIndexChanged, this,
            [this] { MethodChosen(cb_BorderSameMethod, true); });
    return sheet;
}

QWidget* TBorderPage::BuildAdvancedSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_borderAdvance"));
    auto* grid = PageGrid(sheet);
    cb_Color = PageColorButton(QStringLiteral("cb_Color"), sheet);
    grid->addWidget(PageLabel(Texts::tr("Border Color:"), cb_Color, sheet), 0, 0);
    grid->addWidget(cb_Color, 0, 1, Qt::AlignLeft);
    sedt_Left = PageSpin(QStringLiteral("sedt_Left"), sheet);
    sedt_Right = PageSpin(QStringLiteral("sedt_Right"), sheet);
    sedt_Top = PageSpin(QStringLiteral("sedt_Top"), sheet);
    sedt_Bottom = PageSpin(QStringLiteral("sedt_Bottom"), sheet);
    grid->addWidget(PageLabel(Texts::tr("Left:"), sedt_Left, sheet), 1, 0);
    grid->addWidget(sedt_Left, 1, 1);
    grid->addWidget(PageLabel(Texts::tr("Right:"), sedt_Right, sheet), 1, 2);
    grid->addWidget(sedt_Right, 1, 3);
    grid->addWidget(PageLabel(Texts::tr("Top:"), sedt_Top, sheet), 2, 0);
    grid->addWidget(sedt_Top, 2, 1);
    grid->addWidget(PageLabel(Texts::tr("Bottom:"), sedt_Bottom, sheet), 2, 2);
    grid->addWidget(sedt_Bottom, 2, 3);
    cb_BorderMethod = PageCombo(QStringLiteral("cb_BorderMethod"), sheet);
    grid->addWidget(PageLabel(Texts::tr("Unit:"), cb_BorderMethod, sheet), 3, 0);
    grid->addWidget(cb_BorderMethod, 3, 1);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(4, 1);

    FBinder->BindColor(cb_Color, BorderField("Color"), Texts::tr("Border Color:"));
    const std::pair<QSpinBox*, const char*> sides[] = {
        {sedt_Left, "Left"}, {sedt_Right, "Right"}, {sedt_Top, "Top"}, {sedt_Bottom, "Bottom"}};
    // Each side has its own maximum follower and its own field binding, written in the order Left,
    // Right, Top, Bottom.
    for (const auto& [box, name] : sides) {
        FBinder->Follow(box, [box](const TConversionSettings& s) {
            const QSignalBlocker block(box);
            box->setMaximum(MaximumSide(s.Border.BorderMethod));
        });
        FBinder->Bind(box, BorderField(name));
    }
    for (const TChoiceItem& item : BorderField("BorderMethod").Spec->Items)
        cb_BorderMethod->addItem(Texts::tr(item.Text.toLatin1().constData()));
    FBinder->Follow(cb_BorderMethod, [this](const TConversionSettings& s) {
        const QSignalBlocker block(cb_BorderMethod);
        cb_BorderMethod->setCurrentIndex(s.Border.BorderMethod);
    });
    // Passing false converts each side on its own, with Top and Bottom measured against the
    // height.
    connect(cb_BorderMethod, &QComboBox::currentIndexChanged, this,
            [this] { MethodChosen(cb_BorderMethod, false); });
    return sheet;
}

QSize TBorderPage::SelectedOutputSize() const {
    // Gives an empty size when there is no source, no selected picture or a picture without a
    // size; ConvertMethod then keeps the numbers as they are.
    const TSelectedPicture picture = FSelected ? FSelected() : TSelectedPicture();
    if (picture.IsNull() || picture.SourceSize.isEmpty())
        return {};
    // The resize's output as the run makes it: the size the sides are a percentage of.
    TConversionSettings settings = FModel->Settings();
    // The border is turned off on a copy of the settings, so the size is the output before a
    // border is added, which is what the percentages refer to.
    settings.Border.ApplyBorder = false;
    return PreviewOutputSize(picture.SourceSize, settings);
}

void TBorderPage::MethodChosen(QComboBox* list, bool simple) {
    const int method = list->currentIndex();
    // A cleared combo reports -1. While the binder is writing values into controls, nothing is
    // converted.
    if (method < 0 || FBinder->Writing())
        return;
    // The size is computed before Edit and captured by reference for the conversion.
    const QSize output = SelectedOutputSize();
    FBinder->Edit([&](TConversionSettings& s) { ConvertMethod(s.Border, method, output, simple); });
}

QString TBorderPage::Summary() const {
    const TBorderInfo& b = FModel->Settings().Border;
    if (!b.ApplyBorder)
        return Texts::tr("None");
    // Only byPersent shows "%"; any other method is shown as pixels.
    const bool percent = b.BorderMethod == byPersent;
    const QString unit = percent ? QStringLiteral("%") : QStringLiteral(" ") + Texts::tr("pixel");
    QString text = Texts::tr("Color") + QStringLiteral(": ") + ColorName(b.Color);
    const std::pair<const char*, int> sides[] = {{QT_TRANSLATE_NOOP("Vantrel", "Left"), b.Left},
                                                 {QT_TRANSLATE_NOOP("Vantrel", "Right"), b.Right},
                                                 {QT_TRANSLATE_NOOP("Vantrel", "Top"), b.Top},
                                                 {QT_TRANSLATE_NOOP("Vantrel", "Bottom"), b.Bottom}};
    // Each side goes on its own line, separated by '\r', e.g. "Color: Red\rLeft: 10 pixel\rRight:
    // 10 pixel…", or "Left: 5%" in percent.
    for (const auto& [name, value] : sides)
        text += u'\r' + Texts::tr(name) + QStringLiteral(": ") + QString::number(value) + unit;
    return text;
}
