// Colour correction and effects: what each amount does at its ends, and the blur's
// strength that does not depend on the picture's size.
#include "imaging/blur.h"
#include "imaging/color_adjust.h"
#include "imaging/correction.h"
#include "imaging/grayscale.h"
#include "imaging/image_compare.h"
#include "imaging/resample.h"
#include "imaging/sharpen.h"
#include "support/fixtures.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace Imaging;

namespace {

QImage Solid(QRgb color) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(Grayscale, UsesLumaWeights) {
    // BT.601 luma of pure red, green and blue: 0.299, 0.587 and 0.114 of 255.
    const std::pair<QRgb, int> cases[] = {
        {qRgb(255, 0, 0), 76}, {qRgb(0, 255, 0), 150}, {qRgb(0, 0, 255), 29}, {qRgb(200, 200, 200), 200}};
    for (const auto& [color, grey] : cases) {
        const QImage out = ToGray(Solid(color));
        EXPECT_EQ(out.pixel(3, 3), qRgb(grey, grey, grey));
    }
    QImage half(4, 4, QImage::Format_ARGB32);
    half.fill(qRgba(0, 0, 255, 128));
    EXPECT_EQ(qAlpha(ToGray(half).pixel(1, 1)), 128);
}

TEST(AdjustColors, EndsOfEachAmount) {
    const QImage mid = Solid(qRgb(100, 150, 50));
    struct TCase {
        const char* What;
        int Brightness, Contrast, Saturation;
        QRgb Expect;
    };
    const TCase cases[] = {
        {"darkest", -100, 0, 0, qRgb(0, 0, 0)},
        {"brightest", 512, 0, 0, qRgb(255, 255, 255)},
        {"half way to white", 256, 0, 0, qRgb(178, 203, 153)},
        {"half as bright", -50, 0, 0, qRgb(50, 75, 25)},
        {"no contrast is flat mid grey", 0, -100, 0, qRgb(128, 128, 128)},
        {"no saturation is the luma", 0, 0, -100, qRgb(124, 124, 124)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AdjustColors(mid, c.Brightness, c.Contrast, c.Saturation).pixel(2, 2), c.Expect) << c.What;

    // More contrast spreads values away from mid grey; more saturation away from grey.
    const QRgb contrast = AdjustColors(mid, 0, 50, 0).pixel(2, 2);
    EXPECT_LT(qRed(contrast), 100);
    EXPECT_GT(qGreen(contrast), 150);
    EXPECT_LT(qBlue(contrast), 50);
    const QRgb vivid = AdjustColors(mid, 0, 0, 128).pixel(2, 2);
    EXPECT_GT(qGreen(vivid) - qBlue(vivid), 100);
    EXPECT_EQ(AdjustColors(mid, 0, 0, 0).cacheKey(), mid.cacheKey());
}

// Sharp black and white stripes.
QImage Stripes(int w, int h, int period) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x / period) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

double Variance(const QImage& image) {
    double sum = 0, sum2 = 0;
    const int n = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double v = qGreen(image.pixel(x, y));
            sum += v;
            sum2 += v * v;
        }
    return sum2 / n - (sum / n) * (sum / n);
}

TEST(BlurAndSharpen, SoftenAndStrengthenEdges) {
    const QImage stripes = Stripes(60, 10, 6);
    const QImage soft = Blur(stripes, 2);
    EXPECT_LT(Variance(soft), Variance(stripes) * 0.6);
    EXPECT_LT(Variance(Blur(stripes, 4)), Variance(soft));
    EXPECT_EQ(CompareImages(Blur(Solid(qRgb(9, 99, 199)), 5), Solid(qRgb(9, 99, 199))).Max, 0);

    // Sharpening a soft edge makes it steeper and overshoots next to it.
    const QImage sharp = Sharpen(soft, 100, kSharpenNeighbourhood);
    EXPECT_GT(Variance(sharp), Variance(soft) * 1.3);
    EXPECT_EQ(Sharpen(soft, 0, kSharpenNeighbourhood).cacheKey(), soft.cacheKey());
}

// The same scene drawn at any width: shapes in proportion to the picture.
QImage Scene(int width) {
    const int height = width / 4;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(width / 800.0, width / 800.0);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 20; ++i) {
        painter.setBrush(i % 2 ? Qt::black : Qt::darkBlue);
        painter.drawRect(QRectF(20 + i * 38, 20, 16, 160));
    }
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(300, 60, 200, 80));
    return image;
}

// A conversion blurs at a fixed working width: a 4000-pixel photo comes out as blurred
// as an 800-pixel one (seen at the same size), and smooth, without the blocks an
// unfiltered return to full size would leave.
TEST(ConversionBlur, LooksAlikeAtAnyWidth) {
    TCorrectionInfo blur;
    blur.Blur = 3;
    QImage small = Scene(800), large = Scene(4000);
    ASSERT_TRUE(ProcCorrection(blur, small));
    ASSERT_TRUE(ProcCorrection(blur, large));
    ASSERT_EQ(large.size(), QSize(4000, 1000));
    const QImage a = Resample(small, 200, 50, TResampleFilter::Bilinear);
    const QImage b = Resample(large, 200, 50, TResampleFilter::Bilinear);
    const TImageDifference alike = CompareImages(a, b);
    EXPECT_LT(alike.Mean, 1.0);
    EXPECT_LT(alike.Max, 24);

    // The same radius applied directly at 4000 pixels is far weaker, and the check
    // above tells the difference.
    const QImage direct = Resample(Blur(Scene(4000), 3), 200, 50, TResampleFilter::Bilinear);
    EXPECT_GT(CompareImages(a, direct).Mean, 3 * alike.Mean + 3);

    // Neighbouring pixels of the large result change gently.
    int steepest = 0;
    for (int x = 1; x < large.width(); ++x)
        steepest =
            std::max(steepest, std::abs(qGreen(large.pixel(x, 500)) - qGreen(large.pixel(x - 1, 500))));
    EXPECT_LT(steepest, 12);

    // The preview blurs its own (small) picture directly.
    TCorrectionInfo preview = blur;
    preview.IsPre = true;
    QImage previewed = Scene(600);
    ASSERT_TRUE(ProcCorrection(preview, previewed));
    EXPECT_EQ(CompareImages(previewed, Blur(Scene(600), 3)).Max, 0);
}

TEST(ConversionCorrection, ScalesPositivePageValues) {
    TCorrectionInfo page;
    page.Brightness = 25;
    page.Saturation = -40;
    page.Contrast = 30;
    page.IsPre = true;
    const TCorrectionInfo out = CorrectionForConversion(page);
    EXPECT_EQ(out.Brightness, 128);
    EXPECT_EQ(out.Saturation, -40);
    EXPECT_EQ(out.Contrast, 30);
    EXPECT_FALSE(out.IsPre);
    page.Brightness = 100;
    page.Saturation = 1;
    EXPECT_EQ(CorrectionForConversion(page).Brightness, 512);
    EXPECT_EQ(CorrectionForConversion(page).Saturation, 5);
}

} // namespace
