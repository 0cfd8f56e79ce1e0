// The edits of a conversion: resize, border, rotation and correction. Short forms
// (--resize 1024x768, --border 10,10,10,10:black, --brightness 20, ...) and one flag
// per field of the four edit records (--size-unit mm, --border-method pixel, ...),
// generated from their tables; the generated flags are applied after the short forms
// and win where both set a field.
#include "cli/option_group.h"
#include "cli/record_flags.h"

#include "engine/correction.h"
#include "settings/edit_option_specs.h"

#include <QRegularExpression>

namespace {

bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// Parses `text` with the table's field (range and all) and stores it into `record`.
bool SetField(const TRecordSpec& spec, const QString& name, const QString& text, void* record,
              const QString& flag, QString* error) {
    const TFieldSpec* field = spec.Field(name);
    QVariant value;
    QString why;
    if (!field->Parse(text, value, &why))
        return Fail(error, QStringLiteral("--%1: %2").arg(flag, why));
    field->Set(record, value);
    return true;
}

class TEditOptionGroup final : public TCliOptionGroup {
public:
    void AddOptions(QCommandLineParser& parser) override {
        parser.addOptions({FResize, FFilter, FResizeMode, FSwitch, FBackground, FBorder, FRotate, FBrightness,
                           FContrast, FSaturation, FBlur, FSharpen, FGrayscale});
        for (const TRecordSpec* record : EditRecordSpecs())
            for (const TFieldSpec& field : record->Fields)
                parser.addOption(
                    QCommandLineOption(CliRecordFlag(*record, field), CliFieldHelp(field), "VALUE"));
    }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        return ApplyResize(parser, setup, error) && ApplyBorder(parser, setup, error) &&
               ApplyRotation(parser, setup, error) && ApplyCorrection(parser, setup, error);
    }

private:
    // Applies every generated flag of `spec` that is set; true in `touched` when any was.
    static bool ApplyRecordFlags(const QCommandLineParser& parser, const TRecordSpec& spec, void* record,
                                 bool& touched, QString* error) {
        for (const TFieldSpec& field : spec.Fields) {
            const QString flag = CliRecordFlag(spec, field);
            if (!parser.isSet(flag))
                continue;
            touched = true;
            if (!SetField(spec, field.Name, parser.value(flag), record, flag, error))
                return false;
        }
        return true;
    }

    bool ApplyResize(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        const TRecordSpec& sizeSpec = ResizeBySizeSpec();
        const TRecordSpec& percentSpec = ResizeByPercentSpec();
        sizeSpec.Reset(&setup.ResizeBySize);
        percentSpec.Reset(&setup.ResizeByPercent);
        bool bySize = false, byPercent = false;

        if (parser.isSet(FResize)) {
            const QString text = parser.value(FResize).trimmed();
            static const QRegularExpression box(
                QStringLiteral("^(\\d+(?:\\.\\d+)?)[xX](\\d+(?:\\.\\d+)?)([!^]?)$"));
            static const QRegularExpression percent(QStringLiteral("^(\\d+)%$"));
            if (const auto m = box.match(text); m.hasMatch()) {
                bySize = true;
                if (!SetField(sizeSpec, "Width", m.captured(1), &setup.ResizeBySize, "resize", error) ||
                    !SetField(sizeSpec, "Height", m.captured(2), &setup.ResizeBySize, "resize", error))
                    return false;
                setup.ResizeBySize.Rule = m.captured(3) == u"!"   ? rrStretch
                                          : m.captured(3) == u"^" ? rrCrop
                                                                  : rrFit;
            } else if (const auto p = percent.match(text); p.hasMatch()) {
                byPercent = true;
                if (!SetField(percentSpec, "Percent", p.captured(1), &setup.ResizeByPercent, "resize", error))
                    return false;
            } else {
                return Fail(
                    error, QStringLiteral("--resize takes WxH, WxH! (stretch), WxH^ (crop) or N%, not \"%1\"")
                               .arg(text));
            }
        }
        if (parser.isSet(FResizeMode)) {
            static const QStringList modes = {"both", "enlarge", "reduce"};
            const int mode = int(modes.indexOf(parser.value(FResizeMode).trimmed().toLower()));
            if (mode < 0)
                return Fail(error, QStringLiteral("--resize-mode takes enlarge, reduce or both, not \"%1\"")
                                       .arg(parser.value(FResizeMode)));
            setup.ResizeBySize.Mode = uint8_t(mode);
        }
        if (parser.isSet(FSwitch))
            setup.ResizeBySize.Switch = true;
        if (parser.isSet(FBackground) && !SetField(sizeSpec, "Background", parser.value(FBackground),
                                                   &setup.ResizeBySize, "background", error))
            return false;
        if (!ApplyRecordFlags(parser, sizeSpec, &setup.ResizeBySize, bySize, error) ||
            !ApplyRecordFlags(parser, percentSpec, &setup.ResizeByPercent, byPercent, error))
            return false;
        if (bySize && byPercent)
            return Fail(error, QStringLiteral("a resize is either by size or by percent, not both"));
        // Options that only a by-size resize has; alone they would resize to the
        // start box, which nobody asking for them means.
        for (const QCommandLineOption* option : {&FResizeMode, &FSwitch, &FBackground})
            if (parser.isSet(*option) && !bySize)
                return Fail(error, QStringLiteral("--%1 needs --resize WxH").arg(option->names().constFirst()));
        if (parser.isSet(FFilter)) {
            if (!bySize && !byPercent)
                return Fail(error, QStringLiteral("--filter needs --resize"));
            const bool ok = bySize ? SetField(sizeSpec, "Filter", parser.value(FFilter), &setup.ResizeBySize,
                                              "filter", error)
                                   : SetField(percentSpec, "Filter", parser.value(FFilter),
                                              &setup.ResizeByPercent, "filter", error);
            if (!ok)
                return false;
        }
        if (bySize && setup.ResizeBySize.Unit == 0 &&
            (setup.ResizeBySize.Width < 0.5f || setup.ResizeBySize.Height < 0.5f))
            return Fail(error, QStringLiteral("a box in pixels needs a width and height of at least 1"));
        setup.Resize = TResizeInfo();
        if (bySize) {
            setup.Resize.ResizeType = rtBySize;
            setup.Resize.PInfo = &setup.ResizeBySize;
        } else if (byPercent) {
            setup.Resize.ResizeType = rtByPercent;
            setup.Resize.PInfo = &setup.ResizeByPercent;
        }
        return true;
    }

    bool ApplyBorder(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        const TRecordSpec& spec = BorderSpec();
        spec.Reset(&setup.Border);
        bool on = false;
        if (parser.isSet(FBorder)) {
            on = true;
            static const QRegularExpression form(QStringLiteral("^([-0-9,\\s]+?)(%?)(?::(.+))?$"));
            const QString text = parser.value(FBorder).trimmed();
            const auto m = form.match(text);
            const QStringList sides = m.hasMatch() ? m.captured(1).split(u',') : QStringList();
            if (sides.size() != 1 && sides.size() != 4)
                return Fail(error,
                            QStringLiteral("--border takes L,T,R,B[%][:COLOR] or N[%][:COLOR], not \"%1\"")
                                .arg(text));
            const bool percent = !m.captured(2).isEmpty();
            setup.Border.BorderMethod = percent ? byPersent : byPixel;
            static const char* const names[4] = {"Left", "Top", "Right", "Bottom"};
            for (int i = 0; i < 4; ++i) {
                const QString value = sides[sides.size() == 4 ? i : 0].trimmed();
                if (!SetField(spec, names[i], value, &setup.Border, "border", error))
                    return false;
            }
            if (percent &&
                std::max({setup.Border.Left, setup.Border.Top, setup.Border.Right, setup.Border.Bottom}) > 50)
                return Fail(error, QStringLiteral("--border: a side in percent is at most 50"));
            if (m.hasCaptured(3) && !SetField(spec, "Color", m.captured(3), &setup.Border, "border", error))
                return false;
            setup.Border.Mode = sides.size() == 4;
        }
        setup.Border.ApplyBorder = on;
        bool touched = false;
        const bool applyGiven = parser.isSet(CliRecordFlag(spec, *spec.Field("ApplyBorder")));
        if (!ApplyRecordFlags(parser, spec, &setup.Border, touched, error))
            return false;
        if (touched && !applyGiven)
            setup.Border.ApplyBorder = true;
        return true;
    }

    bool ApplyRotation(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        if (!parser.isSet(FRotate))
            return true;
        bool ok = false;
        const double angle = parser.value(FRotate).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(angle))
            return Fail(
                error,
                QStringLiteral("--rotate takes an angle in degrees, not \"%1\"").arg(parser.value(FRotate)));
        setup.Rotate = float(angle);
        return true;
    }

    bool ApplyCorrection(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) {
        const TRecordSpec& spec = CorrectionSpec();
        TCorrectionInfo page;
        spec.Reset(&page);
        bool touched = false;
        const std::pair<const QCommandLineOption*, const char*> valued[] = {{&FBrightness, "Brightness"},
                                                                            {&FContrast, "Contrast"},
                                                                            {&FSaturation, "Saturation"},
                                                                            {&FBlur, "Blur"},
                                                                            {&FSharpen, "Sharpen"}};
        for (const auto& [option, field] : valued)
            if (parser.isSet(*option)) {
                touched = true;
                if (!SetField(spec, field, parser.value(*option), &page, option->names().constFirst(), error))
                    return false;
            }
        if (parser.isSet(FGrayscale)) {
            touched = true;
            page.Grayscale = true;
        }
        if (!ApplyRecordFlags(parser, spec, &page, touched, error))
            return false;
        setup.HasCorrection = touched;
        setup.Correction = CorrectionForConversion(page);
        return true;
    }

    const QCommandLineOption FResize{
        "resize",
        "Resize: WxH fits into the box, WxH! stretches to it, WxH^ fills it and cuts "
        "the rest; N% scales (25..300).",
        "SIZE"};
    const QCommandLineOption FFilter{
        "filter", "Resample filter: nearest|bilinear|bicubic (default bilinear).", "FILTER"};
    const QCommandLineOption FResizeMode{
        "resize-mode", "Policy of --resize WxH: enlarge|reduce|both (default both).", "MODE"};
    const QCommandLineOption FSwitch{"switch", "Switch width and height of the box to match the long side."};
    const QCommandLineOption FBackground{
        "background", "Canvas colour of the Center rule (--size-rule center; default white).", "COLOR"};
    const QCommandLineOption FBorder{
        "border",
        "Border: L,T,R,B or N (all sides) in pixels, with % in percent of the picture, "
        "and :COLOR (default black).",
        "SIDES"};
    const QCommandLineOption FRotate{"rotate", "Turn by DEG degrees, counter-clockwise for positive angles.",
                                     "DEG"};
    const QCommandLineOption FBrightness{"brightness", "Brightness change -100..100.", "N"};
    const QCommandLineOption FContrast{"contrast", "Contrast change -100..100.", "N"};
    const QCommandLineOption FSaturation{"saturation", "Saturation change -100..100.", "N"};
    const QCommandLineOption FBlur{"blur", "Blur radius 0..10 (as seen on a 600-pixel-wide picture).", "N"};
    const QCommandLineOption FSharpen{"sharpen", "Sharpen intensity 0..100.", "N"};
    const QCommandLineOption FGrayscale{"grayscale", "Convert to grey levels."};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateEditOptionGroup() {
    return std::make_unique<TEditOptionGroup>();
}
