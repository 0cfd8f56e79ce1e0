#include "cli/record_flags.h"

// --<group>-<field>; a field named after its group ("PngFilter") is not said twice.
QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field) {
    const QString prefix = record.FlagGroup + u'-';
    QString name = field.FlagName();
    if (name.startsWith(prefix))
        name = name.mid(prefix.size());
    return prefix + name;
}

QString CliFieldValues(const TFieldSpec& field) {
    QString values;
    if (field.Type == TFieldType::Choice || field.Type == TFieldType::Flags) {
        QStringList keys;
        for (const auto& item : field.Items)
            keys << item.Key;
        values = keys.join(field.Type == TFieldType::Flags ? u',' : u'|') + QStringLiteral(", ");
    } else if (field.Type == TFieldType::Int || field.Type == TFieldType::Double) {
        values = QStringLiteral("%1..%2, ").arg(field.Min).arg(field.Max);
    }
    const QString start = field.Format(field.Default);
    return QStringLiteral("(%1default %2)").arg(values, start.isEmpty() ? QStringLiteral("none") : start);
}

QString CliFieldValues(const TRecordSpec& record, const char* name) {
    return CliFieldValues(*record.Field(QLatin1String(name)));
}

QString CliFieldHelp(const TFieldSpec& field) { return field.Help + u' ' + CliFieldValues(field); }
