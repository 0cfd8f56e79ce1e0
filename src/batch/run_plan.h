// A run as it was prepared: the settings value as the run applies it, and per source
// what the run does with it (the output's path and whether it is written, overwritten
// or left out, and the text watermark's lines for the picture). Every step of the run
// reads its own record of the value; nothing else carries settings into the engine.
#pragma once

#include "batch/conversion_settings.h"
#include "naming/output_choice.h"

#include <QList>
#include <QSize>
#include <QStringList>

struct TPlannedSource {
    QString File;
    // Unused for one output file of the whole list.
    TOutputChoice Output;
    // The text watermark's lines for this picture, its wildcards expanded; empty
    // without a text watermark.
    QStringList WatermarkLines;

    bool operator==(const TPlannedSource&) const = default;
};

struct TRunPlan {
    // The value with the rules of a run applied (RunSettings).
    TConversionSettings Settings;
    ConvertMode Mode = cmNormalMode;
    QList<TPlannedSource> Sources;
    // The number of sources when the run was prepared: the total a per-image run counts.
    int ImageCount = 0;
    // One output file for the whole list (Settings.InOneDoc()): its name without the
    // extension, and for an animation the frame every picture is centred in.
    QString DocumentName;
    QSize AnimationCanvas;

    bool InOneDoc() const { return Settings.InOneDoc(); }
    QStringList SourceFiles() const;
    // Every path an output of the run is written to, in list order.
    QStringList OutputPaths() const;
    // Sources left out because their existing output is kept (not those left out for
    // an empty name).
    int SkippedCount() const;
    // Sources left out because their name came out empty (".hidden" by its original
    // name); the person was told with the message of the rename rules.
    QList<int> NamelessSources() const;
};

// The rules every run applies to the settings it is given, the same for the window, the
// command line, mini mode and the preview: PDF and ICO outputs take no resize (the page
// and the icon sizes decide).
TConversionSettings RunSettings(TConversionSettings settings);
