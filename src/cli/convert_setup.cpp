/*
 * Adds the --rotate angle to each given source's rotation entry, unless it is zero.
 */
#include "cli/convert_setup.h"

void TConvertSetup::RotateSources(const QStringList& sources) {
    if (Rotate == 0)
        return;
    for (const QString& source : sources)
        AddRotation(Settings.Rotations, source, Rotate);
}
