// What became of one source of a per-image run: written, failed (and why), skipped,
// or never reached because the run ended first. Scripts read these through vantrel-cli's
// report; the dialogs only show the counts.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

struct TSourceOutcome {
    enum TStatus : uint8_t { NotReached, Converted, Failed, Skipped };
    TStatus Status = NotReached;
    QString Reason;          // the last failure of the source (or of one of its pages)
    QStringList Outputs;     // the files written, under the names they got; several for a multi-page source
    qint64 Milliseconds = 0; // reading, processing and writing, summed over its pages

    bool operator==(const TSourceOutcome&) const = default;
};
