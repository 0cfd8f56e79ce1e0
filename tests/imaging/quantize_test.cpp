#include "imaging/quantize.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>
#include <cmath>

namespace {

// A picture made of `count` vertical stripes of distinct colours.
QImage Stripes(int count, int width = 64, int height = 8) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        const int i = x * count / width;
        const QRgb c = qRgb((i * 37) % 256, (i * 91 + 20) % 256, (i * 53 + 200) % 256);
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, c);
    }
    return image;
}

// Mean of one channel over an 8 x 8 block, through the result's palette.
double BlockMean(const QImage& image, int bx, int by, int channel) {
    double sum = 0;
    for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) {
            const QRgb c = image.pixel(x, y);
            sum += channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
        }
    return sum / 64.0;
}

// Mean error of 8 x 8 block averages over the blocks whose source average lies within the
// palette's range (a palette made of box means cannot reach the far ends of a gradient).
double MeanBlockError(const QImage& source, const QImage& reduced) {
    int low = 255, high = 0;
    for (QRgb c : reduced.colorTable()) {
        low = std::min(low, qRed(c));
        high = std::max(high, qRed(c));
    }
    double error = 0;
    int blocks = 0;
    for (int by = 0; by + 8 <= source.height(); by += 8)
        for (int bx = 0; bx + 8 <= source.width(); bx += 8) {
            if (BlockMean(source, bx, by, 0) < low || BlockMean(source, bx, by, 0) > high)
                continue;
            ++blocks;
            for (int c = 0; c < 3; ++c)
                error += std::abs(BlockMean(source, bx, by, c) - BlockMean(reduced, bx, by, c));
        }
    return blocks ? error / (blocks * 3) : 255;
}

int DistinctIn(const QImage& image) {
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    return int(colors.size());
}

} // namespace

TEST(ReduceColors, FewColorsKeepTheirExactValuesWithAndWithoutDither) {
    struct Case {
        int Colors;
        int Max;
        bool Dither;
    };
    for (const Case& c : {Case{2, 2, true}, Case{3, 16, true}, Case{16, 16, true}, Case{16, 16, false},
                          Case{200, 256, true}}) {
        SCOPED_TRACE(testing::Message() << c.Colors << " colours into " << c.Max);
        const QImage source = Stripes(c.Colors, 400);
        const QImage out = ReduceColors(source, c.Max, c.Dither);
        EXPECT_EQ(out.format(), c.Max == 2 ? QImage::Format_Mono : QImage::Format_Indexed8);
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(out.pixel(x, 3), source.pixel(x, 3)) << "x " << x;
    }
}

TEST(ReduceColors, ManyColorsGiveAtMostNFromThePicture) {
    const QImage source = MakeTestPicture(96, 64);
    for (int max : {2, 16, 256}) {
        SCOPED_TRACE(max);
        const QImage out = ReduceColors(source, max, false);
        ASSERT_FALSE(out.isNull());
        EXPECT_LE(out.colorCount(), max);
        EXPECT_GT(out.colorCount(), max / 2); // the picture has far more colours: the palette is used
        EXPECT_LE(DistinctIn(out), max);
        // The red disc in the middle must come out red-ish, not averaged away.
        const QRgb centre = out.pixel(48, 32);
        if (max > 2) {
            EXPECT_GT(qRed(centre), 200);
            EXPECT_LT(qGreen(centre), 60);
        }
    }
}

TEST(ReduceColors, TwoColorsAreMonoWithTheDarkerEntryFirst) {
    // Light picture first: the palette order must not follow the order of appearance.
    QImage source(16, 4, QImage::Format_RGB32);
    source.fill(qRgb(250, 240, 230));
    for (int x = 8; x < 16; ++x)
        for (int y = 0; y < 4; ++y)
            source.setPixel(x, y, qRgb(10, 20, 30));
    const QImage out = ReduceColors(source, 2, true);
    ASSERT_EQ(out.format(), QImage::Format_Mono);
    ASSERT_EQ(out.colorCount(), 2);
    EXPECT_EQ(out.color(0), qRgb(10, 20, 30));
    EXPECT_EQ(out.color(1), qRgb(250, 240, 230));
    EXPECT_EQ(out.pixelIndex(0, 0), 1);
    EXPECT_EQ(out.pixelIndex(15, 3), 0);

    // A single colour still makes a two-entry Mono table.
    QImage flat(8, 8, QImage::Format_RGB32);
    flat.fill(qRgb(255, 255, 255));
    const QImage mono = ReduceColors(flat, 2, true);
    ASSERT_EQ(mono.colorCount(), 2);
    EXPECT_EQ(mono.pixel(3, 3), qRgb(255, 255, 255));
}

TEST(ReduceColors, OrderedDitherKeepsTheLocalMeanOfAGradient) {
    QImage gradient(256, 32, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x, x, x));
    for (int max : {2, 4}) {
        SCOPED_TRACE(max);
        const double plain = MeanBlockError(gradient, ReduceColors(gradient, max, false));
        const QImage dithered = ReduceColors(gradient, max, true);
        const double withDither = MeanBlockError(gradient, dithered);
        EXPECT_LT(withDither, 12.0);
        EXPECT_LT(withDither * 3, plain);
        // A mid grey block of the two-colour result is a real mix, not one colour.
        if (max == 2) {
            int ones = 0;
            for (int y = 8; y < 16; ++y)
                for (int x = 120; x < 136; ++x)
                    ones += dithered.pixelIndex(x, y);
            EXPECT_GT(ones, 40);
            EXPECT_LT(ones, 88);
        }
    }
}

TEST(ReduceColors, TransparencyAndResolutionAreKept) {
    QImage source = MakeTestPicture(64, 32);
    source = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            source.setPixel(x, y, qRgba(x * 16, 255, 0, 0)); // invisible colours under full transparency
    source.setDotsPerMeterX(11811);                          // 300 dpi
    source.setDotsPerMeterY(3937);                           // 100 dpi
    const QImage out = ReduceColors(source, 16, true);
    ASSERT_EQ(out.format(), QImage::Format_Indexed8);
    EXPECT_EQ(qAlpha(out.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(out.pixel(40, 20)), 255);
    EXPECT_EQ(out.dotsPerMeterX(), 11811);
    EXPECT_EQ(out.dotsPerMeterY(), 3937);
    // The transparent area uses one entry, leaving the others for the visible pixels.
    int transparentEntries = 0;
    for (QRgb c : out.colorTable())
        transparentEntries += qAlpha(c) == 0;
    EXPECT_EQ(transparentEntries, 1);
}
