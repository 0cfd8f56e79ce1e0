// -f and one flag per field of every format record (--jpeg-quality, --png-filter, ...),
// generated from the option tables.
#include "cli/option_group.h"
#include "cli/record_flags.h"

#include "codecs/codec_registry.h"
#include "settings/format_option_specs.h"

namespace {

// Maps one -f spelling to its format; several spellings may share one format.
struct TFormatName {
    const char* Name;
    TImageFormat Format;
};

// -f accepts the output extension and a few common spellings.
const TFormatName kFormatNames[] = {
    {"jpg", ifJpg}, {"jpeg", ifJpg}, {"bmp", ifBmp},   {"png", ifPng},   {"pdf", ifPdf},
    {"tga", ifTga}, {"tif", ifTiff}, {"tiff", ifTiff}, {"gif", ifGif},   {"psd", ifPsd},
    {"pcx", ifPcx}, {"ico", ifIco},  {"webp", ifWebp}, {"avif", ifAvif}, {"jxl", ifJxl},
};

class TFormatOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Output format"); }

    // The -f choices list every spelling, followed by one flag per field of every format record,
    // whatever format is chosen later.
    TCliOptions Options() const override {
        QStringList names;
        for (const TFormatName& f : kFormatNames)
            names << QLatin1String(f.Name);
        TCliOptions options{{FFormat, names}};
        for (const TRecordSpec* record : FormatRecordSpecs())
            for (const TFieldSpec& field : record->Fields)
                options << CliRecordOption(*record, field);
        return options;
    }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        // A profile's format and options stand unless -f names another format; each
        // format keeps its own options, so -f of another format starts from its own.
        TConversionSettings& settings = setup.Settings;
        // When a profile set the format and no -f is given, the profile's format extension is
        // looked up in the spelling table. Otherwise the -f value is lower-cased, so "PNG" works.
        // Without either, the default "jpg" is used.
        const bool fromProfile = setup.FormatFromProfile && !parser.isSet(FFormat);
        const QString name = fromProfile ? GetFormatExt(settings.Format) : parser.value(FFormat).toLower();
        const TFormatName* format = nullptr;
        for (const TFormatName& f : kFormatNames)
            if (name == QLatin1String(f.Name))
                format = &f;
        if (!format)
            return Fail(error, QStringLiteral("unknown format \"%1\"").arg(parser.value(FFormat)));
        const QString ext = GetFormatExt(format->Format);
        // A spelling may be in the table while no codec is registered for its extension. That case
        // is refused before any field flag is read.
        if (!TCodecRegistry::Instance().ForExtension(ext))
            return Fail(error, QStringLiteral("writing %1 is not supported yet").arg(ext));
        settings.Format = format->Format;
        // Every field flag of every format is checked, not only those of the chosen format. For
        // example, --png-filter given with -f jpg fails because its record is not the JPEG one.
        for (const TRecordSpec* record : FormatRecordSpecs())
            for (const TFieldSpec& field : record->Fields) {
                const QString flag = CliRecordFlag(*record, field);
                if (!parser.isSet(flag))
                    continue;
                if (record != &FormatRecordSpec(format->Format))
                    return Fail(error, QStringLiteral("--%1 does not apply to %2 output").arg(flag, ext));
                QVariant value;
                QString why;
                // Parse reports its reason in why, and the message puts the flag name in front of
                // it.
                if (!field.Parse(parser.value(flag), value, &why))
                    return Fail(error, QStringLiteral("--%1: %2").arg(flag, why));
                // The parsed value is written into the chosen format's record inside the settings.
                // Fields whose flags are absent keep the values the settings already hold.
                field.Set(FormatRecordData(settings.FormatInfo()), value);
            }
        return true;
    }

private:
    // Stores the message only when the caller passed somewhere to put it, and always returns false
    // so callers can return its result.
    static bool Fail(QString* error, const QString& message) {
        if (error)
            *error = message;
        return false;
    }

    // The default "jpg" applies when -f is absent and no profile set the format.
    const QCommandLineOption FFormat{{"f", "format"},
                                     "Output format: jpg|bmp|png|pdf|tga|tif|gif|psd|pcx|ico|webp|avif|jxl.",
                                     "FORMAT",
                                     "jpg"};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateFormatOptionGroup() {
    return std::make_unique<TFormatOptionGroup>();
}
