// The fish completion: one `complete` line per flag of every form, under a condition
// that names the form on the command line.
#include "cli/cli_verbs.h"
#include "cli/shell_completion.h"

#include <QStringList>

namespace {

// A single-quoted fish string.
QString Quoted(const QString& text) {
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again. For example, it's becomes 'it\'s'.
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + out + u'\'';
}

QString Condition(const QString& form) {
    // For example, this gives -n '__vantrel_cli_form_is profile save'. The shell function compares
    // its arguments, joined by spaces, with the verb or "profile ACTION" typed so far.
    return QStringLiteral("-n %1").arg(Quoted(QStringLiteral("__vantrel_cli_form_is ") + form));
}

// How the value of an option or an argument is completed.
QString ValueFlags(TCliValue value, const QStringList& choices) {
    // In fish, -x requires a value and offers no files, while -r -F requires a value and offers
    // files. Choices become one space-separated -a list, which fish splits into words.
    switch (value) {
    case TCliValue::None:
        return {};
    case TCliValue::Text:
        return QStringLiteral(" -x");
    case TCliValue::Choice:
        return QStringLiteral(" -x -a %1").arg(Quoted(choices.join(u' ')));
    case TCliValue::File:
        return QStringLiteral(" -r -F");
    case TCliValue::Folder:
        return QStringLiteral(" -x -a '(__fish_complete_directories)'");
    case TCliValue::Profile:
        // A profile value offers both file names and the stored profile names.
        return QStringLiteral(" -r -F -a '(__vantrel_cli_profiles)'");
    }
    // This is reached only for a value outside the enum, which then adds no value flags.
    return {};
}

QString OptionLine(const QString& condition, const TCliOption& option) {
    QString line = QStringLiteral("complete -c vantrel-cli ") + condition;
    for (const QString& name : option.Option.names())
        line += (name.size() == 1 ? QStringLiteral(" -s ") : QStringLiteral(" -l ")) + name;
    line += ValueFlags(option.Value, option.Choices);
    return line + QStringLiteral(" -d ") + Quoted(option.Option.description()) + u'\n';
}

} // namespace

QString FishCompletion() {
    QString out = QStringLiteral(
        "# fish completion for vantrel-cli; written by 'vantrel-cli options --completion fish'.\n\n"
        "# Whether the command line so far has the form given: the verb, and for \"profile\" its action.\n"
        "function __vantrel_cli_form_is\n"
        "    set -l words (commandline -opc)\n"
        "    set -l form\n"
        "    if test (count $words) -ge 3; and test \"$words[2]\" = profile\n"
        "        set form \"profile $words[3]\"\n"
        "    else if test (count $words) -ge 2\n"
        "        set form $words[2]\n"
        "    end\n"
        "    test \"$form\" = \"$argv\"\n"
        "end\n\n"
        "function __vantrel_cli_profiles\n"
        "    set -l words (commandline -opc)\n"
        "    command $words[1] profiles 2>/dev/null | cut -f2\n"
        "end\n\n");
    // No verb has been typed yet: the command line holds only the program name.
    const QString noVerb = QStringLiteral("-n 'test (count (commandline -opc)) -eq 1'");
    for (const TCliVerb& verb : CliVerbs())
        out += QStringLiteral("complete -c vantrel-cli %1 -f -a %2 -d %3\n")
                   .arg(noVerb, QString::fromLatin1(verb.Name), Quoted(QString::fromLatin1(verb.Summary)));
    for (const TCliOption& option : CliProgramOptions())
        out += OptionLine(noVerb, option);

    const TCliOptionGroups groups = CreateConvertOptionGroups();
    for (const TCliSyntax& syntax : CliSyntaxes()) {
        const QString form = syntax.Words.join(u' ');
        out += QStringLiteral("\n# %1\n").arg(form);
        // For a two-word form such as "profile save", the second word is offered as a completion
        // once the first word is typed.
        if (syntax.Words.size() > 1)
            out += QStringLiteral("complete -c vantrel-cli %1 -f -a %2 -d %3\n")
                       .arg(Condition(syntax.Words.first()), syntax.Words.last(), Quoted(syntax.Description));
        const QString condition = Condition(form);
        // Files where the form takes them, else nothing but its flags.
        const TCliValue argument =
            syntax.Arguments.isEmpty() ? TCliValue::None : syntax.Arguments.first().Value;
        // Unless the first argument takes files, a bare -f line turns off file completion for this
        // form. A profile argument offers the stored profile names instead.
        if (argument != TCliValue::File)
            out += QStringLiteral("complete -c vantrel-cli %1 -f%2\n")
                       .arg(condition, argument == TCliValue::Profile
                                           ? QStringLiteral(" -a '(__vantrel_cli_profiles)'")
                                           : QString());
        // Each option the form accepts gets its own line under the same form condition.
        for (const TCliOption& option : AllCliOptions(syntax, groups))
            out += OptionLine(condition, option);
    }
    return out;
}
