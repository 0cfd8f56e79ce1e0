// Canvas steps, crops and rotations: where the pixels go and what fills the rest.
#include "imaging/canvas.h"
#include "imaging/crop.h"
#include "imaging/rotate.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace Imaging;

namespace {

// Red 250 and green 240 lie beyond the sides of every Numbered picture here, so the fill never
// equals a moved source pixel.
constexpr QRgb kFill = qRgb(250, 240, 10);

// A picture whose every pixel is different, so a moved pixel can be traced.
QImage Numbered(int w, int h) {
    // Red holds x and green holds y, so pixels stay distinct while both sides are at most 256.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xFF));
    return image;
}

struct TCanvasCase {
    const char* What;
    int W, H;
    TCanvasAnchor Horizontal, Vertical;
    int Left, Top; // expected position of the picture's corner on the canvas
};

TEST(Canvas, PlacesThePicture) {
    const QImage source = Numbered(10, 6);
    // Centring halves the size difference, rounding down. Padding by 15 - 10 = 5 gives 2, sending
    // the odd pixel right, while cutting by 7 - 10 = -3 gives -2, cutting the odd pixel from the
    // left. End uses the whole difference, 14 - 10 = 4.
    const TCanvasCase cases[] = {
        {"centred padding, odd pixel right and bottom", 15, 9, TCanvasAnchor::Centre, TCanvasAnchor::Centre,
         2, 1},
        {"centred cut, odd pixel off the left and top", 7, 3, TCanvasAnchor::Centre, TCanvasAnchor::Centre,
         -2, -2},
        {"held against the right and bottom", 14, 9, TCanvasAnchor::End, TCanvasAnchor::End, 4, 3},
        {"held against the left and top", 14, 9, TCanvasAnchor::Start, TCanvasAnchor::Start, 0, 0},
        {"wider but lower", 12, 4, TCanvasAnchor::Centre, TCanvasAnchor::Centre, 1, -1},
    };
    for (const TCanvasCase& c : cases) {
        const QImage out = Canvas(source, c.W, c.H, c.Horizontal, c.Vertical, kFill);
        ASSERT_EQ(out.size(), QSize(c.W, c.H)) << c.What;
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x) {
                // Each canvas pixel is traced back into the source, and any pixel outside it may
                // only be the fill.
                const int sx = x - c.Left, sy = y - c.Top;
                const bool inside = sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height();
                ASSERT_EQ(out.pixel(x, y), inside ? source.pixel(sx, sy) : kFill)
                    << c.What << " at " << x << "," << y;
            }
    }
}

TEST(Canvas, SameSizeOrEmptyDoesNothing) {
    const QImage source = Numbered(10, 6);
    // A same-size canvas, or one with a zero or negative side, returns the source itself, as the
    // shared cache key shows.
    for (QSize size : {QSize(10, 6), QSize(0, 6), QSize(10, 0), QSize(-3, 4)})
        EXPECT_EQ(
            Canvas(source, size.width(), size.height(), TCanvasAnchor::Centre, TCanvasAnchor::Centre, kFill)
                .cacheKey(),
            source.cacheKey());
}

TEST(Canvas, FillIsOpaqueAndColourReachesGreyPictures) {
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage out = Canvas(clear, 8, 8, TCanvasAnchor::Centre, TCanvasAnchor::Centre, kFill);
    EXPECT_EQ(out.format(), QImage::Format_ARGB32);
    // The padding is opaque fill, while pixel (3, 3), which lies inside the picture at offset 2,
    // keeps alpha 0.
    EXPECT_EQ(out.pixel(0, 0), kFill | 0xFF000000u);
    EXPECT_EQ(qAlpha(out.pixel(3, 3)), 0);

    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(100);
    // A coloured fill turns a grey picture into colour, while a grey fill keeps Grayscale8.
    const QImage coloured = Canvas(grey, 6, 6, TCanvasAnchor::Centre, TCanvasAnchor::Centre, kFill);
    EXPECT_EQ(coloured.pixel(0, 0), kFill);
    EXPECT_EQ(coloured.pixel(2, 2), qRgb(100, 100, 100));
    const QImage stillGrey = Canvas(grey, 6, 6, TCanvasAnchor::Centre, TCanvasAnchor::Centre, qRgb(9, 9, 9));
    EXPECT_EQ(stillGrey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(stillGrey.pixel(0, 0), qRgb(9, 9, 9));
}

TEST(Crop, CutsToTheRectangleInsideThePicture) {
    const QImage source = Numbered(20, 10);
    const QImage inner = Crop(source, QRect(3, 2, 5, 4));
    ASSERT_EQ(inner.size(), QSize(5, 4));
    EXPECT_EQ(inner.pixel(0, 0), source.pixel(3, 2));
    EXPECT_EQ(inner.pixel(4, 3), source.pixel(7, 5));
    // The rectangle is clipped to the picture, leaving columns 15 to 19 and rows 0 to 2, hence 5
    // by 3. A rectangle wholly outside or with a zero side yields the whole picture.
    const QImage clipped = Crop(source, QRect(15, -5, 30, 8));
    ASSERT_EQ(clipped.size(), QSize(5, 3));
    EXPECT_EQ(clipped.pixel(0, 0), source.pixel(15, 0));
    EXPECT_EQ(Crop(source, QRect(40, 40, 5, 5)).size(), source.size());
    EXPECT_EQ(Crop(source, QRect(2, 2, 0, 5)).size(), source.size());
}

// Where source pixel (x, y) of a w x h picture lands after a counter-clockwise quarter
// turn, half turn and three quarters.
QPoint Turned(int quarters, int x, int y, int w, int h) {
    // One quarter turn sends the top-right corner (w - 1, 0) to (0, 0). Three quarters is the
    // clockwise turn.
    switch (quarters) {
    case 1:
        return {y, w - 1 - x};
    case 2:
        return {w - 1 - x, h - 1 - y};
    default:
        return {h - 1 - y, x};
    }
}

TEST(Rotate, QuarterTurnsMovePixelsExactly) {
    const QImage source = Numbered(13, 7);
    QImage grey(13, 7, QImage::Format_Grayscale8);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            grey.scanLine(y)[x] = uchar(x * 13 + y);
    // Angles are reduced modulo 360, negatives included, so -90 acts as 270 and 450 as 90. Colour
    // and grey pictures both keep their format.
    const std::pair<double, int> angles[] = {{90, 1}, {180, 2}, {270, 3}, {-90, 3}, {450, 1}, {-180, 2}};
    for (const QImage& picture : {source, grey})
        for (const auto& [angle, quarters] : angles) {
            const QImage out = Rotate(picture, angle, kFill);
            const QSize expected = quarters == 2 ? picture.size() : picture.size().transposed();
            ASSERT_EQ(out.size(), expected) << angle;
            EXPECT_EQ(out.format(), picture.format());
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    ASSERT_EQ(out.pixel(Turned(quarters, x, y, picture.width(), picture.height())),
                              picture.pixel(x, y))
                        << angle << " at " << x << "," << y;
        }
    EXPECT_EQ(Rotate(source, 0, kFill).cacheKey(), source.cacheKey());
    EXPECT_EQ(Rotate(source, 720, kFill).cacheKey(), source.cacheKey());
}

TEST(Rotate, AnyAngleTurnsCounterClockwiseWithSmoothEdges) {
    // A dark picture with a red bar along its right half's middle row band.
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(qRgb(20, 20, 20));
    for (int y = 45; y < 55; ++y)
        for (int x = 150; x < 200; ++x)
            source.setPixel(x, y, qRgb(255, 0, 0));
    // Sides are rounded to the nearest pixel: 173.2 + 50 = 223.2 gives 223, and 100 + 86.6 = 186.6
    // gives 187.
    const QImage out = Rotate(source, 30, kFill);
    // Bounding box of the turned picture: 200 cos 30 + 100 sin 30 by 200 sin 30 + 100 cos 30.
    ASSERT_EQ(out.size(), QSize(223, 187));
    // The corners lie beyond the turned rectangle and are fill, while the middle is the dark
    // picture.
    EXPECT_EQ(out.pixel(0, 0), kFill);
    EXPECT_EQ(out.pixel(222, 186), kFill);
    EXPECT_EQ(out.pixel(111, 93), qRgb(20, 20, 20));
    // Counter-clockwise: the bar's point 75 pixels right of the centre now sits up and
    // to the right, at (75 cos 30, -75 sin 30) from the centre.
    const QPoint bar(int(111.5 + 75 * std::cos(M_PI / 6)), int(93.5 - 75 * std::sin(M_PI / 6)));
    // That point is (176, 56), from 111.5 + 64.95 and 93.5 - 37.5 truncated. In the source it is
    // (175, 50), inside the bar.
    EXPECT_EQ(out.pixel(bar), qRgb(255, 0, 0));
    // Along a row through the edge, the colours pass through mixtures of fill and picture.
    int mixed = 0;
    for (int x = 0; x < out.width(); ++x) {
        const QRgb p = out.pixel(x, 40);
        // The band 25 to 245 excludes the dark picture's red of 20, the fill's 250 and the bar's
        // 255, so only blended pixels count.
        if (qRed(p) > 25 && qRed(p) < 245)
            ++mixed;
    }
    EXPECT_GE(mixed, 1);

    QImage clear(50, 50, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A transparent picture stays ARGB32 when turned: the corners become opaque fill and the
    // middle stays clear.
    const QImage turned = Rotate(clear, 45, kFill);
    EXPECT_EQ(turned.format(), QImage::Format_ARGB32);
    EXPECT_EQ(turned.pixel(0, 0), kFill | 0xFF000000u);
    EXPECT_EQ(qAlpha(turned.pixel(turned.width() / 2, turned.height() / 2)), 0);
}

} // namespace
