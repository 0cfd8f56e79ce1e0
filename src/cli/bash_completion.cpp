// The bash completion: one function that finds the form on the command line ("convert",
// "profile save"), then completes a flag's value after the flag, flags after a dash,
// and file names elsewhere.
#include "cli/cli_verbs.h"
#include "cli/shell_completion.h"

#include <QStringList>

namespace {

// Collects every spelling of every option in option order as one list for compgen -W; a name
// shared by two options appears twice.
QStringList Flags(const TCliOptions& options) {
    QStringList flags;
    for (const TCliOption& option : options)
        flags += CliOptionSpellings(option.Option);
    return flags;
}

// The case branch that completes the value of `option`, or nothing for a switch.
QString ValueBranch(const TCliOption& option) {
    QString action;
    // Each case sets the shell action for the option's value kind; only a switch returns no
    // branch, so its word never stops the caller from offering flags.
    switch (option.Value) {
    case TCliValue::None:
        return {};
    case TCliValue::Text:
        action = QStringLiteral("return 0"); // a value, but nothing to offer
        break;
    case TCliValue::Choice:
        // compgen -W filters the blank-separated choices by the word typed so far ($cur); return 0
        // tells the caller the value is completed, so no flags or files are added.
        action = QStringLiteral("COMPREPLY=($(compgen -W '%1' -- \"$cur\")); return 0")
                     .arg(option.Choices.join(u' '));
        break;
    case TCliValue::File:
        action = QStringLiteral("_vantrel_cli_files; return 0");
        break;
    case TCliValue::Folder:
        action = QStringLiteral("_vantrel_cli_folders; return 0");
        break;
    case TCliValue::Profile:
        // Stored profile names come first; the -a makes the file helper append to COMPREPLY
        // instead of clearing it, so profile files are offered as well.
        action = QStringLiteral("_vantrel_cli_profiles; _vantrel_cli_files -a; return 0");
        break;
    }
    // The case pattern joins every spelling with "|", e.g. "    -o|--output) _vantrel_cli_folders;
    // return 0;;".
    return QStringLiteral("    %1) %2;;\n").arg(CliOptionSpellings(option.Option).join(u'|'), action);
}

// A function that completes the value after any of `options`; false when the word
// before is none of them.
QString ValueFunction(const QString& name, const TCliOptions& options) {
    // The function tests $prev, the word before the cursor; a matching branch returns 0 so the
    // caller's "&& return" ends completion, and falling out of the case returns 1 so the caller
    // goes on.
    QString out = name + QStringLiteral("() {\n    case $prev in\n");
    for (const TCliOption& option : options)
        out += ValueBranch(option);
    return out + QStringLiteral("    esac\n    return 1\n}\n\n");
}

// Example: words {"profile", "save"} give _vantrel_cli_value_profile_save, and "desktop-actions"
// gives _vantrel_cli_value_desktop_actions.
QString FunctionName(const TCliSyntax& syntax) {
    return QStringLiteral("_vantrel_cli_value_") + syntax.Words.join(u'_').replace(u'-', u'_');
}

} // namespace

// Builds the script in order: shared helpers, one value function for the convert options, one
// value function per form, then the main function that picks the form and the registration with
// complete.
QString BashCompletion() {
    const TCliOptionGroups groups = CreateConvertOptionGroups();
    TCliOptions convertOptions;
    for (const auto& group : groups)
        convertOptions += group->Options();

    // The helpers read $cur from the main function through bash's dynamic scoping of locals; IFS
    // set to a newline keeps names with blanks as one entry, and the profile helper runs the
    // program being completed and takes the second tab-separated field of each line of its
    // "profiles" output.
    QString out = QStringLiteral(
        "# bash completion for vantrel-cli; written by 'vantrel-cli options --completion bash'.\n\n"
        "_vantrel_cli_files() {\n"
        "    local IFS=$'\\n'\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    [[ $1 == -a ]] || COMPREPLY=()\n"
        "    COMPREPLY+=($(compgen -f -- \"$cur\"))\n"
        "}\n\n"
        "_vantrel_cli_folders() {\n"
        "    local IFS=$'\\n'\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    COMPREPLY=($(compgen -d -- \"$cur\"))\n"
        "}\n\n"
        "# The names of the stored profiles, from the program being completed.\n"
        "_vantrel_cli_profiles() {\n"
        "    local IFS=$'\\n'\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    COMPREPLY=($(compgen -W \"$(command \"${COMP_WORDS[0]}\" profiles 2>/dev/null | cut -f2)\" -- "
        "\"$cur\"))\n"
        "}\n\n");
    // The convert groups' options get one shared value function, which each form that takes them
    // calls after its own.
    out += ValueFunction(QStringLiteral("_vantrel_cli_value_convert_options"), convertOptions);
    const QList<TCliSyntax> forms = CliSyntaxes();
    for (const TCliSyntax& syntax : forms)
        out += ValueFunction(FunctionName(syntax), syntax.Options);

    QStringList verbs;
    for (const TCliVerb& verb : CliVerbs())
        verbs << QString::fromLatin1(verb.Name);

    // The first word offers the verbs (%1) and the program's options (%2); for "profile" the
    // second word offers its actions (%3) and --help, and form then becomes e.g. "profile save",
    // which matches a case pattern written below.
    out += QStringLiteral("_vantrel_cli() {\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                          "    local form=${COMP_WORDS[1]}\n"
                          "    COMPREPLY=()\n"
                          "    if (( COMP_CWORD == 1 )); then\n"
                          "        COMPREPLY=($(compgen -W '%1 %2' -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "    if [[ $form == profile ]]; then\n"
                          "        if (( COMP_CWORD == 2 )); then\n"
                          "            COMPREPLY=($(compgen -W '%3 --help' -- \"$cur\"))\n"
                          "            return\n"
                          "        fi\n"
                          "        form=\"profile ${COMP_WORDS[2]}\"\n"
                          "    fi\n"
                          "    local flags arguments\n"
                          "    case $form in\n")
               .arg(verbs.join(u' '), Flags(CliProgramOptions()).join(u' '),
                    CliVerbActions("profile").join(u' '));
    // Joined once and appended to the flags of each form that takes the convert options.
    const QString convertFlags = Flags(convertOptions).join(u' ');
    for (const TCliSyntax& syntax : forms) {
        const QString name = FunctionName(syntax);
        // The form's own value function runs first; if the previous word is one of its options
        // that take a value, completion ends there.
        QString body = QStringLiteral("        %1 && return\n").arg(name);
        if (syntax.ConvertOptions)
            body += QStringLiteral("        _vantrel_cli_value_convert_options && return\n");
        QString flags = Flags(syntax.Options).join(u' ');
        if (syntax.ConvertOptions)
            flags += u' ' + convertFlags;
        // trimmed drops the leading blank left when a form has no options of its own but takes the
        // convert options.
        body += QStringLiteral("        flags='%1'\n").arg(flags.trimmed());
        // Only the first argument's kind decides what is offered for every word that is not a
        // flag; a form without arguments offers nothing.
        const TCliValue argument =
            syntax.Arguments.isEmpty() ? TCliValue::None : syntax.Arguments.first().Value;
        // Folder, Text and Choice arguments all map to "none", so nothing but flags is offered for
        // them.
        body += QStringLiteral("        arguments=%1\n")
                    .arg(argument == TCliValue::File      ? QStringLiteral("files")
                         : argument == TCliValue::Profile ? QStringLiteral("profiles")
                                                          : QStringLiteral("none"));
        // The pattern is the form's words joined by one blank and quoted, e.g. 'profile save',
        // matching the form variable set above.
        out += QStringLiteral("    '%1')\n%2        ;;\n").arg(syntax.Words.join(u' '), body);
    }
    // An unknown form completes nothing; otherwise a word starting with a dash gets the form's
    // flags, else files or profile names as its arguments kind says.
    out += QStringLiteral("    *) return ;;\n"
                          "    esac\n"
                          "    if [[ $cur == -* ]]; then\n"
                          "        COMPREPLY=($(compgen -W \"$flags\" -- \"$cur\"))\n"
                          "    elif [[ $arguments == files ]]; then\n"
                          "        _vantrel_cli_files\n"
                          "    elif [[ $arguments == profiles ]]; then\n"
                          "        _vantrel_cli_profiles\n"
                          "    fi\n"
                          "}\n\n"
                          "complete -F _vantrel_cli vantrel-cli\n");
    return out;
}
