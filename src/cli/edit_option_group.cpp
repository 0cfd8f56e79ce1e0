// The edits of a conversion: resize, border, rotation and correction. Short forms
// (--resize 1024x768, --border 10,10,10,10:black, --brightness 20, ...) and one flag
// per field of the four edit records (--size-unit mm, --border-method pixel, ...),
// generated from their tables; the generated flags are applied after the short forms
// and win where both set a field.
#include "cli/option_group.h"
#include "cli/record_flags.h"

#include "settings/edit_option_specs.h"

#include <QRegularExpression>

namespace {

// Stores the message when an error string was passed and returns false, so checks can end with
// return Fail(...).
bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// Parses `text` with the table's field (range and all) and stores it into `record`.
bool SetField(const TRecordSpec& spec, const QString& name, const QString& text, void* record,
              const QString& flag, QString* error) {
    // The name must be a field of spec, since it is dereferenced at once. The parse applies the
    // field's own range, and a refusal is reported as --flag: reason with the record left
    // unchanged.
    const TFieldSpec* field = spec.Field(name);
    QVariant value;
    QString why;
    if (!field->Parse(text, value, &why))
        return Fail(error, QStringLiteral("--%1: %2").arg(flag, why));
    field->Set(record, value);
    return true;
}

// Owns the options of the four edit records. Apply runs resize, border, rotation and correction in
// that order and stops at the first failure.
class TEditOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Resize, border, rotation and correction"); }

    // The short forms come first, with the filter and mode choices taken from the resize table,
    // then one generated option for each field of each edit record.
    TCliOptions Options() const override {
        TCliOptions options{FResize,
                            {FFilter, CliFieldChoices(ResizeBySizeSpec(), "Filter")},
                            {FResizeMode, CliFieldChoices(ResizeBySizeSpec(), "Mode")},
                            FSwitch,
                            FBackground,
                            FBorder,
                            FRotate,
                            FBrightness,
                            FContrast,
                            FSaturation,
                            FBlur,
                            FSharpen,
                            FGrayscale};
        for (const TRecordSpec* record : EditRecordSpecs())
            for (const TFieldSpec& field : record->Fields)
                options << CliRecordOption(*record, field);
        return options;
    }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        return ApplyResize(parser, setup, error) && ApplyBorder(parser, setup, error) &&
               ApplyRotation(parser, setup, error) && ApplyCorrection(parser, setup, error);
    }

private:
    // Applies every generated flag of `spec` that is set; true in `touched` when any was.
    static bool ApplyRecordFlags(const QCommandLineParser& parser, const TRecordSpec& spec, void* record,
                                 bool& touched, QString* error) {
        // Fields are visited in table order, and the first refused value ends the walk, leaving
        // earlier fields already written.
        for (const TFieldSpec& field : spec.Fields) {
            const QString flag = CliRecordFlag(spec, field);
            if (!parser.isSet(flag))
                continue;
            // touched is raised before the value is parsed; a refusal returns false anyway.
            touched = true;
            if (!SetField(spec, field.Name, parser.value(flag), record, flag, error))
                return false;
        }
        return true;
    }

    // Each option writes only its own field: a profile's resize stays unless options
    // change it, and --resize starts a fresh box (or percent) of its own.
    bool ApplyResize(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        const TRecordSpec& sizeSpec = ResizeBySizeSpec();
        const TRecordSpec& percentSpec = ResizeByPercentSpec();
        TResizeSettings& resize = setup.Settings.Resize;
        bool bySize = false, byPercent = false;

        // The box form takes whole or decimal numbers with an optional suffix: 1024x768 fits,
        // 1024x768! stretches and 1024x768^ fills and crops. The percent form takes whole numbers
        // only, so 50% passes and 12.5% does not.
        if (parser.isSet(FResize)) {
            const QString text = parser.value(FResize).trimmed();
            static const QRegularExpression box(
                QStringLiteral("^(\\d+(?:\\.\\d+)?)[xX](\\d+(?:\\.\\d+)?)([!^]?)$"));
            static const QRegularExpression percent(QStringLiteral("^(\\d+)%$"));
            if (const auto m = box.match(text); m.hasMatch()) {
                bySize = true;
                // Reset to the table's defaults before the two numbers go in, so the unit, filter
                // and other box fields of a profile fall back as well.
                sizeSpec.Reset(&resize.BySize);
                if (!SetField(sizeSpec, "Width", m.captured(1), &resize.BySize, "resize", error) ||
                    !SetField(sizeSpec, "Height", m.captured(2), &resize.BySize, "resize", error))
                    return false;
                // An empty third capture means no suffix, which gives rrFit.
                resize.BySize.Rule = m.captured(3) == u"!"   ? rrStretch
                                     : m.captured(3) == u"^" ? rrCrop
                                                             : rrFit;
            } else if (const auto p = percent.match(text); p.hasMatch()) {
                byPercent = true;
                percentSpec.Reset(&resize.ByPercent);
                if (!SetField(percentSpec, "Percent", p.captured(1), &resize.ByPercent, "resize", error))
                    return false;
            } else {
                return Fail(
                    error, QStringLiteral("--resize takes WxH, WxH! (stretch), WxH^ (crop) or N%, not \"%1\"")
                               .arg(text));
            }
        }
        // Generated flags come after the short form and overwrite it. Giving any of them marks
        // that kind as asked for, so --resize 50% with a by-size flag fails below.
        if (!ApplyRecordFlags(parser, sizeSpec, &resize.BySize, bySize, error) ||
            !ApplyRecordFlags(parser, percentSpec, &resize.ByPercent, byPercent, error))
            return false;
        if (bySize && byPercent)
            return Fail(error, QStringLiteral("a resize is either by size or by percent, not both"));
        // Without any resize option, Enabled and Kind stay as a profile set them.
        if (bySize || byPercent) {
            resize.Enabled = true;
            resize.Kind = bySize ? rtBySize : rtByPercent;
        }
        // Options that only a by-size resize has (given here or by the profile); alone
        // they would resize to the start box, which nobody asking for them means.
        const bool sizeBox = resize.Enabled && resize.Kind == rtBySize;
        // The error names the option by its first name, for example switch in --switch needs
        // --resize WxH.
        for (const QCommandLineOption* option : {&FResizeMode, &FSwitch, &FBackground})
            if (parser.isSet(*option) && !sizeBox)
                return Fail(error,
                            QStringLiteral("--%1 needs --resize WxH").arg(option->names().constFirst()));
        if (parser.isSet(FResizeMode)) {
            const QStringList modes = CliFieldChoices(ResizeBySizeSpec(), "Mode");
            // The position in the table's choice list is the stored value. The text is trimmed and
            // lowercased first, so Reduce matches reduce.
            const int mode = int(modes.indexOf(parser.value(FResizeMode).trimmed().toLower()));
            if (mode < 0)
                return Fail(error, QStringLiteral("--resize-mode takes enlarge, reduce or both, not \"%1\"")
                                       .arg(parser.value(FResizeMode)));
            resize.BySize.Mode = uint8_t(mode);
        }
        // This flag only sets Switch; it never clears one a profile set.
        if (parser.isSet(FSwitch))
            resize.BySize.Switch = true;
        if (parser.isSet(FBackground) &&
            !SetField(sizeSpec, "Background", parser.value(FBackground), &resize.BySize, "background", error))
            return false;
        // The filter goes to whichever record the resize uses, which may be the profile's kind
        // when --resize is absent.
        if (parser.isSet(FFilter)) {
            if (!resize.Enabled)
                return Fail(error, QStringLiteral("--filter needs --resize"));
            const bool ok = resize.Kind == rtBySize ? SetField(sizeSpec, "Filter", parser.value(FFilter),
                                                               &resize.BySize, "filter", error)
                                                    : SetField(percentSpec, "Filter", parser.value(FFilter),
                                                               &resize.ByPercent, "filter", error);
            if (!ok)
                return false;
        }
        // Only a box given here is checked. When Unit is 0, a side under 0.5 is refused: 0x768 or
        // 0.4x768 fails, while 0.5x768 passes.
        if (bySize && resize.BySize.Unit == 0 && (resize.BySize.Width < 0.5f || resize.BySize.Height < 0.5f))
            return Fail(error, QStringLiteral("a box in pixels needs a width and height of at least 1"));
        return true;
    }

    bool ApplyBorder(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        const TRecordSpec& spec = BorderSpec();
        TBorderInfo& border = setup.Settings.Border;
        if (parser.isSet(FBorder)) {
            // --border replaces the whole border record with table defaults first, so a profile's
            // colour is dropped unless :COLOR is given again.
            spec.Reset(&border);
            // Sides are digits, minus signs, commas and spaces, taken lazily so an optional % and
            // :COLOR can follow. 10,10,10,10:black gives four sides and colour black, and 5% gives
            // one side in percent.
            static const QRegularExpression form(QStringLiteral("^([-0-9,\\s]+?)(%?)(?::(.+))?$"));
            const QString text = parser.value(FBorder).trimmed();
            const auto m = form.match(text);
            // A text the pattern rejects yields no sides and so fails the count check.
            const QStringList sides = m.hasMatch() ? m.captured(1).split(u',') : QStringList();
            if (sides.size() != 1 && sides.size() != 4)
                return Fail(error,
                            QStringLiteral("--border takes L,T,R,B[%][:COLOR] or N[%][:COLOR], not \"%1\"")
                                .arg(text));
            const bool percent = !m.captured(2).isEmpty();
            border.BorderMethod = percent ? byPersent : byPixel;
            static const char* const names[4] = {"Left", "Top", "Right", "Bottom"};
            for (int i = 0; i < 4; ++i) {
                // One value is used for all four sides: 8 gives Left, Top, Right and Bottom of 8.
                const QString value = sides[sides.size() == 4 ? i : 0].trimmed();
                if (!SetField(spec, names[i], value, &border, "border", error))
                    return false;
            }
            // Each side passed its field's range on its own; in percent, none may exceed 50.
            if (percent && std::max({border.Left, border.Top, border.Right, border.Bottom}) > 50)
                return Fail(error, QStringLiteral("--border: a side in percent is at most 50"));
            if (m.hasCaptured(3) && !SetField(spec, "Color", m.captured(3), &border, "border", error))
                return false;
            // Mode is true only when four sides were written out.
            border.Mode = sides.size() == 4;
            border.ApplyBorder = true;
        }
        bool touched = false;
        // Read before the generated flags are applied, so an explicit value for ApplyBorder, even
        // off, is kept, while any other border flag switches the border on.
        const bool applyGiven = parser.isSet(CliRecordFlag(spec, *spec.Field("ApplyBorder")));
        if (!ApplyRecordFlags(parser, spec, &border, touched, error))
            return false;
        if (touched && !applyGiven)
            border.ApplyBorder = true;
        return true;
    }

    bool ApplyRotation(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        if (!parser.isSet(FRotate))
            return true;
        bool ok = false;
        // Any finite number passes, negative or fractional; infinite or NaN values are refused.
        const double angle = parser.value(FRotate).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(angle))
            return Fail(
                error,
                QStringLiteral("--rotate takes an angle in degrees, not \"%1\"").arg(parser.value(FRotate)));
        // The angle goes to the setup, not the settings; RotateSources adds it to each source's
        // rotation entry when called.
        setup.Rotate = float(angle);
        return true;
    }

    // The correction holds the values a page shows; the conversion scales them.
    bool ApplyCorrection(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        const TRecordSpec& spec = CorrectionSpec();
        TCorrectionInfo& page = setup.Settings.Correction;
        // Each short form writes one correction field through the table, so its range check is the
        // same as the generated flag's for that field.
        const std::pair<const QCommandLineOption*, const char*> valued[] = {{&FBrightness, "Brightness"},
                                                                            {&FContrast, "Contrast"},
                                                                            {&FSaturation, "Saturation"},
                                                                            {&FBlur, "Blur"},
                                                                            {&FSharpen, "Sharpen"}};
        for (const auto& [option, field] : valued)
            if (parser.isSet(*option) &&
                !SetField(spec, field, parser.value(*option), &page, option->names().constFirst(), error))
                return false;
        // Grayscale is only set, never cleared, by this option.
        if (parser.isSet(FGrayscale))
            page.Grayscale = true;
        bool touched = false;
        // Generated correction flags run last and win. touched is not used here: unlike the
        // border, nothing is switched on.
        return ApplyRecordFlags(parser, spec, &page, touched, error);
    }

    // The help text takes the percent range from the table, so it follows any change there.
    const QCommandLineOption FResize{
        "resize",
        "Resize: WxH fits into the box, WxH! stretches to it, WxH^ fills it and cuts the rest; N% scales " +
            CliFieldValues(ResizeByPercentSpec(), "Percent") + ".",
        "SIZE"};
    // The help texts below read their ranges and choices from the same tables that parse the
    // values.
    const QCommandLineOption FFilter{
        "filter", "Resample filter " + CliFieldValues(ResizeBySizeSpec(), "Filter") + ".", "FILTER"};
    const QCommandLineOption FResizeMode{
        "resize-mode", "Policy of --resize WxH " + CliFieldValues(ResizeBySizeSpec(), "Mode") + ".", "MODE"};
    const QCommandLineOption FSwitch{"switch", "Switch width and height of the box to match the long side."};
    const QCommandLineOption FBackground{"background",
                                         "Canvas colour of the Center rule (--size-rule center) " +
                                             CliFieldValues(ResizeBySizeSpec(), "Background") + ".",
                                         "COLOR"};
    const QCommandLineOption FBorder{
        "border",
        "Border: L,T,R,B or N (all sides) in pixels, with % in percent of the picture, and :COLOR " +
            CliFieldValues(BorderSpec(), "Color") + ".",
        "SIDES"};
    const QCommandLineOption FRotate{"rotate", "Turn by DEG degrees, counter-clockwise for positive angles.",
                                     "DEG"};
    const QCommandLineOption FBrightness{
        "brightness", "Brightness change " + CliFieldValues(CorrectionSpec(), "Brightness") + ".", "N"};
    const QCommandLineOption FContrast{
        "contrast", "Contrast change " + CliFieldValues(CorrectionSpec(), "Contrast") + ".", "N"};
    const QCommandLineOption FSaturation{
        "saturation", "Saturation change " + CliFieldValues(CorrectionSpec(), "Saturation") + ".", "N"};
    const QCommandLineOption FBlur{"blur",
                                   "Blur radius, as seen on a 600-pixel-wide picture " +
                                       CliFieldValues(CorrectionSpec(), "Blur") + ".",
                                   "N"};
    const QCommandLineOption FSharpen{
        "sharpen", "Sharpen intensity " + CliFieldValues(CorrectionSpec(), "Sharpen") + ".", "N"};
    const QCommandLineOption FGrayscale{"grayscale", "Convert to grey levels."};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateEditOptionGroup() {
    return std::make_unique<TEditOptionGroup>();
}
