// Checks of an installed Vantrel (a tree from `cmake --install` or an unpacked Debian
// package), run as a person would run it: nothing of the build tree on its paths and no
// LD_LIBRARY_PATH, so it must find its libraries and its data by itself.
#pragma once

#include "support/program_run.h"

#include <QSet>

// The files below `root` (not folders), as paths relative to it.
QSet<QString> FilesUnder(const QString& root);

// The test's environment less LD_LIBRARY_PATH.
QProcessEnvironment InstalledProgramEnvironment();

// Runs a program of `binFolder` in a fresh temporary folder as the working folder.
TCliRun RunInstalled(const QString& binFolder, const QString& program, const QStringList& args);

// Checks that the programs in `binFolder` name their version, that vantrel-cli reads its
// program data from `dataFolder`, and that it converts a small picture.
void ExpectInstalledProgramsWork(const QString& binFolder, const QString& dataFolder);
