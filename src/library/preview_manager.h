// The preview cache: reduced copies ("previews") of the pictures around the selected
// entry of the image list, so that showing the selected picture never decodes a large
// file while the person steps through the list.
//
// The cache follows a window of list positions: `Front` before the selected position
// and `Back` after it. Moving the window drops the previews that left it and prepares
// the new ones on a background thread, nearest to the selection first. A preview is
// identified by its file name (exact comparison): two entries of one file share it.
// Only a picture asked for before its preview is ready is read at once, on the asking
// thread. Memory is bounded by the window, whatever the length of the list.
#pragma once

#include "engine/image_params.h"
#include "imaging/resample.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>
#include <memory>

class TZoImageListModel;

// The side of the largest reduced copy: the preview is never shown larger.
constexpr int kPreviewSide = 800;

// A file's reduced copy with what its header said: the size it has upright and its
// read parameters (the name wildcards of the preview's output name).
struct TPreviewCopy {
    QImage Image;
    QSize SourceSize;
    TImageParams Params;

    bool IsNull() const { return Image.isNull(); }
};

class TZoPreviewmanager : public QObject {
    Q_OBJECT
public:
    explicit TZoPreviewmanager(QObject* parent = nullptr);
    // Clears the cache; running preparations stop at their next progress report.
    ~TZoPreviewmanager() override;

    // The largest preview size, the window before and after the selection, and the
    // filter the reduced copies are made with. Drops what is cached.
    void Initialize(int thumbWidth, int thumbHeight, int front, int back, Imaging::TResampleFilter filter);
    QSize PreviewSize() const { return FPreviewSize; }
    int Front() const { return FFront; }
    int Back() const { return FBack; }

    // Prepares a preview of the file in the background unless one is cached.
    void CreatePreview(const QString& fileName);
    // The preview of the file: the cached copy (also when the file has changed since),
    // waiting for its preparation if that is under way; otherwise the file read now,
    // reduced to fit the preview size (a smaller picture keeps its size). A null image
    // when the file is neither cached nor readable; `error` then says why.
    QImage GetPreview(const QString& fileName, QString* error = nullptr) {
        return GetCopy(fileName, error).Image;
    }
    // The same with the header's size and read parameters.
    TPreviewCopy GetCopy(const QString& fileName, QString* error = nullptr);
    // Moves the window to list position `idx` of `iem`: previews of files outside
    // positions idx - Front .. idx + Back are dropped, those inside are prepared.
    void PreviewCenterChange(int idx, const TZoImageListModel* iem);
    void RemovePreview(const QString& fileName);
    void RemoveAllPreview();

    bool IsCached(const QString& fileName) const { return FEntries.contains(fileName); }
    // Whether the cached preview is ready to be shown without waiting.
    bool IsReady(const QString& fileName) const;
    int CachedCount() const { return int(FEntries.size()); }
    QStringList CachedFiles() const { return FEntries.keys(); }

    // The picture of `path` reduced to fit `box` with `filter` (never enlarged), upright.
    // JPEG files are decoded at the smallest DCT scale that still covers the result.
    static TPreviewCopy MakePreview(const QString& path, const QSize& box, Imaging::TResampleFilter filter,
                                    QString* error = nullptr, const std::function<bool()>& stillWanted = {});

Q_SIGNALS:
    // A preview prepared in the background is ready.
    void PreviewReady(const QString& fileName);

private:
    class TJob;
    void Drop(const QString& fileName);

    QSize FPreviewSize{kPreviewSide, kPreviewSide};
    int FFront = 10;
    int FBack = 20;
    Imaging::TResampleFilter FFilter = Imaging::TResampleFilter::Bilinear;
    QHash<QString, std::shared_ptr<TJob>> FEntries;
    QThreadPool FPool;
};
