// The conversion engine: converts a whole request, image by image, and (with the
// image-list operations) keeps the list of sources. Everything a person sees goes
// through the host; the work itself runs on a worker thread while the caller waits.
#pragma once

#include "engine/data_record.h"
#include "engine/host.h"
#include "engine/pipeline.h"

#include <QFontMetrics>
#include <QObject>
#include <atomic>

class THostBridge;

class TZoImageManager : public QObject {
    Q_OBJECT
public:
    explicit TZoImageManager(QObject* parent = nullptr);
    ~TZoImageManager() override;

    bool Initialize(const QString& skinName);
    void SetSkinName(const QString& skinName);
    QString SkinName() const { return FSkinName; }
    bool Shutdown() { return true; }

    // The host that shows messages and progress; not owned. Null runs silently with
    // every question answered by its first button.
    void SetHost(IZoHost* host) { FHost = host; }
    IZoHost* Host() const { return FHost; }

    // Synchronous for the caller. May remove missing sources from info.SrcFiles and
    // info.DesFiles (with the person's consent).
    TConvertReturnInfo ConvertImages(TConvertInfo& info);

    // Asks a running conversion to stop at the next progress report (thread-safe).
    void Cancel() { FCancel.store(true); }
    bool CancelRequested() const { return FCancel.load(); }

    TManagerStatus Status() const { return FStatus.load(); }

    // Fits a file name into a two-line label `width` pixels wide.
    static QString DealStr(const QString& text, const QFontMetrics& metrics, int width);

private:
    struct TRun;

    void RemoveMissingSources(TConvertInfo& info, THostBridge& host);
    void ConvertEach(TRun& run);
    // Converts one read source (all its pages for multi-page formats). Returns false
    // when the run must end.
    bool ConvertSource(TRun& run, int index);
    bool ConvertPage(TRun& run, int index, int page, bool multiPage);
    // The output-size question; false when the person cancels the run.
    bool CheckOutputSize(TRun& run, const struct TZoWorkImage& image);
    void ShowFileLabel(TRun& run, const QString& source);

    IZoHost* FHost = nullptr;
    QString FSkinName;
    std::atomic<TManagerStatus> FStatus{msIdle};
    std::atomic<bool> FCancel{false};
    TZoPipeline FPipeline;
};
