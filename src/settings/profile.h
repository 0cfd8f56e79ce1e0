// A profile: a named set of conversion settings, as the profile library keeps it. Its
// settings hold what a profile file stores (see profile_settings.h); a profile whose
// file could not be read keeps its place in the list with the reason, so the places
// of the others (which mini mode and the desktop actions count by) never shift.
#pragma once

#include "batch/conversion_settings.h"

#include <QString>
#include <memory>

struct TProfile {
    QString Name;
    QString Category;
    QString Description;
    TConversionSettings Settings;
    // Why the profile's file could not be read; empty for a usable profile.
    QString LoadError;

    TImageFormat Format() const { return Settings.Format; }
    bool Readable() const { return LoadError.isEmpty(); }

    bool operator==(const TProfile&) const = default;
};

using TProfilePtr = std::unique_ptr<TProfile>;
