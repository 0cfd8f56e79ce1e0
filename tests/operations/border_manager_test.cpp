// Borders in pixels and in percent: the size they add and where the strips go.
#include "operations/border_manager.h"
#include "operations/record_color.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

// A picture colour unlike the red border, so every pixel shows which side of the boundary it lies
// on.
constexpr QRgb kPicture = qRgb(10, 200, 30);
// The border is expected to come out as qRgb(255, 0, 0).
constexpr uint32_t kRedRecord = 0x0000FF; // red in the low byte

QImage Solid(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

struct TBorderCase {
    const char* What;
    int W, H;
    int Left, Top, Right, Bottom;
    int Method;
    // Expected sides in pixels.
    int L, T, R, B;
};

// Percent sides are taken from the dimension they extend: left and right from the width, top and
// bottom from the height. Halves round to even: 12.5 gives 12 and 17.5 gives 18.
const TBorderCase kCases[] = {
    {"10 percent of 800 x 600", 800, 600, 10, 10, 10, 10, byPersent, 80, 60, 80, 60},
    {"5 percent of 250 wide rounds 12.5 to even", 250, 100, 5, 0, 5, 0, byPersent, 12, 0, 12, 0},
    {"7 percent of 250 wide rounds 17.5 to even", 250, 250, 7, 7, 0, 0, byPersent, 18, 18, 0, 0},
    {"percent sides of a tall picture", 100, 400, 10, 10, 20, 5, byPersent, 10, 40, 20, 20},
    {"a strip at the bottom only", 300, 200, 0, 0, 0, 20, byPixel, 0, 0, 0, 20},
    {"four different pixel sides", 60, 40, 1, 2, 3, 4, byPixel, 1, 2, 3, 4},
};

class BorderSides : public ::testing::TestWithParam<TBorderCase> {};

TEST_P(BorderSides, GrowTheCanvasAroundThePicture) {
    const TBorderCase& c = GetParam();
    TBorderInfo info;
    info.Left = c.Left;
    info.Top = c.Top;
    info.Right = c.Right;
    info.Bottom = c.Bottom;
    info.BorderMethod = c.Method;
    info.Color = kRedRecord;
    info.ApplyBorder = true;
    TZoWorkImage image;
    image.Bitmap = Solid(c.W, c.H, kPicture);
    ASSERT_TRUE(TZoBorderManager::Instance().ApplyBorder(image, info));
    const QImage& out = image.Bitmap;
    ASSERT_EQ(out.width(), c.W + c.L + c.R) << c.What;
    ASSERT_EQ(out.height(), c.H + c.T + c.B) << c.What;
    // Walk a row and a column through the middle of the picture: border, picture,
    // border, with the boundaries exactly where the sides say.
    const int midY = c.T + c.H / 2, midX = c.L + c.W / 2;
    for (int x = 0; x < out.width(); ++x) {
        const bool inside = x >= c.L && x < c.L + c.W;
        EXPECT_EQ(out.pixel(x, midY), inside ? kPicture : qRgb(255, 0, 0)) << c.What << " x=" << x;
    }
    for (int y = 0; y < out.height(); ++y) {
        const bool inside = y >= c.T && y < c.T + c.H;
        EXPECT_EQ(out.pixel(midX, y), inside ? kPicture : qRgb(255, 0, 0)) << c.What << " y=" << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BorderSides, ::testing::ValuesIn(kCases),
                         CaseName<::testing::TestParamInfo<BorderSides::ParamType>>);

// An unchanged cacheKey shows the bitmap was left as it was, both when borders are off and when
// all four sides are zero; both cases still report success.
TEST(BorderOff, LeavesThePictureAlone) {
    TBorderInfo info;
    info.Left = info.Right = info.Top = info.Bottom = 25;
    info.BorderMethod = byPixel;
    info.ApplyBorder = false;
    TZoWorkImage image;
    image.Bitmap = Solid(40, 30, kPicture);
    const qint64 before = image.Bitmap.cacheKey();
    ASSERT_TRUE(TZoBorderManager::Instance().ApplyBorder(image, info));
    EXPECT_EQ(image.Bitmap.cacheKey(), before);

    info.ApplyBorder = true;
    info.Left = info.Right = info.Top = info.Bottom = 0;
    ASSERT_TRUE(TZoBorderManager::Instance().ApplyBorder(image, info));
    EXPECT_EQ(image.Bitmap.size(), QSize(40, 30));
    EXPECT_EQ(image.Bitmap.cacheKey(), before);
}

TEST(BorderColour, IsOpaqueOnTransparentPictures) {
    // PreviewBorder grows a plain QImage: 3 pixels on each side turn 20 x 10 into 26 x 16. The
    // border is fully opaque blue, while the centre pixel keeps alpha 0.
    QImage clear(20, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    TBorderInfo info;
    info.Left = info.Right = info.Top = info.Bottom = 3;
    info.BorderMethod = byPixel;
    info.Color = RgbToRecordColor(qRgb(0, 0, 255));
    ASSERT_TRUE(TZoBorderManager::Instance().PreviewBorder(clear, info));
    EXPECT_EQ(clear.size(), QSize(26, 16));
    EXPECT_EQ(clear.pixel(0, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(clear.pixel(13, 8)), 0);
}

} // namespace
