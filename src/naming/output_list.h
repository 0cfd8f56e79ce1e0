// The list of output paths of a per-image request: one per source, in list order,
// with every name collision answered before the conversion starts.
#pragma once

#include "engine/data_record.h"
#include "engine/host.h"

#include <QStringList>
#include <functional>

// Rename presets: 0 the pattern with its wildcards expanded, 1 the original name,
// 2 the original name and the counter.
enum TRenamePreset : int { rnPattern = 0, rnOriginal = 1, rnOriginalCounter = 2 };

struct TOutputNameRequest {
    QStringList Sources;
    QString DesFolder;
    bool SameFolderAsSource = false;
    TImageFormat Format = ifJpg;
    int PreNameIdx = rnOriginal;
    QString Pattern;
    // Expands the pattern for the source at an index (preset 0). Without it the pattern
    // is taken as it stands.
    std::function<QString(const QString& pattern, int index)> ExpandPattern;
    // Counter text for the source at an index (preset 2).
    std::function<QString(int index)> Counter;
};

// Every collision question goes to `host`. An empty result means nothing is converted.
QStringList BuildOutputFileNames(const TOutputNameRequest& request, IZoHost* host);

// The longest name, with its folder, before the extension.
constexpr int kMaxOutputPathLength = 240;
