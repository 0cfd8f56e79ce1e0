// The per-image pipeline: the blank shares the watermark step will read, where the
// Center canvas puts picture, border and background, the mask, and a whole conversion
// of a JPEG that the reader decodes at a reduced size.
#include "batch/image_manager.h"
#include "batch/pipeline.h"
#include "codecs/codec_registry.h"
#include "engine/rotation_list.h"
#include "operations/border_info.h"
#include "operations/record_color.h"
#include "operations/resize_info.h"
#include "support/fixtures.h"
#include "support/run_plans.h"
#include "support/scripted_host.h"

#include "support/case_name.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral("/photos/picture.jpg");
constexpr QRgb kPicture = qRgb(0, 160, 0);
constexpr QRgb kBorder = qRgb(255, 0, 0);
constexpr QRgb kBackground = qRgb(0, 0, 255);

// A resize into a box of w x h by `rule`, on a blue background.
TResizeSettings BySize(int w, int h, uint8_t rule) {
    TResizeSettings resize;
    resize.Enabled = true;
    resize.Kind = rtBySize;
    resize.BySize.Width = float(w);
    resize.BySize.Height = float(h);
    resize.BySize.Rule = rule;
    resize.BySize.Background = RgbToRecordColor(kBackground);
    return resize;
}

TResizeSettings ByPercent(int percent) {
    TResizeSettings resize;
    resize.Enabled = true;
    resize.Kind = rtByPercent;
    resize.ByPercent.Percent = percent;
    return resize;
}

// A working image as the reader would hand it over.
TZoWorkImage ReadImage(int w, int h) {
    TZoWorkImage image;
    image.Bitmap = QImage(w, h, QImage::Format_RGB32);
    image.Bitmap.fill(kPicture);
    image.Params.OriginalWidth = w;
    image.Params.OriginalHeight = h;
    return image;
}

struct TBlankCase {
    const char* What;
    int W, H;
    bool Resize;
    uint8_t Rule;
    int BoxW, BoxH;
    int BorderSide; // on every side, 0 for none
    bool BorderPercent;
    float Angle;
    uint8_t Mask;
    float BlankX, BlankY;
    int OutW, OutH;
};

const TBlankCase kBlankCases[] = {
    {"nothing to do", 500, 375, false, 0, 0, 0, 0, false, 0, kAllSteps, 0, 0, 500, 375},
    {"center pads 500 x 375 to 500 x 500", 500, 375, true, rrCenter, 500, 500, 0, false, 0, kAllSteps, 0,
     0.25f, 500, 500},
    {"a quarter turn exchanges the shares", 500, 375, true, rrCenter, 500, 500, 0, false, 90, kAllSteps,
     0.25f, 0, 500, 500},
    {"a half turn does not", 500, 375, true, rrCenter, 500, 500, 0, false, 180, kAllSteps, 0, 0.25f, 500,
     500},
    // 500 (|cos 270.4| + |sin 270.4|) = 503.48: the turned square's bounding box.
    {"an angle rounding to 270 exchanges them", 500, 375, true, rrCenter, 500, 500, 0, false, 270.4f,
     kAllSteps, 0.25f, 0, 503, 503},
    {"the border counts as picture", 400, 300, true, rrCenter, 100, 100, 10, false, 0, kAllSteps, 0,
     25.0f / 120, 120, 120},
    // 10 percent of the 100 x 75 picture: 10 and 7.5, which rounds to 8 (even), so
    // 120 x 91 framed on a canvas grown by 20 x 16.
    {"a percent border on the Center canvas", 400, 300, true, rrCenter, 100, 100, 10, true, 0, kAllSteps, 0,
     25.0f / 116, 120, 116},
    {"fit leaves nothing blank", 400, 300, true, rrFit, 100, 100, 10, false, 0, kAllSteps, 0, 0, 120, 95},
    {"without resample and canvas the page decides", 500, 375, true, rrCenter, 500, 500, 0, false, 0,
     kPdfDocumentSteps, 0, 0.25f, 500, 375},
};

class BlankScale : public ::testing::TestWithParam<TBlankCase> {};

TEST_P(BlankScale, FollowsTheSteps) {
    const TBlankCase& c = GetParam();
    TConversionSettings settings;
    settings.Resize = BySize(c.BoxW, c.BoxH, c.Rule);
    settings.Resize.Enabled = c.Resize;
    TBorderInfo& border = settings.Border;
    border.Left = border.Right = border.Top = border.Bottom = c.BorderSide;
    border.BorderMethod = c.BorderPercent ? byPersent : byPixel;
    border.ApplyBorder = c.BorderSide > 0;
    border.Color = RgbToRecordColor(kBorder);
    AddRotation(settings.Rotations, kSource, c.Angle);

    TZoWorkImage image = ReadImage(c.W, c.H);
    TZoPipeline pipeline;
    ASSERT_TRUE(pipeline.ProcessImage(c.Mask, settings, kSource, {}, image));
    EXPECT_FLOAT_EQ(float(pipeline.BlankScale().x()), c.BlankX) << c.What;
    EXPECT_FLOAT_EQ(float(pipeline.BlankScale().y()), c.BlankY) << c.What;
    EXPECT_EQ(image.Bitmap.size(), QSize(c.OutW, c.OutH)) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlankScale, ::testing::ValuesIn(kBlankCases),
                         CaseName<::testing::TestParamInfo<BlankScale::ParamType>>);

// Center, box 100 x 100, source 400 x 300, 10-pixel border: the picture is scaled to
// 100 x 75, framed to 120 x 95, and the frame sits centred on a 120 x 120 background.
TEST(CenterCanvas, BorderHugsThePicture) {
    TConversionSettings settings;
    settings.Resize = BySize(100, 100, rrCenter);
    TBorderInfo& border = settings.Border;
    border.Left = border.Right = border.Top = border.Bottom = 10;
    border.BorderMethod = byPixel;
    border.ApplyBorder = true;
    border.Color = RgbToRecordColor(kBorder);

    TZoWorkImage image = ReadImage(400, 300);
    TZoPipeline pipeline;
    ASSERT_TRUE(pipeline.ProcessImage(kAllSteps, settings, kSource, {}, image));
    const QImage& out = image.Bitmap;
    ASSERT_EQ(out.size(), QSize(120, 120));
    // Down the middle column: 12 rows background, 10 border, 75 picture, 10 border and
    // the 13 rows left (the odd one goes to the bottom).
    for (int y = 0; y < 120; ++y) {
        const QRgb expect = y < 12    ? kBackground
                            : y < 22  ? kBorder
                            : y < 97  ? kPicture
                            : y < 107 ? kBorder
                                      : kBackground;
        ASSERT_EQ(out.pixel(60, y), expect) << "y=" << y;
    }
    for (int x = 0; x < 120; ++x)
        ASSERT_EQ(out.pixel(x, 60), x < 10 || x >= 110 ? kBorder : kPicture) << "x=" << x;
    // The working image's own fill colour is untouched for the steps that follow.
    EXPECT_EQ(image.Background, QColor(Qt::white));
}

// Crop: scaled to cover the box and cut to it; a row the covering size falls short of
// gets the fill colour (white).
// The Crop rule scales the picture to cover the box and cuts it to the box: every
// edge of the output is picture, never a strip of the fill colour.
TEST(CropRule, CutsToTheBoxWithoutAStripOfFill) {
    struct TCase {
        int Ow, Oh;
        int W, H;
    };
    const TCase cases[] = {
        {400, 300, 100, 100}, {300, 200, 100, 100}, {600, 400, 1024, 768}, {1000, 1500, 1024, 768}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ow << "x" << c.Oh << " into " << c.W << "x" << c.H);
        TConversionSettings settings;
        settings.Resize = BySize(c.W, c.H, rrCrop);
        TZoWorkImage image = ReadImage(c.Ow, c.Oh);
        TZoPipeline pipeline;
        ASSERT_TRUE(pipeline.ProcessImage(kAllSteps, settings, kSource, {}, image));
        ASSERT_EQ(image.Bitmap.size(), QSize(c.W, c.H));
        for (const QPoint p :
             {QPoint(c.W / 2, 0), QPoint(c.W / 2, c.H - 1), QPoint(0, c.H / 2), QPoint(c.W - 1, c.H / 2)})
            EXPECT_EQ(image.Bitmap.pixel(p), kPicture) << p.x() << "," << p.y();
    }
}

TEST(PipelineManagers, StepsWithoutTheirManagerAreLeftOut) {
    TConversionSettings settings;
    settings.Resize = ByPercent(50);
    TBorderInfo& border = settings.Border;
    border.Left = 5;
    border.BorderMethod = byPixel;
    border.ApplyBorder = true;
    TZoPipeline pipeline;
    pipeline.SetResizeManager(nullptr);
    pipeline.SetBorderManager(nullptr);
    TZoWorkImage image = ReadImage(80, 60);
    ASSERT_TRUE(pipeline.ProcessImage(kAllSteps, settings, kSource, {}, image));
    EXPECT_EQ(image.Bitmap.size(), QSize(80, 60));

    TZoPipeline full;
    ASSERT_TRUE(full.ProcessImage(kAllSteps, settings, kSource, {}, image));
    EXPECT_EQ(image.Bitmap.size(), QSize(45, 30));
}

// 25 percent of 3 x 1 is 0.75 x 0.25: the picture keeps one pixel rather than vanishing.
TEST(PercentResize, KeepsAtLeastOnePixel) {
    TConversionSettings settings;
    settings.Resize = ByPercent(25);
    TZoWorkImage image = ReadImage(3, 1);
    TZoPipeline pipeline;
    ASSERT_TRUE(pipeline.ProcessImage(kAllSteps, settings, kSource, {}, image));
    EXPECT_EQ(image.Bitmap.size(), QSize(1, 1));
    EXPECT_EQ(image.Bitmap.pixel(0, 0), kPicture);
}

// A JPEG reduced to a quarter is decoded at a reduced scale; the sizes still come from
// the file's own size, so a percent resize is a percent of the file's picture.
TEST(ReducedDecode, SizesFollowTheFile) {
    QTemporaryDir dir;
    const QString source =
        WriteFixture(dir.filePath(QStringLiteral("big.jpg")), MakeTestPicture(1600, 1200), 92);
    struct TCase {
        const char* What;
        bool Percent;
        int Value;
        int ExpectW, ExpectH;
    };
    const TCase cases[] = {{"percent of the file's size", true, 25, 400, 300},
                           {"fit into a box", false, 300, 300, 225}};
    for (const TCase& c : cases) {
        TConversionSettings settings;
        settings.Format = ifPng;
        if (c.Percent) {
            settings.Resize = ByPercent(c.Value);
            settings.Resize.ByPercent.Filter = 2;
        } else {
            settings.Resize = BySize(c.Value, c.Value, rrFit);
        }
        const QString output = dir.filePath(QStringLiteral("out-%1.png").arg(c.Value));
        TRunPlan info = PlanOf(settings, {source}, {output});
        TScriptedHost host;
        TZoImageManager engine;
        engine.SetHost(&host);
        const TConvertReturnInfo result = engine.ConvertImages(info);
        EXPECT_EQ(result.Converted, 1) << c.What << " " << host.Calls.join(u'\n').toStdString();
        EXPECT_EQ(IdentifyFile(output), QStringLiteral("PNG %1x%2").arg(c.ExpectW).arg(c.ExpectH)) << c.What;
        // The picture itself survives: the red disc is still in the middle.
        const QImage out(output);
        const QRgb centre = out.pixel(out.width() / 2, out.height() / 2);
        EXPECT_GT(qRed(centre), 230) << c.What;
        EXPECT_LT(qGreen(centre), 30) << c.What;
    }
}

} // namespace
