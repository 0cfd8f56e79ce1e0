#include "batch/image_manager.h"

#include "batch/host_bridge.h"
#include "batch/memory_budget.h"
#include "batch/one_document.h"
#include "batch/reduced_decode.h"
#include "batch/run_reports.h"
#include "batch/start_order.h"
#include "codecs/codec_registry.h"
#include "codecs/image_io.h"
#include "engine/atomic_file.h"
#include "engine/huge_pages.h"
#include "engine/texts.h"
#include "naming/output_names.h"
#include "operations/resize_manager.h"
#include "operations/size_math.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {
// Sources whose pages or frames each become an output of their own.
bool IsMultiPageFormat(const QString& codecName) {
    return codecName == QStringLiteral("tiff") || codecName == QStringLiteral("gif");
}

constexpr int kMaxOutputSide = 9999;

// Whether the output-size question must be asked for this picture.
bool IsOversized(const TConversionSettings& settings, const TZoWorkImage& image);

// Removes what killed runs left behind in the folders this run writes to.
void RemoveLeftOvers(const TRunPlan& plan) {
    QSet<QString> folders;
    if (plan.InOneDoc())
        folders.insert(plan.Settings.Destination);
    else
        for (const QString& output : plan.OutputPaths())
            folders.insert(QFileInfo(output).absolutePath());
    for (const QString& folder : folders)
        TAtomicFile::RemoveLeftOvers(folder);
}

} // namespace

struct TZoImageManager::TRun {
    const TRunPlan& Plan;
    TConvertReturnInfo Result;
    THostBridge& Host;
    // Every path the run's outputs are written to: a name that another program takes
    // meanwhile moves on to a free one none of them has.
    QStringList Reserved;
    // Outputs whose name was taken meanwhile, with the name they got instead.
    QList<std::pair<QString, QString>> Renamed;
    // The picture memory of the pictures in hand (ConvertEach sets it).
    TMemoryBudget* Budget = nullptr;
    // The folders outputs were named in; each is synced once when the pictures are done.
    QSet<QString> NamedIn;
    bool SkipAllMissing = false;
    bool Ended = false;

    // What became of the source at `index` (ConvertEach sizes the list).
    TSourceOutcome& Outcome(int index) { return Result.Outcomes[index]; }
    // A page of the source at `index` produced nothing, for `reason`.
    void NoteFailed(int index, const QString& reason) { Outcome(index).Reason = reason; }
};

TZoImageManager::TZoImageManager(QObject* parent) : QObject(parent) {}

TZoImageManager::~TZoImageManager() = default;

TConvertReturnInfo TZoImageManager::ConvertImages(TRunPlan& plan) {
    THostBridge host(FHost);
    TRun run{plan, {}, host, {}, {}};
    ResetCancel();
    FHold.store(false);
    RunOnWorkerAndWait([&] {
        RemoveLeftOvers(plan);
        RemoveMissingSources(plan, host);
        if (plan.Sources.isEmpty())
            return;
        if (plan.InOneDoc()) {
            if (plan.DocumentName.isEmpty()) {
                host.ShowMessage(TMsgKind::Warning, Texts::FileNameEmpty(), mbOK);
                return;
            }
            TOneDocumentContext context{plan,
                                        host,
                                        FCancel,
                                        FHold,
                                        FStatus,
                                        FPipeline,
                                        [&](const TZoWorkImage& image) {
                                            return !IsOversized(plan.Settings, image) ||
                                                   host.ShowMessage(TMsgKind::Warning,
                                                                    Texts::OutputTooLarge(),
                                                                    mbOK | mbCancel) == mbOK;
                                        },
                                        [&](const QString& source) { ShowFileLabel(run, source); }};
            run.Result = ConvertOneDocument(context);
            return;
        }
        run.Reserved = plan.OutputPaths();
        ConvertEach(run);
        ReportRenamedOutputs(host, run.Renamed);
    });
    FPipeline.WatermarkLayers().RemoveWatermarkLayers();
    FPipeline.ResetBlankScale();
    FStatus.store(msIdle);
    return run.Result;
}

void TZoImageManager::RemoveMissingSources(TRunPlan& plan, THostBridge& host) {
    bool agreed = false;
    for (qsizetype i = plan.Sources.size() - 1; i >= 0; --i) {
        if (QFileInfo::exists(plan.Sources[i].File))
            continue;
        if (!agreed) {
            const int answer =
                host.ShowMessage(TMsgKind::Error, Texts::SourceMissingBeforeRun(), mbOK | mbCancel);
            if (answer != mbOK) {
                plan.Sources.clear();
                return;
            }
            agreed = true;
        }
        plan.Sources.removeAt(i);
    }
}

void TZoImageManager::ResetCancel() {
    FCancel.store(false);
    // Stored after the reset: a signal that comes in between still stops the run.
    if (StopSignal())
        FCancel.store(true);
}

qint64 TZoImageManager::MemoryBudget() const {
    return FMemoryBudget > 0 ? FMemoryBudget : DefaultMemoryBudget();
}

int TZoImageManager::Jobs() const {
    return FJobs > 0 ? FJobs : std::max(1, QThread::idealThreadCount());
}

// How far the work on one page got without the run: reading, the pipeline and the
// writing happen here, possibly ahead on another thread; everything a person sees, the
// size question and the rename into place wait for the page's turn (FinishPage).
struct TPageWork {
    enum TStage { Written, MultiPage, ReadFailed, Oversized, ProcessFailed, WriteFailed };
    TStage Stage = ReadFailed;
    TCodecResult Result;
    TZoWorkImage Image; // Oversized: the picture read, waiting for the answer
    QString Output;
    std::unique_ptr<TAtomicFile> File; // Written: complete under its temporary name
    // What a failure names: the source, with the page or frame of a multi-page one.
    QString SourceName;
    QString OutputName;
    qint64 Milliseconds = 0; // reading, processing and writing so far
};

namespace {

bool IsOversized(const TConversionSettings& settings, const TZoWorkImage& image) {
    int width = 0, height = 0;
    GetTargetSizeFor(image.Params.OriginalWidth, image.Params.OriginalHeight, settings.Resize,
                     settings.Border, width, height);
    return width > kMaxOutputSide || height > kMaxOutputSide;
}

// The pipeline and the writing, for a picture already read and checked.
void ProcessAndWrite(TPageWork& work, const TRunPlan& plan, int index, TZoPipeline& pipeline,
                     const TProgressFn& keepGoing) {
    QElapsedTimer timer;
    timer.start();
    const TPlannedSource& planned = plan.Sources[index];
    if (!pipeline.ProcessImage(kAllSteps, plan.Settings, planned.File, planned.WatermarkLines, work.Image)) {
        work.Stage = TPageWork::ProcessFailed;
        work.Milliseconds += timer.elapsed();
        return;
    }
    work.File = std::make_unique<TAtomicFile>(work.Output);
    work.Result = WriteWorkImageUncommitted(work.Output, work.Image, keepGoing, *work.File);
    work.Image = TZoWorkImage(); // the pixels are not needed any more
    // The file reaches the disk here, on the job's thread, so the jobs' syncs overlap;
    // in list order only its name is given.
    if (work.Result.ok() && !work.File->Flush()) {
        work.Result = TCodecResult::Fail(TCodecStatus::WriteFailed, work.File->Error());
        work.File->Discard();
    }
    work.Stage = work.Result.ok() ? TPageWork::Written : TPageWork::WriteFailed;
    work.Milliseconds += timer.elapsed();
}

// Everything one page needs that no person has to see. `detectMultiPage` stops at a
// multi-page source, whose pages are converted one after another.
TPageWork ProducePage(const TRunPlan& plan, int index, int page, const QString& output, TZoPipeline& pipeline,
                      const TProgressFn& keepGoing, bool detectMultiPage, const QString& sourceName = {}) {
    AdviseHugePagesForThreadHeap();
    TPageWork work;
    work.Output = output;
    const QString& source = plan.Sources[index].File;
    work.SourceName = sourceName.isEmpty() ? source : sourceName;
    work.OutputName = output;
    if (detectMultiPage) {
        const TCodec* codec = TCodecRegistry::Instance().ForFile(source);
        if (codec && IsMultiPageFormat(codec->Name())) {
            work.Stage = TPageWork::MultiPage;
            return work;
        }
    }
    QElapsedTimer timer;
    timer.start();
    TReadOptions options;
    options.Progress = keepGoing;
    AskReducedDecode(source, page, plan.Settings.Resize, options);
    work.Result = ReadWorkImage(source, page, options, work.Image);
    work.Milliseconds = timer.elapsed();
    if (!work.Result.ok()) {
        work.Stage = TPageWork::ReadFailed;
        return work;
    }
    if (IsOversized(plan.Settings, work.Image)) {
        work.Stage = TPageWork::Oversized;
        return work;
    }
    ProcessAndWrite(work, plan, index, pipeline, keepGoing);
    return work;
}

} // namespace

void TZoImageManager::ConvertEach(TRun& run) {
    const TRunPlan& plan = run.Plan;
    run.Result.Total = plan.ImageCount;
    run.Result.Outcomes.resize(plan.Sources.size());
    for (int i = 0; i < plan.Sources.size(); ++i)
        if (!plan.Sources[i].Output.Writes())
            run.Outcome(i).Status = TSourceOutcome::Skipped;
    const bool normal = plan.Mode == cmNormalMode;
    if (normal)
        run.Host.BeginProgress(TProgressSlot::Converting, int(plan.Sources.size()), Texts::Converting(),
                               {&FCancel, &FHold});
    FPipeline.WatermarkLayers().PrepareWatermarkLayers(plan.Settings.Watermark);

    // Work ahead: up to `jobs` single-page sources are read, processed and written (under
    // temporary names) at once, each on its own thread with a pipeline of its own, while
    // this loop takes the results in list order. A job that ends before those listed
    // ahead of it frees its thread for the next source at once, so one large picture
    // never leaves the other threads idle; finished results wait for their turn, at most
    // kFinishedPerJob for each job. Within that stretch of the list the largest pictures
    // start first, so that a large one near the end does not finish alone. A source
    // starts only when the memory its header asks for fits into the budget beside the
    // pictures in hand (or nothing is in hand).
    constexpr int kFinishedPerJob = 4;
    const int jobs = Jobs();
    TMemoryBudget budget(MemoryBudget());
    run.Budget = &budget;
    std::atomic<bool> stopAhead{false};
    const TProgressFn keepGoing = [this, &stopAhead](int) { return !FCancel.load() && !stopAhead.load(); };
    std::vector<std::unique_ptr<TZoPipeline>> pipelines;
    // Guarded by aheadMutex: the pipelines no job uses, the jobs running, and each job's
    // result once it is done. aheadChanged tells the loop that a job ended.
    std::mutex aheadMutex;
    std::condition_variable aheadChanged;
    std::vector<TZoPipeline*> freePipelines;
    int running = 0;
    if (jobs > 1)
        for (int k = 0; k < jobs; ++k) {
            pipelines.push_back(std::make_unique<TZoPipeline>());
            pipelines.back()->WatermarkLayers().PrepareWatermarkLayers(plan.Settings.Watermark);
            freePipelines.push_back(pipelines.back().get());
        }
    struct TAheadResult {
        bool Done = false;
        TPageWork Work;
    };
    const int count = int(plan.Sources.size());
    // The sources started ahead, by index, until the loop takes their results.
    std::map<int, std::shared_ptr<TAheadResult>> ahead;
    std::vector<char> started(size_t(std::max(count, 0)), 0);
    // The memory each source asks for, once its header was read (-1 before).
    std::vector<qint64> pictureBytes(size_t(std::max(count, 0)), -1);
    const auto bytesOf = [&](int index) {
        if (pictureBytes[size_t(index)] < 0)
            pictureBytes[size_t(index)] = EstimatedPictureBytes(plan.Settings, plan.Sources[index].File, 0);
        return pictureBytes[size_t(index)];
    };
    const auto waiting = [&](int index) {
        return !started[size_t(index)] && plan.Sources[index].Output.Writes();
    };
    // The job threads last the whole run, so what a thread keeps between pictures (the
    // memory allocator's arena, the PNG writer's buffers) serves its next picture.
    // Declared after everything the jobs use: it waits for them when it goes.
    QThreadPool threads;
    threads.setMaxThreadCount(std::max(1, jobs));
    threads.setExpiryTimeout(-1);
    // Sources start from the one the loop needs next, as far ahead as finished results
    // may wait; within that stretch the largest first (NextSourceToStart).
    auto fillAhead = [&](int current) {
        const int end = std::min(count, current + jobs * kFinishedPerJob);
        while (jobs > 1 && int(ahead.size()) < jobs * kFinishedPerJob) {
            {
                std::lock_guard<std::mutex> lock(aheadMutex);
                if (running >= jobs)
                    break;
            }
            const int index = NextSourceToStart(current, end, waiting, bytesOf);
            if (index < 0)
                break;
            const qint64 bytes = bytesOf(index);
            if (!budget.TryTake(bytes))
                break; // it starts once the pictures in hand are done
            started[size_t(index)] = 1;
            TZoPipeline* pipeline = nullptr;
            {
                std::lock_guard<std::mutex> lock(aheadMutex);
                pipeline = freePipelines.back();
                freePipelines.pop_back();
                ++running;
            }
            const QString output = plan.Sources[index].Output.Path;
            auto result = std::make_shared<TAheadResult>();
            ahead.emplace(index, result);
            threads.start([&, index, output, pipeline, bytes, result] {
                TPageWork work = ProducePage(plan, index, 0, output, *pipeline, keepGoing, true);
                budget.Give(bytes);
                std::lock_guard<std::mutex> lock(aheadMutex);
                result->Work = std::move(work);
                result->Done = true;
                freePipelines.push_back(pipeline);
                --running;
                aheadChanged.notify_all();
            });
        }
    };
    // The source the loop needs next, when larger ones listed after it took the jobs:
    // it takes the next job that ends, rather than being made on this thread beside them.
    auto startNeeded = [&](int index) {
        if (jobs <= 1 || !waiting(index))
            return;
        {
            std::unique_lock<std::mutex> lock(aheadMutex);
            while (running >= jobs)
                aheadChanged.wait(lock);
        }
        fillAhead(index);
    };
    auto takeAhead = [&](int index, TPageWork* work) {
        const auto found = ahead.find(index);
        if (found == ahead.end())
            return false;
        const std::shared_ptr<TAheadResult> result = found->second;
        std::unique_lock<std::mutex> lock(aheadMutex);
        while (!result->Done) {
            aheadChanged.wait(lock);
            if (result->Done)
                break;
            // Another job ended: its thread takes the next source meanwhile.
            lock.unlock();
            fillAhead(index);
            lock.lock();
        }
        lock.unlock();
        if (work)
            *work = std::move(result->Work);
        ahead.erase(index);
        return true;
    };

    for (int i = 0; i < count && !run.Ended; ++i) {
        if (!plan.Sources[i].Output.Writes())
            continue;
        // While the person is asked whether to stop, no new picture is taken.
        if (!WaitWhileHeld()) {
            run.Ended = true;
            break;
        }
        fillAhead(i);
        const QString& source = plan.Sources[i].File;
        if (!QFileInfo::exists(source)) {
            takeAhead(i, nullptr); // whatever was made of it goes
            run.Outcome(i).Status = TSourceOutcome::Failed;
            run.NoteFailed(i, Texts::tr("the source file was removed during the run"));
            if (run.SkipAllMissing)
                continue;
            const int answer = run.Host.ShowMessage(TMsgKind::Warning, Texts::SourceVanished(), mbYes | mbNo);
            if (answer != mbYes)
                break;
            run.SkipAllMissing = true;
            continue;
        }
        // The host names the picture being converted (the progress dialog, the mini
        // window's label).
        ShowFileLabel(run, source);
        // Cancelled meanwhile: one after another, this picture's read would stop at once,
        // so whatever was made of it ahead is not kept either.
        if (FCancel.load()) {
            run.Ended = true;
            break;
        }
        TPageWork work;
        startNeeded(i);
        if (!takeAhead(i, &work))
            work = ProducePage(plan, i, 0, plan.Sources[i].Output.Path, FPipeline, keepGoing, true);
        bool written = false;
        if (work.Stage == TPageWork::MultiPage) {
            // The source counts once, whatever happened to its pages; each page that
            // failed was reported.
            written = ConvertPages(run, i);
            if (written)
                ++run.Result.Written;
        } else {
            written = FinishPage(run, work, i);
            if (written)
                ++run.Result.Written;
        }
        TSourceOutcome& outcome = run.Outcome(i);
        if (written)
            outcome.Status = TSourceOutcome::Converted;
        else if (!outcome.Reason.isEmpty())
            outcome.Status = TSourceOutcome::Failed;
        if (work.Stage != TPageWork::MultiPage && !written)
            continue;
        if (run.Ended)
            break;
        run.Host.StepProgress(TProgressSlot::Converting, 1);
        if (normal && FCancel.load())
            break;
        ++run.Result.Converted;
    }

    // Whatever was made ahead of the point where the run ended is thrown away: its
    // files never left their temporary names.
    stopAhead.store(true);
    threads.waitForDone();
    ahead.clear();
    for (const QString& folder : std::as_const(run.NamedIn))
        TAtomicFile::SyncFolderOf(folder + QStringLiteral("/"));
    run.NamedIn.clear();
    // A stop question still open is answered before its progress window goes.
    WaitWhileHeld();
    if (normal)
        run.Host.EndProgress(TProgressSlot::Converting);
}

bool TZoImageManager::WaitWhileHeld() const {
    return ::WaitWhileHeld(FHold, FCancel);
}

void TZoImageManager::ShowFileLabel(TRun& run, const QString& source) {
    // The host fits the text into its label.
    run.Host.SetFileLabel(Texts::ConvertingFile() + source);
}

bool TZoImageManager::ConvertPages(TRun& run, int index) {
    const TRunPlan& plan = run.Plan;
    const QString& source = plan.Sources[index].File;
    const TProgressFn keepGoing = [this](int) { return !FCancel.load(); };
    // The number of pages or frames comes from the header; a header that cannot be read
    // is the whole source's failure.
    TReadOptions headerOnly;
    headerOnly.HeaderOnly = true;
    const TReadResult header = TCodecRegistry::Instance().Read(source, headerOnly);
    if (!header.ok()) {
        if (header.Result.Status == TCodecStatus::CannotOpen)
            ReportUnopenedFile(run.Host, run.Result, source, header.Result.Message);
        else
            ReportFailedPicture(run.Host, run.Result, source, header.Result.Message);
        run.NoteFailed(index, header.Result.Message);
        return false;
    }
    const int pages = std::max(1, header.Params.PageCount);
    const bool frames = header.Params.SourceFormat == QStringLiteral("gif");
    bool written = false;
    for (int page = 0; page < pages && !run.Ended; ++page) {
        if (page > 0 && !WaitWhileHeld()) {
            run.Ended = true;
            break;
        }
        // Page 0 normally gets the plain name; a name already taken (by page 0 above
        // all) gets the page number.
        QString output = plan.Sources[index].Output.Path;
        if (QFileInfo::exists(output))
            output = PageOutputPath(output, page);
        // Each page waits for room beside the single pictures still being converted;
        // the first page's size stands for all of them.
        const qint64 bytes =
            PictureBytes(plan.Settings, header.Params.OriginalWidth, header.Params.OriginalHeight);
        if (run.Budget && !run.Budget->Take(bytes, FCancel)) {
            run.Ended = true;
            break;
        }
        TPageWork work = ProducePage(plan, index, page, output, FPipeline, keepGoing, false,
                                     PageReportName(source, page, pages, frames));
        work.OutputName = PageReportName(output, page, pages, frames);
        written |= FinishPage(run, work, index);
        if (run.Budget)
            run.Budget->Give(bytes);
    }
    return written;
}

bool TZoImageManager::FinishPage(TRun& run, TPageWork& work, int index) {
    // The time of each page counts, whatever became of it.
    struct TTimeKeeper {
        TSourceOutcome& Outcome;
        TPageWork& Work;
        ~TTimeKeeper() { Outcome.Milliseconds += Work.Milliseconds; }
    } keeper{run.Outcome(index), work};
    if (work.Stage == TPageWork::Oversized) {
        if (run.Host.ShowMessage(TMsgKind::Warning, Texts::OutputTooLarge(), mbOK | mbCancel) != mbOK) {
            run.Ended = true;
            return false;
        }
        ProcessAndWrite(work, run.Plan, index, FPipeline, [this](int) { return !FCancel.load(); });
    }
    switch (work.Stage) {
    case TPageWork::ReadFailed:
        if (work.Result.Status == TCodecStatus::Cancelled)
            run.Ended = true;
        else if (work.Result.Status == TCodecStatus::CannotOpen)
            ReportUnopenedFile(run.Host, run.Result, run.Plan.Sources[index].File, work.Result.Message);
        else
            ReportFailedPicture(run.Host, run.Result, work.SourceName, work.Result.Message);
        if (work.Result.Status != TCodecStatus::Cancelled)
            run.NoteFailed(index, work.Result.Message);
        return false;
    case TPageWork::ProcessFailed:
        ReportFailedPicture(run.Host, run.Result, work.SourceName, Texts::NoMemoryForPicture());
        run.NoteFailed(index, Texts::NoMemoryForPicture());
        return false;
    case TPageWork::WriteFailed:
        if (work.Result.Status == TCodecStatus::Cancelled)
            run.Ended = true;
        else if (work.Result.Status == TCodecStatus::CannotOpen)
            ReportUnopenedFile(run.Host, run.Result, work.Output, work.Result.Message);
        else
            ReportFailedPicture(run.Host, run.Result, work.OutputName, work.Result.Message);
        if (work.Result.Status != TCodecStatus::Cancelled)
            run.NoteFailed(index, work.Result.Message);
        return false;
    case TPageWork::Written: {
        // Only a name the person chose to overwrite is ever replaced; a name another
        // program took since the names were chosen moves on to the next free one.
        const TOutputChoice& planned = run.Plan.Sources[index].Output;
        const bool replace = planned.Action == TOutputAction::Overwrite && work.Output == planned.Path;
        const bool besideSource = run.Plan.Mode == cmMiniMode;
        FStatus.store(msConvert);
        // Each file is on disk before it gets its name; the names are made lasting
        // together, one folder sync at the end instead of one per file.
        const bool committed = work.File->Commit(
            replace,
            [&run, besideSource](const QString& taken) {
                return NextFreeOutputPath(taken, run.Reserved, besideSource);
            },
            false);
        if (committed)
            run.NamedIn.insert(QFileInfo(work.File->Target()).absolutePath());
        FStatus.store(msIdle);
        if (!committed) {
            ReportFailedPicture(run.Host, run.Result, work.OutputName, work.File->Error());
            run.NoteFailed(index, work.File->Error());
            return false;
        }
        if (work.File->Target() != work.Output)
            run.Renamed.append({work.Output, work.File->Target()});
        run.Outcome(index).Outputs << work.File->Target();
        return true;
    }
    case TPageWork::Oversized:
    case TPageWork::MultiPage:
        break;
    }
    return false;
}
