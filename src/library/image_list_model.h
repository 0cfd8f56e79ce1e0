// The image list: the ordered source images of a conversion, as a Qt list model that
// the main window's view shows. Each entry holds the file's full path (compared exactly,
// case-sensitively), the source size its header gave and a thumbnail made in the
// background. How the name is fitted under a thumbnail is the view's business.
//
// The model lives on one thread (the window's); thumbnails are decoded on a pool and
// kept in a cache bounded in bytes, so a list of any length costs memory only for the
// thumbnails recently shown. A file that cannot be decoded is marked Failed.
#pragma once

#include "library/thumbnail_loader.h"

#include <QAbstractListModel>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QSize>
#include <functional>
#include <vector>

class TZoImageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum TRole {
        FileNameRole = Qt::UserRole + 1, // full path (QString)
        SourceSizeRole,                  // width and height from the header (QSize)
        ThumbnailStateRole,              // TThumbnailState as int
        RotationRole,                    // the entry's rotation in degrees (float)
    };
    enum TThumbnailState { tsNone, tsLoading, tsReady, tsFailed };

    struct TNewEntry {
        QString FileName;
        QSize SourceSize;
        QString Root; // the folder it was added with ("Add Folder", a dropped folder); empty for a file
    };

    explicit TZoImageListModel(QObject* parent = nullptr);
    ~TZoImageListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the file name without folder; DecorationRole: the thumbnail (a QImage; asking for one
    // that is not made yet starts it and answers a null image); ToolTipRole: the path.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    int Count() const { return int(FEntries.size()); }
    QString FileName(int row) const;
    QStringList FileNames() const;
    QSize SourceSize(int row) const;
    // Per entry, the folder it was added with (empty for a file added alone): the
    // outputs mirror the folders between it and the file when folders are kept.
    QStringList Roots() const;
    // Whether an entry's file is exactly `fileName`.
    bool Contains(const QString& fileName) const;
    // The first entry with exactly this file, or -1.
    int IndexOf(const QString& fileName) const;

    // ---- changes (the engine's list operations use these)
    void Append(const std::vector<TNewEntry>& entries);
    // Removes the entries at `rows` (any order, repeats and invalid rows ignored).
    void RemoveAt(QList<int> rows);
    void Clear();
    // Moves the entry at `from` so that it ends up at position `to`. False for a
    // position outside the list.
    bool Move(int from, int to);
    // Puts the entries in a new order: entry i becomes the one that was at order[i].
    // `order` must be a permutation of the rows; selections follow their entries.
    void Reorder(const std::vector<int>& order);

    // ---- selection: the view shares this selection model
    QItemSelectionModel* SelectionModel() const { return FSelection; }
    // Whether several entries can be selected (the thumbnail layout) or only the
    // current one (the strip under the preview).
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool multi);
    // The current entry, or -1.
    int SelectedIndex() const;
    // With multi-selection, every selected entry and the current one; otherwise the
    // current one. Ascending.
    QList<int> SelectedRows() const;

    // ---- thumbnails
    // The box the thumbnails are made for. Changing it makes them again for the new box;
    // until a new one arrives the old one is still shown (scaled by the view), so cells
    // never go blank while the box follows a splitter.
    QSize ThumbnailSize() const { return FLoader.Box(); }
    void SetThumbnailSize(const QSize& size);
    TThumbnailState ThumbnailState(int row) const;
    // The thumbnail as shown: turned by the entry's rotation, made from the unturned
    // thumbnail every time the rotation changes, so repeated turns never degrade it.
    // A null image when there is none yet; then one is requested as visible.
    QImage Thumbnail(int row) const;
    // The thumbnail as decoded, unturned (null when there is none yet). Asks for nothing.
    QImage DecodedThumbnail(int row) const;
    // Asks for the entry's thumbnail unless it is there (in the current box) or failed.
    void RequestThumbnail(int row,
                          TZoThumbnailLoader::TPriority priority = TZoThumbnailLoader::tpVisible) const;
    // The rows on screen: their requests stay at the front of the queue, requests of rows
    // that scrolled away wait behind them.
    void SetVisibleRows(int first, int last);
    // Asks in the background for the thumbnails not yet made, from `fromRow` on and then
    // from the start, as many as the memory for thumbnails holds.
    void RequestRemainingThumbnails(int fromRow);
    // The entry's rotation in degrees (counter-clockwise positive) comes from here; the
    // list keeps no angles of its own. Call RotationChanged when an angle changes.
    void SetRotationSource(std::function<float(const QString& fileName)> rotationOf);
    float Rotation(int row) const;
    // Turns the entry's thumbnail to the rotation it has now and shows it again.
    void RotationChanged(int row);
    // Bytes of thumbnails kept in memory (default 128 MiB); the rest are made again
    // when asked for.
    void SetThumbnailCacheBytes(qint64 bytes);
    int PendingThumbnails() const { return FLoader.PendingCount(); }

Q_SIGNALS:
    // A file that turned out to be undecodable; its entry is marked tsFailed.
    void ThumbnailFailed(const QString& fileName, const QString& reason);
    // Every requested thumbnail has been answered.
    void ThumbnailsIdle();

private:
    struct TEntry {
        QString FileName;
        QString Name; // without folder
        QSize SourceSize;
        QString Root;
        mutable TThumbnailState State = tsNone; // data() marks a requested entry
    };
    // A decoded thumbnail with the box it was made for, and its turned copy.
    struct TCached {
        QImage Decoded;
        QSize Box;
        float TurnedAngle = 0;
        QImage Turned;
    };

    void OnThumbnailReady(const QString& path, const QImage& thumbnail);
    void OnThumbnailFailed(const QString& path, const QString& reason);
    void EnsureIndex() const;
    void ForgetThumbnail(const TEntry& entry);
    void EmitThumbnailChanged(const QString& path);

    std::vector<TEntry> FEntries;
    // path -> first row; appends keep it, other changes mark it for a rebuild.
    mutable QHash<QString, int> FIndex;
    mutable bool FIndexStale = false;
    mutable TZoThumbnailLoader FLoader;
    mutable QCache<QString, TCached> FCache;
    // The box of each cached thumbnail (stale for one the cache has let go).
    QHash<QString, QSize> FCachedBox;
    std::function<float(const QString&)> FRotationOf;
    QItemSelectionModel* FSelection;
    bool FMultiSelect = true;
};
