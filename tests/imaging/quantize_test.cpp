// Colour reduction: exact palettes for few colours, a palette chosen from the picture
// for many (held against ImageMagick's quantiser), ordered dithering, transparency.
#include "engine/imaging/quantize.h"
#include "support/fixtures.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            const int dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

int Luma(QRgb c) { return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c); }

TEST(QuantizeTest, FewColoursAreKeptExactlyInDarkToLightOrder) {
    QImage image(20, 10, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(250, 250, 0), qRgb(0, 0, 90), qRgb(200, 10, 10), qRgb(30, 200, 30), qRgb(255, 255, 255)};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, colours[(x + y) % 5]);
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(4000);
    for (bool dither : {false, true}) {
        const QImage reduced = ReduceColors(image, 16, dither);
        ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
        EXPECT_EQ(reduced.colorCount(), 5);
        EXPECT_EQ(reduced.convertToFormat(QImage::Format_RGB32), image);
        for (int i = 1; i < reduced.colorCount(); ++i)
            EXPECT_LE(Luma(reduced.color(i - 1)), Luma(reduced.color(i)));
        EXPECT_EQ(reduced.dotsPerMeterX(), 5000);
        EXPECT_EQ(reduced.dotsPerMeterY(), 4000);
    }
    EXPECT_TRUE(ReduceColors(QImage(), 16, true).isNull());
}

TEST(QuantizeTest, TwoColoursGiveAMonoPictureWithTheDarkerColourFirst) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(240, 230, 200));
    for (int y = 0; y < 16; ++y)
        image.setPixel(y, y, qRgb(20, 40, 60));
    const QImage reduced = ReduceColors(image, 2, false);
    ASSERT_EQ(reduced.format(), QImage::Format_Mono);
    EXPECT_EQ(reduced.color(0), qRgb(20, 40, 60));
    EXPECT_EQ(reduced.color(1), qRgb(240, 230, 200));
    EXPECT_EQ(reduced.convertToFormat(QImage::Format_RGB32), image);
}

TEST(QuantizeTest, ManyColoursAreReducedAboutAsWellAsImageMagickDoes) {
    const QImage picture = MakeTestPicture(160, 120);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("in.png"));
    ASSERT_TRUE(picture.save(png));
    double previous = 0;
    for (int colours : {2, 16, 256}) {
        SCOPED_TRACE(colours);
        const QImage reduced = ReduceColors(picture, colours, false);
        ASSERT_FALSE(reduced.isNull());
        EXPECT_LE(reduced.colorCount(), colours);
        QSet<int> used;
        for (int y = 0; y < reduced.height(); ++y)
            for (int x = 0; x < reduced.width(); ++x)
                used.insert(reduced.pixelIndex(x, y));
        EXPECT_GT(used.size(), colours / 2); // the palette is put to use
        const double ours = Psnr(reduced, picture);
        EXPECT_GT(ours, previous); // more colours, closer picture
        previous = ours;
        const QString out = dir.filePath(QStringLiteral("im%1.png").arg(colours));
        bool ok = false;
        RunTool(QStringLiteral("/usr/bin/convert"),
                {png, QStringLiteral("+dither"), QStringLiteral("-colors"), QString::number(colours), out}, &ok);
        ASSERT_TRUE(ok);
        EXPECT_GT(ours, Psnr(QImage(out), picture) - 1.5);
    }
}

TEST(QuantizeTest, OrderedDitherSpreadsAMiddleToneOverBothColours) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 8; ++x) {
            image.setPixel(x, y, qRgb(0, 0, 0));
            image.setPixel(63 - x, y, qRgb(255, 255, 255));
            image.setPixel(20 + x, y, qRgb(100, 100, 100)); // a third tone forces a real reduction
        }
    auto darkShare = [](const QImage& reduced) {
        int dark = 0, total = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 36; x < 52; ++x, ++total)
                dark += qGray(reduced.pixel(x, y)) < 128;
        return double(dark) / total;
    };
    const QImage plain = ReduceColors(image, 2, false), dithered = ReduceColors(image, 2, true);
    const double plainShare = darkShare(plain), ditherShare = darkShare(dithered);
    EXPECT_TRUE(plainShare == 0.0 || plainShare == 1.0) << plainShare;
    EXPECT_GT(ditherShare, 0.3);
    EXPECT_LT(ditherShare, 0.7);
    // The pure ends are never dithered.
    for (int y = 0; y < 32; ++y) {
        EXPECT_LT(qGray(dithered.pixel(2, y)), 64);
        EXPECT_GT(qGray(dithered.pixel(61, y)), 192);
    }
}

TEST(QuantizeTest, FullyTransparentPixelsShareOneTransparentEntry) {
    QImage image = MakeTestPicture(100, 60).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 30; ++x)
            image.setPixel(x, y, qRgba(x * 8, y * 4, 50, 0)); // transparent, with colours under it
    const QImage reduced = ReduceColors(image, 64, true);
    ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_LE(reduced.colorCount(), 64);
    int transparentEntries = 0;
    for (QRgb c : reduced.colorTable())
        transparentEntries += qAlpha(c) == 0;
    EXPECT_EQ(transparentEntries, 1);
    for (int y = 0; y < 60; y += 7) {
        EXPECT_EQ(qAlpha(reduced.pixel(10, y)), 0);
        EXPECT_EQ(qAlpha(reduced.pixel(70, y)), 255);
    }
}

} // namespace
