// The size an output file is expected to have, without converting the source: its
// reduced preview copy is processed as the preview processes it, encoded with the
// output format's settings, and the bytes scaled by the ratio of the output's area to
// the copy's. What does not grow with the picture is kept out of the scaling: the
// metadata (the copy encoded with and without it) and the header (a tiny picture).
// Nothing is written anywhere that lasts.
//
// A reduced copy carries more detail in each pixel than the larger output does, so its
// bytes per pixel overstate the output's (by about half for a JPEG photo reduced
// from 3000 pixels to 800). The estimate therefore also encodes a grid of sample
// regions of the picture twice, once as the conversion makes them (decoded as the
// conversion decodes, scaled with its filter) and once at the copy's scale, and
// corrects the scaled bytes by the ratio of the two samples' bytes per pixel.
#pragma once

#include "batch/conversion_settings.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

struct TPreviewSource;

// The sample regions of one picture at the two scales, before correction, kept between
// estimates: a caller that asks for several estimates of one picture under other
// formats or qualities (the preview while a person tries them) passes the same object
// each time, and the file is read again only when the picture, the resize or the copy's
// scale changes. One estimate at a time may use it.
struct TEstimateSamples {
    // What the regions were cut for.
    QString File;
    qint64 CopyKey = 0;
    QSize Resample;
    QSize LeastDecode;
    int Filter = -1;
    double CopyScale = 0;
    // The regions, side x side each.
    std::vector<QImage> AtOutput, AtCopy;
    int OutputSide = 0, CopySide = 0;
    int WholeWidth = 0; // the width of the output's resampled picture
};

// The expected bytes of the output of `source`; -1 with the reason when the source
// cannot be read or the format not written.
qint64 EstimateOutputBytes(const QString& source, const TConversionSettings& settings,
                           QString* error = nullptr);
// The same from a reduced copy in hand (the preview's cached copy); the file is read
// again only for the sample regions, when the output is larger than the copy.
// `samples`, when given, keeps the sample regions for the next estimate of the picture.
qint64 EstimateOutputBytes(const TPreviewSource& source, const TConversionSettings& settings,
                           QString* error = nullptr, TEstimateSamples* samples = nullptr);
