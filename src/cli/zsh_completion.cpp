// The zsh completion: _arguments specifications for every form, the convert options
// shared by the forms that take them.
#include "cli/cli_verbs.h"
#include "cli/shell_completion.h"

#include <QStringList>

namespace {

// Text inside a single-quoted word.
QString Quoted(const QString& text) {
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen), so it's yields it'\''s
    // inside a single-quoted word.
    QString out = text;
    return out.replace(u'\'', QStringLiteral("'\\''"));
}

// A description inside [...] of a specification.
QString Described(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'[' || c == u']' || c == u':' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return Quoted(out);
}

QString Action(TCliValue value, const QStringList& choices) {
    switch (value) {
    case TCliValue::Choice: {
        QStringList words;
        for (const QString& choice : choices)
            words << QString(choice).replace(u' ', QStringLiteral("\\ "));
        return u'(' + words.join(u' ') + u')';
    }
    case TCliValue::File:
        return QStringLiteral("_files");
    case TCliValue::Folder:
        return QStringLiteral("_files -/");
    case TCliValue::Profile:
        return QStringLiteral("_vantrel_cli_profiles");
    case TCliValue::None:
    case TCliValue::Text:
        break;
    }
    return QStringLiteral(" ");
}

// One specification per spelling: "(-o --output)--output=[Output folder]:DIR:_files -/".
// `exclusion` replaces the other spellings as what the option excludes.
QStringList Specifications(const TCliOption& option, const QString& exclusionOf = {}) {
    const QCommandLineOption& o = option.Option;
    const QStringList spellings = CliOptionSpellings(o);
    // A caller's exclusion wins; otherwise spellings -o and --output exclude (-o --output), so
    // neither is offered after the other, and a lone spelling excludes nothing.
    const QString exclusion = !exclusionOf.isEmpty() ? exclusionOf
                              : spellings.size() > 1 ? u'(' + spellings.join(u' ') + u')'
                                                     : QString();
    QStringList specs;
    for (const QString& spelling : spellings) {
        QString spec = exclusion + spelling;
        // Only long spellings that take a value get =, so the value may follow in the same word.
        if (!o.valueName().isEmpty() && spelling.startsWith(QStringLiteral("--")))
            spec += u'=';
        spec += u'[' + Described(o.description()) + u']';
        // A colon in the value name becomes a space because colons separate the message from the
        // action.
        if (!o.valueName().isEmpty())
            spec += u':' + Quoted(QString(o.valueName()).replace(u':', u' ')) + u':' +
                    Quoted(Action(option.Value, option.Choices));
        specs << u'\'' + spec + u'\'';
    }
    return specs;
}

// Each line ends in a backslash-newline so the shell keeps reading the same _arguments command.
QString SpecificationLines(const TCliOptions& options, const QString& indent) {
    QString out;
    for (const TCliOption& option : options)
        for (const QString& spec : Specifications(option))
            out += indent + spec + QStringLiteral(" \\\n");
    return out;
}

QString ArgumentSpecs(const TCliSyntax& syntax) {
    QString out;
    // Plain arguments take positions 1, 2 and so on; one whose syntax ends in ... becomes * for
    // all remaining words and uses no number, so FILE then OUT... give '1:FILE:...' and
    // '*:OUT...:...'.
    int place = 1;
    for (const TCliArgument& argument : syntax.Arguments) {
        const bool many = argument.Syntax.endsWith(QStringLiteral("..."));
        const QString action = Action(argument.Value, {});
        out += QStringLiteral(" '%1:%2:%3'")
                   .arg(many ? QStringLiteral("*") : QString::number(place++), Quoted(argument.Syntax),
                        Quoted(action));
    }
    return out;
}

QString FormBranch(const TCliSyntax& syntax, const QString& indent) {
    QString out = indent + QStringLiteral("_arguments -S \\\n");
    out += SpecificationLines(syntax.Options, indent + QStringLiteral("  "));
    if (syntax.ConvertOptions)
        out += indent + QStringLiteral("  \"${convert_options[@]}\" \\\n");
    // The positional specifications come last and end without a backslash, closing the command.
    out += indent + QStringLiteral(" ") + ArgumentSpecs(syntax) + u'\n';
    return out;
}

} // namespace

QString ZshCompletion() {
    // The script is built in the order zsh reads it: the profile lister, the convert_options
    // array, the top-level _arguments -C over program options and the verb, then one case branch
    // per form.
    QString out = QStringLiteral(
        "#compdef vantrel-cli\n"
        "# zsh completion for vantrel-cli; written by 'vantrel-cli options --completion zsh'.\n\n"
        "_vantrel_cli_profiles() {\n"
        "  local -a names\n"
        "  names=(${(f)\"$(vantrel-cli profiles 2>/dev/null | cut -f2)\"})\n"
        "  compadd -a names\n"
        "  _files -g '*.xml'\n"
        "}\n\n"
        "_vantrel-cli() {\n"
        "  local curcontext=$curcontext state line\n"
        "  local -a convert_options\n"
        "  convert_options=(\n");
    for (const auto& group : CreateConvertOptionGroups())
        for (const TCliOption& option : group->Options())
            for (const QString& spec : Specifications(option))
                out += QStringLiteral("    ") + spec + u'\n';
    out += QStringLiteral("  )\n  _arguments -C \\\n");
    // (- :) makes each program option exclude every other option and argument, so after one of
    // them nothing more is offered.
    for (const TCliOption& option : CliProgramOptions())
        for (const QString& spec : Specifications(option, QStringLiteral("(- :)")))
            out += QStringLiteral("    ") + spec + QStringLiteral(" \\\n");
    // The first word sets state verb; *:: narrows words to those after the verb, so $words[1]
    // below is the verb itself.
    out += QStringLiteral("    '1:verb:->verb' \\\n    '*:: :->args'\n"
                          "  case $state in\n  verb)\n    local -a verbs\n    verbs=(\n");
    for (const TCliVerb& verb : CliVerbs())
        out += QStringLiteral("      '%1:%2'\n")
                   .arg(QString::fromLatin1(verb.Name), Quoted(QString::fromLatin1(verb.Summary)));
    out +=
        QStringLiteral("    )\n    _describe -t verbs verb verbs\n    ;;\n  args)\n    case $words[1] in\n");

    QString profileBranch;
    for (const TCliSyntax& syntax : CliSyntaxes()) {
        // Forms of one word get their own branch; every longer form is collected under profile,
        // keyed by its last word.
        if (syntax.Words.size() == 1) {
            out += QStringLiteral("    %1)\n").arg(syntax.Words.first()) +
                   FormBranch(syntax, QStringLiteral("      ")) + QStringLiteral("      ;;\n");
            continue;
        }
        profileBranch += QStringLiteral("        %1)\n").arg(syntax.Words.last()) +
                         FormBranch(syntax, QStringLiteral("          ")) + QStringLiteral("          ;;\n");
    }
    // At the second word the profile actions are offered; after it, shifting words and lowering
    // CURRENT make the action $words[1], so each nested branch completes as if the action were the
    // command.
    out += QStringLiteral("    profile)\n"
                          "      if (( CURRENT == 2 )); then\n"
                          "        _values action %1\n"
                          "      else\n"
                          "        shift words\n"
                          "        (( CURRENT-- ))\n"
                          "        case $words[1] in\n")
               .arg(CliVerbActions("profile").join(u' ')) +
           profileBranch +
           QStringLiteral("        esac\n"
                          "      fi\n"
                          "      ;;\n"
                          "    esac\n"
                          "    ;;\n"
                          "  esac\n"
                          "}\n\n"
                          "_vantrel-cli \"$@\"\n");
    return out;
}
