// The text watermark's lines for each picture of a run: the typed lines with their
// wildcards expanded for that picture, in the form meant for text drawn on a picture.
#pragma once

#include <QStringList>

struct TTextInfo;
struct TResizeInfo;
struct TBorderInfo;

// Fills `info.WarterMarkList` with one entry per source, in order, and clears IsPre so
// the conversion draws those entries. The counter gives `counterStart` for the first
// source and advances once per source; the output-size wildcards use `resize` and
// `border` (either may be null). A source that cannot be read still gets its entry, with the picture's facts
// empty, so the entries stay at the positions of their sources.
void FillWatermarkLines(TTextInfo& info, const QStringList& sources, const TResizeInfo* resize,
                        const TBorderInfo* border, int counterStart = 1);
