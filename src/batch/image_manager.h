// The conversion engine: converts a whole request, image by image, and (with the
// image-list operations) keeps the list of sources. Everything a person sees goes
// through the host; the work itself runs on a worker thread while the caller waits.
#pragma once

#include "batch/pipeline.h"
#include "batch/run_plan.h"
#include "engine/data_record.h"
#include "engine/download_settings.h"
#include "engine/host.h"
#include "engine/stop_signals.h"

#include <QObject>
#include <atomic>

class THostBridge;
class TZoImageListModel;

class TZoImageManager : public QObject {
    Q_OBJECT
public:
    explicit TZoImageManager(QObject* parent = nullptr);
    ~TZoImageManager() override;

    // The host that shows messages and progress; not owned. Null runs silently with
    // every question answered by its first button.
    void SetHost(IZoHost* host) { FHost = host; }
    IZoHost* Host() const { return FHost; }

    // Synchronous for the caller. Reads the plan's settings and changes none; may remove
    // missing sources from its Sources (with the person's consent).
    TConvertReturnInfo ConvertImages(TRunPlan& plan);

    // Asks a running conversion to stop at the next progress report (thread-safe).
    void Cancel() { FCancel.store(true); }
    bool CancelRequested() const { return FCancel.load(); }

    TManagerStatus Status() const { return FStatus.load(); }

    // Images worked on at once in a per-image conversion; 0 (the default) means one per
    // core. Whatever the number, questions, messages, names, counts and the point where
    // a run ends are those of converting one image after another.
    void SetJobs(int jobs) { FJobs = std::max(0, jobs); }
    int Jobs() const;
    // Picture memory the workers may hold at once, in bytes; 0 (the default) means half
    // of the memory the process may use. Pictures wait for room; one larger than the
    // budget converts alone.
    void SetMemoryBudget(qint64 bytes) { FMemoryBudget = std::max<qint64>(0, bytes); }
    qint64 MemoryBudget() const;

    // ---- The image list (image_manager_list.cpp). Each does nothing without a list.
    // Synchronous for the caller, which keeps handling its events meanwhile.
    void AddImages(const TAddImageInfo& info, TZoImageListModel* iem);
    void RemoveImages(TRemoveImagesMode mode, TZoImageListModel* iem);
    void MoveImage(int srcIdx, int desIdx, TZoImageListModel* iem);
    void SortImages(TSortMode sortMode, TSortType sortType, TZoImageListModel* iem);
    bool ImageExists(const QString& fileName, const TZoImageListModel* iem) const;
    // The folder scan of AddImages; ends early with an empty list on Cancel.
    QStringList FindImageFiles(const QString& dir, bool recursive);
    TSortMode SortMode() const { return FSortMode; }
    TSortType SortType() const { return FSortType; }

    // ---- Downloads (image_manager_download.cpp). Synchronous for the caller, which
    // keeps handling its events meanwhile. The paths written, in address order.
    QStringList DownloadImages(const QStringList& urls, const QString& dir);
    // The same, one entry per non-empty address: the path written or empty.
    QStringList DownloadEachImage(const QStringList& urls, const QString& dir);
    void SetDownloadSettings(const TDownloadSettings& settings) { FDownloadSettings = settings; }
    const TDownloadSettings& DownloadSettings() const { return FDownloadSettings; }

private:
    struct TRun;

    // Asks once, then drops the missing sources with everything planned for them.
    void RemoveMissingSources(TRunPlan& plan, THostBridge& host);
    void ConvertEach(TRun& run);
    // All pages of a TIFF or frames of a GIF source, one after another. True when at
    // least one of them was written.
    bool ConvertPages(TRun& run, int index);
    // Takes what a page's work got to, in list order: shows its messages, asks its
    // question, and renames the finished file into place. True when a file was written.
    bool FinishPage(TRun& run, struct TPageWork& work, int index);
    void ShowFileLabel(TRun& run, const QString& source);
    // Waits while the run is held; false when it was cancelled meanwhile.
    bool WaitWhileHeld() const;

    // A new operation starts uncancelled, unless a stop signal came.
    void ResetCancel();

    IZoHost* FHost = nullptr;
    std::atomic<TManagerStatus> FStatus{msIdle};
    std::atomic<bool> FCancel{false};
    TStopSignalLink FStopLink{FCancel};
    // Set by the progress window while it asks whether to stop: no new picture starts.
    std::atomic<bool> FHold{false};
    int FJobs = 0;
    qint64 FMemoryBudget = 0;
    TZoPipeline FPipeline;

    // ---- image list and downloads
    TSortMode FSortMode = smByName;
    TSortType FSortType = stAscend;
    TZoImageListModel* FIem = nullptr;
    TDownloadSettings FDownloadSettings;
};
