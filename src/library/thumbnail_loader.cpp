#include "library/thumbnail_loader.h"

#include "codecs/exif_orientation.h"
#include "codecs/reduced_read.h"
#include "engine/fit_size.h"
#include "imaging/resample.h"
#include "metadata/exif_thumbnail.h"

#include <QMutex>
#include <QMutexLocker>
#include <deque>

namespace {

struct TJob {
    QString Path;
    quint64 Id = 0;
    QSize Box;
};

// The size a picture of `size` gets in `box`: fitted, never enlarged.
QSize FittedSize(const QSize& size, const QSize& box) {
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    return FitInside(size, box);
}

// `image` reduced to `size` with every source pixel counted, in a layout that paints fast.
QImage Reduce(const QImage& image, const QSize& size) {
    QImage out = image.size() == size ? image
                                      : Imaging::Resample(image, size.width(), size.height(),
                                                          Imaging::TResampleFilter::Bilinear);
    const QImage::Format format =
        out.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return out.format() == format ? out : out.convertToFormat(format);
}

} // namespace

struct TZoThumbnailLoader::TShared {
    QMutex Mutex;
    std::deque<TJob> Visible;
    std::deque<TJob> Background;
    QSet<quint64> Queued; // in a queue and not yet taken; a job can sit in both queues
    QSet<quint64> Wanted; // queued or running, and its answer still awaited
    int Workers = 0;
    int MaxWorkers = 1;

    bool IsWanted(quint64 job) {
        QMutexLocker lock(&Mutex);
        return Wanted.contains(job);
    }

    // The next job to make, visible ones first; false (and one worker fewer) when none.
    bool Take(TJob& job) {
        QMutexLocker lock(&Mutex);
        for (std::deque<TJob>* queue : {&Visible, &Background})
            while (!queue->empty()) {
                job = std::move(queue->front());
                queue->pop_front();
                if (Queued.remove(job.Id))
                    return true;
            }
        --Workers;
        return false;
    }
};

TZoThumbnailLoader::TZoThumbnailLoader(QObject* parent)
    : QObject(parent), FShared(std::make_shared<TShared>()) {
    FShared->MaxWorkers = std::max(1, QThread::idealThreadCount());
    FPool.setMaxThreadCount(FShared->MaxWorkers);
}

TZoThumbnailLoader::~TZoThumbnailLoader() {
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Visible.clear();
        FShared->Background.clear();
        FShared->Queued.clear();
        FShared->Wanted.clear();
    }
    FPool.waitForDone();
}

void TZoThumbnailLoader::SetBox(const QSize& box) {
    const QSize fixed = box.expandedTo(QSize(1, 1));
    if (fixed == FBox)
        return;
    FBox = fixed;
    ForgetAll();
}

void TZoThumbnailLoader::Request(const QString& path, TPriority priority) {
    const auto pending = FPending.find(path);
    if (pending != FPending.end()) {
        if (priority == tpVisible && pending->Priority == tpBackground) {
            pending->Priority = tpVisible;
            QMutexLocker lock(&FShared->Mutex);
            // A job already running keeps running; a waiting one is also queued up front
            // (whichever copy a worker takes first is made, the other is passed over).
            if (FShared->Queued.contains(pending->Id))
                FShared->Visible.push_back({path, pending->Id, FBox});
        }
        return;
    }
    const quint64 id = FNextJob++;
    FPending.insert(path, {id, priority});
    {
        QMutexLocker lock(&FShared->Mutex);
        (priority == tpVisible ? FShared->Visible : FShared->Background).push_back({path, id, FBox});
        FShared->Queued.insert(id);
        FShared->Wanted.insert(id);
    }
    StartWorkers();
}

void TZoThumbnailLoader::StartWorkers() {
    std::shared_ptr<TShared> shared = FShared;
    QMutexLocker lock(&shared->Mutex);
    while (shared->Workers < shared->MaxWorkers && shared->Workers < shared->Queued.size()) {
        ++shared->Workers;
        FPool.start([this, shared] {
            TJob job;
            while (shared->Take(job)) {
                QString error;
                const QImage thumbnail =
                    MakeThumbnail(job.Path, job.Box, &error, [&] { return shared->IsWanted(job.Id); });
                if (!shared->IsWanted(job.Id))
                    continue;
                // The loader outlives every job (its destructor waits for them); an answer
                // posted during its destruction is discarded with the object's events.
                QMetaObject::invokeMethod(
                    this,
                    [this, path = job.Path, id = job.Id, thumbnail, error] {
                        Finish(path, id, thumbnail, error);
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

void TZoThumbnailLoader::KeepVisible(const QSet<QString>& visible) {
    QStringList demoted;
    {
        QMutexLocker lock(&FShared->Mutex);
        std::deque<TJob> keep;
        std::deque<TJob> moved;
        for (TJob& job : FShared->Visible) {
            if (!FShared->Queued.contains(job.Id))
                continue;
            if (visible.contains(job.Path)) {
                keep.push_back(std::move(job));
            } else {
                demoted << job.Path;
                moved.push_back(std::move(job));
            }
        }
        FShared->Visible = std::move(keep);
        FShared->Background.insert(FShared->Background.begin(), std::make_move_iterator(moved.begin()),
                                   std::make_move_iterator(moved.end()));
    }
    for (const QString& path : demoted)
        if (const auto it = FPending.find(path); it != FPending.end())
            it->Priority = tpBackground;
}

void TZoThumbnailLoader::Forget(const QString& path) {
    const auto it = FPending.constFind(path);
    if (it == FPending.cend())
        return;
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Queued.remove(it->Id);
        FShared->Wanted.remove(it->Id);
    }
    FPending.erase(it);
    if (FPending.isEmpty())
        Q_EMIT Idle();
}

void TZoThumbnailLoader::ForgetAll() {
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Visible.clear();
        FShared->Background.clear();
        FShared->Queued.clear();
        FShared->Wanted.clear();
    }
    const bool hadWork = !FPending.isEmpty();
    FPending.clear();
    if (hadWork)
        Q_EMIT Idle();
}

void TZoThumbnailLoader::Finish(const QString& path, quint64 job, const QImage& thumbnail,
                                const QString& error) {
    const auto it = FPending.constFind(path);
    if (it == FPending.cend() || it->Id != job)
        return; // forgotten, or asked again since
    FPending.erase(it);
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Wanted.remove(job);
    }
    if (thumbnail.isNull())
        Q_EMIT Failed(path, error);
    else
        Q_EMIT Ready(path, thumbnail);
    if (FPending.isEmpty())
        Q_EMIT Idle();
}

QImage TZoThumbnailLoader::MakeThumbnail(const QString& path, const QSize& box, QString* error,
                                         const std::function<bool()>& stillWanted) {
    const QSize fixedBox = box.expandedTo(QSize(1, 1));
    const TReadResult head = ReadHeader(path);
    if (!head.ok()) {
        if (error)
            *error = head.Result.Message;
        return {};
    }
    const QSize upright(head.Params.OriginalWidth, head.Params.OriginalHeight);
    // The size the thumbnail gets; the reduced decode only needs to cover it.
    QSize wanted;
    if (!upright.isEmpty()) {
        wanted = FittedSize(upright, fixedBox);
        // The camera's own thumbnail, when it covers the cell and has the photo's shape
        // (some cameras pad a 3:2 photo's thumbnail to 4:3 with black bars).
        QImage stored = ReadExifThumbnail(head.Params.Exif);
        if (!stored.isNull()) {
            stored = ApplyOrientation(stored, head.Params.SourceOrientation);
            const QSize storedFit = FittedSize(stored.size(), fixedBox);
            if (stored.width() >= wanted.width() && stored.height() >= wanted.height() &&
                std::abs(storedFit.width() - wanted.width()) <= 1 &&
                std::abs(storedFit.height() - wanted.height()) <= 1)
                return Reduce(stored, wanted);
        }
    }
    if (stillWanted && !stillWanted())
        return {};
    const TReadResult read = ReadCovering(path, wanted.isEmpty() ? fixedBox : wanted, stillWanted);
    if (const QString failure = ReadFailure(read); !failure.isEmpty()) {
        if (error)
            *error = failure;
        return {};
    }
    return Reduce(read.Image, FittedSize(read.Image.size(), fixedBox));
}
