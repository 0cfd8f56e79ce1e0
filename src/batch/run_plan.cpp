/*
 * Reads a prepared run's per-source records: the source files, the paths that are written, and
 * which sources were left out. It also applies the run rule that turns resize off for a format
 * that cannot be resized.
 */
#include "batch/run_plan.h"

QStringList TRunPlan::SourceFiles() const {
    QStringList files;
    files.reserve(Sources.size());
    for (const TPlannedSource& source : Sources)
        files << source.File;
    return files;
}

QStringList TRunPlan::OutputPaths() const {
    QStringList paths;
    // Only outputs whose Writes() holds count, so the list can be shorter than Sources.
    for (const TPlannedSource& source : Sources)
        if (source.Output.Writes())
            paths << source.Output.Path;
    return paths;
}

int TRunPlan::SkippedCount() const {
    int skipped = 0;
    for (const TPlannedSource& source : Sources)
        skipped += source.Output.Action == TOutputAction::Skip ? 1 : 0;
    return skipped;
}

QList<int> TRunPlan::NamelessSources() const {
    QList<int> nameless;
    for (int i = 0; i < Sources.size(); ++i)
        if (Sources[i].Output.Action == TOutputAction::Nameless)
            nameless << i;
    return nameless;
}

TConversionSettings RunSettings(TConversionSettings settings) {
    if (!CanResizeFormat(settings.Format))
        settings.Resize.Enabled = false;
    return settings;
}
