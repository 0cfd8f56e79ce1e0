// Running vantrel-cli from a test, as a person would from a terminal.
#pragma once

#include "support/fixtures.h"
#include "support/program_run.h"

// The vantrel-cli of the build tree.
inline TCliRun RunCli(const QStringList& args, const QString& workDir = QString(),
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return RunProgram(CliPath(), args, workDir, environment);
}
