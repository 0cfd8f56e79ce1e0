// The command line of the window program `vantrel`, told once: its --help and its
// manual page are both written from this.
#pragma once

#include <QString>
#include <vector>

struct TWindowUsageForm {
    QString Arguments;   // what follows the program name, "mini INDEX FILE..."
    QString Description; // one paragraph
};

// The ways to start the window program, the plain start first.
const std::vector<TWindowUsageForm>& WindowUsageForms();

// What --help prints.
QString WindowHelpText();

// What --version prints: the program and its version.
QString WindowVersionText();

// The argument (the program's first) that asks for the help or the version text
// instead of a window.
bool IsWindowHelpArgument(const QString& argument);
bool IsWindowVersionArgument(const QString& argument);
