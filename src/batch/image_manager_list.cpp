// TZoImageManager's image-list operations: adding files and folders, removing, moving,
// sorting and the membership test.
//
// Adding decides whether a file is a readable image from its header alone. The headers
// are read on a pool of threads while the caller's thread takes the answers in list
// order, appends the entries and steps the progress, so its window stays live and
// Cancel answers at once.
#include "batch/image_manager.h"

#include "batch/host_bridge.h"
#include "codecs/codec_registry.h"
#include "engine/texts.h"
#include "library/image_list_model.h"
#include "library/image_scan.h"
#include "library/image_sort.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>
#include <memory>
#include <vector>

namespace {

struct THeaderProbe {
    bool Readable = false;
    QSize Size;
};

THeaderProbe ProbeHeader(const QString& path) {
    TReadOptions options;
    options.HeaderOnly = true;
    const TReadResult read = TCodecRegistry::Instance().Read(path, options);
    THeaderProbe probe;
    probe.Readable = read.ok();
    probe.Size = QSize(read.Params.OriginalWidth, read.Params.OriginalHeight);
    return probe;
}

// Header reads of a list of files on a pool of threads, taken in list order by the
// thread that created it.
class THeaderProbeRun {
public:
    explicit THeaderProbeRun(const QStringList& files)
        : FFiles(files), FResults(files.size()), FReady(new std::atomic<bool>[files.size()]) {
        for (qsizetype i = 0; i < files.size(); ++i)
            FReady[i].store(false);
    }

    ~THeaderProbeRun() {
        FStop.store(true);
        FPool.waitForDone();
    }

    // Starts the pool; `wake` is called on the creating thread whenever answers are ready.
    void Start(std::function<void()> wake) {
        FWake = std::move(wake);
        const int workers = std::max(1, std::min<int>(QThread::idealThreadCount(), int(FFiles.size())));
        FPool.setMaxThreadCount(workers);
        for (int w = 0; w < workers; ++w)
            FPool.start([this] { Work(); });
    }

    void Stop() { FStop.store(true); }

    // Called before looking at IsReady, so that an answer arriving meanwhile wakes again.
    void Rearm() { FWakePosted.store(false); }
    bool IsReady(qsizetype i) const { return FReady[i].load(std::memory_order_acquire); }
    const THeaderProbe& Result(qsizetype i) const { return FResults[i]; }

private:
    void Work() {
        for (;;) {
            const qsizetype i = FNext.fetch_add(1);
            if (i >= FFiles.size() || FStop.load())
                return;
            FResults[i] = ProbeHeader(FFiles[i]);
            FReady[i].store(true, std::memory_order_release);
            if (!FWakePosted.exchange(true))
                QMetaObject::invokeMethod(&FContext, FWake, Qt::QueuedConnection);
        }
    }

    const QStringList FFiles;
    std::vector<THeaderProbe> FResults;
    std::unique_ptr<std::atomic<bool>[]> FReady;
    std::atomic<qsizetype> FNext{0};
    std::atomic<bool> FStop{false};
    std::atomic<bool> FWakePosted{false};
    std::function<void()> FWake;
    QObject FContext; // on the creating thread: the wake calls run there
    QThreadPool FPool;
};

} // namespace

bool TZoImageManager::ImageExists(const QString& fileName, const TZoImageListModel* iem) const {
    return iem && iem->Contains(fileName);
}

QStringList TZoImageManager::FindImageFiles(const QString& dir, bool recursive) {
    return ::FindImageFiles(dir, recursive, &FCancel);
}

void TZoImageManager::AddImages(const TAddImageInfo& info, TZoImageListModel* iem) {
    if (!iem)
        return;
    THostBridge host(FHost);
    ResetCancel();

    host.BeginProgress(TProgressSlot::Adding, int(info.ImageFiles.size()), Texts::Analysing(), {&FCancel});
    QStringList files = info.ImageFiles;
    // The entries of a folder remember it: their outputs can mirror its sub-folders.
    const QString root = info.Mode == mdAddFolder ? QFileInfo(info.Dir).absoluteFilePath() : QString();
    if (info.Mode == mdAddFolder)
        RunOnWorkerAndWait([&] { files = FindImageFiles(info.Dir, info.Recursive); });
    host.EndProgress(TProgressSlot::Adding);
    if (files.isEmpty())
        return;

    QStringList duplicates;
    QStringList invalid;
    host.BeginProgress(TProgressSlot::Adding, int(files.size()), Texts::Loading(), {&FCancel});
    FStatus.store(msLoad);

    // Entries wait here until the answers in hand are taken, then go into the list in
    // one insertion: the view relays out once per batch, not once per file.
    std::vector<TZoImageListModel::TNewEntry> batch;
    QSet<QString> inBatch;
    qsizetype next = 0;
    bool stopped = false;
    auto flush = [&] {
        iem->Append(batch);
        batch.clear();
        inBatch.clear();
    };
    // Takes file `i` with its header answer; false once the person has cancelled.
    auto take = [&](qsizetype i, const THeaderProbe& probe) {
        const QString& file = files[i];
        if (inBatch.contains(file) || ImageExists(file, iem)) {
            duplicates << file;
            return true;
        }
        if (probe.Readable) {
            batch.push_back({file, probe.Size, root});
            inBatch.insert(file);
        } else {
            invalid << file;
        }
        host.StepProgress(TProgressSlot::Adding, 1);
        return !FCancel.load();
    };

    if (!QCoreApplication::instance()) {
        // No event loop to wait in: read the headers one after another.
        for (; next < files.size() && !stopped; ++next)
            stopped = !take(next, ProbeHeader(files[next]));
        flush();
    } else {
        QEventLoop loop;
        THeaderProbeRun run(files);
        // A host that handles events while it steps may call this again from inside;
        // the outer call then takes what the inner one was woken for.
        bool taking = false;
        bool again = false;
        run.Start([&] {
            if (taking) {
                again = true;
                return;
            }
            taking = true;
            do {
                again = false;
                run.Rearm();
                while (!stopped && next < files.size() && run.IsReady(next)) {
                    stopped = !take(next, run.Result(next));
                    ++next;
                }
            } while (again && !stopped);
            flush();
            taking = false;
            if (stopped || next >= files.size()) {
                run.Stop();
                loop.quit();
            }
        });
        loop.exec();
    }

    FStatus.store(msIdle);
    host.EndProgress(TProgressSlot::Adding);
    if (duplicates.isEmpty() && invalid.isEmpty())
        return;
    QStringList reasons;
    for (qsizetype i = 0; i < duplicates.size(); ++i)
        reasons << Texts::ExistingImage();
    for (qsizetype i = 0; i < invalid.size(); ++i)
        reasons << Texts::InvalidImage();
    host.ReportInvalidImages(duplicates + invalid, reasons);
}

void TZoImageManager::RemoveImages(TRemoveImagesMode mode, TZoImageListModel* iem) {
    if (!iem)
        return;
    if (mode == mdRemoveAll)
        iem->Clear();
    else if (mode == mdRemoveSelected)
        iem->RemoveAt(iem->SelectedRows());
}

void TZoImageManager::MoveImage(int srcIdx, int desIdx, TZoImageListModel* iem) {
    if (iem)
        iem->Move(srcIdx, desIdx);
}

void TZoImageManager::SortImages(TSortMode sortMode, TSortType sortType, TZoImageListModel* iem) {
    if (!iem)
        return;
    FIem = iem;
    FSortMode = sortMode;
    FSortType = sortType;
    const std::vector<int> order = SortOrder(iem->FileNames(), sortMode, sortType);
    if (!order.empty())
        iem->Reorder(order);
}
