#include "cli/dry_run.h"

#include "batch/preview_builder.h"
#include "batch/run_preparation.h"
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

QString OneDocumentPath(const TConvertInfo& request) {
    return IncludePathSlash(request.DesFolder) + request.EdtName + u'.' + GetFormatExt(request.Format);
}

TDryRunCount PrintDryRun(const TPreparedRun& run, const TConversionSettings& settings, TRunReport& report) {
    const TConvertInfo& request = run.Request();
    TDryRunCount count;
    if (request.InOneDoc) {
        const QString document = OneDocumentPath(request);
        for (const QString& source : request.SrcFiles)
            PrintLine(source, document);
        report.AddOneDocument(request.SrcFiles, document, true, false);
        count.Planned = request.SrcFiles.isEmpty() ? 0 : 1;
        return count;
    }
    const qsizetype first = report.Records().size();
    report.AddRun(request.SrcFiles, request.DesFiles, run.NamelessSources(), nullptr);
    for (qsizetype i = first; i < report.Records().size(); ++i) {
        TReportRecord& record = report.Records()[i];
        if (record.Status == QLatin1String("planned")) {
            // The estimate reads the source: one that cannot be read would fail the run,
            // so the dry run says so instead of planning it.
            QString why;
            TPreviewSource picture;
            if (!ReadPreviewSource(record.Source, picture, &why)) {
                record.Status = QStringLiteral("failed");
                record.Reason = why;
                PrintLine(record.Source, QStringLiteral("(%1: %2)").arg(record.Status, record.Reason));
                continue;
            }
            record.EstimatedBytes = EstimateOutputBytes(picture, settings, &why);
            const QString size =
                record.EstimatedBytes < 0
                    ? QStringLiteral("size unknown: %1").arg(why)
                    : QStringLiteral("about %1").arg(QLocale::c().formattedDataSize(record.EstimatedBytes));
            PrintLine(record.Source, QStringLiteral("%1 (%2)").arg(record.Output, size));
            ++count.Planned;
        } else {
            PrintLine(record.Source, QStringLiteral("(%1: %2)").arg(record.Status, record.Reason));
            count.Skipped += record.Status == QLatin1String("skipped") ? 1 : 0;
        }
    }
    return count;
}
