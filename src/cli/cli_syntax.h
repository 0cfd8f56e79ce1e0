// What one form of a vantrel-cli verb takes ("convert", "profile save", ...). The verb's
// parser and --help, the manual page and the shell completions are all made from it,
// so none of them can name a flag the others lack.
#pragma once

#include "cli/cli_option.h"
#include "cli/option_group.h"

#include <QCommandLineParser>

struct TCliArgument {
    QString Name{};        // for the parser, e.g. "sources"
    QString Description{}; // one sentence
    QString Syntax{};      // as --help shows it, "FILE|FOLDER|URL..."; "..." means one or more
    TCliValue Value = TCliValue::File;
};

struct TCliSyntax {
    QStringList Words{};         // the verb and its action: {"convert"}, {"profile", "save"}
    QString Description{};       // the first paragraph of --help
    TCliOptions Options{};       // the verb's own options, in --help order
    bool ConvertOptions = false; // followed by every option of the convert groups
    QList<TCliArgument> Arguments{};
    // "-kde" means "--kde" (else: "-k -d -e").
    bool LongOptionsWithOneDash = true;
};

// The -h, --help switch of every verb.
QCommandLineOption CliHelpOption();

// True for "-h" and "--help", for verbs that read their few arguments themselves.
bool IsCliHelpArgument(const QString& argument);

// Gives the parser the verb's description, options, the convert groups' options (when
// the verb takes them) and its arguments.
void SetUpCliParser(QCommandLineParser& parser, const TCliSyntax& syntax, const TCliOptionGroups& groups);

// Every option a form takes, its own first, then those of the convert groups.
TCliOptions AllCliOptions(const TCliSyntax& syntax, const TCliOptionGroups& groups);

// Writes the verb's --help to standard output; the exit status of a finished verb.
int PrintCliHelp(const QCommandLineParser& parser);
