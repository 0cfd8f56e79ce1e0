// Thumbnails: the camera's EXIF thumbnail where it serves the cell, the EXIF orientation,
// a downscale that counts every pixel, and visible cells served before the rest.
#include "engine/fit_size.h"
#include "library/thumbnail_loader.h"
#include "support/exif_fixture.h"
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Left half `left`, right half `right`: which half ends where shows how a picture was turned.
QImage TwoHalves(int width, int height, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, left);
    painter.fillRect(width / 2, 0, width - width / 2, height, right);
    return image;
}

bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// The colours at the middle of the first and second half of the picture along its
// longer side (left and right of a landscape, top and bottom of a portrait).
std::pair<QColor, QColor> Halves(const QImage& image) {
    if (image.width() >= image.height())
        return {image.pixelColor(image.width() / 4, image.height() / 2),
                image.pixelColor(image.width() * 3 / 4, image.height() / 2)};
    return {image.pixelColor(image.width() / 2, image.height() / 4),
            image.pixelColor(image.width() / 2, image.height() * 3 / 4)};
}

TEST(ThumbnailMaker, CameraThumbnailServesCellsItCovers) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stored =
        WriteFixture(dir.path() + "/stored.jpg", TwoHalves(160, 120, Qt::green, Qt::blue), 95);
    struct TCase {
        const char* What;
        int Width, Height;
        bool WithThumbnail;
        int Orientation;
        QSize Box;
        bool FromThumbnail;
        QSize Size;
    };
    const TCase cases[] = {
        {"the stored thumbnail covers the cell", 1600, 1200, true, 1, {110, 100}, true, {110, 82}},
        {"a large cell needs the photo", 1600, 1200, true, 1, {400, 400}, false, {400, 300}},
        {"a 4:3 thumbnail of a 3:2 photo has bars", 1800, 1200, true, 1, {110, 100}, false, {110, 73}},
        {"turned upright with the photo", 1600, 1200, true, 6, {110, 100}, true, {75, 100}},
        {"the photo turned upright", 1600, 1200, true, 6, {400, 400}, false, {300, 400}},
        {"no stored thumbnail", 1600, 1200, false, 1, {110, 100}, false, {110, 82}},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const QString path = WriteFixture(dir.path() + QStringLiteral("/photo%1.jpg").arg(n++),
                                          TwoHalves(c.Width, c.Height, Qt::red, Qt::yellow), 92);
        QStringList tags;
        if (c.WithThumbnail)
            tags << "-ThumbnailImage<=" + stored;
        if (c.Orientation != 1)
            tags << QStringLiteral("-Orientation#=%1").arg(c.Orientation);
        ASSERT_TRUE(tags.isEmpty() || SetMetadata(path, tags)) << c.What;
        QString error;
        const QImage thumbnail = TZoThumbnailLoader::MakeThumbnail(path, c.Box, &error);
        ASSERT_FALSE(thumbnail.isNull()) << c.What << ": " << error.toStdString();
        EXPECT_EQ(thumbnail.size(), c.Size) << c.What;
        // Stored left becomes top for orientation 6 (turned a quarter clockwise).
        const auto [first, second] = Halves(thumbnail);
        const QColor wantFirst = c.FromThumbnail ? QColor(Qt::green) : QColor(Qt::red);
        const QColor wantSecond = c.FromThumbnail ? QColor(Qt::blue) : QColor(Qt::yellow);
        EXPECT_TRUE(Near(first, wantFirst)) << c.What << ": " << first.name().toStdString();
        EXPECT_TRUE(Near(second, wantSecond)) << c.What << ": " << second.name().toStdString();
    }
}

TEST(ThumbnailMaker, ReducesWithEveryPixelCounted) {
    // One-pixel black and white columns: a reduction that counts every pixel gives an
    // even grey; picking one pixel per output pixel gives black or white stripes.
    QTemporaryDir dir;
    QImage stripes(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString path = WriteFixture(dir.path() + "/stripes.png", stripes);
    QString error;
    const QImage thumbnail = TZoThumbnailLoader::MakeThumbnail(path, QSize(100, 100), &error);
    ASSERT_EQ(thumbnail.size(), QSize(100, 75)) << error.toStdString();
    int lowest = 255, highest = 0;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x) {
            const int grey = qGray(thumbnail.pixel(x, y));
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
        }
    EXPECT_GE(lowest, 100);
    EXPECT_LE(highest, 155);
}

TEST(FitInside, TheSideThatMeetsTheBoxKeepsItsLength) {
    const struct {
        QSize Size, Box, Fitted;
    } cases[] = {
        {{1200, 300}, {800, 800}, {800, 200}},  {{300, 1200}, {800, 800}, {200, 800}},
        {{1001, 3000}, {800, 800}, {266, 800}}, {{400, 300}, {118, 128}, {118, 88}},
        {{1, 1000}, {100, 100}, {1, 100}},      {{1000, 1}, {100, 100}, {100, 1}},
        {{100, 100}, {50, 20}, {20, 20}},       {{30, 20}, {300, 300}, {300, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInside(c.Size, c.Box), c.Fitted) << c.Size.width() << "x" << c.Size.height();
}

// Thumbnails asked for as visible are made before those waiting in the background.
TEST(ThumbnailLoader, VisibleRequestsGoFirst) {
    QTemporaryDir dir;
    QStringList files;
    QImage noise(900, 700, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate());
    for (int i = 0; i < 24; ++i)
        files << WriteFixture(dir.path() + QStringLiteral("/noise%1.png").arg(i, 2, 10, QLatin1Char('0')),
                              noise);

    enum TWay { Promoted, OthersScrolledAway };
    for (TWay way : {Promoted, OthersScrolledAway}) {
        TZoThumbnailLoader loader;
        loader.SetBox(QSize(64, 64));
        QStringList answered;
        QObject::connect(&loader, &TZoThumbnailLoader::Ready, [&](const QString& path) { answered << path; });
        const QString wanted = files.last();
        for (const QString& file : files)
            loader.Request(file, way == Promoted ? TZoThumbnailLoader::tpBackground
                                                 : TZoThumbnailLoader::tpVisible);
        if (way == Promoted)
            loader.Request(wanted, TZoThumbnailLoader::tpVisible);
        else
            loader.KeepVisible({wanted});
        QSignalSpy idle(&loader, &TZoThumbnailLoader::Idle);
        ASSERT_TRUE(idle.wait(60000));
        ASSERT_EQ(answered.size(), files.size());
        // Asked for last, it would come last without the priority; with it, only the
        // decodes that started before it was asked for come first. How many those are
        // depends on how long this thread waited for a core while the jobs ran (four of
        // two jobs' decodes were seen with another test running beside), so the bound
        // is half the list rather than the number of jobs.
        EXPECT_LT(answered.indexOf(wanted), files.size() / 2) << int(way);
    }
}

} // namespace
