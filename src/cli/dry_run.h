// --dry-run: what a prepared run would do, without doing it. Each source is printed
// with the output name it would get (or why it gets none), and the report receives
// the same as "planned" records; a source that cannot be read is a "failed" one.
#pragma once

#include "cli/run_report.h"

#include <QString>

struct TRunPlan;

struct TDryRunCount {
    int Planned = 0; // outputs that would be written (the one document counts once)
    int Skipped = 0; // sources left out because their output exists
};

// Each planned output comes with the size it is expected to have under the plan's
// settings.
TDryRunCount PrintDryRun(const TRunPlan& plan, TRunReport& report);

// The file a one-document run writes (before any answer to a taken name).
QString OneDocumentPath(const TRunPlan& plan);
