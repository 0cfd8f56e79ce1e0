/*
 * Keeps the verb table as a function-local static built on first call, and derives from it every
 * form, a verb's actions and the program's own options. CliSyntaxes calls each form function again
 * on every call, so each caller gets fresh TCliSyntax values in verb-list order.
 */
#include "cli/cli_verbs.h"
#include "cli/cli_commands.h"

const std::vector<TCliVerb>& CliVerbs() {
    // "profile" is the only verb here with two forms; its actions come from the second word of
    // each form.
    static const std::vector<TCliVerb> verbs = {
        {"convert",
         RunConvertCommand,
         "convert [options] FILE|FOLDER|URL...",
         "convert images",
         {ConvertSyntax}},
        {"preview",
         RunPreviewCommand,
         "preview [options] -o OUT.png FILE",
         "write what the window's preview shows for FILE",
         {PreviewSyntax}},
        {"info", RunInfoCommand, "info FILE", "describe an image as the reader sees it", {InfoSyntax}},
        {"profiles",
         RunProfilesCommand,
         "profiles",
         "list the stored profiles with their index",
         {ProfilesSyntax}},
        {"profile",
         RunProfileCommand,
         "profile save NAME [options]",
         "store convert options as a profile (or delete NAME)",
         {ProfileSaveSyntax, ProfileDeleteSyntax}},
        {"desktop-actions",
         RunDesktopActionsCommand,
         "desktop-actions [-o FILE]",
         "write a .desktop file with one action per profile",
         {DesktopActionsSyntax}},
        {"options",
         RunOptionsCommand,
         "options [--html|--man PROGRAM|...]",
         "list every option with its values and start value",
         {OptionsSyntax}},
    };
    return verbs;
}

QList<TCliSyntax> CliSyntaxes() {
    QList<TCliSyntax> forms;
    for (const TCliVerb& verb : CliVerbs())
        for (const auto form : verb.Forms)
            forms << form();
    return forms;
}

// Only forms with at least two words count: "profile" gives {"save", "delete"} in the order of its
// Forms, and a one-form verb such as "convert" gives an empty list.
QStringList CliVerbActions(const char* verb) {
    QStringList actions;
    for (const TCliSyntax& syntax : CliSyntaxes())
        if (syntax.Words.size() > 1 && syntax.Words.first() == QLatin1String(verb))
            actions << syntax.Words.at(1);
    return actions;
}

// --version has no short name and no value name, so it is a switch; with -h and --help these are
// what the completion offers beside the verbs as the first word.
TCliOptions CliProgramOptions() {
    return {CliHelpOption(),
            QCommandLineOption("version", "Print the version and where the program data is.")};
}
