// One option of vantrel-cli as its parser, its --help, the manual page and the shell
// completions all see it: the parser's option plus what a shell may offer for its value.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

// What an option's value or a verb's argument is, for the shell completions.
enum class TCliValue {
    None,    // a switch without a value
    Text,    // anything: nothing to offer
    Choice,  // one of Choices
    File,    // a file (or folder) name
    Folder,  // a folder name
    Profile, // the name of a stored profile, or a profile file
};

struct TCliOption {
    // A switch, or an option whose value is free text.
    TCliOption(QCommandLineOption option);
    // An option whose value is one of `choices`.
    TCliOption(QCommandLineOption option, QStringList choices);
    TCliOption(QCommandLineOption option, TCliValue value);

    QCommandLineOption Option;
    TCliValue Value;
    QStringList Choices;
};

using TCliOptions = QList<TCliOption>;

// How the option is typed: "-o" and "--output".
QStringList CliOptionSpellings(const QCommandLineOption& option);
