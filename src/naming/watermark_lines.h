// The text watermark's lines for each picture of a run: the typed lines with their
// wildcards expanded for that picture, in the form meant for text drawn on a picture.
#pragma once

#include <QList>
#include <QStringList>

struct TResizeSettings;
struct TBorderInfo;

// One entry per source, in order. The counter gives `counterStart` for the first source
// and advances once per source; the output-size wildcards use `resize` and `border`. A
// source that cannot be read still gets its entry, with the picture's facts empty, so
// the entries stay at the positions of their sources.
QList<QStringList> ExpandWatermarkLines(const QStringList& lines, const QStringList& sources,
                                        const TResizeSettings& resize, const TBorderInfo& border,
                                        int counterStart = 1);
