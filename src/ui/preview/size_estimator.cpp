/*
 * Runs one estimate at a time on a pool thread and keeps only the latest request's answer. Request
 * files the request under a new ticket and starts a run only when none is under way. Finished
 * publishes the bytes if the run answered the latest ticket, and otherwise starts the latest
 * request; Cancel bumps the ticket so a running answer no longer matches.
 */
#include "ui/preview/size_estimator.h"

#include "batch/size_estimate.h"

#include <QtConcurrent/QtConcurrentRun>

TSizeEstimator::TSizeEstimator(QObject* parent)
    : QObject(parent), FSamples(std::make_shared<TEstimateSamples>()) {
    connect(&FWatcher, &QFutureWatcher<qint64>::finished, this, &TSizeEstimator::Finished);
}

TSizeEstimator::~TSizeEstimator() {
    FWatcher.waitForFinished();
}

TConversionSettings TSizeEstimator::EstimateKey(const TConversionSettings& settings) {
    // Names, the destination and the watermarks (drawn over the preview, never into
    // the picture the estimate encodes) leave the estimate as it is.
    TConversionSettings key = settings;
    key.Rename = {};
    key.Destination.clear();
    key.SameFolderAsSource = false;
    key.KeepFolders = false;
    key.Watermark = {};
    return key;
}

void TSizeEstimator::Request(const TPreviewSource& source, const TConversionSettings& settings) {
    const TConversionSettings key = EstimateKey(settings);
    // A repeat of the latest request (same file, same reduced copy, same key) leaves the pending
    // run or the answer already in untouched.
    if (FLatestTicket != 0 && FLatest.Source.File == source.File &&
        FLatest.Source.Reduced.cacheKey() == source.Reduced.cacheKey() && FLatest.Settings == key)
        return;
    FLatest = {source, key};
    ++FLatestTicket;
    FPending = true;
    FBytes = -1;
    if (!FWatcher.isRunning())
        Start();
}

void TSizeEstimator::Cancel() {
    ++FLatestTicket;
    FLatest = {};
    FPending = false;
    FBytes = -1;
}

void TSizeEstimator::Start() {
    FRunningTicket = FLatestTicket;
    // The lambda captures the request and the shared samples by value, so the run reads no member
    // of this object.
    FWatcher.setFuture(QtConcurrent::run([request = FLatest, samples = FSamples] {
        return EstimateOutputBytes(request.Source, request.Settings, nullptr, samples.get());
    }));
}

void TSizeEstimator::Finished() {
    if (FRunningTicket == FLatestTicket) {
        FPending = false;
        FBytes = FWatcher.result();
        Q_EMIT Estimated();
        return;
    }
    // Overtaken while it ran: the latest request's turn.
    if (FPending)
        Start();
}
