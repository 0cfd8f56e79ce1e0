#include "cli/record_flags.h"

// --<group>-<field>; a field named after its group ("PngFilter") is not said twice.
QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field) {
    const QString prefix = record.FlagGroup + u'-';
    QString name = field.FlagName();
    if (name.startsWith(prefix))
        name = name.mid(prefix.size());
    return prefix + name;
}

QString CliFieldHelp(const TFieldSpec& field) {
    QString help = field.Help;
    if (field.Type == TFieldType::Choice || field.Type == TFieldType::Flags) {
        QStringList keys;
        for (const auto& item : field.Items)
            keys << item.Key;
        help += QStringLiteral(" (%1)").arg(keys.join(field.Type == TFieldType::Flags ? u',' : u'|'));
    } else if (field.Type == TFieldType::Int || field.Type == TFieldType::Double) {
        help += QStringLiteral(" (%1..%2)").arg(field.Min).arg(field.Max);
    }
    return help + QStringLiteral(", default ") + field.Format(field.Default);
}
