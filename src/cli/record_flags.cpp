/*
 * Derives command-line flags, their help, value descriptions and shell completion words from the
 * record and field specs of the settings tables. CliRecordFlag names every flag; CliFieldValues
 * and CliFieldStartText make the bracket at the end of a --help line; CliFieldValueText serves the
 * option lists; CliFieldChoices gives the words a shell offers, which CliRecordOption attaches to
 * the option.
 */
#include "cli/record_flags.h"

// --<group>-<field>; a field named after its group ("PngFilter") is not said twice, and
// a field named as its group ("Metadata") goes by the group's name alone.
QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field) {
    // E.g. with group "jpeg": field name "quality" gives "jpeg-quality", "jpeg-quality" stays
    // "jpeg-quality" rather than doubling the group, and "jpeg" alone gives "jpeg".
    const QString prefix = record.FlagGroup + u'-';
    QString name = field.FlagName();
    if (name == record.FlagGroup)
        return name;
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
        // Flags are joined by commas since several can be given together, choices by bars, e.g.
        // keys keep and strip give "(keep|strip, default keep)" for a default of keep; numbers
        // give "(0..100, default 80)"; other types show only the default.
        values = keys.join(field.Type == TFieldType::Flags ? u',' : u'|') + QStringLiteral(", ");
    } else if (field.Type == TFieldType::Int || field.Type == TFieldType::Double) {
        values = QStringLiteral("%1..%2, ").arg(field.Min).arg(field.Max);
    }
    return QStringLiteral("(%1default %2)").arg(values, CliFieldStartText(field));
}

QString CliFieldValues(const TRecordSpec& record, const char* name) {
    // `name` must name a field of the record: the field found is dereferenced without a check.
    return CliFieldValues(*record.Field(QLatin1String(name)));
}

QString CliFieldHelp(const TFieldSpec& field) {
    return field.Help + u' ' + CliFieldValues(field);
}

TCliOption CliRecordOption(const TRecordSpec& record, const TFieldSpec& field) {
    QCommandLineOption option(CliRecordFlag(record, field), CliFieldHelp(field), QStringLiteral("VALUE"));
    const QStringList choices = CliFieldChoices(field);
    // Choices go with the option for Choice, Flags and Bool fields; numbers, colours and text get
    // an option without them.
    return choices.isEmpty() ? TCliOption(std::move(option)) : TCliOption(std::move(option), choices);
}

QStringList CliFieldChoices(const TFieldSpec& field) {
    QStringList choices;
    switch (field.Type) {
    case TFieldType::Choice:
    case TFieldType::Flags:
        for (const TChoiceItem& item : field.Items)
            choices << item.Key;
        break;
    case TFieldType::Bool:
        choices << QStringLiteral("on") << QStringLiteral("off");
        break;
    default:
        break;
    }
    return choices;
}

QStringList CliFieldChoices(const TRecordSpec& record, const char* name) {
    return CliFieldChoices(*record.Field(QLatin1String(name)));
}

QString CliFieldValueText(const TFieldSpec& field) {
    switch (field.Type) {
    case TFieldType::Int:
    case TFieldType::Double:
        return QStringLiteral("%1 to %2").arg(field.Min).arg(field.Max);
    case TFieldType::Bool:
        return QStringLiteral("on, off");
    case TFieldType::Text:
        return QStringLiteral("text");
    case TFieldType::Color:
        return QStringLiteral("a colour, #rrggbb");
    case TFieldType::Choice:
    case TFieldType::Flags: {
        QStringList items;
        for (const TChoiceItem& item : field.Items)
            items << (item.Text.isEmpty() || item.Text == item.Key
                          ? item.Key
                          : QStringLiteral("%1 (%2)").arg(item.Key, item.Text));
        return items.join(field.Type == TFieldType::Flags ? QStringLiteral(", ") : QStringLiteral(" | ")) +
               (field.Type == TFieldType::Flags ? QStringLiteral(" (any of them, separated by commas)")
                                                : QString());
    }
    }
    // Reached only by a field type the switch does not list; the text is then empty.
    return {};
}

QString CliFieldStartText(const TFieldSpec& field) {
    const QString start = field.Format(field.Default);
    // A start value that formats to empty text is shown as "none".
    return start.isEmpty() ? QStringLiteral("none") : start;
}
