#include "library/preview_manager.h"

#include "codecs/reduced_read.h"
#include "engine/fit_size.h"
#include "library/image_list_model.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QWaitCondition>
#include <atomic>

// One preview being prepared or prepared. Whoever claims it first makes it: a worker of
// the pool, or GetPreview when it needs the picture before a worker got to it.
class TZoPreviewmanager::TJob {
public:
    TJob(QString path, QSize box, Imaging::TResampleFilter filter)
        : Path(std::move(path)), Box(box), Filter(filter) {}

    const QString Path;
    const QSize Box;
    const Imaging::TResampleFilter Filter;
    // Cleared when the preview leaves the cache: a running read stops at its next
    // progress report.
    std::atomic<bool> Wanted{true};

    // Makes the preview unless another thread claimed it first; true when this call made it.
    bool TryRun() {
        int expected = kQueued;
        if (!FState.compare_exchange_strong(expected, kRunning))
            return false;
        QString error;
        TPreviewCopy copy;
        if (Wanted.load())
            copy = MakePreview(Path, Box, Filter, &error, [this] { return Wanted.load(); });
        QMutexLocker lock(&FMutex);
        FCopy = std::move(copy);
        FError = std::move(error);
        FState.store(kDone);
        FDone.wakeAll();
        return true;
    }

    bool IsDone() const { return FState.load() == kDone; }

    // The preview, once made: made here when nobody has begun it, else waited for.
    TPreviewCopy Result(QString* error) {
        if (!TryRun()) {
            QMutexLocker lock(&FMutex);
            while (FState.load() != kDone)
                FDone.wait(&FMutex);
        }
        QMutexLocker lock(&FMutex);
        if (error)
            *error = FError;
        return FCopy;
    }

private:
    enum { kQueued, kRunning, kDone };
    std::atomic<int> FState{kQueued};
    QMutex FMutex;
    QWaitCondition FDone;
    TPreviewCopy FCopy;
    QString FError;
};

TZoPreviewmanager::TZoPreviewmanager(QObject* parent) : QObject(parent) {
    // One picture at a time in the background: the thumbnails of the list and the
    // window's own thread share the other cores.
    FPool.setMaxThreadCount(1);
}

TZoPreviewmanager::~TZoPreviewmanager() {
    RemoveAllPreview();
    FPool.clear();
    FPool.waitForDone();
}

void TZoPreviewmanager::Initialize(int thumbWidth, int thumbHeight, int front, int back,
                                   Imaging::TResampleFilter filter) {
    const QSize size(std::max(1, thumbWidth), std::max(1, thumbHeight));
    if (size != FPreviewSize || filter != FFilter)
        RemoveAllPreview();
    FPreviewSize = size;
    FFront = std::max(0, front);
    FBack = std::max(0, back);
    FFilter = filter;
}

void TZoPreviewmanager::CreatePreview(const QString& fileName) {
    if (fileName.isEmpty() || FEntries.contains(fileName))
        return;
    auto job = std::make_shared<TJob>(fileName, FPreviewSize, FFilter);
    FEntries.insert(fileName, job);
    FPool.start([this, job] {
        if (!job->TryRun() || !job->Wanted.load())
            return;
        // The manager outlives the pool's jobs (its destructor waits for them).
        QMetaObject::invokeMethod(
            this,
            [this, job] {
                if (FEntries.value(job->Path) == job)
                    Q_EMIT PreviewReady(job->Path);
            },
            Qt::QueuedConnection);
    });
}

TPreviewCopy TZoPreviewmanager::GetCopy(const QString& fileName, QString* error) {
    if (const auto it = FEntries.constFind(fileName); it != FEntries.cend()) {
        const std::shared_ptr<TJob> job = it.value();
        return job->Result(error);
    }
    if (!QFileInfo::exists(fileName)) {
        if (error)
            *error = QStringLiteral("the file does not exist");
        return {};
    }
    return MakePreview(fileName, FPreviewSize, FFilter, error);
}

bool TZoPreviewmanager::IsReady(const QString& fileName) const {
    const auto it = FEntries.constFind(fileName);
    return it != FEntries.cend() && it.value()->IsDone();
}

void TZoPreviewmanager::PreviewCenterChange(int idx, const TZoImageListModel* iem) {
    if (!iem)
        return;
    const int count = iem->Count();
    const int first = std::max(0, idx - FFront);
    const int last = std::min(count - 1, idx + FBack);
    QSet<QString> keep;
    for (int row = first; row <= last; ++row)
        keep.insert(iem->FileName(row));
    for (const QString& file : FEntries.keys())
        if (!keep.contains(file))
            Drop(file);
    // Nearest to the selection first, so the next step is ready soonest.
    const int reach = std::max(idx - first, last - idx);
    for (int distance = 0; distance <= reach; ++distance) {
        if (idx + distance >= first && idx + distance <= last)
            CreatePreview(iem->FileName(idx + distance));
        if (distance > 0 && idx - distance >= first && idx - distance <= last)
            CreatePreview(iem->FileName(idx - distance));
    }
}

void TZoPreviewmanager::Drop(const QString& fileName) {
    const auto it = FEntries.find(fileName);
    if (it == FEntries.end())
        return;
    it.value()->Wanted.store(false);
    FEntries.erase(it);
}

void TZoPreviewmanager::RemovePreview(const QString& fileName) {
    Drop(fileName);
}

void TZoPreviewmanager::RemoveAllPreview() {
    for (const std::shared_ptr<TJob>& job : std::as_const(FEntries))
        job->Wanted.store(false);
    FEntries.clear();
}

TPreviewCopy TZoPreviewmanager::MakePreview(const QString& path, const QSize& box,
                                            Imaging::TResampleFilter filter, QString* error,
                                            const std::function<bool()>& stillWanted) {
    const TReadResult head = ReadHeader(path);
    if (!head.ok()) {
        if (error)
            *error = head.Result.Message;
        return {};
    }
    // The size the preview gets: the picture's own, or fitted into the box by the fit rule.
    auto fitted = [&](QSize size) {
        if (size.width() > box.width() || size.height() > box.height())
            FitSize(size.width(), size.height(), box.width(), box.height(), size.rwidth(), size.rheight());
        return size;
    };
    const QSize stored(head.Params.OriginalWidth, head.Params.OriginalHeight);
    const QSize target = stored.isEmpty() ? QSize() : fitted(stored);
    TReadResult read = ReadCovering(path, target, stillWanted);
    if (const QString failure = ReadFailure(read); !failure.isEmpty()) {
        if (error)
            *error = failure;
        return {};
    }
    // A reduced decode delivers no less than the target, which comes from the file's own
    // size: a picture decoded at a DCT scale ends at the size a full decode would.
    const QSize size = target.isEmpty() ? fitted(read.Image.size()) : target;
    TPreviewCopy copy;
    copy.SourceSize = stored.isEmpty() ? read.Image.size() : stored;
    copy.Params = head.Params;
    if (read.Image.size() == size) {
        copy.Image = read.Image;
        return copy;
    }
    copy.Image = Imaging::Resample(read.Image, size.width(), size.height(), filter);
    if (copy.Image.isNull() && error)
        *error = QStringLiteral("not enough memory for the preview");
    return copy;
}
