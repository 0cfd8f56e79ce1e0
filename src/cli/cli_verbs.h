// The verbs of vantrel-cli: what runs each, its line in the verb list, and the forms it
// takes (one, or one per action as for "profile save" and "profile delete").
#pragma once

#include "cli/cli_syntax.h"

#include <vector>

struct TCliVerb {
    const char* Name;
    int (*Run)(const QStringList& arguments);
    const char* Usage;   // as the verb list shows it
    const char* Summary; // what it does, in a few words
    std::vector<TCliSyntax (*)()> Forms;
};

const std::vector<TCliVerb>& CliVerbs();
// Every form of every verb, in the order of the verb list.
QList<TCliSyntax> CliSyntaxes();

// The actions of a verb that has several forms ("save", "delete" of "profile").
QStringList CliVerbActions(const char* verb);

// The program's own options, given instead of a verb.
TCliOptions CliProgramOptions();
