// The image list model: moving and removing entries, the selection, captions, and the
// thumbnails made in the background.
#include "batch/image_manager.h"
#include "engine/rotation_list.h"
#include "library/image_list_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTransform>

namespace {

// Builds one entry per path with its second member left empty, appends them all in a single call,
// and returns the list's address so a test can hand it straight to a manager call.
TZoImageListModel* Fill(TZoImageListModel& list, const QStringList& files) {
    std::vector<TZoImageListModel::TNewEntry> entries;
    for (const QString& f : files)
        entries.push_back({f, {}});
    list.Append(entries);
    return &list;
}

// Four paths in a fixed order; every case that should change nothing expects exactly this order
// back.
const QStringList kABCD = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"};

// Waits in an event loop until every requested thumbnail is answered (or a generous
// limit passes, which fails the test).
bool WaitForThumbnails(TZoImageListModel& list) {
    // Returns at once when nothing is pending, so the wait does not depend on an idle signal when
    // there is no work to finish.
    if (list.PendingThumbnails() == 0)
        return true;
    // The spy exists before the wait starts; wait returns false if ThumbnailsIdle has not arrived
    // within 60 seconds, and the callers assert on that result.
    QSignalSpy idle(&list, &TZoImageListModel::ThumbnailsIdle);
    return idle.wait(60000);
}

} // namespace

// Each case uses a fresh manager and list. Moving row 0 to row 2 takes a out and puts it at row 2,
// giving b, c, a, d; a move onto itself or with a row outside 0..3 leaves the order as it was.
TEST(ImageListModel, MoveImage) {
    const struct {
        int From, To;
        QStringList After;
    } cases[] = {
        {0, 2, {"/p/b.jpg", "/p/c.jpg", "/p/a.jpg", "/p/d.jpg"}},
        {3, 0, {"/p/d.jpg", "/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}},
        {2, 3, {"/p/a.jpg", "/p/b.jpg", "/p/d.jpg", "/p/c.jpg"}},
        {1, 1, kABCD},
        {-1, 2, kABCD},
        {0, 4, kABCD},
        {4, 0, kABCD},
    };
    for (const auto& c : cases) {
        TZoImageManager engine;
        TZoImageListModel list;
        engine.MoveImage(c.From, c.To, Fill(list, kABCD));
        EXPECT_EQ(list.FileNames(), c.After) << c.From << " -> " << c.To;
        // The lookup follows the move.
        for (int row = 0; row < list.Count(); ++row)
            EXPECT_EQ(list.IndexOf(list.FileName(row)), row);
    }
    TZoImageManager engine;
    engine.MoveImage(0, 1, nullptr); // no list: nothing happens, nothing breaks
}

// With multi-selection, the selected rows and the current row go together: selected 0 and 2 plus
// current 3 leaves only b. With nothing selected, only the current row goes, and with no current
// row nothing is removed. Without multi-selection the selection is ignored and only the current
// row 3 (d) goes.
TEST(ImageListModel, RemoveSelectedWithAndWithoutMultiSelection) {
    const struct {
        bool Multi;
        QList<int> Selected;
        int Current;
        QStringList After;
    } cases[] = {
        {true, {0, 2}, 3, {"/p/b.jpg"}},
        {true, {}, 1, {"/p/a.jpg", "/p/c.jpg", "/p/d.jpg"}},
        {true, {}, -1, kABCD},
        // Without multi-selection only the current entry counts.
        {false, {0, 2}, 3, {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}},
        {false, {}, -1, kABCD},
    };
    for (const auto& c : cases) {
        TZoImageManager engine;
        TZoImageListModel list;
        Fill(list, kABCD);
        list.SetMultiSelect(c.Multi);
        for (int row : c.Selected)
            list.SelectionModel()->select(list.index(row), QItemSelectionModel::Select);
        if (c.Current >= 0)
            list.SelectionModel()->setCurrentIndex(list.index(c.Current), QItemSelectionModel::NoUpdate);
        engine.RemoveImages(mdRemoveSelected, &list);
        EXPECT_EQ(list.FileNames(), c.After) << c.Multi << " " << c.Current;
        // The manager's ImageExists must agree with the list for every original file, removed ones
        // included.
        for (const QString& file : kABCD)
            EXPECT_EQ(engine.ImageExists(file, &list), c.After.contains(file)) << file.toStdString();
    }
}

// After removing everything, the name lookup must have forgotten the old rows, and a new append
// starts again at row 0.
TEST(ImageListModel, RemoveAll) {
    TZoImageManager engine;
    TZoImageListModel list;
    engine.RemoveImages(mdRemoveAll, Fill(list, kABCD));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(engine.ImageExists(kABCD[0], &list));
    EXPECT_EQ(list.IndexOf(kABCD[0]), -1);
    Fill(list, {kABCD[1]});
    EXPECT_EQ(list.IndexOf(kABCD[1]), 0);
}

// The display text is the bare file name, given in full even when long; only the tooltip carries
// the folder.
TEST(ImageListModel, DisplaysTheFileNameAndTipsThePath) {
    TZoImageListModel list;
    const QString longName = QStringLiteral("a_rather_long_file_name_of_a_holiday_picture_number_0042.jpg");
    Fill(list, {QStringLiteral("/some/folder/short.png"), QStringLiteral("/other/") + longName});
    EXPECT_EQ(list.data(list.index(0), Qt::DisplayRole).toString(), QStringLiteral("short.png"));
    EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole).toString(), longName);
    EXPECT_EQ(list.data(list.index(1), Qt::ToolTipRole).toString(), QStringLiteral("/other/") + longName);
}

class ThumbnailTest : public ::testing::Test {
protected:
    // Writes a 400 by 300 JPEG, a 50 by 40 PNG and a truncated copy of the JPEG into the temporary
    // folder shared by each test.
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Jpeg = FTemp.path() + QStringLiteral("/big.jpg");
        MakeTestPicture(400, 300).save(Jpeg, "JPEG", 90);
        Png = FTemp.path() + QStringLiteral("/small.png");
        MakeTestPicture(50, 40, true).save(Png, "PNG");
        // A sound header with the picture data cut off: accepted when added, fails to decode.
        QFile whole(Jpeg);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        Cut = FTemp.path() + QStringLiteral("/cut.jpg");
        QFile cut(Cut);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // Keeps the first third of the bytes.
        cut.write(bytes.left(bytes.size() / 3));
    }

    QTemporaryDir FTemp;
    QString Jpeg, Png, Cut;
};

// A 64 by 64 box keeps the 4:3 shape of the 400 by 300 picture: the scale 400/64 = 6.25 makes the
// height 300/6.25 = 48, so the centre pixel is (32, 24).
TEST_F(ThumbnailTest, MadeReducedInTheBackgroundAndUndecodableFilesMarked) {
    TZoImageListModel list;
    list.SetThumbnailSize(QSize(64, 64));
    TZoImageManager engine;
    engine.AddImages(TAddImageInfo{mdAddSelected, {Jpeg, Png, Cut}, {}, false}, &list);
    ASSERT_EQ(list.FileNames(), QStringList({Jpeg, Png, Cut}));
    QSignalSpy failed(&list, &TZoImageListModel::ThumbnailFailed);

    // Asking for a picture never waits for it: the first answer is empty.
    for (int row = 0; row < list.Count(); ++row)
        EXPECT_TRUE(list.data(list.index(row), Qt::DecorationRole).value<QImage>().isNull());
    EXPECT_EQ(list.ThumbnailState(0), TZoImageListModel::tsLoading);
    // After this each of the three files has been answered, either with a picture or as failed.
    ASSERT_TRUE(WaitForThumbnails(list));

    const QImage big = list.data(list.index(0), Qt::DecorationRole).value<QImage>();
    EXPECT_EQ(big.size(), QSize(64, 48));
    // The centre of the test picture is a red disc.
    const QColor centre = big.pixelColor(32, 24);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
    const QImage small = list.Thumbnail(1);
    EXPECT_EQ(small.size(), QSize(50, 40)); // never enlarged
    EXPECT_TRUE(small.hasAlphaChannel());
    EXPECT_EQ(list.ThumbnailState(1), TZoImageListModel::tsReady);

    EXPECT_EQ(list.ThumbnailState(2), TZoImageListModel::tsFailed);
    EXPECT_TRUE(list.Thumbnail(2).isNull());
    // Exactly one failure is reported, carrying the path of the cut file.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), Cut);
    // A failed file is not tried again.
    EXPECT_EQ(list.PendingThumbnails(), 0);
}

// All forty rows are requested and three are removed right after; the 37 rows left must each end
// with a thumbnail.
TEST_F(ThumbnailTest, RemovedEntriesGetNoThumbnailAndTheLoaderGoesIdle) {
    TZoImageListModel list;
    QStringList files;
    for (int i = 0; i < 40; ++i) {
        const QString copy = FTemp.path() + QStringLiteral("/copy%1.jpg").arg(i);
        QFile::copy(Jpeg, copy);
        files << copy;
    }
    Fill(list, files);
    for (int row = 0; row < list.Count(); ++row)
        list.RequestThumbnail(row);
    list.RemoveAt({0, 1, 2});
    EXPECT_TRUE(WaitForThumbnails(list));
    for (int row = 0; row < list.Count(); ++row)
        EXPECT_FALSE(list.Thumbnail(row).isNull()) << row;
    const QSize before = list.Thumbnail(0).size();
    // No box is set in this test, so these thumbnails use the list's default box, which the check
    // only expects to be wider than 100.
    EXPECT_GT(before.width(), 100);
    // A new box: the old thumbnails stay on show until those for the new box arrive.
    list.SetThumbnailSize(QSize(32, 32));
    for (int row = 0; row < list.Count(); ++row)
        EXPECT_EQ(list.Thumbnail(row).size(), before) << row;
    EXPECT_TRUE(WaitForThumbnails(list));
    for (int row = 0; row < list.Count(); ++row)
        EXPECT_EQ(list.Thumbnail(row).size(), QSize(32, 24)) << row;
    // Clearing the list straight after background requests must leave nothing pending, without
    // waiting for the loader.
    for (int row = 0; row < list.Count(); ++row)
        list.RequestThumbnail(row, TZoThumbnailLoader::tpBackground);
    list.Clear();
    EXPECT_EQ(list.PendingThumbnails(), 0);
}

TEST_F(ThumbnailTest, TurnedFromTheUnturnedThumbnailEveryTime) {
    TZoImageListModel list;
    TRotateInfoList rotations;
    // The lambda holds the rotation list by reference, so each AddRotation is seen the next time
    // RotationChanged asks for the file's angle.
    list.SetRotationSource([&](const QString& file) { return GetRotation(&rotations, file); });
    Fill(list, {Jpeg});
    list.RequestThumbnail(0);
    ASSERT_TRUE(WaitForThumbnails(list));
    const QImage unturned = list.DecodedThumbnail(0);
    ASSERT_FALSE(unturned.isNull());
    // Left turns add +90 (anticlockwise on screen); right turns -90.
    const struct {
        float Add;
        int Times;
        int ScreenDegrees; // clockwise, as QTransform turns
    } steps[] = {{90, 1, 270}, {90, 3, 0}, {-90, 1, 90}, {-90, 2, 270}, {180, 1, 90}, {-90, 1, 180}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.Times; ++i) {
            AddRotation(rotations, Jpeg, step.Add);
            list.RotationChanged(0);
        }
        // The expectation turns the unturned picture once by the whole angle, so the list must
        // also turn from the decoded thumbnail each time, not turn an already turned one again.
        const QImage expected = step.ScreenDegrees == 0
                                    ? unturned
                                    : unturned.transformed(QTransform().rotate(step.ScreenDegrees));
        EXPECT_EQ(list.Thumbnail(0), expected)
            << "after adding " << step.Add << " x" << step.Times << " = " << GetRotation(&rotations, Jpeg);
        // The decoded thumbnail itself never changes with the rotation.
        EXPECT_EQ(list.DecodedThumbnail(0), unturned);
    }
}
