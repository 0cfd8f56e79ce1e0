// --crop ratio W:H[,fit|landscape|portrait] (automatic crop, centred) and
// --crop rect LEFT,TOP,WIDTH,HEIGHT (manual crop in percent of the picture).
#include "cli/option_group.h"

#include "settings/watermark_option_specs.h"

namespace {

// Stores the message when the caller passed somewhere to put it and returns false, so a check can
// end with return Fail(...).
bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// Parses the text with the named field's own rules and range and writes it into the record only on
// success. A name missing from the table fails like a bad value, and the message is prefixed with
// --crop.
bool SetField(const TRecordSpec& spec, const char* field, void* record, const QString& text, QString* error) {
    const TFieldSpec* f = spec.Field(QLatin1String(field));
    QVariant value;
    QString why;
    if (!f || !f->Parse(text, value, &why))
        return Fail(error, QStringLiteral("--crop: %1").arg(why));
    f->Set(record, value);
    return true;
}

class TCropOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Crop"); }
    // The shells offer the first word; what follows it is free.
    TCliOptions Options() const override { return {{FCrop, QStringList{"ratio", "rect"}}}; }

    // "--crop ratio 4:3" arrives as three words; the parser takes one value per option.
    void PrepareArguments(QStringList& arguments) override {
        // Index 0 is skipped, and i + 2 must stay inside the list so the two words after --crop
        // exist. For example, --crop ratio 4:3 a.jpg becomes --crop=ratio 4:3 a.jpg, while --crop
        // followed by any other word is left as it is.
        for (qsizetype i = 1; i + 2 < arguments.size(); ++i) {
            // Words after -- are file names, even one spelled --crop, so merging stops there.
            if (arguments[i] == QLatin1String("--"))
                return;
            if (arguments[i] == QLatin1String("--crop") &&
                (arguments[i + 1] == QLatin1String("ratio") || arguments[i + 1] == QLatin1String("rect"))) {
                arguments[i] = QStringLiteral("--crop=%1 %2").arg(arguments[i + 1], arguments[i + 2]);
                arguments.remove(i + 1, 2);
            }
        }
    }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        if (!parser.isSet(FCrop))
            return true;
        // A repeated --crop is an error rather than letting the last one win.
        if (parser.values(FCrop).size() > 1)
            return Fail(error, QStringLiteral("--crop given more than once"));
        const QString value = parser.value(FCrop).trimmed();
        const qsizetype space = value.indexOf(u' ');
        // Splits at the first space: ratio 4:3,portrait gives kind ratio and rest 4:3,portrait.
        // With no space, left(-1) keeps the whole value as kind and rest is empty.
        const QString kind = value.left(space);
        const QString rest = space < 0 ? QString() : value.mid(space + 1).trimmed();
        TCropSettings& crop = setup.Settings.Crop;
        if (kind == QLatin1String("ratio")) {
            if (!ApplyRatio(rest, crop.Auto, error))
                return false;
            // Only the mode flag and the chosen record change, so the other record keeps what a
            // profile stored.
            crop.Manual = false;
        } else if (kind == QLatin1String("rect")) {
            if (!ApplyRect(rest, crop.Rect, error))
                return false;
            crop.Manual = true;
        } else {
            return Fail(error, QStringLiteral("--crop takes \"ratio W:H[,landscape|portrait]\" or "
                                              "\"rect LEFT,TOP,WIDTH,HEIGHT\""));
        }
        // Cropping is switched on only once the value parsed, so a failed --crop leaves Enabled as
        // it was.
        crop.Enabled = true;
        return true;
    }

private:
    static bool ApplyRatio(const QString& text, TCropAutoInfo& info, QString* error) {
        const TRecordSpec& spec = CropAutoInfoSpec();
        // Starting from the table's defaults means a profile's ratio or orientation does not
        // survive an option that does not name it.
        spec.Reset(&info);
        const QStringList parts = text.split(u',');
        const QString ratio = parts[0].trimmed();
        const QStringList wh = ratio.split(u':');
        if (wh.size() == 2) {
            if (!SetField(spec, "ScaleWidth", &info, wh[0], error) ||
                !SetField(spec, "ScaleHeight", &info, wh[1], error))
                return false;
            // A ratio of the page's list is stored with its entry, any other as "Custom".
            info.RatioIdx = 0;
            // Index 0 is the custom entry and is skipped. Given 16:9, a list entry with 16 and 9
            // becomes RatioIdx, and a later equal entry would win.
            for (int i = 1; i < int(std::size(kCropRatios)); ++i)
                if (kCropRatios[i].ScaleWidth == info.ScaleWidth &&
                    kCropRatios[i].ScaleHeight == info.ScaleHeight)
                    info.RatioIdx = i;
        } else {
            // A name of the list: square, 4x3, 16x9, ...
            if (!SetField(spec, "RatioIdx", &info, ratio, error))
                return false;
            // Index 0 by name is the custom entry, which has no numbers of its own to copy.
            if (info.RatioIdx == 0)
                return Fail(error, QStringLiteral("--crop ratio: give the custom ratio as W:H"));
            info.ScaleWidth = kCropRatios[info.RatioIdx].ScaleWidth;
            info.ScaleHeight = kCropRatios[info.RatioIdx].ScaleHeight;
        }
        // This is checked after the ratio, so a bad ratio is reported first; 4:3,portrait,fit has
        // three parts and fails.
        if (parts.size() > 2)
            return Fail(error, QStringLiteral("--crop ratio takes W:H[,fit|landscape|portrait]"));
        if (parts.size() == 2 && !SetField(spec, "Orientation", &info, parts[1], error))
            return false;
        return true;
    }

    static bool ApplyRect(const QString& text, TCropManualInfo& info, QString* error) {
        const TRecordSpec& spec = CropManualInfoSpec();
        // Reset first so no field of a profile's rectangle survives; exactly four comma-separated
        // numbers are needed.
        spec.Reset(&info);
        const QStringList parts = text.split(u',');
        if (parts.size() != 4)
            return Fail(error, QStringLiteral("--crop rect takes LEFT,TOP,WIDTH,HEIGHT in percent"));
        if (!SetField(spec, "Left", &info, parts[0], error) ||
            !SetField(spec, "Top", &info, parts[1], error) ||
            !SetField(spec, "Width", &info, parts[2], error) ||
            !SetField(spec, "Height", &info, parts[3], error))
            return false;
        // Each number passed its field's range alone, but together they must stay inside the
        // picture: 10,0,95,50 fails since 10 + 95 = 105.
        if (info.Left + info.Width > 100 || info.Top + info.Height > 100)
            return Fail(error,
                        QStringLiteral("--crop rect: LEFT + WIDTH and TOP + HEIGHT must not exceed 100"));
        return true;
    }

    const QCommandLineOption FCrop{
        "crop",
        "Crop every picture: \"ratio W:H[,fit|landscape|portrait]\" (centred, e.g. "
        "ratio 4:3 or ratio square) or \"rect LEFT,TOP,WIDTH,HEIGHT\" in percent.",
        "MODE VALUE"};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateCropOptionGroup() {
    return std::make_unique<TCropOptionGroup>();
}
