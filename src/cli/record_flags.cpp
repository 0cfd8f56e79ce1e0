#include "cli/record_flags.h"

QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field) {
    return record.FlagGroup + u'-' + field.FlagName();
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
