// Makes thumbnails on a pool of threads. Requests and answers live on the loader's own
// thread; decoding never runs there, so the thread that shows the list never waits for
// a file.
//
// Two queues: thumbnails of cells on screen go first, in the order they were asked for;
// the rest of the list waits behind them and is made while nothing on screen is missing.
// A request already waiting can be moved from one queue to the other.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <functional>
#include <memory>

class TZoThumbnailLoader : public QObject {
    Q_OBJECT
public:
    enum TPriority { tpVisible, tpBackground };

    explicit TZoThumbnailLoader(QObject* parent = nullptr);
    // Drops the queued requests and waits for the running decodes, which stop at their
    // next progress report.
    ~TZoThumbnailLoader() override;

    // The box thumbnails fit in. Changing it forgets every request made for the old box.
    void SetBox(const QSize& box);
    QSize Box() const { return FBox; }

    // Asks for the thumbnail of `path` once; a request still pending is not repeated,
    // but one waiting in the background queue moves up when asked for as visible.
    void Request(const QString& path, TPriority priority = tpVisible);
    // Visible requests still waiting whose path is not in `visible` move to the front of
    // the background queue: the cells they were asked for have scrolled away.
    void KeepVisible(const QSet<QString>& visible);
    // The thumbnail is no longer wanted: a queued request is dropped, a running one
    // stops at the reader's next progress report, and no answer comes for it.
    void Forget(const QString& path);
    void ForgetAll();

    bool IsPending(const QString& path) const { return FPending.contains(path); }
    int PendingCount() const { return int(FPending.size()); }

    // `path` reduced to fit `box` (never enlarged), upright as its EXIF orientation says.
    // A photo whose EXIF block carries a thumbnail at least as large as the result and of
    // the same shape is made from that thumbnail without decoding the picture; other
    // JPEG files are decoded at a reduced DCT scale. The last step is an area-weighted
    // reduction. Runs on any thread.
    static QImage MakeThumbnail(const QString& path, const QSize& box, QString* error,
                                const std::function<bool()>& stillWanted = {});

Q_SIGNALS:
    void Ready(const QString& path, const QImage& thumbnail);
    void Failed(const QString& path, const QString& reason);
    // Every request has been answered (or forgotten).
    void Idle();

private:
    struct TShared;
    struct TPendingJob {
        quint64 Id = 0;
        TPriority Priority = tpVisible;
    };
    void StartWorkers();
    void Finish(const QString& path, quint64 job, const QImage& thumbnail, const QString& error);

    std::shared_ptr<TShared> FShared;
    QThreadPool FPool;
    QSize FBox{118, 128};
    QHash<QString, TPendingJob> FPending; // path -> the job that answers it
    quint64 FNextJob = 1;
};
