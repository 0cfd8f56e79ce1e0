/*
 * Entries live in a vector in display order, and a hash, rebuilt only when marked stale, maps each
 * path to its first row. Append, RemoveAt, Move, Reorder and Clear wrap their vector edits in the
 * matching Qt begin/end notifications, and either keep that hash current or mark it stale.
 * Thumbnails arrive through the loader's Ready and Failed signals into a QCache whose cost is
 * counted in bytes. Reading a thumbnail requests one when it is missing or was made for another
 * box, and keeps a copy turned by the entry's rotation. FCachedBox records each cached thumbnail's
 * box, so a request can be checked without refreshing the cache's order of use.
 */
#include "library/image_list_model.h"

#include "engine/utility.h"
#include "imaging/rotate.h"

#include <QTransform>
#include <cmath>

#include <algorithm>
#include <climits>

namespace {
constexpr qint64 kDefaultCacheBytes = qint64(128) << 20;

// QCache costs are ints, so the byte size is capped at INT_MAX; because cost is in bytes, the
// cache's maximum cost is a byte budget.
int ImageCost(const QImage& image) {
    return int(std::min<qint64>(image.sizeInBytes(), INT_MAX));
}
} // namespace

TZoImageListModel::TZoImageListModel(QObject* parent)
    : QAbstractListModel(parent), FSelection(new QItemSelectionModel(this, this)) {
    FCache.setMaxCost(int(kDefaultCacheBytes));
    // The loader's Idle is forwarded unchanged as this model's ThumbnailsIdle.
    connect(&FLoader, &TZoThumbnailLoader::Ready, this, &TZoImageListModel::OnThumbnailReady);
    connect(&FLoader, &TZoThumbnailLoader::Failed, this, &TZoImageListModel::OnThumbnailFailed);
    connect(&FLoader, &TZoThumbnailLoader::Idle, this, &TZoImageListModel::ThumbnailsIdle);
}

TZoImageListModel::~TZoImageListModel() = default;

int TZoImageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

Qt::ItemFlags TZoImageListModel::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> TZoImageListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FileNameRole, "fileName");
    names.insert(SourceSizeRole, "sourceSize");
    names.insert(ThumbnailStateRole, "thumbnailState");
    names.insert(RotationRole, "rotation");
    return names;
}

QVariant TZoImageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return FEntries[row].Name;
    case Qt::DecorationRole:
        // Thumbnail may start a request, which is why an entry's State is mutable.
        return Thumbnail(row);
    case Qt::ToolTipRole:
    case FileNameRole:
        return FEntries[row].FileName;
    case SourceSizeRole:
        return FEntries[row].SourceSize;
    case ThumbnailStateRole:
        return int(FEntries[row].State);
    case RotationRole:
        return Rotation(row);
    default:
        return {};
    }
}

QString TZoImageListModel::FileName(int row) const {
    return row >= 0 && row < Count() ? FEntries[row].FileName : QString();
}

QStringList TZoImageListModel::FileNames() const {
    QStringList names;
    names.reserve(Count());
    for (const TEntry& entry : FEntries)
        names << entry.FileName;
    return names;
}

QStringList TZoImageListModel::Roots() const {
    QStringList roots;
    roots.reserve(Count());
    for (const TEntry& entry : FEntries)
        roots << entry.Root;
    return roots;
}

QSize TZoImageListModel::SourceSize(int row) const {
    return row >= 0 && row < Count() ? FEntries[row].SourceSize : QSize();
}

void TZoImageListModel::EnsureIndex() const {
    if (!FIndexStale)
        return;
    FIndex.clear();
    FIndex.reserve(Count());
    // From the end, so that a path held twice maps to its first row.
    for (int row = Count() - 1; row >= 0; --row)
        FIndex[FEntries[row].FileName] = row;
    FIndexStale = false;
}

bool TZoImageListModel::Contains(const QString& fileName) const {
    EnsureIndex();
    return FIndex.contains(fileName);
}

int TZoImageListModel::IndexOf(const QString& fileName) const {
    EnsureIndex();
    return FIndex.value(fileName, -1);
}

// ------------------------------------------------------------------ changes

void TZoImageListModel::Append(const std::vector<TNewEntry>& entries) {
    if (entries.empty())
        return;
    // Brings the index up to date first, so the inserts below extend a current map and no rebuild
    // is needed afterwards.
    EnsureIndex();
    const int first = Count();
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    FEntries.reserve(FEntries.size() + entries.size());
    for (const TNewEntry& e : entries) {
        TEntry entry;
        entry.FileName = e.FileName;
        entry.Name = LastPathSegment(e.FileName);
        entry.SourceSize = e.SourceSize;
        entry.Root = e.Root;
        // Count() is the row this entry is about to take; a path already present keeps its earlier
        // row, following the first-row rule.
        if (!FIndex.contains(entry.FileName))
            FIndex.insert(entry.FileName, Count());
        FEntries.push_back(std::move(entry));
    }
    endInsertRows();
}

// The caches are keyed by path, so every row holding this file loses its thumbnail.
void TZoImageListModel::ForgetThumbnail(const TEntry& entry) {
    FLoader.Forget(entry.FileName);
    FCache.remove(entry.FileName);
    FCachedBox.remove(entry.FileName);
}

void TZoImageListModel::RemoveAt(QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Example: {5, 2, 3, 5, 9, -1} with 8 entries becomes {2, 3, 5}, and is then removed as the
    // run [5, 5] followed by [2, 3]. Removing from the end keeps the lower row numbers valid.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= Count(); }),
               rows.end());
    if (rows.isEmpty())
        return;
    // From the last down, one contiguous run at a time.
    qsizetype i = rows.size() - 1;
    while (i >= 0) {
        qsizetype start = i;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        const int first = rows[start];
        const int last = rows[i];
        beginRemoveRows(QModelIndex(), first, last);
        for (int r = first; r <= last; ++r)
            ForgetThumbnail(FEntries[r]);
        FEntries.erase(FEntries.begin() + first, FEntries.begin() + last + 1);
        endRemoveRows();
        i = start - 1;
    }
    // Rows after each removed run have shifted; the index is rebuilt on the next lookup.
    FIndexStale = true;
}

void TZoImageListModel::Clear() {
    if (FEntries.empty())
        return;
    beginResetModel();
    FEntries.clear();
    FIndex.clear();
    // An empty index matches an empty list, so no rebuild is pending.
    FIndexStale = false;
    FLoader.ForgetAll();
    FCache.clear();
    FCachedBox.clear();
    endResetModel();
}

bool TZoImageListModel::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        return false;
    if (from == to)
        return true;
    // Qt names the gap before which the row lands, counted before the move.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return false;
    TEntry entry = std::move(FEntries[from]);
    FEntries.erase(FEntries.begin() + from);
    // After the erase, inserting at `to` in the shortened vector leaves the entry exactly at `to`.
    FEntries.insert(FEntries.begin() + to, std::move(entry));
    endMoveRows();
    FIndexStale = true;
    return true;
}

void TZoImageListModel::Reorder(const std::vector<int>& order) {
    if (int(order.size()) != Count())
        return;
    std::vector<int> newRowOf(order.size(), -1);
    for (int i = 0; i < int(order.size()); ++i) {
        const int old = order[i];
        if (old < 0 || old >= Count() || newRowOf[old] >= 0)
            return; // not a permutation
        // Example: order {2, 0, 1} gives newRowOf {1, 2, 0}; a repeated or out-of-range row
        // returns with nothing changed.
        newRowOf[old] = i;
    }
    // Emitted before the entries move, so views can record their persistent indexes against the
    // old rows.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TEntry> sorted;
    sorted.reserve(FEntries.size());
    for (int old : order)
        sorted.push_back(std::move(FEntries[old]));
    FEntries = std::move(sorted);
    // Persistent indexes still hold old rows; each is mapped through newRowOf, so an index at old
    // row 2 under {2, 0, 1} moves to row 0.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << (index.isValid() && index.row() < int(newRowOf.size())
                      ? this->index(newRowOf[index.row()], 0)
                      : QModelIndex());
    changePersistentIndexList(before, after);
    FIndexStale = true;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ------------------------------------------------------------------ selection

void TZoImageListModel::SetMultiSelect(bool multi) {
    if (multi == FMultiSelect)
        return;
    FMultiSelect = multi;
    if (!multi) {
        // Only the current entry stays selected.
        const QModelIndex current = FSelection->currentIndex();
        FSelection->clearSelection();
        if (current.isValid())
            FSelection->select(current, QItemSelectionModel::Select);
    }
}

int TZoImageListModel::SelectedIndex() const {
    const QModelIndex current = FSelection->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> TZoImageListModel::SelectedRows() const {
    QList<int> rows;
    if (FMultiSelect)
        for (const QModelIndex& index : FSelection->selectedIndexes())
            rows << index.row();
    // The current entry is always included, even when it is not part of the selection.
    if (const int current = SelectedIndex(); current >= 0)
        rows << current;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// ------------------------------------------------------------------ thumbnails

namespace {
// A quarter turn moves pixels without touching them; other angles (from vantrel-cli's
// list, never from the window) are sampled.
QImage Turn(const QImage& image, float degrees) {
    const double angle = std::fmod(double(degrees), 360.0);
    // fmod keeps the sign, so 450 becomes 90 and -90 stays -90; QTransform turns positive angles
    // clockwise on screen, so the counter-clockwise angle is negated.
    if (std::fmod(angle, 90.0) == 0)
        return image.transformed(QTransform().rotate(-angle));
    // The corners uncovered by the turn are filled with transparent black.
    return Imaging::Rotate(image, angle, qRgba(0, 0, 0, 0));
}

bool IsFullTurn(float degrees) {
    // Example: 720 and -360 both count as no turn, so the decoded image is shown without a copy.
    return std::fmod(double(degrees), 360.0) == 0;
}
} // namespace

void TZoImageListModel::SetThumbnailSize(const QSize& size) {
    // Each side is raised to at least 1 before comparing, so (0, 0) counts as equal to a 1×1 box.
    if (size.expandedTo(QSize(1, 1)) == FLoader.Box())
        return;
    FLoader.SetBox(size);
    // Entries still waiting on the old box go back to tsNone; the dataChanged below makes views
    // ask again, and Thumbnail then requests the new box.
    for (TEntry& entry : FEntries)
        if (entry.State == tsLoading)
            entry.State = tsNone;
    // What is cached stays on show until its successor arrives.
    if (Count() > 0)
        Q_EMIT dataChanged(index(0), index(Count() - 1), {Qt::DecorationRole, ThumbnailStateRole});
}

TZoImageListModel::TThumbnailState TZoImageListModel::ThumbnailState(int row) const {
    return row >= 0 && row < Count() ? FEntries[row].State : tsNone;
}

QImage TZoImageListModel::DecodedThumbnail(int row) const {
    if (row < 0 || row >= Count())
        return {};
    const TCached* cached = FCache.object(FEntries[row].FileName);
    return cached ? cached->Decoded : QImage();
}

QImage TZoImageListModel::Thumbnail(int row) const {
    if (row < 0 || row >= Count())
        return {};
    const TEntry& entry = FEntries[row];
    TCached* cached = FCache.object(entry.FileName);
    // A thumbnail made for another box is still returned below while its replacement is requested.
    if (!cached || cached->Box != FLoader.Box())
        RequestThumbnail(row);
    if (!cached)
        return {};
    const float angle = Rotation(row);
    if (IsFullTurn(angle))
        return cached->Decoded;
    // The turned copy is always made from Decoded, and only when the angle differs from the one it
    // was made for.
    if (cached->Turned.isNull() || cached->TurnedAngle != angle) {
        cached->Turned = Turn(cached->Decoded, angle);
        cached->TurnedAngle = angle;
    }
    return cached->Turned;
}

void TZoImageListModel::RequestThumbnail(int row, TZoThumbnailLoader::TPriority priority) const {
    if (row < 0 || row >= Count())
        return;
    const TEntry& entry = FEntries[row];
    if (entry.State == tsFailed)
        return;
    // Looked up without touching the cache's order of use: a pass over the whole list
    // must not make every thumbnail the most recent one.
    if (FCache.contains(entry.FileName) && FCachedBox.value(entry.FileName) == FLoader.Box())
        return;
    // State is mutable because this is reached from const readers such as data().
    entry.State = tsLoading;
    FLoader.Request(entry.FileName, priority);
}

void TZoImageListModel::SetVisibleRows(int first, int last) {
    QSet<QString> visible;
    for (int row = std::max(0, first); row <= last && row < Count(); ++row)
        visible.insert(FEntries[row].FileName);
    FLoader.KeepVisible(visible);
}

void TZoImageListModel::RequestRemainingThumbnails(int fromRow) {
    const int count = Count();
    if (count == 0)
        return;
    // How many thumbnails of this box the memory holds, with room for the visible ones.
    const qint64 perThumbnail = qint64(FLoader.Box().width()) * FLoader.Box().height() * 4;
    const qint64 room = std::max<qint64>(1, FCache.maxCost() / std::max<qint64>(1, perThumbnail) * 3 / 4);
    const int start = std::clamp(fromRow, 0, count - 1);
    qint64 held = 0;
    for (int i = 0; i < count && held < room; ++i) {
        // Wraps around: with start 10 and 12 entries, the rows run 10, 11, 0, 1, and so on.
        const int row = (start + i) % count;
        const TEntry& entry = FEntries[row];
        if (entry.State == tsFailed)
            continue;
        // Already cached entries count too, since they occupy the same memory even though
        // RequestThumbnail skips them.
        ++held;
        RequestThumbnail(row, TZoThumbnailLoader::tpBackground);
    }
}

void TZoImageListModel::SetRotationSource(std::function<float(const QString&)> rotationOf) {
    FRotationOf = std::move(rotationOf);
    // Any entry's angle may differ under the new source, so every decoration is refreshed.
    if (Count() > 0)
        Q_EMIT dataChanged(index(0), index(Count() - 1), {Qt::DecorationRole});
}

float TZoImageListModel::Rotation(int row) const {
    return FRotationOf && row >= 0 && row < Count() ? FRotationOf(FEntries[row].FileName) : 0.0f;
}

void TZoImageListModel::RotationChanged(int row) {
    if (row < 0 || row >= Count())
        return;
    // Turned now, from the unturned thumbnail; a thumbnail still to come is turned when
    // it is first shown.
    Thumbnail(row);
    EmitThumbnailChanged(FEntries[row].FileName);
}

void TZoImageListModel::SetThumbnailCacheBytes(qint64 bytes) {
    // At least a screenful, or a visible thumbnail would be evicted as soon as it came.
    FCache.setMaxCost(int(std::clamp<qint64>(bytes, qint64(8) << 20, INT_MAX)));
}

void TZoImageListModel::EmitThumbnailChanged(const QString& path) {
    // Every row of the file shows the same thumbnail.
    for (int row = IndexOf(path); row >= 0 && row < Count(); ++row)
        if (FEntries[row].FileName == path)
            Q_EMIT dataChanged(index(row), index(row), {Qt::DecorationRole, ThumbnailStateRole});
}

void TZoImageListModel::OnThumbnailReady(const QString& path, const QImage& thumbnail) {
    // Answers for paths no longer in the list, such as ones removed while loading, are dropped.
    if (IndexOf(path) < 0)
        return;
    // Turned stays null until Thumbnail first needs a turned copy; the QCache takes ownership of
    // the object and deletes it on eviction.
    auto* cached = new TCached{thumbnail, FLoader.Box(), 0, QImage()};
    FCache.insert(path, cached, ImageCost(thumbnail));
    // This entry is not removed when the cache evicts, which is why RequestThumbnail also checks
    // that the cache still contains the path.
    FCachedBox.insert(path, cached->Box);
    for (int row = IndexOf(path); row < Count(); ++row)
        if (FEntries[row].FileName == path)
            FEntries[row].State = tsReady;
    EmitThumbnailChanged(path);
}

void TZoImageListModel::OnThumbnailFailed(const QString& path, const QString& reason) {
    if (IndexOf(path) < 0)
        return;
    // A failure discards any thumbnail kept from an earlier box.
    FCache.remove(path);
    FCachedBox.remove(path);
    for (int row = IndexOf(path); row < Count(); ++row)
        if (FEntries[row].FileName == path)
            FEntries[row].State = tsFailed;
    EmitThumbnailChanged(path);
    Q_EMIT ThumbnailFailed(path, reason);
}
