// --metadata keep|strip|strip-location: what outputs keep of their sources' metadata,
// from the table of the choice.
#include "cli/option_group.h"
#include "cli/record_flags.h"

#include "settings/metadata_option_specs.h"

namespace {

// The group wraps the first field of the metadata record's table, so the flag's name, its help,
// its accepted values and the field it writes all come from that one table entry.
class TMetadataOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Metadata"); }

    TCliOptions Options() const override { return {CliRecordOption(MetadataRecordSpec(), Field())}; }

    // When the flag is absent the settings stay as they are, so a metadata choice taken from
    // --profile survives; a value the field's Parse refuses fails as "--FLAG: reason".
    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        const QString flag = CliRecordFlag(MetadataRecordSpec(), Field());
        if (!parser.isSet(flag))
            return true;
        QVariant value;
        QString why;
        if (!Field().Parse(parser.value(flag), value, &why)) {
            if (error)
                *error = QStringLiteral("--%1: %2").arg(flag, why);
            return false;
        }
        Field().Set(&setup.Settings.Metadata, value);
        return true;
    }

private:
    // Options and Apply both go through this, so the flag offered to the parser and the field
    // written can never differ.
    static const TFieldSpec& Field() { return MetadataRecordSpec().Fields.front(); }
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateMetadataOptionGroup() {
    return std::make_unique<TMetadataOptionGroup>();
}
