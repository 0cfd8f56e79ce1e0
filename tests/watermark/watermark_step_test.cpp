// The watermark step on real pictures, checked by probing pixels: placement inside the
// picture area of a padded canvas, opacity, tiles, the shadow's direction, and the
// preparation and removal of the layers.
#include "layer_fixture.h"

#include "watermark/text_layer.h"
#include "watermark/watermark_step.h"

#include <gtest/gtest.h>

namespace {

// These tests drive the watermark step on real pixels and check the result by probing single
// points or counting matching pixels. Each test builds a watermark record, usually an image made
// by TLayerFiles, and hands it to TStep. TStep turns the records into settings, prepares the
// layers and draws them onto a canvas, which may include a padded blank share. The last tests call
// TZoWatermarkLayers directly to check how layers are prepared, replaced and removed, and that
// nothing happens when both marks are off.
const QColor kCanvas(255, 255, 255);

// Format_RGB32 has no alpha, so any colour found afterwards comes from blending onto an opaque
// background.
TZoWorkImage Canvas(int w, int h, const QColor& colour = kCanvas) {
    TZoWorkImage image;
    image.Bitmap = QImage(w, h, QImage::Format_RGB32);
    image.Bitmap.fill(colour);
    return image;
}

QColor At(const TZoWorkImage& image, int x, int y) {
    return QColor(image.Bitmap.pixel(x, y));
}

// Alpha is not compared, only the three colour channels, each within the tolerance; the default of
// 2 absorbs rounding such as 127.5 becoming 128.
bool Near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// On failure, At is evaluated again to print the actual colour beside the expected one, both as
// hex names.
#define EXPECT_COLOUR(image, x, y, colour)                                                                   \
    EXPECT_TRUE(Near(At(image, x, y), colour))                                                               \
        << "at " << (x) << "," << (y) << ": " << At(image, x, y).name().toStdString() << " expected "        \
        << QColor(colour).name().toStdString()

// Offsets start at zero, so the mark sits exactly at the aligned corner or centre unless a test
// changes Align.
TImageWatermarkInfo ImageMark(const QString& file, TAlignMode mode, float scale, int opacity = 100) {
    TImageWatermarkInfo info;
    info.ImageFileName = file;
    info.Align = {mode, 0, 0};
    info.Scale = scale;
    info.Opacity = opacity;
    return info;
}

// The step as a run takes it: the records of the watermarks that are on, as they are
// when the step runs.
struct TStep {
    TZoWatermarkLayers Layers;
    // A null pointer means that watermark is switched off; Run then still fills in a default
    // record for it.
    const TImageWatermarkInfo* Image = nullptr;
    const TTextWatermarkInfo* Text = nullptr;

    // The records are copied on every call and the layers are prepared again each time, so a test
    // can change the pointed-to record between runs. blank is the padding share of width and
    // height that the step must keep clear.
    void Run(TZoWorkImage& image, QPointF blank = {0, 0}, const QStringList& lines = {}) {
        TWatermarkSettings settings;
        settings.ImageEnabled = Image != nullptr;
        settings.Image = Image ? *Image : TImageWatermarkInfo();
        settings.TextEnabled = Text != nullptr;
        settings.Text = Text ? *Text : TTextWatermarkInfo();
        Layers.PrepareWatermarkLayers(settings);
        Layers.Draw(settings, lines, image, blank);
    }
};

// A 1000 x 800 working image whose picture is padded by 10 % of the width on each side
// (blank share 0.2): the picture area is x 100..900.
TEST(WatermarkStep, PlacesTheWatermarkInThePictureAreaNotOnThePadding) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(100, 100, Qt::red), amTopLeft, 50);
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(1000, 800);
    step.Run(image, QPointF(0.2, 0));
    // 50 % of the 800 x 800 picture area: 400 x 400 from x = 100
    EXPECT_COLOUR(image, 99, 10, kCanvas);
    // The probes straddle the mark's right edge at x 500 and bottom edge at y 400 by about 2
    // pixels, away from edge blending.
    EXPECT_COLOUR(image, 101, 1, Qt::red);
    EXPECT_COLOUR(image, 498, 398, Qt::red);
    EXPECT_COLOUR(image, 502, 10, kCanvas);
    EXPECT_COLOUR(image, 300, 402, kCanvas);
}

// A 500 x 375 picture padded to 500 x 500 (blank share y 0.25): the bottom-right
// watermark sits at the picture's corner (y 437.5), not at the canvas corner.
TEST(WatermarkStep, BottomRightMeansThePicturesCorner) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(40, 40, Qt::blue), amButtomRight, 20);
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(500, 500);
    step.Run(image, QPointF(0, 0.25));
    // 75 x 75 at (425, 362.5)
    EXPECT_COLOUR(image, 490, 430, Qt::blue);
    EXPECT_COLOUR(image, 427, 366, Qt::blue);
    // The picture area ends at y 500 - 62.5 = 437.5, and 20 % of its 375 height gives 75, so the
    // mark spans y 362.5..437.5. y 440 just below it must stay canvas, as must y 495 in the bottom
    // padding.
    EXPECT_COLOUR(image, 490, 440, kCanvas);
    EXPECT_COLOUR(image, 490, 495, kCanvas);
    EXPECT_COLOUR(image, 420, 400, kCanvas);
}

TEST(WatermarkStep, OffsetsMoveRightAndDownInPercentOfThePicture) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(10, 10, Qt::blue), amButtomRight, 10);
    // Offsets are a percentage of the picture's matching side: -10 % of 400 is -40 in x, and -20 %
    // of 200 is -40 in y, which moves the 20 x 20 mark from (380, 180) to (340, 140).
    mark.Align.OffsetX = -10;
    mark.Align.OffsetY = -20;
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(400, 200);
    step.Run(image);
    // 20 x 20 at (380 - 40, 180 - 40)
    EXPECT_COLOUR(image, 345, 145, Qt::blue);
    // x 385, y 185 lies where the mark would be without offsets, so blank canvas there proves it
    // moved.
    EXPECT_COLOUR(image, 335, 145, kCanvas);
    EXPECT_COLOUR(image, 385, 185, kCanvas);
}

// Expected is the background moved towards the mark by Opacity percent.
struct TBlendCase {
    QRgb Mark;
    QRgb Background;
    int Opacity;
    QRgb Expected;
};

class WatermarkOpacityTest : public ::testing::TestWithParam<TBlendCase> {};

TEST_P(WatermarkOpacityTest, BlendsWithThePicture) {
    const TBlendCase& c = GetParam();
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(20, 20, QColor(c.Mark)), amCenter, 50, c.Opacity);
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(100, 100, QColor(c.Background));
    step.Run(image);
    // The 20 x 20 mark scaled to 50 % of the 100 x 100 picture covers 25..75 around the centre, so
    // (50, 50) is inside it and (5, 5) is not.
    EXPECT_COLOUR(image, 50, 50, QColor(c.Expected));
    EXPECT_COLOUR(image, 5, 5, QColor(c.Background));
}

// For example, black over (200, 100, 40) at 25 % gives 200 × 0.75 = 150, 100 × 0.75 = 75 and 40 ×
// 0.75 = 30. Opacities 100 and 0 give the mark and the background exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, WatermarkOpacityTest,
    ::testing::Values(TBlendCase{qRgb(0, 0, 0), qRgb(255, 255, 255), 50, qRgb(128, 128, 128)},
                      TBlendCase{qRgb(255, 0, 0), qRgb(0, 0, 255), 50, qRgb(128, 0, 128)},
                      TBlendCase{qRgb(0, 0, 0), qRgb(200, 100, 40), 25, qRgb(150, 75, 30)},
                      TBlendCase{qRgb(0, 200, 0), qRgb(0, 0, 0), 100, qRgb(0, 200, 0)},
                      TBlendCase{qRgb(0, 200, 0), qRgb(10, 20, 30), 0, qRgb(10, 20, 30)}));

TEST(WatermarkStep, TransparentPartsOfTheWatermarkLeaveThePicture) {
    TLayerFiles files;
    // At scale 100 the mark covers the whole canvas, so the centre pixel shows only what the fully
    // transparent pixels let through.
    TImageWatermarkInfo mark = ImageMark(files.Solid(20, 20, QColor(0, 0, 0, 0)), amCenter, 100);
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(100, 100, QColor(10, 200, 30));
    step.Run(image);
    EXPECT_COLOUR(image, 50, 50, QColor(10, 200, 30));
}

// Green tiles without a gap cover every pixel of the picture area, and nothing of the
// padding; with a gap the copies alternate with the picture.
TEST(WatermarkStep, TilesCoverThePictureArea) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(10, 10, Qt::green), amCenter, 10);
    mark.Mode = wmTile;
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(250, 200);
    step.Run(image, QPointF(0.2, 0)); // picture area x 25..225
    // With blank share 0.2 on width 250, 25 pixels of padding lie on each side, and 10 % of the
    // 200 high area gives 20 x 20 tiles. Every pixel in x 25..224 must be green.
    int uncovered = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 25; x < 225; ++x)
            uncovered += !Near(At(image, x, y), Qt::green);
    EXPECT_EQ(uncovered, 0);
    // Every seventh row is sampled in both padding strips.
    for (int y = 0; y < 200; y += 7) {
        EXPECT_COLOUR(image, 10, y, kCanvas);
        EXPECT_COLOUR(image, 240, y, kCanvas);
    }

    mark.Gap = 100; // tiles of 20 + 20 pixels, the grid starting at the canvas corner
    TZoWorkImage gapped = Canvas(200, 200);
    // Reusing step works because Run copies the changed Gap from mark. Tiles cover 0..20 and
    // 40..60 on each axis, with gaps over 20..40.
    step.Run(gapped);
    // (45, 45) lies in the second tile diagonally; (25, 5), (5, 25) and (30, 30) fall in the gap
    // rows and columns.
    EXPECT_COLOUR(gapped, 5, 5, Qt::green);
    EXPECT_COLOUR(gapped, 45, 45, Qt::green);
    EXPECT_COLOUR(gapped, 25, 5, kCanvas);
    EXPECT_COLOUR(gapped, 5, 25, kCanvas);
    EXPECT_COLOUR(gapped, 30, 30, kCanvas);
}

TEST(WatermarkStep, RotatedTilesStillCoverThePicture) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(10, 10, Qt::green), amCenter, 10);
    mark.Mode = wmTile;
    mark.rotate = 30;
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(200, 200);
    step.Run(image);
    // A pixel counts as green when green exceeds 200 and red stays below 60, which leaves room for
    // blended seams. 97 % of 40000 is 38800 pixels.
    int covered = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            covered += At(image, x, y).green() > 200 && At(image, x, y).red() < 60;
    // seams between turned tiles may blend a little, nothing is left bare
    EXPECT_GT(covered, 200 * 200 * 97 / 100);
}

TEST(WatermarkStep, RotationTurnsAboutTheWatermarksCentre) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(100, 20, Qt::blue), amCenter, 50);
    mark.rotate = 90;
    TStep step;
    step.Image = &mark;
    TZoWorkImage image = Canvas(200, 200);
    step.Run(image);
    // 100 x 20 centred at (100, 100), turned upright: x 90..110, y 50..150
    EXPECT_COLOUR(image, 100, 55, Qt::blue);
    EXPECT_COLOUR(image, 100, 145, Qt::blue);
    // Unturned, the bar would cover x 50..150 at y 90..110, so canvas at x 60 and 140 on row 100
    // shows that it turned.
    EXPECT_COLOUR(image, 60, 100, kCanvas);
    EXPECT_COLOUR(image, 140, 100, kCanvas);
}

// Red text with a black, sharp, fully opaque shadow far away: the shadow's ink lies on
// the side the angle points to.
struct TShadowDirectionCase {
    int Angle;
    int DX, DY; // sign of the expected shift
};

class WatermarkShadowTest : public ::testing::TestWithParam<TShadowDirectionCase> {};

TEST_P(WatermarkShadowTest, LiesInTheDirectionOfTheAngle) {
    const TShadowDirectionCase& c = GetParam();
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"HHH"};
    text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    text.TextInfo.FontColor = 0xFFFF0000;
    text.TextInfo.EdgeEnable = false;
    text.Align = {amCenter, 0, 0};
    text.Scale = 40;
    text.Opacity = 100;
    text.HasShadow = true;
    text.Shadow.Angle = c.Angle;
    text.Shadow.Distance = 30;
    text.Shadow.Opacity = 100;
    text.Shadow.Blur = 0;
    text.Shadow.Color = 0x000000;
    TStep step;
    step.Text = &text;
    TZoWorkImage image = Canvas(400, 400);
    step.Run(image);

    // The test compares the centroids of red ink and near-black ink. The shadow partly hidden
    // under the text still pulls the black centroid towards the angle.
    double redX = 0, redY = 0, blackX = 0, blackY = 0;
    int reds = 0, blacks = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const QColor p = At(image, x, y);
            if (p.red() > 200 && p.green() < 60) {
                redX += x, redY += y, ++reds;
            } else if (p.red() < 60 && p.green() < 60 && p.blue() < 60) {
                blackX += x, blackY += y, ++blacks;
            }
        }
    // These minimum counts keep the centroid divisions below away from zero and prove both inks
    // were drawn.
    ASSERT_GT(reds, 500);
    ASSERT_GT(blacks, 200);
    // y grows downward in the image, so angle 90 expects a positive dy and angle 270 a negative
    // one.
    const double dx = blackX / blacks - redX / reds;
    const double dy = blackY / blacks - redY / reds;
    // Along a shifted axis the centroid must move at least 5 pixels in the expected sign; on an
    // unshifted axis it must stay within 3 pixels.
    if (c.DX != 0)
        EXPECT_GT(dx * c.DX, 5) << dx;
    else
        EXPECT_LT(std::abs(dx), 3) << dx;
    if (c.DY != 0)
        EXPECT_GT(dy * c.DY, 5) << dy;
    else
        EXPECT_LT(std::abs(dy), 3) << dy;
}

// At 45°, a distance of 30 splits into about 21 pixels in each of x and y, so both must grow.
INSTANTIATE_TEST_SUITE_P(Table, WatermarkShadowTest,
                         ::testing::Values(TShadowDirectionCase{0, 1, 0}, TShadowDirectionCase{90, 0, 1},
                                           TShadowDirectionCase{180, -1, 0}, TShadowDirectionCase{270, 0, -1},
                                           TShadowDirectionCase{45, 1, 1}));

TEST(WatermarkStep, TextSitsAboveTheImageWatermark) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(10, 10, Qt::blue), amCenter, 100);
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"IIIIIIII"};
    text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    text.TextInfo.FontColor = 0xFFFF0000;
    text.TextInfo.EdgeEnable = false;
    text.TextInfo.FontStyle = fsBold;
    text.Scale = 90;
    text.Opacity = 100;
    TStep step;
    step.Image = &mark;
    step.Text = &text;
    TZoWorkImage image = Canvas(200, 200);
    step.Run(image);
    // The blue picture covers everything; red shows only because the text lies above it.
    int red = 0, blue = 0;
    // The tolerance of 30 also counts anti-aliased glyph edges as red; if the image were drawn
    // after the text, the red count would be zero.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            red += Near(At(image, x, y), Qt::red, 30);
            blue += Near(At(image, x, y), Qt::blue, 30);
        }
    EXPECT_GT(red, 1000);
    EXPECT_GT(blue, 1000);
}

TEST(WatermarkStep, EachPictureGetsItsOwnLines) {
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"typed"};
    text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    text.TextInfo.EdgeEnable = false;
    text.Scale = 100;
    text.Opacity = 100;
    text.Align = {amTopLeft, 0, 0};
    TStep step;
    step.Text = &text;
    auto inkWidth = [&](const QStringList& lines) {
        TZoWorkImage image = Canvas(400, 100);
        step.Run(image, {0, 0}, lines);
        // inkWidth returns the rightmost column with any pixel whose red is below 100, or -1 if
        // none is found.
        int right = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                if (At(image, x, y).red() < 100)
                    right = std::max(right, x);
        // The record's own text is "typed", so the two different widths show that the lines passed
        // to Draw are what gets drawn.
        return right;
    };
    // a wide line fills the width at 100 %; one narrow glyph at the same height does not
    EXPECT_GT(inkWidth({"WWWWWWWWWW"}), 350);
    EXPECT_LT(inkWidth({"i"}), 100);
}

TEST(WatermarkStep, UnreadableImageLeavesOnlyTheText) {
    TLayerFiles files;
    const QString broken = files.Path(QStringLiteral("broken.png"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, so its bytes are on disk before the step
        // tries to read them.
        f.write("\x89PNG\r\n\x1a\nthis is not a picture");
    }
    TImageWatermarkInfo mark = ImageMark(broken, amCenter, 100);
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"MMM"};
    text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    text.TextInfo.FontColor = 0xFF0000FF;
    text.TextInfo.EdgeEnable = false;
    text.Opacity = 100;
    TStep step;
    step.Image = &mark;
    step.Text = &text;
    TZoWorkImage image = Canvas(300, 300);
    step.Run(image);
    // The image layer still exists but holds a null bitmap, and drawing goes on with the text
    // alone.
    ASSERT_NE(step.Layers.ImageLayer(), nullptr);
    EXPECT_TRUE(step.Layers.ImageLayer()->Bmp().isNull());
    int blue = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            blue += Near(At(image, x, y), Qt::blue, 20);
    EXPECT_GT(blue, 500);
}

TEST(WatermarkStep, GreyPicturesTakeAColouredWatermark) {
    TLayerFiles files;
    TImageWatermarkInfo mark = ImageMark(files.Solid(10, 10, Qt::red), amCenter, 50);
    TStep step;
    step.Image = &mark;
    TZoWorkImage image;
    // A greyscale source cannot hold red, so the red probe shows that the step draws in a colour
    // format; the grey corner shows the picture itself is kept.
    image.Bitmap = QImage(100, 100, QImage::Format_Grayscale8);
    image.Bitmap.fill(QColor(90, 90, 90));
    step.Run(image);
    EXPECT_COLOUR(image, 50, 50, Qt::red);
    EXPECT_COLOUR(image, 5, 5, QColor(90, 90, 90));
}

TEST(WatermarkStep, PreparationAndRemovalOfTheLayers) {
    TLayerFiles files;
    // The 80 x 40 mark is wider than high, so its thumbnail takes the conversion size on its
    // width.
    TImageWatermarkInfo mark = ImageMark(files.Solid(8000 / 100, 4000 / 100, Qt::red), amCenter, 50);
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"T"};
    TWatermarkSettings info;
    info.ImageEnabled = info.TextEnabled = true;
    info.Image = mark;
    info.Text = text;
    TZoWatermarkLayers layers;
    layers.PrepareWatermarkLayers(info);
    EXPECT_EQ(layers.ImageLayerIndex(), 0);
    EXPECT_EQ(layers.TextLayerIndex(), 1);
    ASSERT_NE(layers.ImageLayer(), nullptr);
    ASSERT_NE(layers.TextLayer(), nullptr);
    // The text layer is checked on its height instead, the side that reaches kConversionThumbSize
    // for it.
    EXPECT_EQ(layers.ImageLayer()->ThumbWidth(), kConversionThumbSize);
    EXPECT_EQ(layers.TextLayer()->ThumbHeight(), kConversionThumbSize);
    // Prepared layers are hidden, none is current and the text layer is unselected, so nothing of
    // them shows before Draw.
    EXPECT_FALSE(layers.ImageLayer()->Visible());
    EXPECT_FALSE(layers.TextLayer()->Visible());
    EXPECT_EQ(layers.LayerManager().CurrentLayer(), -1);
    EXPECT_FALSE(layers.TextLayer()->Selected());

    // Preparing again (a second run) starts from scratch.
    TWatermarkSettings textOnly = info;
    textOnly.ImageEnabled = false;
    // Only the text layer remains, now at index 0, so the earlier image layer was dropped, not
    // kept.
    layers.PrepareWatermarkLayers(textOnly);
    EXPECT_EQ(layers.LayerManager().Count(), 1);
    EXPECT_EQ(layers.ImageLayerIndex(), -1);
    EXPECT_EQ(layers.TextLayerIndex(), 0);

    // Removal empties the manager and resets the text index to -1 and its pointer to null.
    layers.RemoveWatermarkLayers();
    EXPECT_EQ(layers.LayerManager().Count(), 0);
    EXPECT_EQ(layers.TextLayerIndex(), -1);
    EXPECT_EQ(layers.TextLayer(), nullptr);
}

// Both switched off (their records filled in all the same): nothing is drawn, and the
// picture keeps its format.
TEST(WatermarkStep, NothingWhileBothAreOff) {
    TLayerFiles files;
    TWatermarkSettings off;
    off.Image = ImageMark(files.Solid(10, 10, Qt::red), amCenter, 100);
    off.Text.TextInfo.Text = QStringList{"MMM"};
    TZoWatermarkLayers layers;
    TZoWorkImage image;
    image.Bitmap = QImage(50, 50, QImage::Format_Grayscale8);
    image.Bitmap.fill(QColor(90, 90, 90));
    const QImage before = image.Bitmap;
    // Drawing before any preparation must leave the bitmap unchanged.
    layers.Draw(off, {}, image, {0, 0});
    EXPECT_EQ(image.Bitmap, before);
    layers.PrepareWatermarkLayers(off);
    EXPECT_EQ(layers.LayerManager().Count(), 0);
    // Even with lines passed in, the prepared but empty set draws nothing and leaves the greyscale
    // format in place.
    layers.Draw(off, {"MMM"}, image, {0, 0});
    EXPECT_EQ(image.Bitmap, before);
    EXPECT_EQ(image.Bitmap.format(), QImage::Format_Grayscale8);
}

} // namespace
