// --text-watermark and --image-watermark with their text, outline, shadow and placement
// options. The values are checked against the watermark option tables, which also give
// every start value.
//
// Placement options (--align, --offset, --scale, --rotate-watermark, --opacity, --tile)
// given before either watermark option apply to both watermarks; given after one of
// them, they apply to that watermark only. So one command can put a logo at the bottom
// right and a caption at the top left.
#include "cli/option_group.h"
#include "cli/record_flags.h"
#include "cli/terminal_host.h"

#include "codecs/codec_registry.h"
#include "settings/watermark_option_specs.h"
#include "watermark/text_layer.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Lets callers write `return Fail(...)`; the message is dropped when `error` is null.
bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// Parses `text` with the table's field (range and form) and stores it in `record`.
bool SetField(const TRecordSpec& spec, const char* field, void* record, const QString& text,
              const QString& flag, QString* error) {
    // Looks the field up by name in the table, which checks the value's range and form and writes
    // it through the untyped record pointer, so `record` must point to the type `spec` describes.
    const TFieldSpec* f = spec.Field(QLatin1String(field));
    QVariant value;
    QString why;
    if (!f || !f->Parse(text, value, &why))
        return Fail(error, QStringLiteral("--%1: %2").arg(flag, why));
    f->Set(record, value);
    return true;
}

// The watermark lines: "\n" in the text (typed as backslash and n) starts a new line.
QStringList SplitLines(const QString& text) {
    QString joined = text;
    // Both the typed two-character "\n" and a real line break split: "Top\nBottom" gives ["Top",
    // "Bottom"], and text with neither gives one line.
    joined.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return joined.split(u'\n');
}

// Which watermarks a placement option reaches at a given point on the command line.
struct TTarget {
    bool Text = false;
    bool Image = false;
};

class TWatermarkOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Watermarks"); }

    // Font style, text alignment and anchor offer the tables' choices; the image watermark takes a
    // file name.
    TCliOptions Options() const override {
        return {FText,
                {FImage, TCliValue::File},
                FFont,
                {FFontStyle, CliFieldChoices(TextInfoSpec(), "FontStyle")},
                {FTextAlign, CliFieldChoices(TextInfoSpec(), "FontAlign")},
                FTextColor,
                FEdgeColor,
                FEdgeWidth,
                FShadow,
                {FAlign, CliFieldChoices(AlignInfoSpec(), "ModeIdx")},
                FOffset,
                FScale,
                FRotate,
                FOpacity,
                FTile};
    }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        const bool text = parser.isSet(FText);
        const bool image = parser.isSet(FImage);
        // With no watermark option any text or placement option is an error; otherwise nothing
        // changes and a profile's watermarks stay as they are.
        if (!text && !image) {
            for (const QCommandLineOption* option : TextOptions())
                if (parser.isSet(*option))
                    return Fail(error,
                                QStringLiteral("--%1 needs --text-watermark").arg(option->names().first()));
            for (const QCommandLineOption* option : PlacementOptions())
                if (parser.isSet(*option))
                    return Fail(error, QStringLiteral("--%1 needs --text-watermark or --image-watermark")
                                           .arg(option->names().first()));
            return true;
        }
        // Naming either option twice gives more than one value and is rejected.
        if (parser.values(FText).size() > 1 || parser.values(FImage).size() > 1)
            return Fail(error, QStringLiteral("one text watermark and one image watermark at most"));

        // A watermark option starts its watermark from the page's start values; a
        // profile's watermark that no option names stays as it is.
        TWatermarkSettings& watermark = setup.Settings.Watermark;
        // The record is rebuilt from its start values before the options are applied, so nothing
        // of a profile's watermark of the same kind remains.
        if (image) {
            watermark.Image = TImageWatermarkInfo();
            ImageWatermarkInfoSpec().Reset(&watermark.Image);
            AlignInfoSpec().Reset(&watermark.Image.Align);
            if (!ApplyImage(parser.value(FImage), watermark.Image, error))
                return false;
        }
        if (text) {
            watermark.Text = TTextWatermarkInfo();
            TextWatermarkInfoSpec().Reset(&watermark.Text);
            AlignInfoSpec().Reset(&watermark.Text.Align);
            TextInfoSpec().Reset(&watermark.Text.TextInfo);
            ShadowInfoSpec().Reset(&watermark.Text.Shadow);
            if (!ApplyText(parser, watermark.Text, error))
                return false;
        } else {
            // An image watermark alone takes no text options.
            for (const QCommandLineOption* option : TextOptions())
                if (parser.isSet(*option))
                    return Fail(error,
                                QStringLiteral("--%1 needs --text-watermark").arg(option->names().first()));
        }
        // Runs after both resets, which would otherwise wipe the placement it sets.
        if (!ApplyPlacement(parser, watermark, {text, image}, error))
            return false;
        // ORed, so a watermark a profile enabled stays enabled even when this command names only
        // the other one.
        watermark.ImageEnabled = watermark.ImageEnabled || image;
        watermark.TextEnabled = watermark.TextEnabled || text;
        return true;
    }

private:
    std::vector<const QCommandLineOption*> TextOptions() const {
        return {&FFont, &FFontStyle, &FTextAlign, &FTextColor, &FEdgeColor, &FEdgeWidth, &FShadow};
    }
    std::vector<const QCommandLineOption*> PlacementOptions() const {
        return {&FAlign, &FOffset, &FScale, &FRotate, &FOpacity, &FTile};
    }

    // Reads only the header to prove the file can be decoded, then stores the absolute path so the
    // setting no longer depends on the working directory.
    static bool ApplyImage(const QString& file, TImageWatermarkInfo& iwm, QString* error) {
        if (!QFileInfo(file).isFile())
            return Fail(error, QStringLiteral("--image-watermark: %1 does not exist").arg(file));
        TReadOptions header;
        header.HeaderOnly = true;
        const TReadResult read = TCodecRegistry::Instance().Read(file, header);
        if (!read.ok())
            return Fail(
                error,
                QStringLiteral("--image-watermark: %1 cannot be read: %2").arg(file, read.Result.Message));
        iwm.ImageFileName = QFileInfo(file).absoluteFilePath();
        return true;
    }

    bool ApplyText(const QCommandLineParser& parser, TTextWatermarkInfo& text, QString* error) const {
        TTextInfo& info = text.TextInfo;
        const TRecordSpec& spec = TextInfoSpec();
        info.Text = SplitLines(parser.value(FText));
        // Lines holding only spaces count as no text: "  \n  " joins to blanks, trims to empty and
        // fails.
        if (info.Text.join(QString()).trimmed().isEmpty())
            return Fail(error, QStringLiteral("--text-watermark needs some text"));
        if (parser.isSet(FFont)) {
            info.FontName = parser.value(FFont);
            // A missing font only warns; the run goes on with the name stored.
            if (InstalledFontFamily(info.FontName).isEmpty())
                PrintError(QStringLiteral("font \"%1\" is not installed; the default family is used")
                               .arg(info.FontName));
        }
        if (parser.isSet(FFontStyle) &&
            !SetField(spec, "FontStyle", &info, parser.value(FFontStyle), "font-style", error))
            return false;
        if (parser.isSet(FTextAlign) &&
            !SetField(spec, "FontAlign", &info, parser.value(FTextAlign), "text-align", error))
            return false;
        if (parser.isSet(FTextColor) &&
            !SetField(spec, "FontColor", &info, parser.value(FTextColor), "text-color", error))
            return false;
        if (parser.isSet(FEdgeColor) &&
            !SetField(spec, "EdgeColor", &info, parser.value(FEdgeColor), "edge-color", error))
            return false;
        if (parser.isSet(FEdgeWidth)) {
            if (!SetField(spec, "EdgeThickness", &info, parser.value(FEdgeWidth), "edge-width", error))
                return false;
            // An edge width of 0 turns the outline off, any larger width turns it on.
            info.EdgeEnable = info.EdgeThickness > 0;
        }
        if (parser.isSet(FShadow)) {
            // Parts fill the fields in order, so "45,5" sets only angle and distance and the rest
            // keep their start values; more than five parts fail.
            const QStringList parts = parser.value(FShadow).split(u',');
            static const char* const kFields[] = {"Angle", "Distance", "Opacity", "Blur", "Color"};
            if (parts.size() > 5)
                return Fail(error, QStringLiteral("--shadow takes ANGLE,DISTANCE,OPACITY,BLUR,COLOR"));
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (!SetField(ShadowInfoSpec(), kFields[i], &text.Shadow, parts[i], "shadow", error))
                    return false;
            text.HasShadow = true;
        }
        return true;
    }

    // Walks the options in command-line order so a placement option reaches the
    // watermark it follows (or both, before either).
    bool ApplyPlacement(const QCommandLineParser& parser, TWatermarkSettings& watermark, TTarget given,
                        QString* error) const {
        // Starts at the watermarks this command names, so an option before either reaches both
        // when both are given, or the only one given.
        TTarget target = given;
        QHash<QString, int> seen;
        // Example: "--scale 20 --image-watermark a.png --scale 10 --text-watermark T" sets both
        // scales to 20, then the image's to 10; the text keeps 20.
        for (const QString& name : parser.optionNames()) {
            // optionNames repeats a name each time it is given; `occurrence` picks the matching
            // entry of values(name), so the second --scale gets the second value.
            const int occurrence = seen[name]++;
            if (name == FText.names().first()) {
                target = {true, false};
                continue;
            }
            if (name == FImage.names().first()) {
                target = {false, true};
                continue;
            }
            // Options of other groups also come through here; ApplyPlacementOption ignores them.
            const QString value = parser.values(name).value(occurrence);
            if (target.Image && !ApplyPlacementOption(name, value, watermark.Image, error))
                return false;
            if (target.Text && !ApplyPlacementOption(name, value, watermark.Text, error))
                return false;
        }
        return true;
    }

    template <class R>
    bool ApplyPlacementOption(const QString& name, const QString& value, R& record, QString* error) const {
        // Chosen by the record's type at compile time; the two tables spell the rotation field
        // with different case.
        const TRecordSpec& spec =
            std::is_same_v<R, TTextWatermarkInfo> ? TextWatermarkInfoSpec() : ImageWatermarkInfoSpec();
        const char* rotateField = std::is_same_v<R, TTextWatermarkInfo> ? "Rotate" : "rotate";
        if (name == FAlign.names().first())
            return SetField(AlignInfoSpec(), "ModeIdx", &record.Align, value, name, error);
        if (name == FOffset.names().first()) {
            const QStringList xy = value.split(u',');
            // Exactly two parts: "5" and "1,2,3" both fail.
            if (xy.size() != 2)
                return Fail(error, QStringLiteral("--offset takes X,Y in percent"));
            return SetField(AlignInfoSpec(), "OffsetX", &record.Align, xy[0], name, error) &&
                   SetField(AlignInfoSpec(), "OffsetY", &record.Align, xy[1], name, error);
        }
        if (name == FScale.names().first())
            return SetField(spec, "Scale", &record, value, name, error);
        if (name == FRotate.names().first())
            return SetField(spec, rotateField, &record, value, name, error);
        if (name == FOpacity.names().first())
            return SetField(spec, "Opacity", &record, value, name, error);
        if (name == FTile.names().first()) {
            // --tile switches the watermark to tiling, and its value is the gap.
            record.Mode = wmTile;
            return SetField(spec, "Gap", &record, value, name, error);
        }
        return true; // an option of another group
    }

    // The help texts take their ranges and choices from the option tables, so they follow any
    // change to those tables.
    const QCommandLineOption FText{"text-watermark",
                                   "Draw TEXT on every picture (\\n starts a new line; wildcards such as "
                                   "{EXIF_Model} are expanded for each picture).",
                                   "TEXT"};
    const QCommandLineOption FImage{"image-watermark", "Draw the picture FILE on every picture.", "FILE"};
    const QCommandLineOption FFont{"font",
                                   "Font family of the text watermark " +
                                       CliFieldValues(TextInfoSpec(), "FontName") +
                                       "; the default family when it is not installed.",
                                   "FAMILY"};
    const QCommandLineOption FFontStyle{
        "font-style", "Text style " + CliFieldValues(TextInfoSpec(), "FontStyle") + ".", "STYLES"};
    const QCommandLineOption FTextAlign{
        "text-align", "Line alignment " + CliFieldValues(TextInfoSpec(), "FontAlign") + ".", "ALIGN"};
    const QCommandLineOption FTextColor{
        "text-color", "Text colour " + CliFieldValues(TextInfoSpec(), "FontColor") + ".", "COLOR"};
    const QCommandLineOption FEdgeColor{
        "edge-color", "Outline colour " + CliFieldValues(TextInfoSpec(), "EdgeColor") + ".", "COLOR"};
    const QCommandLineOption FEdgeWidth{"edge-width",
                                        "Outline width in percent, 0 for no outline " +
                                            CliFieldValues(TextInfoSpec(), "EdgeThickness") + ".",
                                        "PERCENT"};
    const QCommandLineOption FShadow{
        "shadow",
        "Text shadow: angle " + CliFieldValues(ShadowInfoSpec(), "Angle") + " (90 is below), distance " +
            CliFieldValues(ShadowInfoSpec(), "Distance") + " and opacity " +
            CliFieldValues(ShadowInfoSpec(), "Opacity") + " in percent, blur " +
            CliFieldValues(ShadowInfoSpec(), "Blur") + ", colour; e.g. 45,5,85,4,#000000.",
        "ANGLE,DISTANCE,OPACITY,BLUR,COLOR"};
    const QCommandLineOption FAlign{
        "align",
        "Watermark anchor " + CliFieldValues(AlignInfoSpec(), "ModeIdx") +
            ". This and the placement options below apply to the watermark option they "
            "follow, or to both when given before either.",
        "ANCHOR"};
    const QCommandLineOption FOffset{"offset",
                                     "Watermark offset in percent of the picture (positive: right, down) " +
                                         CliFieldValues(AlignInfoSpec(), "OffsetX") + ".",
                                     "X,Y"};
    const QCommandLineOption FScale{"scale",
                                    "Watermark size in percent of the picture " +
                                        CliFieldValues(TextWatermarkInfoSpec(), "Scale") + ".",
                                    "PERCENT"};
    const QCommandLineOption FRotate{"rotate-watermark",
                                     "Watermark rotation in degrees, clockwise " +
                                         CliFieldValues(TextWatermarkInfoSpec(), "Rotate") + ".",
                                     "DEGREES"};
    const QCommandLineOption FOpacity{
        "opacity", "Watermark opacity in percent " + CliFieldValues(TextWatermarkInfoSpec(), "Opacity") + ".",
        "PERCENT"};
    const QCommandLineOption FTile{
        "tile", "Repeat the watermark over the whole picture with a gap in percent.", "GAP"};
};

} // namespace

// The group keeps no state beyond its option definitions, so each call gives a fresh, independent
// group.
std::unique_ptr<TCliOptionGroup> CreateWatermarkOptionGroup() {
    return std::make_unique<TWatermarkOptionGroup>();
}
