/*
 * Turns one form's description into a configured parser or a flat option list; -h and --help come
 * from one definition, so the parser and IsCliHelpArgument accept the same spellings.
 */
#include "cli/cli_syntax.h"
#include "cli/cli_commands.h"

#include <cstdio>

QCommandLineOption CliHelpOption() {
    return QCommandLineOption({"h", "help"}, "Show this help.");
}

bool IsCliHelpArgument(const QString& argument) {
    return CliOptionSpellings(CliHelpOption()).contains(argument);
}

void SetUpCliParser(QCommandLineParser& parser, const TCliSyntax& syntax, const TCliOptionGroups& groups) {
    parser.setApplicationDescription(syntax.Description);
    if (syntax.LongOptionsWithOneDash)
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const TCliOption& option : syntax.Options)
        parser.addOption(option.Option);
    for (const TCliArgument& argument : syntax.Arguments)
        parser.addPositionalArgument(argument.Name, argument.Description, argument.Syntax);
    // The convert groups' options are added after the form's own options and arguments.
    if (syntax.ConvertOptions)
        AddConvertOptions(parser, groups);
}

TCliOptions AllCliOptions(const TCliSyntax& syntax, const TCliOptionGroups& groups) {
    TCliOptions options = syntax.Options;
    if (syntax.ConvertOptions)
        for (const auto& group : groups)
            options += group->Options();
    return options;
}

int PrintCliHelp(const QCommandLineParser& parser) {
    // The help text is converted to the local eight-bit encoding for the terminal; returning
    // kExitOk lets a verb end with this call.
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return kExitOk;
}
