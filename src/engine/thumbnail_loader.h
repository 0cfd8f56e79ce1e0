// Makes thumbnails on a pool of threads: each file is decoded at a reduced size (the
// JPEG reader scales by DCT) and fitted into a box. Requests and answers live on the
// loader's own thread; the decoding never runs there, so the thread that shows the
// list never waits for a file.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <memory>

class TZoThumbnailLoader : public QObject {
    Q_OBJECT
public:
    explicit TZoThumbnailLoader(QObject* parent = nullptr);
    // Drops the queued requests and waits for the running decodes, which stop at their
    // next progress report.
    ~TZoThumbnailLoader() override;

    // The box thumbnails fit in. Changing it forgets every request made for the old box.
    void SetBox(const QSize& box);
    QSize Box() const { return FBox; }

    // Asks for the thumbnail of `path` once; a request still running is not repeated.
    void Request(const QString& path);
    // The thumbnail is no longer wanted: a queued request is dropped, a running one
    // stops at the reader's next progress report, and no answer comes for it.
    void Forget(const QString& path);
    void ForgetAll();

    bool IsPending(const QString& path) const { return FPending.contains(path); }
    int PendingCount() const { return int(FPending.size()); }

    // Decodes `path` reduced to fit `box` (never enlarged). Runs on any thread.
    static QImage MakeThumbnail(const QString& path, const QSize& box, QString* error,
                                const std::function<bool()>& stillWanted = {});

Q_SIGNALS:
    void Ready(const QString& path, const QImage& thumbnail);
    void Failed(const QString& path, const QString& reason);
    // Every request has been answered (or forgotten).
    void Idle();

private:
    struct TShared;
    void Finish(const QString& path, quint64 job, const QImage& thumbnail, const QString& error);

    std::shared_ptr<TShared> FShared;
    QThreadPool FPool;
    QSize FBox{118, 128};
    QHash<QString, quint64> FPending; // path -> the job that answers it
    quint64 FNextJob = 1;
};
