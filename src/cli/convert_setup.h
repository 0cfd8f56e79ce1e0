// Everything a vantrel-cli conversion is asked to do: the conversion settings the
// options build (the same value the window and profiles use) and what only the command
// line has.
#pragma once

#include "batch/conversion_settings.h"
#include "engine/host.h"

#include <QStringList>

struct TConvertSetup {
    TConversionSettings Settings;
    bool FormatFromProfile = false; // set by --profile: -f alone replaces the format
    TCollisionAnswer OnCollision = TCollisionAnswer::Rename;
    bool Recursive = false;
    bool Quiet = false;
    int Jobs = 0;     // 0: all cores
    float Rotate = 0; // --rotate: the angle every source is turned by

    // Gives every source the --rotate angle in the rotation list.
    void RotateSources(const QStringList& sources);
};
