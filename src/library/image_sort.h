// The four orders of the image list. Each comparison takes two list positions and
// returns < 0 when the first goes before the second, > 0 when after, 0 when equal;
// the file facts they look at are read once per entry into a key beforehand, so a
// sort never stats a file twice and every comparison of a pair gives the same answer.
#pragma once

#include "engine/data_record.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TSortKey {
    QString Name; // file name without folder, A to Z folded to lower case
    QString Ext;  // extension from the last dot, dot included, case kept
    bool Exists = false;
    qint64 Size = 0;
    qint64 LocalStamp = 0; // last write, local time to the second: yyyyMMddhhmmss
};

// Reads what `mode` needs about `path`.
TSortKey MakeSortKey(const QString& path, TSortMode mode);

// The comparison of `mode` for positions a and b of `keys`; `descending` swaps the sign
// of every decision. A position outside `keys` is compared as the mode says.
int CompareImages(TSortMode mode, bool descending, const std::vector<TSortKey>& keys, qsizetype a,
                  qsizetype b);

// The new order of `files` under `mode`: element i is the old position of the entry that
// goes to position i. Empty for a mode outside the enumeration.
std::vector<int> SortOrder(const QStringList& files, int mode, int type);
