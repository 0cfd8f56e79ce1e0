// --one-document (PDF, TIFF), --animated (GIF) and their name and frame delay.
#include "cli/option_group.h"

#include "engine/utility.h"
#include "settings/format_option_specs.h"

namespace {

// The frame box of the GIF page: milliseconds, stored in hundredths of a second.
int DelayMs(double hundredths) {
    // Truncates the hundredths before scaling, so 7.9 gives 70 ms; the page's bounds and default
    // are turned into milliseconds this way.
    return int(hundredths) * 10;
}
// The GIF delay field of the format table; its Min, Max and Default are hundredths of a second.
const TFieldSpec& DelayField() {
    return *FormatRecordSpec(ifGif).Field(QStringLiteral("DelayTime"));
}

class TDocumentOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Documents and animations"); }
    TCliOptions Options() const override { return {FOneDocument, FAnimated, FName, FDelay}; }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        TConversionSettings& settings = setup.Settings;
        const bool oneDocument = parser.isSet(FOneDocument);
        const bool animated = parser.isSet(FAnimated);
        // The format is checked as the setup holds it when this group runs, whether it came from
        // -f or from a profile.
        if (oneDocument && settings.Format != ifPdf && settings.Format != ifTiff)
            return Fail(error, QStringLiteral("--one-document applies to pdf and tif output"));
        if (animated && settings.Format != ifGif)
            return Fail(error, QStringLiteral("--animated applies to gif output"));
        // A profile may have asked for one document already.
        if (oneDocument || animated)
            settings.Output().InOneDoc = true;
        // InOneDoc may come from a profile, so --gif-delay also works for a profile that already
        // animates, without --animated.
        if (parser.isSet(FDelay) && !(settings.InOneDoc() && settings.Format == ifGif))
            return Fail(error, QStringLiteral("--gif-delay needs --animated"));
        if (parser.isSet(FName) && !settings.InOneDoc())
            return Fail(error, QStringLiteral("--document-name needs --one-document or --animated"));
        if (parser.isSet(FName)) {
            // Any slash or control character is refused, so the name cannot leave the output
            // folder or hold a line break. The empty check follows the character scan.
            const QString name = parser.value(FName);
            // The name goes between the output folder and the extension: one plain name.
            for (QChar c : name)
                if (IsPathSlash(c) || c.category() == QChar::Other_Control)
                    return Fail(error,
                                QStringLiteral("--document-name takes a plain file name without folders"));
            if (name.isEmpty())
                return Fail(error, QStringLiteral("--document-name cannot be empty"));
            settings.Output().DocumentName = name;
        }
        if (parser.isSet(FDelay)) {
            bool ok = false;
            // toInt takes the whole text, so 100ms or 1.5 is refused, as is a number outside the
            // field's range.
            const int ms = parser.value(FDelay).toInt(&ok);
            if (!ok || ms < DelayMs(DelayField().Min) || ms > DelayMs(DelayField().Max))
                return Fail(error, QStringLiteral("--gif-delay takes milliseconds from %1 to %2")
                                       .arg(DelayMs(DelayField().Min))
                                       .arg(DelayMs(DelayField().Max)));
            // Stored in hundredths with truncation: 125 ms keeps 12, that is 120 ms. The GIF
            // alternative is the one held, since the check above required GIF output.
            std::get<TGifFormatInfo>(settings.FormatInfo()).DelayTime = ms / 10;
        }
        return true;
    }

private:
    static bool Fail(QString* error, const QString& message) {
        if (error)
            *error = message;
        return false;
    }

    const QCommandLineOption FOneDocument{"one-document",
                                          "Gather all sources into one PDF or TIFF document."};
    const QCommandLineOption FAnimated{"animated", "Gather all sources into one animated GIF."};
    // The help text shows the default name of a freshly built output settings value.
    const QCommandLineOption FName{"document-name",
                                   "File name, without extension, of the document or animation (default " +
                                       TOutputFormatSettings().DocumentName + ").",
                                   "NAME"};
    // The help text takes its bounds and default from the same table field that the check uses.
    const QCommandLineOption FDelay{
        "gif-delay",
        QStringLiteral("Frame delay of the animation in milliseconds (%1..%2, default %3).")
            .arg(DelayMs(DelayField().Min))
            .arg(DelayMs(DelayField().Max))
            .arg(DelayMs(DelayField().Default.toDouble())),
        "MS"};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateDocumentOptionGroup() {
    return std::make_unique<TDocumentOptionGroup>();
}
