// The preview cache: the window of 10 before and 20 after the selection, sizes, shared
// entries, cached copies kept when files change, background preparation.
#include "library/image_list_model.h"
#include "library/preview_manager.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

void Fill(TZoImageListModel& list, const QStringList& files) {
    std::vector<TZoImageListModel::TNewEntry> entries;
    for (const QString& f : files)
        entries.push_back({f, {}});
    list.Append(entries);
}

QStringList Names(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("/nowhere/p%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

// Positions of `list` whose file is cached.
QList<int> CachedPositions(const TZoPreviewmanager& previews, const TZoImageListModel& list) {
    QList<int> rows;
    for (int row = 0; row < list.Count(); ++row)
        if (previews.IsCached(list.FileName(row)))
            rows << row;
    return rows;
}

QList<int> Range(int first, int last) {
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

TEST(PreviewManager, WindowFollowsTheSelection) {
    struct TStep {
        int Selected;
        QList<int> Cached;
    };
    const struct {
        const char* What;
        int Count;
        std::vector<TStep> Steps;
    } cases[] = {
        {"0 then 50 of 100", 100, {{0, Range(0, 20)}, {50, Range(40, 70)}}},
        {"position 5 drops nothing before it", 100, {{5, Range(0, 25)}}},
        {"near the end", 100, {{95, Range(85, 99)}}},
        {"a short list", 8, {{3, Range(0, 7)}}},
        {"back towards the start", 100, {{50, Range(40, 70)}, {12, Range(2, 32)}}},
    };
    for (const auto& c : cases) {
        TZoImageListModel list;
        Fill(list, Names(c.Count));
        TZoPreviewmanager previews;
        previews.Initialize(800, 800, 10, 20, Imaging::TResampleFilter::Bilinear);
        for (const TStep& step : c.Steps) {
            previews.PreviewCenterChange(step.Selected, &list);
            EXPECT_EQ(CachedPositions(previews, list), step.Cached) << c.What << " at " << step.Selected;
            EXPECT_LE(previews.CachedCount(), 31) << c.What;
        }
    }
}

TEST(PreviewManager, EntriesOfOneFileShareOneCopy) {
    TZoImageListModel list;
    Fill(list, {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg", "/p/c.jpg"});
    TZoPreviewmanager previews;
    previews.PreviewCenterChange(0, &list);
    EXPECT_EQ(previews.CachedCount(), 3);
    // Dropping the file drops it for both entries.
    previews.RemovePreview("/p/a.jpg");
    EXPECT_FALSE(previews.IsCached("/p/a.jpg"));
    EXPECT_EQ(previews.CachedCount(), 2);
    previews.RemoveAllPreview();
    EXPECT_EQ(previews.CachedCount(), 0);
}

class PreviewFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Write(const QString& name, int width, int height, QColor colour = Qt::red) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return WriteFixture(dir.path() + u'/' + name, image, 92);
    }

    QTemporaryDir dir;
};

TEST_F(PreviewFiles, ReadAtOnceWhenNotCachedReducedToThePreviewSize) {
    TZoPreviewmanager previews;
    previews.Initialize(800, 800, 10, 20, Imaging::TResampleFilter::Bilinear);
    const struct {
        const char* Name;
        int Width, Height;
        QSize Preview;
    } cases[] = {
        // The side that meets the box takes its length; the other is truncated.
        {"wide.png", 1200, 300, {800, 200}},   {"small.png", 300, 200, {300, 200}},
        {"photo.jpg", 2000, 1500, {800, 600}}, // decoded at a reduced DCT scale first
        {"tall.jpg", 1001, 3000, {266, 800}},  {"exact.png", 800, 800, {800, 800}},
    };
    for (const auto& c : cases) {
        const QString path = Write(c.Name, c.Width, c.Height);
        QString error;
        const QImage preview = previews.GetPreview(path, &error);
        EXPECT_EQ(preview.size(), c.Preview) << c.Name << " " << error.toStdString();
        EXPECT_FALSE(previews.IsCached(path)) << c.Name;
    }
    // Neither cached nor on disk: nothing, with a reason.
    QString error;
    EXPECT_TRUE(previews.GetPreview(dir.path() + "/gone.jpg", &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PreviewFiles, PreparedInTheBackgroundAndKeptWhenTheFileChanges) {
    QStringList files;
    for (int i = 0; i < 25; ++i)
        files << Write(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 1000, 500);
    TZoImageListModel list;
    Fill(list, files);
    TZoPreviewmanager previews;
    previews.Initialize(800, 800, 10, 20, Imaging::TResampleFilter::Bilinear);
    QSignalSpy ready(&previews, &TZoPreviewmanager::PreviewReady);
    previews.PreviewCenterChange(0, &list);
    // The selected picture first: it is asked for at once and waited for if need be.
    const QImage first = previews.GetPreview(files[0]);
    EXPECT_EQ(first.size(), QSize(800, 400));
    // The neighbours are made without anyone asking.
    QSet<QString> done;
    while (done.size() < 20) {
        if (ready.isEmpty() && !ready.wait(30000))
            break;
        while (!ready.isEmpty())
            done.insert(ready.takeFirst().at(0).toString());
    }
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(previews.IsReady(files[i])) << i;

    // The file changes on disk: the cached copy is what is shown.
    Write("p05.jpg", 300, 300, Qt::blue);
    const QImage cached = previews.GetPreview(files[5]);
    ASSERT_EQ(cached.size(), QSize(800, 400));
    EXPECT_GT(cached.pixelColor(400, 200).red(), 200);
    // Once dropped, the file is read again.
    previews.RemovePreview(files[5]);
    const QImage fresh = previews.GetPreview(files[5]);
    EXPECT_EQ(fresh.size(), QSize(300, 300));
    EXPECT_GT(fresh.pixelColor(150, 150).blue(), 200);
}

TEST_F(PreviewFiles, MovingOnWhilePreparingNeverShowsAStaleOrMissingPicture) {
    QStringList files;
    for (int i = 0; i < 60; ++i)
        files << Write(QStringLiteral("q%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 1600, 1200,
                       QColor::fromHsv(i * 6, 200, 200));
    TZoImageListModel list;
    Fill(list, files);
    TZoPreviewmanager previews;
    previews.Initialize(800, 800, 10, 20, Imaging::TResampleFilter::Bilinear);
    // Stepping through faster than the background can prepare: every picture still comes.
    for (int row = 0; row < list.Count(); row += 7) {
        previews.PreviewCenterChange(row, &list);
        const QImage preview = previews.GetPreview(files[row]);
        ASSERT_EQ(preview.size(), QSize(800, 600)) << row;
        EXPECT_LE(previews.CachedCount(), 31);
    }
}

} // namespace
