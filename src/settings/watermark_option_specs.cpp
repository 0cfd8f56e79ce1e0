/*
 * Describes each watermark and crop record as a table of fields, so code that handles any record
 * can read and write its values by name. Each field carries a name, type, default, range and help
 * text, and a Get and a Set callback that move a value between the record and a QVariant.
 * MakeField supplies the plain callbacks. IntField, ArgbField and TextLinesField replace them
 * where the stored form differs from the form the table uses. The tables are built once as
 * namespace-scope constants and handed out by reference, and WatermarkRecordSpecs lists them in
 * one fixed order.
 */
#include "settings/watermark_option_specs.h"

#include <QCoreApplication>

namespace {
using F = TFieldType;

// Every label of these tables uses the single translation context "Vantrel".
QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}

// A field whose record type is an enumeration or a narrow integer: the table speaks int.
template <class R, class T>
TFieldSpec IntField(T R::*member, QString name, TFieldType type, int def, double min, double max,
                    QString help, std::vector<TChoiceItem> items = {}) {
    // MakeField fills in everything else; only the two callbacks are replaced.
    TFieldSpec spec =
        MakeField(member, std::move(name), type, def, min, max, std::move(help), std::move(items));
    // An enumeration or narrow member reaches the table as a plain int, and Set turns the int back
    // with T(...). Example: a ModeIdx holding amCenter reads as amCenter's int value.
    spec.Get = [member](const void* record) { return QVariant(int(static_cast<const R*>(record)->*member)); };
    spec.Set = [member](void* record, const QVariant& value) {
        static_cast<R*>(record)->*member = T(value.toInt());
    };
    return spec;
}

// Text colours are stored as opaque ARGB; the table speaks colours with red in the low byte.
template <class R>
TFieldSpec ArgbField(uint32_t R::*member, QString name, uint32_t defaultRgb, QString help) {
    // The default is already written in the table's byte order and is passed on unchanged.
    TFieldSpec spec = MakeField(member, std::move(name), F::Color, uint(defaultRgb), 0, 0, std::move(help));
    spec.Get = [member](const void* record) {
        const uint32_t argb = static_cast<const R*>(record)->*member;
        // Swaps the lowest and third bytes and drops alpha: a stored 0xFF112233 reads as 0x332211.
        return QVariant(uint(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16)));
    };
    spec.Set = [member](void* record, const QVariant& value) {
        const uint c = value.toUInt();
        // The reverse swap, with alpha forced to 0xFF: the value 0x332211 is stored as 0xFF112233,
        // whatever the top byte of the value.
        static_cast<R*>(record)->*member =
            0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    };
    return spec;
}

// Nine anchors listed row by row from top left, matching the 0 to 8 range of ModeIdx.
std::vector<TChoiceItem> AlignItems() {
    return {{"tl", tr("Top Left")},    {"tc", tr("Top Center")},    {"tr", tr("Top Right")},
            {"cl", tr("Center Left")}, {"c", tr("Center")},         {"cr", tr("Center Right")},
            {"bl", tr("Bottom Left")}, {"bc", tr("Bottom Center")}, {"br", tr("Bottom Right")}};
}

std::vector<TChoiceItem> WrapItems() {
    return {{"manual", tr("Manual")}, {"tile", tr("Tile")}};
}

const TRecordSpec kAlign{"TAlignInfo",
                         "align",
                         "Watermark alignment",
                         {IntField(&TAlignInfo::ModeIdx, "ModeIdx", F::Choice, amCenter, 0, 8,
                                   "anchor on the 3 x 3 grid", AlignItems()),
                          MakeField(&TAlignInfo::OffsetX, "OffsetX", F::Int, 0, -100, 100,
                                    "offset in percent of the picture width"),
                          MakeField(&TAlignInfo::OffsetY, "OffsetY", F::Int, 0, -100, 100,
                                    "offset in percent of the picture height")}};

const TRecordSpec kShadow{
    "TShadowInfo",
    "shadow",
    "Text shadow",
    {MakeField(&TShadowInfo::Angle, "Angle", F::Int, 45, 0, 360, "direction in degrees (90 is below)"),
     MakeField(&TShadowInfo::Distance, "Distance", F::Int, 5, 0, 100,
               "offset in percent of the smaller side"),
     MakeField(&TShadowInfo::Opacity, "Opacity", F::Int, 85, 0, 100, "opacity in percent"),
     MakeField(&TShadowInfo::Blur, "Blur", F::Double, 4.0, 0, 10, "blur radius"),
     MakeField(&TShadowInfo::Color, "Color", F::Color, 0u, 0, 0, "shadow colour")}};

TFieldSpec TextLinesField() {
    // The default "Text" is a single line, while the record keeps a list of lines.
    TFieldSpec spec = MakeField(&TTextInfo::Text, "Text", F::Text, QStringLiteral("Text"), 0, 0,
                                "the lines, separated by new lines; may hold wildcards");
    // Lines are joined and split on '\n' only. "a\nb" round-trips as two lines, and an empty value
    // gives one empty line.
    spec.Get = [](const void* record) {
        return QVariant(static_cast<const TTextInfo*>(record)->Text.join(u'\n'));
    };
    spec.Set = [](void* record, const QVariant& value) {
        static_cast<TTextInfo*>(record)->Text = value.toString().split(u'\n');
    };
    return spec;
}

const TRecordSpec kText{
    "TTextInfo",
    "text",
    "Text watermark text",
    {TextLinesField(),
     MakeField(&TTextInfo::EdgeEnable, "EdgeEnable", F::Bool, true, 0, 1, "draw the outline"),
     MakeField(&TTextInfo::EdgeThickness, "EdgeThickness", F::Double, 40.0, 0, 100,
               "outline width in percent"),
     ArgbField(&TTextInfo::EdgeColor, "EdgeColor", 0xFFFFFF, "outline colour"),
     MakeField(&TTextInfo::FontName, "FontName", F::Text, QStringLiteral("Tahoma"), 0, 0, "font family"),
     ArgbField(&TTextInfo::FontColor, "FontColor", 0x000000, "text colour"),
     IntField(&TTextInfo::FontStyle, "FontStyle", F::Flags, 0, 0, 15, "font style",
              {{"bold", "B"}, {"italic", "I"}, {"underline", "U"}, {"strikeout", "ABC"}}),
     IntField(&TTextInfo::FontAlign, "FontAlign", F::Choice, saLeft, 0, 2, "line alignment",
              {{"left", tr("Left")}, {"center", tr("Center")}, {"right", tr("Right")}})}};

const TRecordSpec kTextWatermark{
    "TTextWatermarkInfo",
    "twm",
    "Text watermark",
    {IntField(&TTextWatermarkInfo::Mode, "Mode", F::Choice, wmManual, 0, 1, "one copy or tiled", WrapItems()),
     MakeField(&TTextWatermarkInfo::Scale, "Scale", F::Double, 50.0, 1, 100,
               "size in percent of the picture"),
     MakeField(&TTextWatermarkInfo::Rotate, "Rotate", F::Double, 0.0, 0, 360,
               "rotation in degrees, clockwise"),
     MakeField(&TTextWatermarkInfo::Gap, "Gap", F::Int, 0, 0, 100, "tile gap in percent of the tile"),
     MakeField(&TTextWatermarkInfo::Opacity, "Opacity", F::Int, 85, 0, 100, "opacity in percent")}};

const TRecordSpec kImageWatermark{
    "TImageWatermarkInfo",
    "iwm",
    "Image watermark",
    {MakeField(&TImageWatermarkInfo::ImageFileName, "ImageFileName", F::Text, QString(), 0, 0,
               "picture file"),
     IntField(&TImageWatermarkInfo::Mode, "Mode", F::Choice, wmManual, 0, 1, "one copy or tiled",
              WrapItems()),
     MakeField(&TImageWatermarkInfo::Scale, "Scale", F::Double, 50.0, 1, 100,
               "size in percent of the picture"),
     MakeField(&TImageWatermarkInfo::rotate, "rotate", F::Double, 0.0, 0, 360,
               "rotation in degrees, clockwise"),
     MakeField(&TImageWatermarkInfo::Gap, "Gap", F::Int, 0, 0, 100, "tile gap in percent of the tile"),
     MakeField(&TImageWatermarkInfo::Opacity, "Opacity", F::Int, 85, 0, 100, "opacity in percent")}};

// Only Custom, Square and Wide Screen are translated; the ratio numbers are shown as written. The
// RatioIdx default of 1 selects "square".
std::vector<TChoiceItem> RatioItems() {
    return {{"custom", tr("Custom")}, {"square", tr("Square")}, {"2x3", "2 x 3"},
            {"3x5", "3 x 5"},         {"4x3", "4 x 3"},         {"4x5", "4 x 5"},
            {"5x7", "5 x 7"},         {"8x10", "8 x 10"},       {"16x9", tr("Wide Screen") + "(16 x 9)"}};
}

const TRecordSpec kCropAuto{
    "TCropAutoInfo",
    "crop-auto",
    "Automatic crop",
    {MakeField(&TCropAutoInfo::RatioIdx, "RatioIdx", F::Choice, 1, 0, 8, "entry of the ratio list",
               RatioItems()),
     MakeField(&TCropAutoInfo::ScaleWidth, "ScaleWidth", F::Int, 1, 1, 100, "width part of the ratio"),
     MakeField(&TCropAutoInfo::ScaleHeight, "ScaleHeight", F::Int, 1, 1, 100, "height part of the ratio"),
     IntField(&TCropAutoInfo::Orientation, "Orientation", F::Choice, coFit, 0, 2, "how the ratio is turned",
              {{"fit", tr("Fit")}, {"landscape", tr("Landscape")}, {"portrait", tr("Portait ")}})}};

const TRecordSpec kCropManual{
    "TCropManualInfo",
    "crop-manual",
    "Manual crop",
    {MakeField(&TCropManualInfo::Top, "Top", F::Int, 0, 0, 100, "top edge in percent of the height"),
     MakeField(&TCropManualInfo::Left, "Left", F::Int, 0, 0, 100, "left edge in percent of the width"),
     MakeField(&TCropManualInfo::Width, "Width", F::Int, 100, 1, 100, "width in percent"),
     MakeField(&TCropManualInfo::Height, "Height", F::Int, 100, 1, 100, "height in percent")}};

} // namespace

// Each getter returns the same namespace-scope constant, so a caller may keep the reference for
// the life of the program.
const TRecordSpec& AlignInfoSpec() {
    return kAlign;
}
const TRecordSpec& ShadowInfoSpec() {
    return kShadow;
}
const TRecordSpec& TextInfoSpec() {
    return kText;
}
const TRecordSpec& TextWatermarkInfoSpec() {
    return kTextWatermark;
}
const TRecordSpec& ImageWatermarkInfoSpec() {
    return kImageWatermark;
}
const TRecordSpec& CropAutoInfoSpec() {
    return kCropAuto;
}
const TRecordSpec& CropManualInfoSpec() {
    return kCropManual;
}

// Built on the first call and shared after it. The entries point at the namespace constants, so
// they stay valid.
const std::vector<const TRecordSpec*>& WatermarkRecordSpecs() {
    static const std::vector<const TRecordSpec*> specs = {
        &kImageWatermark, &kTextWatermark, &kText, &kShadow, &kAlign, &kCropAuto, &kCropManual};
    return specs;
}
