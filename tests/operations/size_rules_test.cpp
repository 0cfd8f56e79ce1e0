// The size rules of a resize request: output size, resample size and the final size
// with a border, for the cases that matter (rounding, Switch, policies, units, tiny
// ratios, the rules that pad or cut).
#include "engine/image_params.h"
#include "operations/resize_manager.h"
#include "operations/size_math.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. Rows are filled in field order, so a new field changes the meaning of
// every row after it.
struct TSizeCase {
    const char* What;
    int Ow, Oh;
    // By size when Percent is 0.
    float W, H;
    // 0 is pixels; the rows below use 1 for inches and 2 for millimetres, both converted with
    // Resolution.
    uint8_t Unit = 0;
    int Resolution = 300;
    uint8_t Rule = rrFit;
    bool Switch = false;
    uint8_t Mode = rpBoth;
    int Percent = 0;
    // Expected output size (A) and resample size (C).
    int OutW, OutH;
    int ResW, ResH;
};

const TSizeCase kCases[] = {
    {"percent 50 rounds 400.5 and 300.5 to even", 801, 601, 0, 0, 0, 300, 0, false, 0, 50, 400, 300, 400,
     300},
    {"percent 50 rounds 401.5 and 301.5 to even", 803, 603, 0, 0, 0, 300, 0, false, 0, 50, 402, 302, 402,
     302},
    {"percent ignores the policy and enlarges", 300, 200, 0, 0, 0, 300, 0, false, rpOnlyReduce, 150, 450, 300,
     450, 300},
    {"fit landscape into landscape", 4000, 3000, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 768, 1024, 768},
    {"fit portrait without switch", 3000, 4000, 1024, 768, 0, 300, rrFit, false, 0, 0, 576, 768, 576, 768},
    {"fit portrait with switch", 3000, 4000, 1024, 768, 0, 300, rrFit, true, 0, 0, 768, 1024, 768, 1024},
    {"switch never turns a square source", 1000, 1000, 1024, 768, 0, 300, rrStretch, true, 0, 0, 1024, 768,
     1024, 768},
    {"switch never turns for a square box", 3000, 4000, 500, 500, 0, 300, rrStretch, true, 0, 0, 500, 500,
     500, 500},
    {"only reduce keeps a source the fit would enlarge", 800, 600, 1024, 768, 0, 300, rrFit, false,
     rpOnlyReduce, 0, 800, 600, 800, 600},
    {"only enlarge keeps a source the fit would reduce", 2000, 1000, 1024, 768, 0, 300, rrFit, false,
     rpOnlyEnlarge, 0, 2000, 1000, 2000, 1000},
    {"only enlarge lets an enlargement through", 200, 100, 1024, 768, 0, 300, rrFit, false, rpOnlyEnlarge, 0,
     1024, 512, 1024, 512},
    {"stretch changes the proportions", 4000, 3000, 500, 500, 0, 300, rrStretch, false, 0, 0, 500, 500, 500,
     500},
    {"center scales inside the box and pads to it", 4000, 3000, 500, 500, 0, 300, rrCenter, false, 0, 0, 500,
     500, 500, 375},
    // 500 / 3000 as a double times 3000 is a hair below 500: the covering size must still
    // reach the box, or the canvas step leaves a white row.
    {"crop scales to cover the box", 4000, 3000, 500, 500, 0, 300, rrCrop, false, 0, 0, 500, 500, 666, 500},
    {"inches at 300 DPI", 5000, 5000, 3.5f, 2, 1, 300, rrStretch, false, 0, 0, 1050, 600, 1050, 600},
    {"millimetres at 300 DPI", 5000, 5000, 210, 297, 2, 300, rrStretch, false, 0, 0, 2480, 3508, 2480, 3508},
    {"a fractional pixel box rounds half to even", 100, 100, 200.5f, 101.5f, 0, 300, rrStretch, false, 0, 0,
     200, 102, 200, 102},
    {"a tiny ratio never yields a zero side", 10000, 1, 100, 100, 0, 300, rrFit, false, 0, 0, 100, 1, 100, 1},
    {"fit truncates", 1000, 333, 100, 100, 0, 300, rrFit, false, 0, 0, 100, 33, 100, 33},
    {"fit 300 x 200 into 100 x 100 meets the box", 300, 200, 100, 100, 0, 300, rrFit, false, 0, 0, 100, 66,
     100, 66},
    // Common camera ratios into the page's default box: the limiting side is 1024 or 768,
    // and the cover size of the Crop rule covers the box.
    {"camera 3:2 fit", 6000, 4000, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 682, 1024, 682},
    {"camera 3:2 18 MP fit", 5184, 3456, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 682, 1024, 682},
    {"camera 3:2 24 MP fit", 6016, 4016, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 683, 1024, 683},
    {"camera 4:3 fit", 4608, 3456, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 768, 1024, 768},
    {"camera 16:10 fit", 3840, 2400, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 640, 1024, 640},
    {"camera 16:9 fit", 3840, 2160, 1024, 768, 0, 300, rrFit, false, 0, 0, 1024, 576, 1024, 576},
    {"camera 1:1 fit", 3000, 3000, 1024, 768, 0, 300, rrFit, false, 0, 0, 768, 768, 768, 768},
    {"camera 5:4 fit", 2560, 2048, 1024, 768, 0, 300, rrFit, false, 0, 0, 960, 768, 960, 768},
    {"camera 2:3 portrait fit", 4000, 6000, 1024, 768, 0, 300, rrFit, false, 0, 0, 512, 768, 512, 768},
    {"camera 9:16 portrait fit", 2160, 3840, 1024, 768, 0, 300, rrFit, false, 0, 0, 432, 768, 432, 768},
    {"camera 3:2 crop", 6000, 4000, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1152, 768},
    {"camera 3:2 24 MP crop", 6016, 4016, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1150, 768},
    {"camera 4:3 crop", 4608, 3456, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1024, 768},
    {"camera 16:9 crop", 3840, 2160, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1365, 768},
    {"camera 1:1 crop", 3000, 3000, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1024, 1024},
    {"camera 5:4 crop", 2560, 2048, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1024, 819},
    {"camera 2:3 portrait crop", 4000, 6000, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1024, 1536},
    {"camera 3:4 portrait crop", 3000, 4000, 1024, 768, 0, 300, rrCrop, false, 0, 0, 1024, 768, 1024, 1365},
};

class SizeRules : public ::testing::TestWithParam<TSizeCase> {};

// Center fits 4000 x 3000 into 500 x 500 with the smaller ratio, 0.125, and resamples to 500 x
// 375, then pads to the box. Crop takes the larger ratio, 500/3000, and resamples to 666 x 500,
// then cuts to 500 x 500. For 16:9, 3840 x 2160 covers 1024 x 768 at 768/2160, so the width is
// 1365.3, truncated to 1365.
TEST_P(SizeRules, OutputAndResampleSize) {
    const TSizeCase& c = GetParam();
    TResizeSettings info;
    info.Enabled = true;
    TResizeBySizeInfo& bySize = info.BySize;
    bySize.Width = c.W;
    bySize.Height = c.H;
    bySize.Unit = c.Unit;
    bySize.Resolution = c.Resolution;
    bySize.Rule = c.Rule;
    bySize.Switch = c.Switch;
    bySize.Mode = c.Mode;
    info.ByPercent.Percent = c.Percent;
    // Both records are filled in, so the kind alone decides which one the size functions read; a
    // nonzero Percent selects by percent.
    info.Kind = c.Percent ? rtByPercent : rtBySize;

    const TZoResizeManager& manager = TZoResizeManager::Instance();
    // Starting at -1 makes a call that leaves its outputs untouched show up as a failure.
    int w = -1, h = -1;
    manager.GetResizeSize(c.Ow, c.Oh, info, w, h);
    EXPECT_EQ(w, c.OutW) << c.What;
    EXPECT_EQ(h, c.OutH) << c.What;
    manager.GetResampleSize(c.Ow, c.Oh, info, w, h);
    EXPECT_EQ(w, c.ResW) << c.What;
    EXPECT_EQ(h, c.ResH) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeRules, ::testing::ValuesIn(kCases),
                         CaseName<::testing::TestParamInfo<SizeRules::ParamType>>);

// Switched off, either kind keeps the source's size whatever its records hold.
TEST(SizeRulesNoRequest, KeepTheSourceSize) {
    // Enabled is left at its default, while the records hold a 100-wide box and 50 percent. Either
    // of these would change 640 x 480 if it were read.
    for (const TResizeType kind : {rtBySize, rtByPercent}) {
        TResizeSettings info;
        info.Kind = kind;
        info.BySize.Width = 100;
        info.ByPercent.Percent = 50;
        int w = 0, h = 0;
        // These are the free functions, not the manager's methods.
        GetResizeSize(640, 480, info, w, h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        GetResampleSize(640, 480, info, w, h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
    }
}

// FitSize scales the source to lie inside the box, and FitCrop scales it to cover the box.
// Examples: 300 x 1000 covering 100 x 100 takes the larger ratio, 100/300, which gives 100 x 333.
// For 3 x 1 into 1 x 1, the ratio 1/3 would give a height of 0.33, which is raised to 1.
TEST(FitFunctions, FitInsideAndCover) {
    struct TFit {
        int Ow, Oh, W, H;
        bool Cover;
        int ExpectW, ExpectH;
    };
    const TFit cases[] = {
        {4000, 3000, 1024, 768, false, 1024, 768},
        {3000, 4000, 1024, 768, false, 576, 768},
        {10000, 1, 100, 100, false, 100, 1},
        {1, 10000, 100, 100, false, 1, 100},
        {4000, 3000, 500, 500, true, 666, 500},
        {300, 1000, 100, 100, true, 100, 333},
        {4000, 2000, 1000, 1000, true, 2000, 1000},
        {3, 1, 1, 1, false, 1, 1},
        // The limiting side meets the box exactly, whatever floating point would make
        // of the ratio.
        {300, 200, 100, 100, false, 100, 66},
        {3000, 2000, 1024, 768, false, 1024, 682},
        {3840, 2400, 1024, 768, false, 1024, 640},
        {4000, 3000, 1024, 768, true, 1024, 768},
    };
    for (const TFit& c : cases) {
        int w = -1, h = -1;
        (c.Cover ? FitCrop : FitSize)(c.Ow, c.Oh, c.W, c.H, w, h);
        EXPECT_EQ(w, c.ExpectW) << c.Ow << "x" << c.Oh << " into " << c.W << "x" << c.H;
        EXPECT_EQ(h, c.ExpectH) << c.Ow << "x" << c.Oh << " into " << c.W << "x" << c.H;
    }
    // A source side of 0 leaves the outputs as they were.
    int w = 7, h = 9;
    // With a source side of 0 both functions return without writing, so w and h keep 7 and 9.
    FitSize(0, 100, 50, 50, w, h);
    FitCrop(100, 0, 50, 50, w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
}

// The final size of a conversion: output size plus the border, percent sides taken of
// the resample size and rounded as the border step rounds them.
TEST(TargetSize, AddsTheBorder) {
    // Method chooses whether the four sides are pixels (byPixel) or percentages (byPersent); when
    // Apply is false, the border is ignored.
    struct TTarget {
        const char* What;
        bool Resize;
        uint8_t Rule;
        float W, H;
        int Left, Right, Top, Bottom, Method;
        bool Apply;
        int Ow, Oh, ExpectW, ExpectH;
    };
    // Percent sides are taken of the resample size. Center resamples 4000 x 3000 to 500 x 375, so
    // 10 percent gives 50 + 50 across, and 37.5 rounded to the even 38 twice down: 600 x 576.
    // Without a resize, 5 percent of 250 is 12.5, which rounds to 12 on each side, giving 274.
    const TTarget cases[] = {
        {"no resize, no border", false, 0, 0, 0, 0, 0, 0, 0, 0, false, 800, 600, 800, 600},
        {"pixel border without resize", false, 0, 0, 0, 10, 20, 30, 40, byPixel, true, 800, 600, 830, 670},
        {"border switched off", false, 0, 0, 0, 10, 20, 30, 40, byPixel, false, 800, 600, 800, 600},
        {"center box with a 10-pixel border", true, rrCenter, 500, 500, 10, 10, 10, 10, byPixel, true, 4000,
         3000, 520, 520},
        {"percent of the resample size, not of the box", true, rrCenter, 500, 500, 10, 10, 10, 10, byPersent,
         true, 4000, 3000, 600, 576},
        {"percent of the source without resize", false, 0, 0, 0, 5, 5, 0, 0, byPersent, true, 250, 100, 274,
         100},
        // The sides the border step paints: 50 x 3.03 is 151.5 in extended precision, which
        // rounds to the even 152 on each side.
        {"the border step's own sides (151.5 rounds to 152)", false, 0, 0, 0, 50, 50, 0, 0, byPersent, true,
         303, 100, 607, 100},
    };
    for (const TTarget& c : cases) {
        TResizeSettings resize;
        resize.Enabled = c.Resize;
        resize.BySize.Width = c.W;
        resize.BySize.Height = c.H;
        resize.BySize.Rule = c.Rule;
        TBorderInfo border;
        border.Left = c.Left;
        border.Right = c.Right;
        border.Top = c.Top;
        border.Bottom = c.Bottom;
        border.BorderMethod = c.Method;
        border.ApplyBorder = c.Apply;
        TImageParams params;
        params.OriginalWidth = c.Ow;
        params.OriginalHeight = c.Oh;
        int w = -1, h = -1;
        // The source size is read from the params' original width and height.
        TZoResizeManager::Instance().GetTargertSize(resize, border, params, w, h);
        EXPECT_EQ(w, c.ExpectW) << c.What;
        EXPECT_EQ(h, c.ExpectH) << c.What;
    }
}

} // namespace
