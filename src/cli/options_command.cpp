// vantrel-cli options: every option of every settings table, with the flag that sets
// it, the values it takes, its start value and what it does. Its other forms write what
// the build installs from the same tables: the manual's option tables (--html), the
// manual pages (--man), the shell completions (--completion) and the MIME types of the
// desktop entry (--mime-types), so none of them can disagree with --help or the profiles.
#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/manual_page.h"
#include "cli/record_flags.h"
#include "cli/shell_completion.h"
#include "cli/terminal_host.h"

#include "codecs/readable_mime_types.h"
#include "settings/option_table.h"

#include <cstdio>

namespace {

// Help texts, values and titles are escaped; the flag names and the record's flag group go in as
// they are.
QString Html(const QString& text) {
    return text.toHtmlEscaped();
}

// One heading and table per settings record; the heading's id is "options-" plus the record's flag
// group, e.g. "options-jpeg", so the manual can link to one record's options.
QString HtmlTables() {
    QString out;
    for (const TRecordSpec* record : AllRecordSpecs()) {
        out += QStringLiteral(
                   "<h3 id=\"options-%1\">%2</h3>\n<table>\n"
                   "<tr><th>Option</th><th>Values</th><th>Start value</th><th>What it sets</th></tr>\n")
                   .arg(record->FlagGroup, Html(record->Title));
        for (const TFieldSpec& field : record->Fields)
            out += QStringLiteral("<tr><td><code>--%1</code></td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                       .arg(CliRecordFlag(*record, field), Html(CliFieldValueText(field)),
                            Html(CliFieldStartText(field)), Html(field.Help));
        out += QStringLiteral("</table>\n");
    }
    return out;
}

// The list printed when no form is asked for: per record its title, then for each field the flag
// padded to 28 columns with its help, and a second line indented by 32 spaces with the values and
// the start value.
QString TextList() {
    QString out;
    for (const TRecordSpec* record : AllRecordSpecs()) {
        out += record->Title + u'\n';
        for (const TFieldSpec& field : record->Fields)
            out += QStringLiteral("  --%1 %2\n  %3 values: %4; start value: %5\n")
                       .arg(CliRecordFlag(*record, field).leftJustified(28), field.Help, QString(30, u' '),
                            CliFieldValueText(field), CliFieldStartText(field));
        out += u'\n';
    }
    return out;
}

// Types are joined by semicolons and end with one, in the form of a desktop entry's MimeType key.
QString MimeTypeList() {
    return ReadableMimeTypes().join(u';') + QStringLiteral(";\n");
}

// What each option writes; an option with several values writes one text per value.
struct TOptionsOutput {
    const char* Option;
    const char* Value; // null: a switch
    QString (*Write)();
};

// An option with several values appears once per value. RunOptionsCommand writes the first entry
// that matches, so order matters only among entries of the same option.
const TOptionsOutput kOutputs[] = {
    {"html", nullptr, HtmlTables},         {"man", "vantrel-cli", CliManualPage},
    {"man", "vantrel", WindowManualPage},  {"completion", "bash", BashCompletion},
    {"completion", "zsh", ZshCompletion},  {"completion", "fish", FishCompletion},
    {"mime-types", nullptr, MimeTypeList},
};

// The values the entries of `option` take, in table order, e.g. "man" gives vantrel-cli and
// vantrel; switches add none. They serve as the option's choices and as the list in the error
// message.
QStringList OutputValues(const char* option) {
    QStringList values;
    for (const TOptionsOutput& output : kOutputs)
        if (output.Value && qstrcmp(output.Option, option) == 0)
            values << QLatin1String(output.Value);
    return values;
}

} // namespace

TCliSyntax OptionsSyntax() {
    return {
        .Words = {"options"},
        .Description = QStringLiteral("Lists every option of every setting: the flag of 'vantrel-cli "
                                      "convert' and 'profile save' that sets it, "
                                      "its values and its start value. The other forms write, from the same "
                                      "tables, what the build installs."),
        .Options =
            {
                CliHelpOption(),
                QCommandLineOption("html", "Write the option tables of the manual (HTML)."),
                {QCommandLineOption("man", "Write the manual page of PROGRAM (vantrel-cli or vantrel).",
                                    "PROGRAM"),
                 OutputValues("man")},
                {QCommandLineOption("completion",
                                    "Write the completion script for SHELL (bash, zsh or fish).", "SHELL"),
                 OutputValues("completion")},
                QCommandLineOption("mime-types",
                                   "Write the MIME types of the files Vantrel reads, as a desktop entry "
                                   "lists them."),
            },
    };
}

int RunOptionsCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    SetUpCliParser(parser, OptionsSyntax(), {});
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return PrintCliHelp(parser);
    // QCommandLineParser counts each option given, so two forms together, or one form given twice,
    // are refused here before any output is written.
    if (!parser.positionalArguments().isEmpty() || parser.optionNames().size() > 1)
        return UsageError(QStringLiteral("'vantrel-cli options' takes one of --html, --man, --completion and "
                                         "--mime-types, or nothing"));
    // A switch matches when set; a valued entry only when the value is its own, e.g. "--completion
    // zsh" passes over the bash entry and writes ZshCompletion.
    for (const TOptionsOutput& output : kOutputs) {
        const QString option = QLatin1String(output.Option);
        if (parser.isSet(option) && (!output.Value || parser.value(option) == QLatin1String(output.Value))) {
            std::fputs(output.Write().toUtf8().constData(), stdout);
            return kExitOk;
        }
    }
    // Reached only when --man or --completion carries a value no entry has, e.g. "--completion
    // tcsh" reports "--completion takes bash, zsh, fish, not "tcsh"".
    for (const QString& option : {QStringLiteral("man"), QStringLiteral("completion")})
        if (parser.isSet(option))
            return UsageError(QStringLiteral("--%1 takes %2, not \"%3\"")
                                  .arg(option,
                                       OutputValues(option.toLatin1().constData()).join(QStringLiteral(", ")),
                                       parser.value(option)));
    // No form was asked for (the checks above leave no other case), so the plain list goes to
    // standard output.
    std::fputs(TextList().toUtf8().constData(), stdout);
    return kExitOk;
}
