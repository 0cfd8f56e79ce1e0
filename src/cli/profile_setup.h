// vantrel-cli and stored profiles: where they are kept, and a profile's settings as
// the options of a conversion (and back).
#pragma once

#include "cli/convert_setup.h"
#include "settings/profile_records.h"
#include "settings/profile_store.h"

// The per-user profile folder, named after AppName of the shipped program data.
QString CliProfileFolder();

// Opens and loads the store; false with a message when the folder cannot be used.
bool OpenCliProfileStore(TZoProfileStore& store, QString* error);

// A profile named by the command line: a stored profile's name, or the path of a
// profile file (ending in ".xml" or holding a slash). Null with a message when there
// is none. A stored profile stays owned by `store`; a file's is returned in `owned`.
const TProfile* FindProfileArgument(const QString& value, TZoProfileStore& store, TProfilePtr& owned,
                                    QString* error);

// The profile's settings become the setup's; the setup's watermark refers to the
// profile's records, so the profile must outlive the conversion.
void ApplyProfileToSetup(const TProfile& profile, TConvertSetup& setup);

// The setup's settings as a profile's records.
TProfileRequest RequestFromSetup(TConvertSetup& setup);
