// The expected output file size of the picture the preview shows, worked out off the
// window's thread. Only the answer to the latest request is given: a request made while
// an estimate runs waits for it to end (never more than one at a time), and answers to
// requests overtaken by a newer one are dropped.
#pragma once

#include "batch/conversion_settings.h"
#include "batch/preview_builder.h"

#include <QFutureWatcher>
#include <QObject>
#include <memory>

struct TEstimateSamples;

class TSizeEstimator : public QObject {
    Q_OBJECT
public:
    explicit TSizeEstimator(QObject* parent = nullptr);
    // Waits for the estimate that runs: it holds nothing of this object, but the
    // program's end should not cut a write to its temporary file short.
    ~TSizeEstimator() override;

    // Asks for the size of `source`'s output under `settings`. Asking again for what
    // was asked last (settings that change nothing of the file's bytes, such as the
    // name) keeps the answer or the estimate under way.
    void Request(const TPreviewSource& source, const TConversionSettings& settings);
    // Nothing is asked any more: an answer under way is dropped.
    void Cancel();

    // Whether an answer to the latest request is still to come.
    bool Pending() const { return FPending; }
    // The answer to the latest request once it came: bytes, or -1 when unknown.
    qint64 Bytes() const { return FBytes; }

Q_SIGNALS:
    // The answer to the latest request is in Bytes().
    void Estimated();

private:
    struct TRequest {
        TPreviewSource Source;
        TConversionSettings Settings;
    };
    void Start();
    void Finished();
    // The part of the settings the estimate reads.
    static TConversionSettings EstimateKey(const TConversionSettings& settings);

    QFutureWatcher<qint64> FWatcher;
    // The picture's sample regions, kept for the next estimate of it (a new quality or
    // format then costs the encodings alone). Only the one estimate that runs uses them.
    std::shared_ptr<TEstimateSamples> FSamples;
    TRequest FLatest;
    quint64 FLatestTicket = 0;  // counts the requests
    quint64 FRunningTicket = 0; // the request the estimate under way answers
    bool FPending = false;
    qint64 FBytes = -1;
};
