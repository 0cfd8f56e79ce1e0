/*
 * Builds run plans by hand for tests. PlanOf passes the settings through RunSettings and pairs
 * each source with its output, or with a skip. DocumentPlanOf reuses it with no outputs and then
 * names the single document.
 */
#include "support/run_plans.h"

TRunPlan PlanOf(const TConversionSettings& settings, const QStringList& sources, const QStringList& outputs) {
    TRunPlan plan;
    plan.Settings = RunSettings(settings);
    plan.ImageCount = int(sources.size());
    for (int i = 0; i < sources.size(); ++i) {
        // value() gives an empty string past the end, so a shorter outputs list skips every
        // remaining source.
        const QString output = outputs.value(i);
        plan.Sources << TPlannedSource{sources[i],
                                       output.isEmpty() ? TOutputChoice::Skipped()
                                                        : TOutputChoice{output, TOutputAction::Write},
                                       {}};
    }
    return plan;
}

TRunPlan DocumentPlanOf(const TConversionSettings& settings, const QStringList& sources,
                        const QString& name) {
    TRunPlan plan = PlanOf(settings, sources, {});
    plan.DocumentName = name;
    return plan;
}
