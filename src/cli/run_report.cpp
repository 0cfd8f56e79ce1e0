/*
 * Builds one TReportRecord per source, from a plan with its outcomes, from a one-document run or
 * from an unread source, then writes the records as an indented JSON object holding dry_run and
 * records. A size or time left at -1 is written as null by Known. Write builds the whole document
 * first and hands it to TAtomicFile, which commits it only after every byte went out.
 */
#include "cli/run_report.h"

#include "engine/atomic_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

namespace {

// The words a record's status is written with, by the engine's outcome.
const char* const kStatusWords[] = {
    "not-converted", // NotReached
    "converted",     // Converted
    "failed",        // Failed
    "skipped",       // Skipped
};

// -1 when the path is missing or is not a regular file, such as a folder; Known turns that into
// null.
qint64 FileBytes(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

// A size or time that is not known is written as null.
QJsonValue Known(qint64 value) {
    // QJsonValue keeps numbers as double, which holds byte counts exactly up to 2^53.
    return value < 0 ? QJsonValue() : QJsonValue(double(value));
}
QJsonValue Known(double value) {
    return value < 0 ? QJsonValue() : QJsonValue(value);
}

} // namespace

void TRunReport::AddRun(const QList<TPlannedSource>& planned, const QList<TSourceOutcome>* outcomes) {
    const bool dryRun = !outcomes;
    for (int i = 0; i < planned.size(); ++i) {
        TReportRecord record;
        record.Source = planned[i].File;
        record.InputBytes = FileBytes(record.Source);
        const TOutputChoice& output = planned[i].Output;
        // Checked before Writes(), so a nameless output is reported as failed rather than skipped.
        if (output.Action == TOutputAction::Nameless) {
            record.Status = QStringLiteral("failed");
            record.Reason = QStringLiteral("its output name came out empty");
        } else if (!output.Writes()) {
            record.Status = QStringLiteral("skipped");
            record.Reason = QStringLiteral("an output of that name exists");
        } else if (dryRun) {
            record.Status = QStringLiteral("planned");
            record.Output = output.Path;
        } else {
            // value(i) gives a default-constructed outcome when the list is shorter than the plan.
            const TSourceOutcome outcome = outcomes->value(i);
            // The table is indexed by the outcome's status, so its order must stay NotReached,
            // Converted, Failed, Skipped.
            record.Status = QLatin1String(kStatusWords[outcome.Status]);
            record.Reason = outcome.Reason;
            record.Output = outcome.Outputs.value(0); // a file that is there, not a name it missed
            record.Outputs = outcome.Outputs;
            if (outcome.Status == TSourceOutcome::NotReached)
                record.Reason = QStringLiteral("the run ended before it");
            // A source the run never reached keeps Seconds at -1, written as null.
            if (outcome.Status != TSourceOutcome::NotReached)
                record.Seconds = double(outcome.Milliseconds) / 1000.0;
            // OutputBytes starts at -1; the first file found lifts it to 0 before adding. Pages of
            // 1200 and 800 bytes give 0+1200, then 1200+800 = 2000; if no written file exists it
            // stays -1.
            for (const QString& written : outcome.Outputs)
                if (const qint64 bytes = FileBytes(written); bytes >= 0)
                    record.OutputBytes = std::max<qint64>(record.OutputBytes, 0) + bytes;
        }
        Add(std::move(record));
    }
}

void TRunReport::AddOneDocument(const QStringList& sources, const QString& output, bool dryRun,
                                bool written) {
    for (const QString& source : sources) {
        TReportRecord record;
        record.Source = source;
        record.InputBytes = FileBytes(source);
        record.Output = output;
        // A dry run is planned whatever `written` says; otherwise `written` picks converted or
        // failed.
        record.Status = dryRun    ? QStringLiteral("planned")
                        : written ? QStringLiteral("converted")
                                  : QStringLiteral("failed");
        if (!dryRun && !written)
            record.Reason = QStringLiteral("the document was not written");
        // Every source of the document gets the size of the one shared output.
        if (!dryRun && written)
            record.OutputBytes = FileBytes(output);
        Add(std::move(record));
    }
}

// No sizes or time are known for such a source, so they stay -1 and are written as null.
void TRunReport::AddUnread(const QString& source, const QString& reason) {
    TReportRecord record;
    record.Source = source;
    record.Status = QStringLiteral("failed");
    record.Reason = reason;
    Add(std::move(record));
}

QByteArray TRunReport::Json(bool dryRun) const {
    QJsonArray records;
    for (const TReportRecord& r : FRecords) {
        QJsonObject object{
            {QStringLiteral("source"), r.Source},
            {QStringLiteral("output"), r.Output.isEmpty() ? QJsonValue() : QJsonValue(r.Output)},
            {QStringLiteral("status"), r.Status},
            {QStringLiteral("reason"), r.Reason},
            {QStringLiteral("input_bytes"), Known(r.InputBytes)},
            {QStringLiteral("output_bytes"), Known(r.OutputBytes)},
            {QStringLiteral("seconds"), Known(r.Seconds)},
        };
        // A single file is already in "output"; the list is added only for two or more.
        if (r.Outputs.size() > 1)
            object.insert(QStringLiteral("outputs"), QJsonArray::fromStringList(r.Outputs));
        // Written only when a caller has set an estimate through Records().
        if (r.EstimatedBytes >= 0)
            object.insert(QStringLiteral("estimated_output_bytes"), double(r.EstimatedBytes));
        records.append(object);
    }
    const QJsonObject report{
        {QStringLiteral("dry_run"), dryRun},
        {QStringLiteral("records"), records},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

bool TRunReport::Write(const QString& path, bool dryRun, QString* error) const {
    const QByteArray json = Json(dryRun);
    TAtomicFile file(path);
    // Short-circuits in order: nothing is written if Open fails, and Commit runs only when fwrite
    // took every byte.
    const bool ok =
        file.Open() &&
        std::fwrite(json.constData(), 1, size_t(json.size()), file.Stream()) == size_t(json.size()) &&
        file.Commit(true);
    // The message carries the atomic file's own error text.
    if (!ok && error)
        *error = QStringLiteral("cannot write the report %1: %2").arg(path, file.Error());
    return ok;
}
