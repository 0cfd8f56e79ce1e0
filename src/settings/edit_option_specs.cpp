/*
 * Defines the four edit-record tables as static TRecordSpec constants. Each constant has a type
 * name, a short key, a title and fields that MakeField ties to a member pointer, a stored name, a
 * field type, a start value, a range, a description and, for Choice fields, items. The accessors
 * return references to these same constants, and EditRecordSpecs lists their addresses, so every
 * caller shares one instance per table. Item keys are plain literals; only the labels pass through
 * tr.
 */
#include "settings/edit_option_specs.h"

#include "engine/correction_info.h"
#include "operations/border_info.h"
#include "operations/resize_info.h"

#include <QCoreApplication>

namespace {
using F = TFieldType;

// Looks up every label in the one translation context given here; a text with no translation comes
// back unchanged.
QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}

// Shared by both resize tables so their Filter choices stay identical; the start value 1 in each
// selects bilinear. The Nearest and Bicubic labels join an untranslated name to a translated hint.
std::vector<TChoiceItem> FilterItems() {
    return {{"nearest", QStringLiteral("Nearest ") + tr("(Preserve hard edges)")},
            {"bilinear", QStringLiteral("Bilinear")},
            {"bicubic", QStringLiteral("Bicubic ") + tr("(For smooth gradients)")}};
}

// Width and Height are Doubles so inches and mm can hold fractions. Their start of 1024 x 768 goes
// with Unit's start 0, pixel. Rule and Mode start at 0 (fit, and enlarge or reduce), and
// Resolution starts at 300 within 75..600.
const TRecordSpec kBySize{
    "TResizeBySizeInfo",
    "size",
    "Resize by size",
    {MakeField(&TResizeBySizeInfo::Width, "Width", F::Double, 1024.0, 0.01, 253974.6,
               "box width in the unit (pixel 1..9999)"),
     MakeField(&TResizeBySizeInfo::Height, "Height", F::Double, 768.0, 0.01, 253974.6,
               "box height in the unit (pixel 1..9999)"),
     MakeField(&TResizeBySizeInfo::Unit, "Unit", F::Choice, 0, 0, 2, "unit of width and height",
               {{"pixel", tr("pixel")}, {"inches", tr("inches")}, {"mm", tr("mm")}}),
     MakeField(&TResizeBySizeInfo::Resolution, "Resolution", F::Int, 300, 75, 600,
               "dots per inch for inches and mm, and written into the output"),
     MakeField(
         &TResizeBySizeInfo::Rule, "Rule", F::Choice, 0, 0, 3, "fit rule",
         {{"fit", tr("Fit")}, {"stretch", tr("Stretch")}, {"center", tr("Center")}, {"crop", tr("Crop")}}),
     MakeField(&TResizeBySizeInfo::Switch, "Switch", F::Bool, false, 0, 1,
               "switch width and height to match long side"),
     MakeField(
         &TResizeBySizeInfo::Mode, "Mode", F::Choice, 0, 0, 2, "policy",
         {{"both", tr("Enlarge or reduce")}, {"enlarge", tr("Only enlarge")}, {"reduce", tr("Only reduce")}}),
     MakeField(&TResizeBySizeInfo::Filter, "Filter", F::Choice, 1, 0, 2, "resample filter", FilterItems()),
     MakeField(&TResizeBySizeInfo::Background, "Background", F::Color, 0xFFFFFFu, 0, 0,
               "canvas colour of the Center rule")}};

// Percent starts at its minimum, 25, of 25..300.
const TRecordSpec kByPercent{
    "TResizeByPercentInfo",
    "percent",
    "Resize by percent",
    {MakeField(&TResizeByPercentInfo::Percent, "Percent", F::Int, 25, 25, 300, "scale in percent"),
     MakeField(&TResizeByPercentInfo::Filter, "Filter", F::Choice, 1, 0, 2, "resample filter",
               FilterItems())}};

// BorderMethod starts at 1, percent, so a fresh record's sides are percentages. The 0..2000 range
// of each side is wide enough for pixels, with the lower percent limit given only in the
// description.
const TRecordSpec kBorder{
    "TBorderInfo",
    "border",
    "Border",
    {MakeField(&TBorderInfo::Left, "Left", F::Int, 0, 0, 2000, "left side (percent at most 50)"),
     MakeField(&TBorderInfo::Right, "Right", F::Int, 0, 0, 2000, "right side (percent at most 50)"),
     MakeField(&TBorderInfo::Top, "Top", F::Int, 0, 0, 2000, "top side (percent at most 50)"),
     MakeField(&TBorderInfo::Bottom, "Bottom", F::Int, 0, 0, 2000, "bottom side (percent at most 50)"),
     MakeField(&TBorderInfo::Color, "Color", F::Color, 0u, 0, 0, "border colour"),
     MakeField(&TBorderInfo::BorderMethod, "BorderMethod", F::Choice, 1, 0, 1, "unit of the sides",
               {{"pixel", tr("pixel")}, {"percent", tr("percent")}}),
     MakeField(&TBorderInfo::ApplyBorder, "ApplyBorder", F::Bool, false, 0, 1, "border switched on"),
     MakeField(&TBorderInfo::Mode, "Mode", F::Bool, false, 0, 1, "the page showed four sides (Advanced)")}};

// Blur 0..10 and Sharpen 0..100 are the two fields SetSharpenBlurTrack fills from the page's
// -100..100 track. A negative track sets Sharpen, and a positive one divided by 10 sets Blur.
// Brightness, Contrast and Saturation keep the page's -100..100 here.
const TRecordSpec kCorrection{
    "TCorrectionInfo",
    "correction",
    "Correction",
    {MakeField(&TCorrectionInfo::Brightness, "Brightness", F::Int, 0, -100, 100, "brightness change"),
     MakeField(&TCorrectionInfo::Contrast, "Contrast", F::Int, 0, -100, 100, "contrast change"),
     MakeField(&TCorrectionInfo::Saturation, "Saturation", F::Int, 0, -100, 100, "saturation change"),
     MakeField(&TCorrectionInfo::Blur, "Blur", F::Int, 0, 0, 10, "blur radius"),
     MakeField(&TCorrectionInfo::Sharpen, "Sharpen", F::Int, 0, 0, 100, "sharpen intensity"),
     MakeField(&TCorrectionInfo::Grayscale, "Grayscale", F::Bool, false, 0, 1, "convert to grey levels")}};

} // namespace

const TRecordSpec& ResizeBySizeSpec() {
    return kBySize;
}
const TRecordSpec& ResizeByPercentSpec() {
    return kByPercent;
}
const TRecordSpec& BorderSpec() {
    return kBorder;
}
const TRecordSpec& CorrectionSpec() {
    return kCorrection;
}

// Built once, on the first call. The pointers stay valid for the program's life because they
// address namespace-scope constants.
const std::vector<const TRecordSpec*>& EditRecordSpecs() {
    static const std::vector<const TRecordSpec*> specs = {&kBySize, &kByPercent, &kBorder, &kCorrection};
    return specs;
}
