/*
 * Builds sort keys for image paths and orders list positions by name, date modified, extension or
 * size. MakeSortKey reads each file's facts once. SortOrder builds every key first, then
 * stable-sorts the positions 0..n-1 through CompareImages, which picks one of four comparison
 * functions by mode. Equal dates, extensions or sizes fall back to the name comparison, and fully
 * equal names keep their list order.
 */
#include "library/image_sort.h"

#include "engine/utility.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace {

// Changes only A to Z into a to z; every other code unit is kept as it is.
QString FoldAsciiUpper(QString text) {
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

// Code unit by code unit; a proper prefix is the smaller.
int CompareUnits(const QString& a, const QString& b, qsizetype length) {
    // The caller passes a length no greater than either size; units compare as unsigned 16-bit
    // numbers, so 'Z' (0x5A) goes before 'a' (0x61).
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool Valid(const std::vector<TSortKey>& keys, qsizetype i) {
    return i >= 0 && i < qsizetype(keys.size());
}

int ByName(const std::vector<TSortKey>& keys, qsizetype a, qsizetype b, int s) {
    if (a == b)
        return 0;
    // Only positions outside keys get here; ordering them by position still gives a consistent
    // answer.
    if (!Valid(keys, a) || !Valid(keys, b))
        return a < b ? -s : s;
    const QString& x = keys[a].Name;
    const QString& y = keys[b].Name;
    // Example: "a.jpg" against "a.jpgx" agree on five units, so the shorter goes first and order
    // is -1 before the sign.
    int order = CompareUnits(x, y, std::min(x.size(), y.size()));
    if (order == 0 && x.size() != y.size())
        order = x.size() < y.size() ? -1 : 1;
    return order * s;
}

int ByDate(const std::vector<TSortKey>& keys, qsizetype a, qsizetype b, int s) {
    // A missing file keeps a stamp of 0 but is never sorted by it: any pair with a missing file
    // compares equal.
    if (!Valid(keys, a) || !Valid(keys, b) || !keys[a].Exists || !keys[b].Exists)
        return 0;
    if (keys[a].LocalStamp != keys[b].LocalStamp)
        return keys[a].LocalStamp < keys[b].LocalStamp ? -s : s;
    return ByName(keys, a, b, s);
}

int ByType(const std::vector<TSortKey>& keys, qsizetype a, qsizetype b, int s) {
    if (!Valid(keys, a) || !Valid(keys, b))
        return 0;
    // Ext keeps its case, so ascending ".JPG" goes before ".jpg"; a name without a dot has an
    // empty Ext, which agrees with every extension and goes by name.
    const QString& x = keys[a].Ext;
    const QString& y = keys[b].Ext;
    // Only the common length is compared: ".jp" and ".jpg" agree and go by name.
    const int order = CompareUnits(x, y, std::min(x.size(), y.size()));
    return order != 0 ? order * s : ByName(keys, a, b, s);
}

int BySize(const std::vector<TSortKey>& keys, qsizetype a, qsizetype b, int s) {
    if (!Valid(keys, a) || !Valid(keys, b) || !keys[a].Exists || !keys[b].Exists)
        return 0;
    if (keys[a].Size != keys[b].Size)
        return keys[a].Size < keys[b].Size ? -s : s;
    return ByName(keys, a, b, s);
}

using TCompare = int (*)(const std::vector<TSortKey>&, qsizetype, qsizetype, int);

// Indexed by TSortMode.
constexpr TCompare kComparisons[] = {ByName, ByDate, ByType, BySize};

qint64 LocalStamp(const QDateTime& time) {
    // Each field sits two decimal digits above the next, so integer order is local-time order to
    // the second; times within one second tie and go by name.
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return ((((qint64(d.year()) * 100 + d.month()) * 100 + d.day()) * 100 + t.hour()) * 100 + t.minute()) *
               100 +
           t.second();
}

} // namespace

TSortKey MakeSortKey(const QString& path, TSortMode mode) {
    TSortKey key;
    const QString name = LastPathSegment(path);
    key.Name = FoldAsciiUpper(name);
    const qsizetype dot = name.lastIndexOf(u'.');
    key.Ext = dot < 0 ? QString() : name.mid(dot);
    // Only these two modes stat the file; for the others Exists stays false and Size and
    // LocalStamp stay 0, which their comparisons never read.
    if (mode == smByDateModified || mode == smBySize) {
        const QFileInfo info(path);
        key.Exists = info.exists();
        if (key.Exists) {
            key.Size = info.size();
            key.LocalStamp = LocalStamp(info.lastModified());
        }
    }
    return key;
}

int CompareImages(TSortMode mode, bool descending, const std::vector<TSortKey>& keys, qsizetype a,
                  qsizetype b) {
    // A mode beyond the table makes every pair equal.
    if (size_t(mode) >= std::size(kComparisons))
        return 0;
    return kComparisons[mode](keys, a, b, descending ? -1 : 1);
}

std::vector<int> SortOrder(const QStringList& files, int mode, int type) {
    if (mode < 0 || mode >= int(std::size(kComparisons)))
        return {};
    const auto sortMode = TSortMode(mode);
    std::vector<TSortKey> keys;
    keys.reserve(files.size());
    for (const QString& file : files)
        keys.push_back(MakeSortKey(file, sortMode));
    std::vector<int> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    // The comparisons are not a strict weak order (a missing file equals everything), so
    // only a merge sort is safe here: it never reads outside the range, whatever they say.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // A type equal to stDescend flips the sign of each decision, while pairs that compare 0
        // still keep their list order.
        return CompareImages(sortMode, type == stDescend, keys, a, b) < 0;
    });
    return order;
}
