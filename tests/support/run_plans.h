// Run plans made directly, for tests that drive the engine with outputs of their own
// choosing rather than through PrepareRun.
#pragma once

#include "batch/run_plan.h"

// Source i written to outputs[i] as a new file (an empty entry: skipped), under
// `settings` as a run applies them, without a text watermark's lines.
TRunPlan PlanOf(const TConversionSettings& settings, const QStringList& sources, const QStringList& outputs);

// The whole list into one output file `name` (without extension) in the settings'
// destination.
TRunPlan DocumentPlanOf(const TConversionSettings& settings, const QStringList& sources, const QString& name);
