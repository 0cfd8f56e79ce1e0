// Between the settings of a conversion and those a profile keeps. A profile keeps the
// chosen format's page, the edits that are switched on, the correction, the rename
// settings and the metadata choice; not the pages of the other formats, not the run's destination or
// rotations, and nothing a page does not show (PDF document fields, the TGA gamma).
#pragma once

#include "batch/conversion_settings.h"

// What a profile made from `settings` holds: exactly what its file gives back when it
// is read again.
TConversionSettings ProfileSettings(const TConversionSettings& settings);

// Applies a profile to the settings of the window or of a command, as choosing it
// does: the profile's format and its page; each edit switched on with the profile's
// values, or switched off with the values it had (a page keeps them); the correction,
// the rename settings and the metadata choice. The destination, the rotations and the other formats' pages
// stay as they are.
void ApplyProfileSettings(const TConversionSettings& profile, TConversionSettings& target);
