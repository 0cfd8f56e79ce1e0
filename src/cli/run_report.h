// --report json FILE: one record per source of a vantrel-cli run (what it is, the
// output it got or would get, what became of it and why, sizes and time), written as
// one JSON document when the run ends, so scripts and job runners need not read the
// terminal's lines.
#pragma once

#include "batch/run_plan.h"
#include "engine/source_outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TReportRecord {
    QString Source;
    QString Output;             // the output written (a dry run: planned); empty when none
    QStringList Outputs;        // every file written (pages of a multi-page source)
    QString Status;             // "converted", "failed", "skipped", "not-converted" or "planned"
    QString Reason;             // why it failed or was skipped
    qint64 InputBytes = -1;     // -1: unknown (the source is missing)
    qint64 OutputBytes = -1;    // all files written; -1 when none was
    double Seconds = -1;        // reading, processing and writing; -1 when not converted
    qint64 EstimatedBytes = -1; // a dry run's expected output size; -1 when not estimated
};

class TRunReport {
public:
    // The report formats --report takes.
    static QStringList Formats() { return {QStringLiteral("json")}; }

    void Add(TReportRecord record) { FRecords << std::move(record); }
    const QList<TReportRecord>& Records() const { return FRecords; }
    QList<TReportRecord>& Records() { return FRecords; }

    // Records for the sources of a per-image run, in list order: what the plan chose
    // for each and `outcomes`, what the run did (for a dry run, whose records are
    // "planned", pass null).
    void AddRun(const QList<TPlannedSource>& planned, const QList<TSourceOutcome>* outcomes);
    // Records for the sources gathered into one document `output`: "planned" for a dry
    // run, else "converted" when the document was written and "failed" when not.
    void AddOneDocument(const QStringList& sources, const QString& output, bool dryRun, bool written);
    // A source that never reached the run (a missing file, an address that gave nothing).
    void AddUnread(const QString& source, const QString& reason);

    QByteArray Json(bool dryRun) const;
    // Written whole or not at all; false with a message.
    bool Write(const QString& path, bool dryRun, QString* error) const;

private:
    QList<TReportRecord> FRecords;
};
