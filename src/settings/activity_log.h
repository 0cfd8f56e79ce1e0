// The activity log as the programs use it: created at start, it receives what the
// engine notes (library warnings per file, files that could not be converted) and the
// warnings Qt's image readers print, so a bad file costs the person one line, not two
// dozen, and the details stay in the log.
#pragma once

#include "engine/working_folders.h"
#include "settings/log.h"

// Initialises `log` at the program's place (GetLogFilePath) and routes the engine's
// notes and the image readers' Qt warnings into it. False when the file could not be
// created; the routing is installed all the same (the notes then go nowhere).
bool StartActivityLog(TLog& log, const TWorkingFolders& folders, bool haveProgramInfo);

// Routes the engine's notes and the image readers' Qt warnings into `log`.
void InstallActivityLog(TLog& log);
// Ends the routing; Qt's messages go where they went before.
void RemoveActivityLog();
