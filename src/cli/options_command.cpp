// vantrel-cli options [--html]: every option of every settings table, with the flag that
// sets it, the values it takes, its start value and what it does. The manual's option
// tables are this verb's HTML, written at build time, so the manual, --help and the
// profiles can never disagree.
#include "cli/cli_commands.h"
#include "cli/record_flags.h"
#include "cli/terminal_host.h"

#include "settings/option_table.h"

#include <cstdio>

namespace {

// The values a field takes, as a person reads them.
QString Values(const TFieldSpec& field) {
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
            items << (item.Text.isEmpty() || item.Text == item.Key ? item.Key
                                                                   : QStringLiteral("%1 (%2)").arg(item.Key, item.Text));
        return items.join(field.Type == TFieldType::Flags ? QStringLiteral(", ") : QStringLiteral(" | ")) +
               (field.Type == TFieldType::Flags ? QStringLiteral(" (any of them, separated by commas)") : QString());
    }
    }
    return {};
}

QString Start(const TFieldSpec& field) {
    const QString start = field.Format(field.Default);
    return start.isEmpty() ? QStringLiteral("none") : start;
}

QString Html(const QString& text) { return text.toHtmlEscaped(); }

void PrintHtml() {
    QString out;
    for (const TRecordSpec* record : AllRecordSpecs()) {
        out += QStringLiteral("<h3 id=\"options-%1\">%2</h3>\n<table>\n"
                              "<tr><th>Option</th><th>Values</th><th>Start value</th><th>What it sets</th></tr>\n")
                   .arg(record->FlagGroup, Html(record->Title));
        for (const TFieldSpec& field : record->Fields)
            out += QStringLiteral("<tr><td><code>--%1</code></td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                       .arg(CliRecordFlag(*record, field), Html(Values(field)), Html(Start(field)), Html(field.Help));
        out += QStringLiteral("</table>\n");
    }
    std::fputs(out.toUtf8().constData(), stdout);
}

void PrintText() {
    for (const TRecordSpec* record : AllRecordSpecs()) {
        std::printf("%s\n", record->Title.toUtf8().constData());
        for (const TFieldSpec& field : record->Fields)
            std::printf("  --%-28s %s\n  %-30s values: %s; start value: %s\n",
                        CliRecordFlag(*record, field).toUtf8().constData(), field.Help.toUtf8().constData(), "",
                        Values(field).toUtf8().constData(), Start(field).toUtf8().constData());
        std::printf("\n");
    }
}

} // namespace

int RunOptionsCommand(const QStringList& arguments) {
    const QString option = arguments.value(1);
    if (arguments.size() > 2 || (!option.isEmpty() && option != QLatin1String("--html") &&
                                 option != QLatin1String("--help") && option != QLatin1String("-h")))
        return UsageError(QStringLiteral("'vantrel-cli options' takes --html or nothing"));
    if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
        std::printf("Usage: vantrel-cli options [--html]\n\nLists every option of every setting: the flag of "
                    "'vantrel-cli convert' and 'profile save' that sets it, its values and its start value. "
                    "--html writes the tables of the manual.\n");
        return kExitOk;
    }
    if (option == QLatin1String("--html"))
        PrintHtml();
    else
        PrintText();
    return kExitOk;
}
