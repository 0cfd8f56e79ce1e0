// The size an output file is expected to have, without converting the source: its
// reduced preview copy is processed as the preview processes it, encoded with the
// output format's settings, and the bytes scaled by the ratio of the output's area to
// the copy's. What does not grow with the picture (headers, metadata) is measured on a
// tiny picture and kept out of the scaling. Nothing is written anywhere that lasts.
#pragma once

#include "batch/conversion_settings.h"

#include <QString>

// The expected bytes of the output of `source`; -1 with the reason when the source
// cannot be read or the format not written.
qint64 EstimateOutputBytes(const QString& source, const TConversionSettings& settings, QString* error = nullptr);
