/*
 * Decodes thumbnails on a thread pool while keeping the bookkeeping of requests on the loader's
 * thread. Each request gets a job number: FPending maps a path to its current job, and the
 * mutex-guarded Wanted set in TShared tells workers which jobs still matter, so Forget, ForgetAll
 * and SetBox cancel work just by removing numbers. Workers post their results back as queued calls
 * to Finish, which drops any answer whose job no longer matches its path, emits Ready or Failed,
 * and emits Idle once nothing is pending.
 */
#include "engine/thumbnail_loader.h"

#include "engine/codecs/codec_registry.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

// Held through a shared_ptr that every worker copies, so the set the workers check stays alive
// while they run.
struct TZoThumbnailLoader::TShared {
    QMutex Mutex;
    QSet<quint64> Wanted; // jobs whose answer is still awaited

    bool IsWanted(quint64 job) {
        QMutexLocker lock(&Mutex);
        return Wanted.contains(job);
    }
};

TZoThumbnailLoader::TZoThumbnailLoader(QObject* parent) : QObject(parent), FShared(std::make_shared<TShared>()) {
    // At least one thread, whatever idealThreadCount reports.
    FPool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

TZoThumbnailLoader::~TZoThumbnailLoader() {
    {
        QMutexLocker lock(&FShared->Mutex);
        // Emptying Wanted first makes running decodes stop at their next progress check; clear
        // then drops the jobs not yet started, and waitForDone blocks until the rest return, so no
        // worker uses this object after it is gone.
        FShared->Wanted.clear();
    }
    FPool.clear();
    FPool.waitForDone();
}

void TZoThumbnailLoader::SetBox(const QSize& box) {
    // A box is at least 1 by 1; for example (0, 50) becomes (1, 50).
    const QSize fixed = box.expandedTo(QSize(1, 1));
    if (fixed == FBox)
        return;
    FBox = fixed;
    // The old requests are dropped, not redone; the thumbnails come only when they are requested
    // again.
    ForgetAll();
}

void TZoThumbnailLoader::Request(const QString& path) {
    if (FPending.contains(path))
        return;
    // Job numbers only grow, so an old answer for a path that was forgotten and asked again never
    // matches the new job.
    const quint64 job = FNextJob++;
    FPending.insert(path, job);
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Wanted.insert(job);
    }
    // The box is copied now, so a later SetBox does not change a job already queued.
    const QSize box = FBox;
    std::shared_ptr<TShared> shared = FShared;
    FPool.start([this, shared, path, job, box] {
        QString error;
        QImage thumbnail;
        // A job forgotten while still queued skips decoding and posts an empty answer, which
        // Finish then discards.
        if (shared->IsWanted(job))
            thumbnail = MakeThumbnail(path, box, &error, [&] { return shared->IsWanted(job); });
        // The loader outlives every job (its destructor waits for them); an answer posted
        // during its destruction is discarded with the object's pending events.
        QMetaObject::invokeMethod(
            this, [this, path, job, thumbnail, error] { Finish(path, job, thumbnail, error); }, Qt::QueuedConnection);
    });
}

void TZoThumbnailLoader::Forget(const QString& path) {
    const auto it = FPending.constFind(path);
    if (it == FPending.cend())
        return;
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Wanted.remove(it.value());
    }
    FPending.erase(it);
    if (FPending.isEmpty())
        Q_EMIT Idle();
}

void TZoThumbnailLoader::ForgetAll() {
    {
        QMutexLocker lock(&FShared->Mutex);
        FShared->Wanted.clear();
    }
    const bool hadWork = !FPending.isEmpty();
    FPending.clear();
    if (hadWork)
        Q_EMIT Idle();
}

void TZoThumbnailLoader::Finish(const QString& path, quint64 job, const QImage& thumbnail, const QString& error) {
    const auto it = FPending.constFind(path);
    if (it == FPending.cend() || it.value() != job)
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
    TReadOptions options;
    // The box is passed as the least size the reader must deliver, which lets it decode below full
    // size.
    options.MinWidth = box.width();
    options.MinHeight = box.height();
    if (stillWanted)
        options.Progress = [&](int) { return stillWanted(); };
    TReadResult read = TCodecRegistry::Instance().Read(path, options);
    if (!read.ok() || read.Image.isNull()) {
        if (error)
            *error = read.ok() ? QStringLiteral("the reader delivered no picture") : read.Result.Message;
        return {};
    }
    QImage image = std::move(read.Image);
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // Only a picture larger than the box is scaled, keeping its aspect ratio; for example 1000x500
    // into 118x128 gives 118x59, and smaller pictures keep their size.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.convertToFormat(format).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Every picture returned is in one of two formats: premultiplied ARGB32 when it has alpha,
    // RGB32 otherwise.
    return image.format() == format ? image : image.convertToFormat(format);
}
