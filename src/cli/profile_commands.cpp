// vantrel-cli profiles: the stored profiles with the index mini mode takes.
// vantrel-cli profile save NAME [convert options]: stores the options as a profile.
// vantrel-cli profile delete NAME: removes a stored profile.
#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/profile_setup.h"
#include "cli/terminal_host.h"
#include "settings/profile_settings.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

const QString kOverwrite = QStringLiteral("overwrite");

// RunProfileCommand passes the list from "save" on, so the parser takes "save" where it expects
// the program name and NAME is the only positional argument.
int SaveProfileCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const TCliOptionGroups groups = CreateConvertOptionGroups();
    SetUpCliParser(parser, ProfileSaveSyntax(), groups);
    if (!ParseConvertOptions(parser, groups, arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return PrintCliHelp(parser);
    if (parser.positionalArguments().size() != 1)
        return UsageError(QStringLiteral("'vantrel-cli profile save' takes one profile name"));
    const QString name = parser.positionalArguments().first();

    // The convert options are applied only after the name is checked, so a missing name is
    // reported before any option error, and a --profile given here is read before the save.
    TConvertSetup setup;
    if (QString error; !ApplyConvertOptions(parser, groups, setup, &error))
        return UsageError(error);

    TTerminalHost host(TCollisionAnswer::Rename, true);
    TZoProfileStore store(&host);
    QString error;
    if (!OpenCliProfileStore(store, &error)) {
        PrintError(error);
        return kExitSomeFailed;
    }
    // The profile gets the name from the command line and the settings that ProfileSettings takes
    // from the applied setup.
    auto profile = std::make_unique<TProfile>();
    profile->Name = name;
    profile->Settings = ProfileSettings(setup.Settings);
    // A save is printed with the file's path; an existing name without --overwrite fails with a
    // hint; a name the store refuses is a usage error; any other result is a failure with the
    // store's message.
    switch (store.SaveProfile(name, profile, parser.isSet(kOverwrite))) {
    case spSaved:
        std::printf("saved profile \"%s\" to %s\n", name.toLocal8Bit().constData(),
                    store.ProfilePath(name).toLocal8Bit().constData());
        return kExitOk;
    case spExists:
        PrintError(QStringLiteral("a profile named \"%1\" exists; --overwrite replaces it").arg(name));
        return kExitSomeFailed;
    case spNameRefused:
        return UsageError(store.LastError());
    default:
        PrintError(store.LastError());
        return kExitSomeFailed;
    }
}

// The list is ["delete", NAME] and no options are parsed, so any single word after "delete" is
// taken as the profile's name.
int DeleteProfileCommand(const QStringList& arguments) {
    if (arguments.size() != 2)
        return UsageError(QStringLiteral("'vantrel-cli profile delete' takes one profile name"));
    TTerminalHost host(TCollisionAnswer::Rename, true);
    TZoProfileStore store(&host);
    QString error;
    if (!OpenCliProfileStore(store, &error)) {
        PrintError(error);
        return kExitSomeFailed;
    }
    // A delete the store refuses fails with the store's own message.
    if (!store.DeleteProfile(arguments[1])) {
        PrintError(store.LastError());
        return kExitSomeFailed;
    }
    return kExitOk;
}
} // namespace

TCliSyntax ProfileSaveSyntax() {
    return {
        .Words = {"profile", "save"},
        .Description = QStringLiteral(
            "Stores the given convert options (see 'vantrel-cli convert --help') as a profile."),
        .Options = {CliHelpOption(),
                    QCommandLineOption(kOverwrite, "Replace a stored profile of the same name.")},
        .ConvertOptions = true,
        .Arguments = {{"name", "The profile's name (a plain file name).", "NAME", TCliValue::Text}},
    };
}

TCliSyntax ProfileDeleteSyntax() {
    return {
        .Words = {"profile", "delete"},
        .Description = QStringLiteral("Removes a stored profile."),
        .Arguments = {{"name", "The name of a stored profile.", "NAME", TCliValue::Profile}},
    };
}

TCliSyntax ProfilesSyntax() {
    return {
        .Words = {"profiles"},
        .Description =
            QStringLiteral("Lists the stored profiles: the index that 'vantrel mini INDEX FILE...' "
                           "takes, the name and the output format, one per line, separated by tabs."),
        .Options = {CliHelpOption()},
    };
}

// arguments[0] is the verb; one more word is accepted only if IsCliHelpArgument takes it, and then
// the usage is printed instead of the list.
int RunProfilesCommand(const QStringList& arguments) {
    if (arguments.size() > 1 && !IsCliHelpArgument(arguments[1]))
        return UsageError(QStringLiteral("'vantrel-cli profiles' takes no arguments"));
    if (arguments.size() > 1) {
        std::printf("Usage: vantrel-cli profiles\n\n%s\n", ProfilesSyntax().Description.toUtf8().constData());
        return kExitOk;
    }
    TTerminalHost host(TCollisionAnswer::Rename, true);
    TZoProfileStore store(&host);
    QString error;
    if (!OpenCliProfileStore(store, &error)) {
        PrintError(error);
        return kExitSomeFailed;
    }
    // A profile that cannot be read keeps its index (mini mode counts by it) and says why.
    const TProfileList list = store.GetProfiles();
    // The printed index is the position in the store's list, and unreadable profiles are printed
    // too, so each number is the one 'vantrel mini INDEX' takes.
    for (int i = 0; i < list.Count; ++i) {
        const TProfile& profile = *list.Items[i];
        const QString format = profile.Readable() ? GetFormatExt(profile.Format())
                                                  : QStringLiteral("unreadable: ") + profile.LoadError;
        std::printf("%d\t%s\t%s\n", i, profile.Name.toLocal8Bit().constData(),
                    format.toLocal8Bit().constData());
    }
    // With no profiles standard output stays empty and the note goes to stderr; the exit code is
    // still kExitOk.
    if (list.Count == 0)
        std::fprintf(stderr, "no profiles are stored in %s\n", store.Folder().toLocal8Bit().constData());
    return kExitOk;
}

// Each sub-command gets the list from its action word on, so the action stands where a parser
// expects the program name.
int RunProfileCommand(const QStringList& arguments) {
    const QString action = arguments.value(1);
    if (action == QStringLiteral("save"))
        return SaveProfileCommand(arguments.mid(1));
    if (action == QStringLiteral("delete"))
        return DeleteProfileCommand(arguments.mid(1));
    if (IsCliHelpArgument(action)) {
        std::printf("Usage: vantrel-cli profile save NAME [convert options] [--overwrite]\n"
                    "       vantrel-cli profile delete NAME\n");
        return kExitOk;
    }
    // A missing action is an empty string here and is named as "" in the message, unless
    // IsCliHelpArgument above takes it.
    return UsageError(QStringLiteral("'vantrel-cli profile' takes save or delete, not \"%1\"").arg(action));
}
