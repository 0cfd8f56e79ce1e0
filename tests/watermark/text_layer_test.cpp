// Rendering of the text layer: font size from the layer height, line alignment, the
// outline, the shadow silhouette, fonts that are not installed, and the blur.
#include "watermark/layer_manager.h"
#include "watermark/shadow_blur.h"
#include "watermark/text_layer.h"

#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

TTextInfo Info(QStringList lines) {
    TTextInfo info;
    info.Text = std::move(lines);
    info.FontName = QStringLiteral("DejaVu Sans");
    info.FontColor = 0xFF000000;
    info.EdgeEnable = false;
    info.EdgeThickness = 0;
    return info;
}

// Rows [top, bottom) and the columns holding ink (alpha above half) within them.
struct TInk {
    int Left = -1;
    int Right = -1;
    bool Empty() const { return Left < 0; }
};

TInk InkInRows(const QImage& image, int top, int bottom) {
    TInk ink;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                if (ink.Left < 0 || x < ink.Left)
                    ink.Left = x;
                ink.Right = std::max(ink.Right, x);
            }
    return ink;
}

struct TFontSizeCase {
    float LayerHeight;
    int Lines;
    int Points;
};

class TextFontSizeTest : public ::testing::TestWithParam<TFontSizeCase> {};

TEST_P(TextFontSizeTest, FollowsTheLayerHeightWithinLimits) {
    const TFontSizeCase& c = GetParam();
    TZoTextLayer layer;
    layer.SetAspectRatio(false);
    layer.SetHeight(c.LayerHeight);
    QStringList lines;
    for (int i = 0; i < c.Lines; ++i)
        lines << QStringLiteral("line");
    layer.SetText(lines);
    EXPECT_EQ(layer.Font().pointSize(), c.Points);
    EXPECT_EQ(layer.Height(), c.LayerHeight); // the layer's own size does not change
    // SetFont derives the size in the same way, whatever size the font came with.
    QFont font = layer.Font();
    font.setPointSize(7);
    layer.SetFont(font);
    EXPECT_EQ(layer.Font().pointSize(), c.Points);
}

INSTANTIATE_TEST_SUITE_P(Table, TextFontSizeTest,
                         ::testing::Values(TFontSizeCase{120, 3, 40}, TFontSizeCase{20, 1, 24},
                                           TFontSizeCase{400, 1, 256}, TFontSizeCase{100, 1, 100},
                                           TFontSizeCase{101, 2, 50})); // 50.5 rounds to even

TEST(TextLayer, BitmapHeightGrowsWithTheLines) {
    TZoTextLayer layer;
    layer.UpdateTextInfo(Info({"Ag"}));
    const QImage one = layer.Bmp();
    layer.UpdateTextInfo(Info({"Ag", "Ag", "Ag"}));
    const QImage three = layer.Bmp();
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(three.isNull());
    // two more lines of 72 pixels each, plus the edge spacing
    EXPECT_NEAR(three.height() - one.height(), 2 * 72 + 2 * layer.EdgeHeight(), 1.5);
    EXPECT_EQ(three.width(), one.width());
    EXPECT_FLOAT_EQ(layer.Ratio(), float(three.width()) / three.height());
}

class TextAlignTest : public ::testing::TestWithParam<TStringAlign> {};

// Lines of different lengths that end and begin with the same glyph: their ink shares
// the left edge, the centre or the right edge.
TEST_P(TextAlignTest, LinesShareTheirEdgeOrCentre) {
    TZoTextLayer layer;
    TTextInfo info = Info({"nu", "nununununu", "nunu"});
    info.FontAlign = GetParam();
    layer.UpdateTextInfo(info);
    const QImage& bmp = layer.Bmp();
    ASSERT_FALSE(bmp.isNull());
    std::vector<TInk> lines;
    for (int d = 0; d < 3; ++d) {
        const int top = d * 72 + int((d + 1) * layer.EdgeHeight());
        lines.push_back(InkInRows(bmp, top + 5, top + 65));
        ASSERT_FALSE(lines.back().Empty()) << d;
    }
    EXPECT_GT(lines[1].Right - lines[1].Left, 3 * (lines[0].Right - lines[0].Left));
    for (int d : {0, 2}) {
        switch (GetParam()) {
        case saLeft:
            EXPECT_NEAR(lines[d].Left, lines[1].Left, 1);
            break;
        case saRight:
            EXPECT_NEAR(lines[d].Right, lines[1].Right, 1);
            break;
        case saCenter:
            EXPECT_NEAR(lines[d].Left + lines[d].Right, lines[1].Left + lines[1].Right, 2);
            break;
        }
    }
    // the longest line spans the bitmap
    EXPECT_LE(lines[1].Left, 10);
    EXPECT_GE(lines[1].Right, bmp.width() - 11);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignTest, ::testing::Values(saLeft, saCenter, saRight));

// Black glyphs with a pure white outline: white pixels show only with the edge on, and
// then on both sides of the text too (half the pen lies outside the glyphs).
TEST(TextLayer, OutlineShowsOnlyWhenEnabled) {
    auto whitePixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
            }
        return n;
    };
    TZoTextLayer layer;
    TTextInfo info = Info({"HOLD"});
    info.EdgeColor = 0xFFFFFFFF;
    info.EdgeThickness = 100;
    layer.UpdateTextInfo(info);
    EXPECT_EQ(whitePixels(layer.Bmp()), 0);
    EXPECT_GT(layer.EdgeHeight(), 0); // the edge spacing stays although nothing strokes
    const int heightWithout = layer.Bmp().height();
    const int linesHeight = 72 + 1; // one line box, at least

    info.EdgeEnable = true;
    layer.UpdateTextInfo(info);
    const QImage& bmp = layer.Bmp();
    EXPECT_GT(whitePixels(bmp), 200);
    EXPECT_GE(heightWithout, linesHeight);
    // The outline is not cut at the ends of the line: the outermost columns are clear.
    EXPECT_TRUE(InkInRows(bmp, 0, bmp.height()).Left > 0);
    EXPECT_TRUE(InkInRows(bmp, 0, bmp.height()).Right < bmp.width() - 1);
}

TEST(TextLayer, StylesChangeTheGlyphs) {
    auto ink = [](const QImage& image, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 128;
        return n;
    };
    TZoTextLayer layer;
    TTextInfo info = Info({"mmmm"});
    layer.UpdateTextInfo(info);
    const QImage regular = layer.Bmp();
    info.FontStyle = fsBold;
    layer.UpdateTextInfo(info);
    EXPECT_TRUE(layer.Font().bold());
    EXPECT_GT(ink(layer.Bmp(), 0, layer.Bmp().height()), ink(regular, 0, regular.height()) * 11 / 10);
    // Underline: ink below the baseline, where "m" has none.
    info.FontStyle = fsUnderline;
    layer.UpdateTextInfo(info);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(72);
    const int baseline = int(layer.EdgeHeight() + QFontMetricsF(font).ascent());
    EXPECT_EQ(ink(regular, baseline + 2, regular.height()), 0);
    EXPECT_GT(ink(layer.Bmp(), baseline + 2, layer.Bmp().height()), layer.Bmp().width());
}

TEST(TextLayer, FontThatIsNotInstalledKeepsTheFamily) {
    TZoTextLayer layer;
    TTextInfo info = Info({"Text"});
    info.FontName = QStringLiteral("DejaVu Serif");
    layer.UpdateTextInfo(info);
    EXPECT_EQ(layer.Font().family(), QStringLiteral("DejaVu Serif"));
    info.FontName = QStringLiteral("No Such Family 4711");
    info.FontStyle = fsItalic;
    layer.UpdateTextInfo(info);
    EXPECT_EQ(layer.Font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(layer.Font().italic());
    EXPECT_FALSE(layer.Bmp().isNull());
    // A well-known name maps to its installed metric equivalent.
    EXPECT_EQ(InstalledFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(InstalledFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(InstalledFontFamily(QStringLiteral("No Such Family 4711")).isEmpty());
}

TEST(TextLayer, EmptyTextChangesNothingOrRemovesTheBitmap) {
    TZoTextLayer layer;
    layer.UpdateTextInfo(Info({"Text"}));
    const QImage before = layer.Bmp();
    ASSERT_FALSE(before.isNull());
    layer.UpdateTextInfo(Info({}));
    EXPECT_EQ(layer.Bmp(), before);
    const QFont font = layer.Font();
    layer.SetText({});
    EXPECT_TRUE(layer.Bmp().isNull());
    EXPECT_EQ(layer.Font(), font);
}

TEST(TextLayer, UsesThePicturesOwnLinesInAConversion) {
    TZoTextLayer layer;
    const TTextInfo info = Info({"{Counter}"});
    layer.UpdateTextInfo(info, {"wwwwwwww"});
    EXPECT_EQ(layer.Text(), QStringList{"wwwwwwww"});
    layer.UpdateTextInfo(info, {"i"});
    EXPECT_EQ(layer.Text(), QStringList{"i"});
    // a picture without lines of its own takes the lines as typed
    layer.UpdateTextInfo(info, {});
    EXPECT_EQ(layer.Text(), QStringList{"{Counter}"});
}

TEST(TextLayer, LargeTextIsKeptWithinTheThumbSize) {
    TZoTextLayer free;
    const TTextInfo info = Info({"A rather long watermark line"});
    free.UpdateTextInfo(info);
    const float textRatio = free.Ratio();
    ASSERT_GT(free.Bmp().width(), 400);

    TZoTextLayer layer;
    layer.SetAspectRatio(false);
    layer.SetHeight(20);
    layer.SetThumbSize(200, 200);
    layer.UpdateTextInfo(info);
    ASSERT_FALSE(layer.Bmp().isNull());
    EXPECT_GE(layer.Bmp().width(), 199);
    EXPECT_LE(layer.Bmp().width(), 200);
    EXPECT_NEAR(layer.Ratio(), textRatio, textRatio * 0.05);

    // A layer much higher than the reduced bitmap keeps half its height in pixels,
    // with the text's own proportions.
    layer.SetHeight(100);
    layer.UpdateTextInfo(info);
    EXPECT_EQ(layer.Bmp().height(), 50);
    EXPECT_NEAR(layer.Ratio(), textRatio, textRatio * 0.05);
}

// The silhouette is 200 pixels wide for the text block; a blurred one carries room for
// the blur, so it fades to nothing before the bitmap ends (no hard edge on the picture).
TEST(TextLayer, ShadowSilhouetteFadesOutInsideItsBitmap) {
    TZoTextLayer layer;
    TShadowInfo shadow;
    shadow.Blur = 3;
    shadow.Opacity = 100;
    layer.UpdateShadowInfo(&shadow);
    layer.UpdateTextInfo(Info({"Edge to edge"}));
    const QImage& silhouette = layer.ShadowBmp();
    ASSERT_FALSE(silhouette.isNull());
    EXPECT_EQ(silhouette.width(), 200 + 2 * 9);
    int border = 0, ink = 0;
    for (int y = 0; y < silhouette.height(); ++y)
        for (int x = 0; x < silhouette.width(); ++x) {
            const int a = qAlpha(silhouette.pixel(x, y));
            ink += a > 30;
            if (x == 0 || y == 0 || x == silhouette.width() - 1 || y == silhouette.height() - 1)
                border = std::max(border, a);
        }
    EXPECT_GT(ink, 300);
    EXPECT_LE(border, 3);

    // Without blur the silhouette is sharp and has no margin.
    layer.SetShadowBlur(0);
    EXPECT_EQ(layer.ShadowBmp().width(), 200);
}

TEST(ShadowBlur, KernelIsANormalisedGaussian) {
    for (double radius : {0.5, 2.0, 10.0, 80.0}) {
        const std::vector<int> kernel = TZoTextShadowPRoc::Kernel(radius);
        ASSERT_EQ(kernel.size() % 2, 1u);
        ASSERT_LE(kernel.size(), 201u);
        const int sum = std::accumulate(kernel.begin(), kernel.end(), 0);
        EXPECT_NEAR(sum, 65536, int(kernel.size()));
        const size_t mid = kernel.size() / 2;
        for (size_t i = 0; i < mid; ++i) {
            EXPECT_EQ(kernel[i], kernel[kernel.size() - 1 - i]);
            EXPECT_LE(kernel[i], kernel[i + 1]);
        }
        EXPECT_GT(kernel.front(), 0);
        // the weight of offset 1 relative to the centre: exp(-1 / (2 r^2))
        EXPECT_NEAR(double(kernel[mid + 1]) / kernel[mid], std::exp(-0.5 / (radius * radius)), 0.01);
    }
    EXPECT_EQ(TZoTextShadowPRoc::Kernel(0), std::vector<int>{65536});
}

TEST(ShadowBlur, SpreadsAlphaAndColoursTheTransparentPixels) {
    QImage bmp(41, 41, QImage::Format_ARGB32);
    bmp.fill(Qt::transparent);
    bmp.setPixel(20, 20, qRgba(0, 0, 255, 255));
    TZoTextShadowPRoc processor;

    QImage sharp = bmp;
    processor.ShadowPRoc(sharp, 0, qRgba(255, 0, 0, 255), 1);
    EXPECT_EQ(qAlpha(sharp.pixel(20, 20)), 255);
    EXPECT_EQ(qAlpha(sharp.pixel(21, 20)), 0);

    processor.ShadowPRoc(bmp, 3, qRgba(255, 0, 0, 255), 1);
    // An independent Gaussian: the centre keeps 255 * g(0)^2 of its alpha.
    double total = 0;
    for (int i = -100; i <= 100; ++i)
        total += std::exp(-(i / 3.0) * (i / 3.0) / 2);
    const double g0 = 1 / total;
    EXPECT_NEAR(qAlpha(bmp.pixel(20, 20)), 255 * g0 * g0, 1.0);
    const double g3 = std::exp(-0.5) / total;
    EXPECT_NEAR(qAlpha(bmp.pixel(23, 20)), 255 * g0 * g3, 1.0);
    EXPECT_EQ(qAlpha(bmp.pixel(23, 20)), qAlpha(bmp.pixel(17, 20)));
    EXPECT_EQ(qAlpha(bmp.pixel(23, 20)), qAlpha(bmp.pixel(20, 23)));
    // the once-opaque pixel keeps its colour, the rest took the shadow colour
    EXPECT_EQ(qBlue(bmp.pixel(20, 20)), 255);
    EXPECT_EQ(qRed(bmp.pixel(23, 20)), 255);
    EXPECT_EQ(qBlue(bmp.pixel(23, 20)), 0);
}

} // namespace
