// Placement, sizing, dragging, hit tests and shadow offsets of a layer, as tables.
#include "layer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Scale is a percentage of the background; the expected values are for a layer that starts at (0,
// 0).
struct TResizeCase {
    const char* Name;
    int LayerW, LayerH;
    TAlignMode Anchor;
    float Scale, BackW, BackH;
    float X, Y, W, H; // expected, from a layer at (0, 0)
};

class LayerResizeTest : public ::testing::TestWithParam<TResizeCase> {};

TEST_P(LayerResizeTest, SizesRelativeToTheBackgroundKeepingTheAnchor) {
    const TResizeCase& c = GetParam();
    TLayerFiles files;
    auto layer = files.Layer(c.LayerW, c.LayerH);
    layer->MoveTo(0, 0);
    // The side with the larger ratio decides the size. "FullScaleFits" has a ratio of 0.5, which
    // is at most 300 / 300, so the height becomes 100 % of 300 and the width follows at 150. The
    // anchor point of the old rectangle stays where it was.
    layer->Resize(c.Anchor, c.Scale, c.BackW, c.BackH);
    EXPECT_FLOAT_EQ(layer->Width(), c.W);
    EXPECT_FLOAT_EQ(layer->Height(), c.H);
    EXPECT_FLOAT_EQ(layer->X(), c.X);
    EXPECT_FLOAT_EQ(layer->Y(), c.Y);
    // The axis follows to the new centre.
    EXPECT_NEAR(layer->Axis().x(), c.X + c.W / 2, 1e-3);
    EXPECT_NEAR(layer->Axis().y(), c.Y + c.H / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerResizeTest,
    ::testing::Values(
        // ratio 2 is above 1000 / 1000: the width decides
        TResizeCase{"WideOnSquare", 200, 100, amTopLeft, 50, 1000, 1000, 0, 0, 500, 250},
        // 2 <= 4000 / 1000: the height decides
        TResizeCase{"WideOnWider", 200, 100, amTopLeft, 50, 4000, 1000, 0, 0, 1000, 500},
        TResizeCase{"FullScaleFits", 100, 200, amTopLeft, 100, 300, 300, 0, 0, 150, 300},
        // grows by 300 x 150: the centre stays, the bottom-right corner stays
        TResizeCase{"CenterAnchor", 200, 100, amCenter, 50, 1000, 1000, -150, -75, 500, 250},
        TResizeCase{"BottomRightAnchor", 200, 100, amButtomRight, 50, 1000, 1000, -300, -150, 500, 250},
        TResizeCase{"TopCenterAnchor", 200, 100, amTopCenter, 50, 1000, 1000, -150, 0, 500, 250},
        // 0.1 x 0.05 is below the smallest size (ratio 2: 2 x 1)
        TResizeCase{"MinimumSize", 200, 100, amTopLeft, 1, 10, 10, 0, 0, 2, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Offsets are whole percentages of the background's width and height.
struct TAlignCase {
    TAlignMode Mode;
    int OffsetX, OffsetY;
    float X, Y;
};

class LayerAlignTest : public ::testing::TestWithParam<TAlignCase> {};

// A 200 x 100 layer on a 1000 x 800 background whose corner is at (10, 20).
TEST_P(LayerAlignTest, PlacesOnTheGridWithPercentOffsets) {
    const TAlignCase& c = GetParam();
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    // The last argument is the background's top-left corner, which is added to every position. For
    // example, the centre column is 10 + (1000 - 200) / 2 = 410, and the bottom row is 20 + (800 -
    // 100) = 720.
    layer->Align(1000, 800, TAlignInfo{c.Mode, c.OffsetX, c.OffsetY}, QPointF(10, 20));
    EXPECT_FLOAT_EQ(layer->X(), c.X);
    EXPECT_FLOAT_EQ(layer->Y(), c.Y);
    EXPECT_FLOAT_EQ(layer->Width(), 200);
    // Aligning only moves the layer. The size stays the same and the axis goes to the new centre.
    EXPECT_EQ(layer->Axis(), QPointF(c.X + 100, c.Y + 50));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerAlignTest,
    ::testing::Values(TAlignCase{amTopLeft, 0, 0, 10, 20}, TAlignCase{amTopCenter, 0, 0, 410, 20},
                      TAlignCase{amTopRight, 0, 0, 810, 20}, TAlignCase{amCenterLeft, 0, 0, 10, 370},
                      TAlignCase{amCenter, 0, 0, 410, 370}, TAlignCase{amCenterRight, 0, 0, 810, 370},
                      TAlignCase{amButtomLeft, 0, 0, 10, 720}, TAlignCase{amButtomCenter, 0, 0, 410, 720},
                      TAlignCase{amButtomRight, 0, 0, 810, 720},
                      // 10 % of 1000 and -5 % of 800 move every mode alike
                      TAlignCase{amTopLeft, 10, -5, 110, -20}, TAlignCase{amCenter, 10, -5, 510, 330},
                      TAlignCase{amButtomRight, -10, 5, 710, 760}));

// Both inputs end in an exact half. Rounding halves away from zero would give 551 and 51 instead.
TEST(LayerAlign, RoundsHalvesToEven) {
    TLayerFiles files;
    auto layer = files.Layer(100, 50);
    // centre column: round(500.5 - 50) = 450 (tie to even), offset round(100.1) = 100
    layer->Align(1001, 1000, TAlignInfo{amCenter, 10, 0}, QPointF(0, 0));
    EXPECT_FLOAT_EQ(layer->X(), 550);
    // offset 5 % of 1010 = 50.5 rounds to 50
    layer->Align(1010, 1000, TAlignInfo{amTopLeft, 5, 0}, QPointF(0, 0));
    EXPECT_FLOAT_EQ(layer->X(), 50);
}

TEST(LayerAlign, KeepsTheRotation) {
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    layer->SetRotate(30);
    // Aligning uses the unturned 200 x 100 size: 1000 - 200 = 800 and 800 - 100 = 700.
    layer->Align(1000, 800, TAlignInfo{amButtomRight, 0, 0}, QPointF(0, 0));
    EXPECT_FLOAT_EQ(layer->X(), 800);
    EXPECT_FLOAT_EQ(layer->Y(), 700);
    EXPECT_DOUBLE_EQ(layer->Rotate(), 30);
}

struct THitCase {
    double Rotate;
    float X, Y;
    bool Inside;
};

class LayerHitTest : public ::testing::TestWithParam<THitCase> {};

// A 200 x 100 layer at (100, 100) turned about its centre (200, 150). Turned by 90
// degrees it covers x 150..250 and y 50..250 on screen.
TEST_P(LayerHitTest, TestsTheRotatedRectangle) {
    const THitCase& c = GetParam();
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    // Unturned, the layer covers [100, 300) x [100, 200). Its left and top edges are inside and
    // its right and bottom edges are outside.
    layer->MoveTo(100, 100);
    layer->SetRotate(c.Rotate);
    EXPECT_EQ(layer->CursorInRect(c.X, c.Y), c.Inside)
        << "rotate " << c.Rotate << " at " << c.X << "," << c.Y;
}

INSTANTIATE_TEST_SUITE_P(Table, LayerHitTest,
                         ::testing::Values(THitCase{0, 100, 100, true}, // top-left corner belongs
                                           THitCase{0, 299.5f, 199.5f, true},
                                           THitCase{0, 300, 150, false}, // right edge does not
                                           THitCase{0, 200, 200, false}, // bottom edge does not
                                           THitCase{0, 120, 150, true},
                                           THitCase{90, 120, 150, false}, // inside only unturned
                                           THitCase{90, 200, 60, true},   // inside only turned
                                           THitCase{90, 240, 240, true}, THitCase{90, 260, 150, false},
                                           THitCase{45, 200, 150, true},  // the centre never moves
                                           THitCase{45, 290, 110, false}, // a corner turned away
                                           THitCase{45, 200, 95, true})); // above the unturned top

TEST(LayerAxis, UpdateAxisKeepsThePictureInPlace) {
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    layer->MoveTo(100, 100);
    layer->SetAxis(QPointF(100, 100)); // turn about the top-left corner
    layer->SetRotate(90);
    // Turns each corner about whatever axis is current when called, so the two calls show whether
    // the picture moved on screen.
    auto corners = [&] {
        const QPointF a = layer->Axis();
        const float x = layer->X(), y = layer->Y(), w = layer->Width(), h = layer->Height();
        return std::array<QPointF, 4>{RotatePoint({x, y}, a, 90), RotatePoint({x + w, y}, a, 90),
                                      RotatePoint({x, y + h}, a, 90), RotatePoint({x + w, y + h}, a, 90)};
    };
    const auto before = corners();
    // Moves the axis to the rectangle's centre and shifts x and y so that the turned picture stays
    // where it was.
    layer->UpdateAxis();
    const auto after = corners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(before[i].x(), after[i].x(), 1e-3);
        EXPECT_NEAR(before[i].y(), after[i].y(), 1e-3);
    }
    EXPECT_NEAR(layer->Axis().x(), layer->X() + 100, 1e-3);
    EXPECT_NEAR(layer->Axis().y(), layer->Y() + 50, 1e-3);
}

TEST(LayerMove, DragAddsTheCursorMovement) {
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    layer->MoveTo(10, 20);
    layer->SetCursorOrigin(QPoint(50, 50));
    // The cursor moves by (7, -5) from its origin. That gives x = 10 + 7 = 17 and y = 20 - 5 = 15,
    // and the centre moves from (110, 70) to (117, 65).
    layer->Move(57, 45);
    EXPECT_FLOAT_EQ(layer->X(), 17);
    EXPECT_FLOAT_EQ(layer->Y(), 15);
    EXPECT_EQ(layer->Axis(), QPointF(117, 65));
    // The origin becomes the last cursor position, so the next Move adds only the movement made
    // since this one.
    EXPECT_EQ(layer->CursorOrigin(), QPoint(57, 45));
}

// Node names a handle: the corners, the edge middles, the rotation handle or none.
struct TDragCase {
    const char* Name;
    TTrackerNode Node;
    bool Aspect;
    double Rotate;
    int CursorX, CursorY; // on screen
    float X, Y, W, H;     // expected
};

class LayerDragTest : public ::testing::TestWithParam<TDragCase> {};

// A 200 x 100 layer at (0, 0), turned (if at all) about its centre (100, 50).
TEST_P(LayerDragTest, ResizesByTheHandle) {
    const TDragCase& c = GetParam();
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    layer->MoveTo(0, 0);
    layer->SetAspectRatio(c.Aspect);
    layer->SetRotate(c.Rotate);
    const QPointF axis = layer->Axis();
    // The cursor is turned back into the layer's unturned frame before the rectangle is changed.
    layer->Resize(c.Node, c.CursorX, c.CursorY);
    EXPECT_FLOAT_EQ(layer->X(), c.X);
    EXPECT_FLOAT_EQ(layer->Y(), c.Y);
    EXPECT_FLOAT_EQ(layer->Width(), c.W);
    EXPECT_FLOAT_EQ(layer->Height(), c.H);
    EXPECT_EQ(layer->Axis(), axis); // the axis stays until the preview re-centres it
}

INSTANTIATE_TEST_SUITE_P(Table, LayerDragTest,
                         ::testing::Values(
                             // dw = dh = 50, r = 1 <= 2, so dh = 25
                             TDragCase{"SECornerKeepsRatio", tnSE, true, 0, 250, 150, 0, 0, 250, 125},
                             // the same drag with the layer turned by 90 degrees: the frame point (250, 150)
                             // shows on screen at (0, 200)
                             TDragCase{"SECornerTurned", tnSE, true, 90, 0, 200, 0, 0, 250, 125},
                             TDragCase{"SECornerFree", tnSE, false, 0, 250, 150, 0, 0, 250, 150},
                             // far past the bottom-right corner: smallest size (2 x 1), bottom-right stays
                             TDragCase{"NWCornerToMinimum", tnNW, true, 0, 1000, 1000, 198, 99, 2, 1},
                             TDragCase{"NWCornerFree", tnNW, false, 0, -20, -10, -20, -10, 220, 110},
                             TDragCase{"SWCornerFree", tnSW, false, 0, -20, 130, -20, 0, 220, 130},
                             // top edge with the ratio kept: the width follows, x stays
                             TDragCase{"TopEdgeKeepsRatio", tnNC, true, 0, 100, -50, 0, -50, 300, 150},
                             TDragCase{"BottomEdgeFree", tnSC, false, 0, 100, 140, 0, 0, 200, 140},
                             TDragCase{"RightEdgeFree", tnCE, false, 0, 260, 50, 0, 0, 260, 100},
                             TDragCase{"RightEdgeKeepsRatio", tnCE, true, 0, 260, 50, 0, 0, 260, 130},
                             TDragCase{"LeftEdgeFree", tnCW, false, 0, 50, 50, 50, 0, 150, 100},
                             TDragCase{"RotateHandleChangesNothing", tnRotate, true, 0, 300, 300, 0, 0, 200,
                                       100},
                             TDragCase{"NoHandleChangesNothing", tnNone, true, 0, 300, 300, 0, 0, 200, 100}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TShadowCase {
    int Angle, Distance;
    float DX, DY;
};

class LayerShadowOffsetTest : public ::testing::TestWithParam<TShadowCase> {};

// A 300 x 200 layer: the distance is a percentage of the smaller side, 200.
TEST_P(LayerShadowOffsetTest, FollowsAngleAndDistance) {
    const TShadowCase& c = GetParam();
    TLayerFiles files;
    auto layer = files.Layer(300, 200);
    TShadowInfo shadow;
    shadow.Angle = c.Angle;
    shadow.Distance = c.Distance;
    layer->UpdateShadowInfo(&shadow);
    // Any non-null info turns the shadow on; null turns it off, as shown further down.
    EXPECT_TRUE(layer->ShadowEnable());
    EXPECT_NEAR(layer->ShadowX(), c.DX, 1e-3);
    EXPECT_NEAR(layer->ShadowY(), c.DY, 1e-3);
}

// An angle of 90 points down the screen. With a distance of 10 % of 200, that is 20 pixels: at 45
// degrees each axis gets 20 x cos 45 = 14.1421.
INSTANTIATE_TEST_SUITE_P(Table, LayerShadowOffsetTest,
                         ::testing::Values(TShadowCase{90, 10, 0, 20}, TShadowCase{0, 10, 20, 0},
                                           TShadowCase{180, 10, -20, 0}, TShadowCase{270, 5, 0, -10},
                                           TShadowCase{45, 10, 14.1421f, 14.1421f},
                                           TShadowCase{360, 50, 100, 0}, TShadowCase{135, 0, 0, 0}));

// The table accepts 0 and 360. 400 and -10 are rejected, and the offset set for 90 degrees stays.
TEST(LayerShadowOffset, AnglesOutsideTheCircleKeepThePreviousOffset) {
    TLayerFiles files;
    auto layer = files.Layer(300, 200);
    layer->SetShadowDistance(10);
    layer->SetShadowAngle(90);
    ASSERT_NEAR(layer->ShadowY(), 20, 1e-3);
    for (long double angle : {400.0L, -10.0L}) {
        layer->SetShadowAngle(angle);
        EXPECT_NEAR(layer->ShadowX(), 0, 1e-3);
        EXPECT_NEAR(layer->ShadowY(), 20, 1e-3);
    }
    layer->UpdateShadowInfo(nullptr);
    EXPECT_FALSE(layer->ShadowEnable());
}

// The tile has ratio 1.5 > 1, so its width becomes 10 % of 1000 = 100 and its height 66.67. Once
// tile mode is on, 10 % of that smaller side gives 6.6667.
TEST(LayerShadowOffset, TileModeMeasuresTheTile) {
    TLayerFiles files;
    auto layer = files.Layer(300, 200);
    layer->SetShadowDistance(10);
    layer->SetShadowAngle(0);
    layer->ResizeUnitImage(10, 1000, 1000); // tile 100 x 66.67
    layer->SetWrapMode(wmTile);
    EXPECT_NEAR(layer->ShadowX(), 6.6667, 1e-3);
}

// Tile mode reports false even after SetSelectable(true). Switching back to manual reports true
// again, which shows the stored flag was kept.
TEST(LayerProperties, TileModeIsNeverSelectable) {
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    EXPECT_TRUE(layer->Selectable());
    layer->SetWrapMode(wmTile);
    layer->SetSelectable(true);
    EXPECT_FALSE(layer->Selectable());
    layer->SetWrapMode(wmManual);
    EXPECT_TRUE(layer->Selectable());
    layer->SetSelectable(false);
    EXPECT_FALSE(layer->Selectable());
}

// The ratio is kept by default, so a width of 300 gives a height of 150, and a height of 40 gives
// a width of 80. With the ratio off, changing the width leaves the height at 40.
TEST(LayerProperties, WidthAndHeightWritersKeepTheRatio) {
    TLayerFiles files;
    auto layer = files.Layer(200, 100);
    layer->SetWidth(300);
    EXPECT_FLOAT_EQ(layer->Height(), 150);
    layer->SetHeight(40);
    EXPECT_FLOAT_EQ(layer->Width(), 80);
    layer->SetAspectRatio(false);
    layer->SetWidth(10);
    EXPECT_FLOAT_EQ(layer->Height(), 40);
    // tile mode reports the tile's size
    layer->ResizeUnitImage(10, 1000, 1000);
    layer->SetWrapMode(wmTile);
    // The tile is 10 % of 1000 wide with ratio 2, so 100 x 50, while the layer itself stays 10 x
    // 40.
    EXPECT_FLOAT_EQ(layer->Width(), 100);
    EXPECT_FLOAT_EQ(layer->Height(), 50);
}

struct TUnitCase {
    int LayerW, LayerH;
    float Scale, BackW, BackH;
    float UnitW, UnitH;
};

class LayerUnitSizeTest : public ::testing::TestWithParam<TUnitCase> {};

TEST_P(LayerUnitSizeTest, SizesOneTile) {
    const TUnitCase& c = GetParam();
    TLayerFiles files;
    auto layer = files.Layer(c.LayerW, c.LayerH);
    // Sizes one copy just as the layer Resize does. For a ratio of 0.5, which is at most 1, the
    // height becomes 10 % of 1000 = 100 and the width 50.
    layer->ResizeUnitImage(c.Scale, c.BackW, c.BackH);
    EXPECT_FLOAT_EQ(layer->UnitWidth(), c.UnitW);
    EXPECT_FLOAT_EQ(layer->UnitHeight(), c.UnitH);
    // the layer rectangle itself is untouched
    EXPECT_FLOAT_EQ(layer->X(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LayerUnitSizeTest,
                         ::testing::Values(TUnitCase{200, 100, 10, 1000, 1000, 100, 50},
                                           TUnitCase{100, 200, 10, 1000, 1000, 50, 100},
                                           // below one pixel: ratio x 1, or 1 x 1 / ratio
                                           TUnitCase{200, 100, 1, 10, 10, 2, 1},
                                           TUnitCase{100, 400, 1, 10, 10, 1, 4}));

TEST(LayerTiles, TheGapLiesRightOfAndBelowEachCopy) {
    TLayerFiles files;
    auto layer = files.Layer(20, 10, QColor(0, 0, 255));
    layer->ResizeUnitImage(10, 400, 400); // 40 x 20
    // A 50 % gap widens the 40 x 20 tile to 60 x 30.
    layer->SetUnitGap(50);                // 20 + 10 pixels of gap
    layer->SetOpacity(100);
    // Builds the tile bitmap from the current unit size, gap and opacity.
    layer->UpdateUnitImage();
    const QImage& tile = layer->UnitBmp();
    ASSERT_EQ(tile.size(), QSize(60, 30));
    EXPECT_EQ(QColor(tile.pixel(0, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(tile.pixel(39, 19)), QColor(0, 0, 255));
    // (41, 5) lies in the gap to the right of the copy and (5, 21) in the gap below it; both must
    // be fully transparent.
    EXPECT_EQ(qAlpha(tile.pixel(41, 5)), 0);
    EXPECT_EQ(qAlpha(tile.pixel(5, 21)), 0);
}

TEST(LayerTiles, OpacityIsPartOfTheTile) {
    TLayerFiles files;
    auto layer = files.Layer(20, 20, QColor(0, 0, 0));
    layer->ResizeUnitImage(10, 200, 200);
    layer->SetWrapMode(wmTile);
    layer->SetOpacity(40); // rebuilds the tile in tile mode
    // 40 % of 255 is 102. The tolerance allows for rounding, and no UpdateUnitImage call is needed
    // here.
    EXPECT_NEAR(qAlpha(layer->UnitBmp().pixel(10, 10)), 102, 2);
}

} // namespace
