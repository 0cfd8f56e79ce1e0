/*
 * Prints what a prepared run would write, without writing it. A one-document plan maps each source
 * to the same document path and gives the report one entry. Otherwise the report's own planning
 * makes one record per source, and each planned one is checked by reading the source and
 * estimating its output size. The returned count says how many outputs would be written and how
 * many sources were skipped.
 */
#include "cli/dry_run.h"

#include "batch/preview_builder.h"
#include "batch/run_plan.h"
#include "batch/size_estimate.h"
#include "engine/printable_text.h"
#include "engine/utility.h"

#include <QLocale>
#include <cstdio>

namespace {

void PrintLine(const QString& source, const QString& what) {
    // Names come from the file system: none of them may steer the terminal.
    std::printf("%s -> %s\n", PrintableText(source).toLocal8Bit().constData(),
                PrintableText(what).toLocal8Bit().constData());
}

} // namespace

// The destination, the document name and the format's extension, joined as folder/name.ext.
QString OneDocumentPath(const TRunPlan& plan) {
    return IncludePathSlash(plan.Settings.Destination) + plan.DocumentName + u'.' +
           GetFormatExt(plan.Settings.Format);
}

TDryRunCount PrintDryRun(const TRunPlan& plan, TRunReport& report) {
    TDryRunCount count;
    if (plan.InOneDoc()) {
        const QString document = OneDocumentPath(plan);
        for (const TPlannedSource& source : plan.Sources)
            PrintLine(source.File, document);
        report.AddOneDocument(plan.SourceFiles(), document, true, false);
        // One document counts once, and not at all when there are no sources.
        count.Planned = plan.Sources.isEmpty() ? 0 : 1;
        return count;
    }
    // Only the records this call adds are walked; ones already in the report stay as they are.
    const qsizetype first = report.Records().size();
    report.AddRun(plan.Sources, nullptr);
    for (qsizetype i = first; i < report.Records().size(); ++i) {
        TReportRecord& record = report.Records()[i];
        if (record.Status == QLatin1String("planned")) {
            // The estimate reads the source: one that cannot be read would fail the run,
            // so the dry run says so instead of planning it.
            QString why;
            TPreviewSource picture;
            if (!ReadPreviewSource(record.Source, picture, &why)) {
                // Turned into a failed record, it counts neither as planned nor as skipped.
                record.Status = QStringLiteral("failed");
                record.Reason = why;
                PrintLine(record.Source, QStringLiteral("(%1: %2)").arg(record.Status, record.Reason));
                continue;
            }
            record.EstimatedBytes = EstimateOutputBytes(picture, plan.Settings, &why);
            const QString size =
                record.EstimatedBytes < 0
                    ? QStringLiteral("size unknown: %1").arg(why)
                    : QStringLiteral("about %1").arg(QLocale::c().formattedDataSize(record.EstimatedBytes));
            PrintLine(record.Source, QStringLiteral("%1 (%2)").arg(record.Output, size));
            ++count.Planned;
        } else {
            PrintLine(record.Source, QStringLiteral("(%1: %2)").arg(record.Status, record.Reason));
            // Statuses other than skipped are printed but counted in neither field.
            count.Skipped += record.Status == QLatin1String("skipped") ? 1 : 0;
        }
    }
    return count;
}
