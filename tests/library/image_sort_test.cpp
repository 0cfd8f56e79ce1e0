// The four orders of the image list on real files with set sizes and modification times.
#include "batch/image_manager.h"
#include "library/image_list_model.h"
#include "library/image_sort.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

namespace {

struct TFileFacts {
    const char* Name;
    int Size;
    qint64 MsAfterStart; // modification time
};

// Names chosen so each order is unique: "_x" sorts before "a" only when A..Z are
// folded to lower case; "d.jp" shares its extension's first units with ".jpg";
// "A.png" and "b.jpg" were written within one second; "A.png" and "d.jp" share a size.
const TFileFacts kFiles[] = {
    {"b.jpg", 300, 10200}, {"A.png", 100, 10700}, {"c.JPG", 200, 0},
    {"d.jp", 100, 30000},  {"e.tif", 500, 20000}, {"_x.jpg", 400, 40000},
};

const QDateTime kStart(QDate(2021, 3, 4), QTime(10, 0, 0));

QString MakeFile(const QString& dir, const TFileFacts& facts, const QDateTime& start) {
    const QString path = dir + u'/' + QLatin1String(facts.Name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(facts.Size, 'x'));
    file.flush(); // a later flush would set the time again
    EXPECT_TRUE(file.setFileTime(start.addMSecs(facts.MsAfterStart), QFileDevice::FileModificationTime));
    return path;
}

QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths)
        names << p.section(u'/', -1);
    return names;
}

class SortImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        std::vector<TZoImageListModel::TNewEntry> entries;
        for (const TFileFacts& facts : kFiles)
            entries.push_back({MakeFile(FTemp.path(), facts, kStart), {}});
        List.Append(entries);
    }

    QTemporaryDir FTemp;
    TZoImageManager Engine;
    TZoImageListModel List;
};

} // namespace

TEST_F(SortImagesTest, EveryModeBothWays) {
    const struct {
        TSortMode Mode;
        QStringList Ascending;
    } cases[] = {
        {smByName, {"_x.jpg", "A.png", "b.jpg", "c.JPG", "d.jp", "e.tif"}},
        // Same second: by name.
        {smByDateModified, {"c.JPG", "A.png", "b.jpg", "e.tif", "d.jp", "_x.jpg"}},
        // Capitals first; ".jp" agrees with ".jpg" as far as it goes, so those go by name.
        {smByType, {"c.JPG", "_x.jpg", "b.jpg", "d.jp", "A.png", "e.tif"}},
        // Same size: by name.
        {smBySize, {"A.png", "d.jp", "c.JPG", "b.jpg", "_x.jpg", "e.tif"}},
    };
    for (const auto& c : cases) {
        Engine.SortImages(c.Mode, stAscend, &List);
        EXPECT_EQ(Names(List.FileNames()), c.Ascending) << "mode " << int(c.Mode);
        Engine.SortImages(c.Mode, stDescend, &List);
        QStringList descending = c.Ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(Names(List.FileNames()), descending) << "mode " << int(c.Mode) << " descending";
        EXPECT_EQ(Engine.SortMode(), c.Mode);
        EXPECT_EQ(Engine.SortType(), stDescend);
    }
}

TEST_F(SortImagesTest, ModeOutsideTheEnumerationSortsNothing) {
    Engine.SortImages(smByName, stDescend, &List);
    const QStringList before = List.FileNames();
    Engine.SortImages(TSortMode(4), stAscend, &List);
    EXPECT_EQ(List.FileNames(), before);
    EXPECT_EQ(int(Engine.SortMode()), 4); // remembered all the same
    EXPECT_EQ(Engine.SortType(), stAscend);
    Engine.SortImages(smBySize, stDescend, nullptr); // no list: nothing at all happens
    EXPECT_EQ(int(Engine.SortMode()), 4);
    EXPECT_EQ(Engine.SortType(), stAscend);
}

TEST_F(SortImagesTest, SelectionFollowsItsEntries) {
    const QString b = List.FileName(0);
    const QString e = List.FileName(4);
    List.SelectionModel()->select(List.index(0), QItemSelectionModel::Select);
    List.SelectionModel()->setCurrentIndex(List.index(4), QItemSelectionModel::Select);
    Engine.SortImages(smBySize, stAscend, &List);
    QStringList selected;
    for (int row : List.SelectedRows())
        selected << List.FileName(row);
    EXPECT_EQ(QSet<QString>(selected.begin(), selected.end()), QSet<QString>({b, e}));
    EXPECT_EQ(List.FileName(List.SelectedIndex()), e);
    EXPECT_EQ(List.IndexOf(e), List.Count() - 1);
}

TEST(SortComparisons, FallBacksForMissingFilesAndInvalidPositions) {
    QTemporaryDir temp;
    const QString there = MakeFile(temp.path(), {"there.jpg", 10, 0}, kStart);
    const QString gone = temp.path() + QStringLiteral("/gone.jpg");
    const struct {
        TSortMode Mode;
        qsizetype A, B;
        int Ascending; // sign; descending is the opposite
    } cases[] = {
        {smByDateModified, 0, 1, 0},
        {smByDateModified, 1, 0, 0},
        {smBySize, 0, 1, 0},
        {smBySize, 1, 0, 0},
        {smByDateModified, 0, 5, 0},
        {smBySize, -1, 0, 0},
        {smByType, 0, 2, 0},
        {smByType, 2, 0, 0},
        // By name, a position outside the list compares as a position.
        {smByName, 0, 7, -1},
        {smByName, 7, 0, 1},
        {smByName, -1, 0, -1},
        {smByName, 1, 1, 0},
        // Real names: "gone" before "there".
        {smByName, 1, 0, -1},
        {smByType, 1, 0, -1},
    };
    for (bool descending : {false, true}) {
        for (TSortMode mode : {smByName, smByDateModified, smByType, smBySize}) {
            const std::vector<TSortKey> keys = {MakeSortKey(there, mode), MakeSortKey(gone, mode)};
            for (const auto& c : cases) {
                if (c.Mode != mode)
                    continue;
                const int got = CompareImages(mode, descending, keys, c.A, c.B);
                const int want = descending ? -c.Ascending : c.Ascending;
                EXPECT_EQ((got > 0) - (got < 0), want) << "mode " << int(mode) << " " << c.A << " vs " << c.B
                                                       << (descending ? " descending" : "");
            }
        }
    }
}

// Times are compared as the local clock shows them. When the clocks go back, a file
// written at 02:10 after the change is older by the clock than one written at 02:30
// before it, although it was written later.
TEST(SortComparisons, DatesCompareByLocalClock) {
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin")))
        GTEST_SKIP() << "no time zone data on this system";
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QTemporaryDir temp;
    // 00:30 UTC is 02:30 summer time; 01:10 UTC is 02:10 winter time.
    const QDateTime first(QDate(2023, 10, 29), QTime(0, 30), Qt::UTC);
    const QDateTime second(QDate(2023, 10, 29), QTime(1, 10), Qt::UTC);
    const QString earlier = MakeFile(temp.path(), {"z_earlier.jpg", 1, 0}, first);
    const QString later = MakeFile(temp.path(), {"a_later.jpg", 1, 0}, second);
    const QStringList files = {earlier, later};
    const std::vector<int> order = SortOrder(files, smByDateModified, stAscend);
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    EXPECT_EQ(order, std::vector<int>({1, 0}));
}
