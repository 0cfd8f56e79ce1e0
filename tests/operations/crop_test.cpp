// The crop region for automatic and manual requests, the cut itself on a picture, and
// the crop frame drawn on the preview.
#include "operations/crop_image.h"
#include "operations/crop_layer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct TCropCase {
    const char* Name;
    int W, H;
    bool Auto;
    int A, B; // ratio (auto) or left, top (manual)
    TCropOrientation Orientation;
    int MW, MH; // manual width and height percent
    QRect Expected;
};

class CropRectTest : public ::testing::TestWithParam<TCropCase> {};

TEST_P(CropRectTest, SelectsTheRegion) {
    const TCropCase& c = GetParam();
    TCropSettings crop;
    crop.Enabled = true;
    crop.Manual = !c.Auto;
    crop.Auto = TCropAutoInfo{0, c.A, c.B, c.Orientation};
    crop.Rect = TCropManualInfo{c.B, c.A, c.MW, c.MH};
    EXPECT_EQ(GetCropRect(crop, c.W, c.H), c.Expected);
    int w = 0, h = 0;
    GetCropSize(crop, c.W, c.H, w, h);
    EXPECT_EQ(QSize(w, h), c.Expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CropRectTest,
    ::testing::Values(
        TCropCase{"Square", 4000, 3000, true, 1, 1, coFit, 0, 0, QRect(500, 0, 3000, 3000)},
        // 2 x 3 on a landscape picture turns into 3 x 2 and keeps the whole picture
        TCropCase{"FitTurnsRatio", 3000, 2000, true, 2, 3, coFit, 0, 0, QRect(0, 0, 3000, 2000)},
        TCropCase{"FitPortrait", 1500, 3000, true, 4, 3, coFit, 0, 0, QRect(0, 500, 1500, 2000)},
        // a square picture keeps the ratio as given
        TCropCase{"FitOnSquare", 1000, 1000, true, 4, 3, coFit, 0, 0, QRect(0, 125, 1000, 750)},
        TCropCase{"PortraitOrientation", 4000, 3000, true, 4, 3, coVertical, 0, 0, QRect(875, 0, 2250, 3000)},
        // 562.5 truncated, centred at 219
        TCropCase{"WideScreenLandscape", 1000, 1000, true, 16, 9, coHorizontal, 0, 0,
                  QRect(0, 219, 1000, 562)},
        TCropCase{"LandscapeKeepsWideRatio", 800, 600, true, 4, 3, coHorizontal, 0, 0, QRect(0, 0, 800, 600)},
        TCropCase{"ZeroRatioSideKeepsAll", 640, 480, true, 0, 3, coFit, 0, 0, QRect(0, 0, 640, 480)},
        TCropCase{"Manual", 1000, 800, false, 10, 10, coFit, 50, 50, QRect(100, 80, 500, 400)},
        // 150.5 rounds to the even neighbour
        TCropCase{"ManualTieToEven", 301, 100, false, 0, 0, coFit, 50, 100, QRect(0, 0, 150, 100)},
        TCropCase{"ManualWhole", 640, 480, false, 0, 0, coFit, 100, 100, QRect(0, 0, 640, 480)},
        // beyond the picture: cut at its edges
        TCropCase{"ManualPastTheRightEdge", 1000, 800, false, 80, 0, coFit, 50, 100, QRect(800, 0, 200, 800)},
        TCropCase{"ManualAtTheEdge", 1000, 800, false, 100, 100, coFit, 10, 10, QRect(999, 799, 1, 1)},
        // a tiny picture never becomes empty
        TCropCase{"ManualTiny", 3, 3, false, 0, 0, coFit, 1, 1, QRect(0, 0, 1, 1)}),
    [](const auto& info) { return std::string(info.param.Name); });

// The kind chosen decides, whatever the other record holds; switched off, the whole
// picture stays.
TEST(CropRect, TheChosenKindDecides) {
    TCropSettings crop;
    crop.Auto = TCropAutoInfo{1, 1, 1, coFit};
    crop.Rect = TCropManualInfo{0, 0, 10, 10};
    EXPECT_EQ(GetCropRect(crop, 400, 200), QRect(0, 0, 400, 200));
    crop.Enabled = true;
    EXPECT_EQ(GetCropRect(crop, 400, 200), QRect(100, 0, 200, 200));
    crop.Manual = true;
    EXPECT_EQ(GetCropRect(crop, 400, 200), QRect(0, 0, 40, 20));
}

// Four quadrants of different colours: the cut keeps exactly the chosen pixels.
TEST(CropImage, CutsTheWorkingImageInPlace) {
    TZoWorkImage image;
    image.Bitmap = QImage(100, 80, QImage::Format_RGB32);
    image.Bitmap.setDotsPerMeterX(11811);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            image.Bitmap.setPixel(x, y, qRgb(x, y, 7));
    TCropSettings crop;
    crop.Enabled = true;
    crop.Manual = true;
    crop.Rect = TCropManualInfo{10, 20, 50, 25}; // top 10, left 20, width 50, height 25
    CropImage(crop, image);
    ASSERT_EQ(image.Bitmap.size(), QSize(50, 20));
    EXPECT_EQ(image.Bitmap.pixel(0, 0), qRgb(20, 8, 7));
    EXPECT_EQ(image.Bitmap.pixel(49, 19), qRgb(69, 27, 7));
    EXPECT_EQ(image.Bitmap.dotsPerMeterX(), 11811);

    // Switched off: nothing happens.
    crop.Enabled = false;
    CropImage(crop, image);
    EXPECT_EQ(image.Bitmap.size(), QSize(50, 20));
}

TEST(CropLayer, DarkensOutsideTheRegionOnly) {
    QImage view(120, 100, QImage::Format_RGB32);
    TZoCropLayer crop;
    crop.MoveTo(30, 50);
    crop.SetWidth(50);
    crop.SetHeight(40); // the region is x 30..80, y 50..90
    auto render = [&] {
        view.fill(Qt::white);
        QPainter painter(&view);
        crop.Render(QRectF(0, 0, 100, 100), painter);
    };
    auto grey = [&](int x, int y) { return qRed(view.pixel(x, y)); };
    render();
    EXPECT_NEAR(grey(10, 10), 127, 2); // outside the region, inside the bound
    EXPECT_NEAR(grey(95, 95), 127, 2);
    EXPECT_EQ(grey(50, 70), 255);  // inside the region
    EXPECT_EQ(grey(110, 50), 255); // outside the bound
    EXPECT_EQ(grey(25, 50), 127);  // no frame while not selected

    crop.SetSelected(true);
    render();
    // The corner handle shows: white fill, black outline just outside it.
    EXPECT_EQ(grey(30, 50), 255);
    EXPECT_EQ(grey(27, 47), 255);
    EXPECT_LT(grey(25, 50), 60);
    // No rotation handle 32 pixels above the frame.
    EXPECT_NEAR(grey(55, 22), 127, 2);
}

} // namespace
