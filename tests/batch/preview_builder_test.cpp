// The preview as the engine builds it: the picture, its zoom and place in the view, and
// the information line; what it promises is what a conversion delivers.
#include "batch/preview_builder.h"
#include "batch/preview_editing.h"
#include "batch/preview_layers.h"
#include "support/fixtures.h"
#include "watermark/text_layer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A source of `width` x `height` whose reduced copy is what the cache would hold.
TPreviewSource Source(int width, int height, const QString& file = QStringLiteral("/pics/photo.jpg")) {
    // Scales the Reduced picture by one factor so that both sides fit within kPreviewSide, keeping
    // its shape; int() truncates, so a side can come out a pixel short. SourceSize keeps the full
    // size, and the tests' expected sizes are worked from it.
    TPreviewSource source;
    source.File = file;
    source.SourceSize = QSize(width, height);
    int w = width, h = height;
    if (w > kPreviewSide || h > kPreviewSide) {
        const double k = std::min(double(kPreviewSide) / w, double(kPreviewSide) / h);
        w = int(w * k);
        h = int(h * k);
    }
    source.Reduced = MakeTestPicture(w, h);
    return source;
}

// PNG output, which is why the information line names photo.png; the percent is taken of
// SourceSize.
TConversionSettings Percent(int percent) {
    TConversionSettings s;
    s.Format = ifPng;
    s.Resize.Enabled = true;
    s.Resize.Kind = rtByPercent;
    s.Resize.ByPercent.Percent = percent;
    return s;
}

// A box resize with the given rule and PNG output.
TConversionSettings Box(int width, int height, TResizeRule rule) {
    TConversionSettings s;
    s.Format = ifPng;
    s.Resize.Enabled = true;
    s.Resize.Kind = rtBySize;
    s.Resize.BySize.Width = float(width);
    s.Resize.BySize.Height = float(height);
    s.Resize.BySize.Rule = rule;
    return s;
}

} // namespace

// OutputSize is the size before the turn and FinalSize the size after it. Both sides of 500 x 1000
// are within 1200 x 1200, so the picture is shown at scale 1 and centred, spanning x 350 to 850
// and y 100 to 1100.
TEST(PreviewBuilder, QuarterTurnExchangesTheSizeAndShowsAtOutputScale) {
    // 2000 x 1000 halved is 1000 x 500; a quarter turn makes it 500 x 1000.
    TConversionSettings s = Percent(50);
    AddRotation(s.Rotations, QStringLiteral("/pics/photo.jpg"), 90);
    const TPreviewPicture p = BuildPreview(Source(2000, 1000), s, QSize(1200, 1200));
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p.OutputSize, QSize(1000, 500));
    EXPECT_EQ(p.FinalSize, QSize(500, 1000));
    EXPECT_TRUE(p.InfoLine.endsWith(QStringLiteral("Output image size: 500x1000 pixel")))
        << p.InfoLine.toStdString();
    EXPECT_TRUE(p.InfoLine.startsWith(QStringLiteral("Output file name: photo.png | ")))
        << p.InfoLine.toStdString();
    EXPECT_FALSE(p.Fitted) << "500 x 1000 fits a 1200 x 1200 view";
    // One picture pixel shows one output pixel: the picture shows 500 x 1000.
    EXPECT_NEAR(p.PictureRect.width(), 500, 1);
    EXPECT_NEAR(p.PictureRect.height(), 1000, 1);
    EXPECT_EQ(p.PictureRect.center(), QPointF(600, 600));
}

TEST(PreviewBuilder, SmallerOutputsAtOutputScaleLargerOnesFitted) {
    struct TCase {
        const char* Name;
        TConversionSettings Settings;
        QSize Source;
        bool Fitted;
        QSizeF Shown;
    };
    // Box 1024 x 768 on a 2400 x 1600 source fits to 1024 x 683, which is too large for the view,
    // so it is scaled by 600 / 1024 to about 600 x 400. Without a resize, 3000 x 1000 scales by
    // the smaller of 600/3000 and 400/1000, that is 0.2, to 600 x 200.
    const QSize view(600, 400);
    const TCase cases[] = {
        {"smaller than the view", Box(300, 200, rrFit), QSize(1200, 800), false, QSizeF(300, 200)},
        {"exactly the view", Box(600, 400, rrFit), QSize(1200, 800), false, QSizeF(600, 400)},
        {"larger: fitted", Box(1024, 768, rrFit), QSize(2400, 1600), true, QSizeF(600, 400)},
        {"no resize, large source: fitted", TConversionSettings(), QSize(3000, 1000), true, QSizeF(600, 200)},
        {"no resize, small source: own size", TConversionSettings(), QSize(200, 100), false,
         QSizeF(200, 100)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPreviewPicture p = BuildPreview(Source(c.Source.width(), c.Source.height()), c.Settings, view);
        ASSERT_FALSE(p.IsNull());
        EXPECT_EQ(p.Fitted, c.Fitted);
        // Sizes are compared within a pixel because fitting gives fractional sizes.
        EXPECT_NEAR(p.PictureRect.width(), c.Shown.width(), 1);
        EXPECT_NEAR(p.PictureRect.height(), c.Shown.height(), 1);
    }
}

TEST(PreviewBuilder, CenterMarginsStayOutsideTheContentAlsoAfterAQuarterTurn) {
    // A 1000 x 500 picture fitted into a 400 x 400 box: 400 x 200 of picture, 100
    // pixels of margin above and below.
    TConversionSettings s = Box(400, 400, rrCenter);
    TPreviewPicture p = BuildPreview(Source(1000, 500), s, QSize(800, 800));
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p.Picture.size(), QSize(400, 400));
    // 200 of the canvas's 400 rows are margin, a share of 0.5; ContentRect covers only the picture
    // part.
    EXPECT_NEAR(p.BlankScale.y(), 0.5, 1e-6);
    EXPECT_NEAR(p.ContentRect.width(), 400, 1);
    EXPECT_NEAR(p.ContentRect.height(), 200, 1);
    // Turned a quarter, the margins are left and right.
    AddRotation(s.Rotations, QStringLiteral("/pics/photo.jpg"), 90);
    // Turned, the picture is 500 x 1000, which fits the box as 200 x 400.
    p = BuildPreview(Source(1000, 500), s, QSize(800, 800));
    EXPECT_NEAR(p.ContentRect.width(), 200, 1);
    EXPECT_NEAR(p.ContentRect.height(), 400, 1);
    // A watermark placed in the content stays inside it.
    s.Watermark.TextEnabled = true;
    s.Watermark.Text.TextInfo.Text = {QStringLiteral("W")};
    s.Watermark.Text.Scale = 100;
    TPreviewLayers layers;
    // The layers are updated from the preview just built, so the text is placed within the turned
    // content; the half pixel of slack allows for rounding.
    layers.Update(s, Source(1000, 500), p);
    const TZoLayer* text = layers.Watermarks().TextLayer();
    ASSERT_TRUE(text);
    EXPECT_GE(text->X(), p.ContentRect.left() - 0.5);
    EXPECT_LE(text->X() + text->Width(), p.ContentRect.right() + 0.5);
}

TEST(PreviewBuilder, BorderAndCropChangeTheLine) {
    TConversionSettings s = Box(800, 600, rrFit);
    s.Border.ApplyBorder = true;
    s.Border.BorderMethod = byPixel;
    s.Border.Left = s.Border.Right = 10;
    s.Border.Top = s.Border.Bottom = 5;
    TPreviewPicture p = BuildPreview(Source(1600, 1200), s, QSize(400, 400));
    // 1600 x 1200 fitted into 800 x 600 stays 800 x 600; adding 10 pixels left and right and 5 top
    // and bottom makes 820 x 610.
    EXPECT_EQ(p.OutputSize, QSize(820, 610));
    s.Crop.Enabled = true;
    s.Crop.Manual = true;
    s.Crop.Rect = {0, 0, 50, 50};
    p = BuildPreview(Source(1600, 1200), s, QSize(400, 400));
    // 410 x 305 is half of 820 x 610 in each direction, which is the part the 50 x 50 rect keeps.
    EXPECT_EQ(p.FinalSize, QSize(410, 305));
    // The frame sits on the displayed picture: half its width and height, top left.
    TPreviewLayers layers;
    layers.Update(s, Source(1600, 1200), p);
    ASSERT_TRUE(layers.CropShown());
    // The crop frame starts at the picture's left edge and covers half of its shown width,
    // matching the crop.
    EXPECT_NEAR(layers.CropFrame().X(), p.PictureRect.left(), 1);
    EXPECT_NEAR(layers.CropFrame().Width(), p.PictureRect.width() / 2, 1);
}

TEST(PreviewBuilder, NothingWithoutAPicture) {
    // No Reduced picture is set, so there is nothing to build a preview from.
    TPreviewSource none;
    none.File = QStringLiteral("/missing.jpg");
    EXPECT_TRUE(BuildPreview(none, TConversionSettings(), QSize(400, 400)).IsNull());
}

TEST(PreviewBuilder, IsNeededToFit) {
    // Fitting is needed only when a side exceeds the view: 800 x 600 in an 800 x 600 view needs
    // none, while 801 or 601 does.
    const struct {
        int W, H, ViewW, ViewH;
        bool Fit;
    } cases[] = {{800, 600, 800, 600, false},
                 {801, 600, 800, 600, true},
                 {800, 601, 800, 600, true},
                 {10, 10, 800, 600, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNeededToFit(c.W, c.H, c.ViewW, c.ViewH), c.Fit) << c.W << "x" << c.H;
}

TEST(PreviewEditing, BearingAroundTheAxis) {
    // Bearings are degrees clockwise from straight up on screen, where y grows downward. So (100,
    // 40), above the axis, is 0; (160, 100), to the right, is 90; and (40, 40), up and to the
    // left, is 315.
    const QPointF axis(100, 100);
    struct TCase {
        QPointF Point;
        float Degrees;
    };
    const TCase cases[] = {{{100, 40}, 0},   {{160, 100}, 90}, {{100, 160}, 180},
                           {{40, 100}, 270}, {{160, 40}, 45},  {{40, 40}, 315}};
    for (const TCase& c : cases)
        EXPECT_NEAR(BearingAngle(axis, c.Point), c.Degrees, 1e-3) << c.Point.x() << "," << c.Point.y();
}
