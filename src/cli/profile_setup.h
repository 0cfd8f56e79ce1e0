// vantrel-cli and stored profiles: the one profile folder and a profile named on the
// command line.
#pragma once

#include "settings/profile_store.h"

// The profile folder (the one the window and mini mode use too).
QString CliProfileFolder();

// Opens and loads the store; false with a message when the folder cannot be used.
bool OpenCliProfileStore(TZoProfileStore& store, QString* error);

// A profile named by the command line: a stored profile's name, or the path of a
// profile file (ending in ".xml" or holding a slash). Null with a message when there
// is none or it cannot be read. A stored profile stays owned by `store`; a file's is
// returned in `owned`.
const TProfile* FindProfileArgument(const QString& value, TZoProfileStore& store, TProfilePtr& owned,
                                    QString* error);
