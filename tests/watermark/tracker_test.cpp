// Handle rectangles, hit tests and cursors of the selection frame.
#include "layer_fixture.h"

#include "operations/crop_layer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A 100 x 60 layer at (10, 20), axis at its centre (60, 50).
std::unique_ptr<TZoImageLayer> FrameLayer(TLayerFiles& files) {
    auto layer = files.Layer(100, 60);
    layer->MoveTo(10, 20);
    return layer;
}

struct TNodeRectCase {
    TTrackerNode Node;
    QRectF Rect;
};

class TrackerNodeRectTest : public ::testing::TestWithParam<TNodeRectCase> {};

TEST_P(TrackerNodeRectTest, HandlesAreCentredOnTheirAnchors) {
    TLayerFiles files;
    auto layer = FrameLayer(files);
    EXPECT_EQ(layer->Tracker().NodeRect(GetParam().Node), GetParam().Rect);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackerNodeRectTest,
    ::testing::Values(TNodeRectCase{tnNW, QRectF(6, 16, 8, 8)}, TNodeRectCase{tnNC, QRectF(56, 16, 8, 8)},
                      TNodeRectCase{tnNE, QRectF(106, 16, 8, 8)}, TNodeRectCase{tnCW, QRectF(6, 46, 8, 8)},
                      TNodeRectCase{tnCE, QRectF(106, 46, 8, 8)}, TNodeRectCase{tnSW, QRectF(6, 76, 8, 8)},
                      TNodeRectCase{tnSC, QRectF(56, 76, 8, 8)}, TNodeRectCase{tnSE, QRectF(106, 76, 8, 8)},
                      // 32 pixels above the top edge, centred
                      TNodeRectCase{tnRotate, QRectF(56, -12, 8, 8)}));

struct TNodeHitCase {
    const char* Name;
    double Rotate;
    float X, Y;
    TTrackerNode Expected;
};

class TrackerHitTest : public ::testing::TestWithParam<TNodeHitCase> {};

TEST_P(TrackerHitTest, FindsTheHandleUnderThePoint) {
    const TNodeHitCase& c = GetParam();
    TLayerFiles files;
    auto layer = FrameLayer(files);
    layer->SetRotate(c.Rotate);
    EXPECT_EQ(layer->CursorInTracker(c.X, c.Y), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackerHitTest,
    ::testing::Values(TNodeHitCase{"NWCentre", 0, 10, 20, tnNW},
                      TNodeHitCase{"NWTopLeftEdge", 0, 6, 16, tnNW},
                      // the right and bottom edges belong to the next handle or to none
                      TNodeHitCase{"NWRightEdge", 0, 14, 20, tnNone},
                      TNodeHitCase{"NWBottomEdge", 0, 10, 24, tnNone}, TNodeHitCase{"SE", 0, 112, 82, tnSE},
                      TNodeHitCase{"CE", 0, 110, 50, tnCE}, TNodeHitCase{"SC", 0, 60, 80, tnSC},
                      TNodeHitCase{"Inside", 0, 60, 50, tnNone},
                      TNodeHitCase{"RotateHandle", 0, 60, -11, tnRotate},
                      TNodeHitCase{"AboveRotateHandle", 0, 60, -13, tnNone},
                      // turned by 90 degrees about (60, 50): the NE handle shows at (90, 100)
                      TNodeHitCase{"NETurned", 90, 90, 100, tnNE},
                      TNodeHitCase{"NEUnturnedPlaceWhenTurned", 90, 110, 20, tnNone}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Tracker, LaterHandleWinsWhereHandlesOverlap) {
    TLayerFiles files;
    auto layer = files.Layer(6, 60);
    layer->MoveTo(0, 0);
    // NW covers x -4..4, NC -1..7, NE 2..10
    EXPECT_EQ(int(layer->CursorInTracker(3, 0)), int(tnNE));
    EXPECT_EQ(int(layer->CursorInTracker(1, 0)), int(tnNC));
    EXPECT_EQ(int(layer->CursorInTracker(-3, 0)), int(tnNW));
}

TEST(Tracker, NoParentHitsNothing) {
    TZoTracker tracker;
    EXPECT_EQ(tracker.CursorInNode(0, 0), tnNone);
    EXPECT_TRUE(tracker.NodeRect(tnNW).isEmpty());
}

TEST(Tracker, CropFrameHasNoRotationHandle) {
    TZoCropLayer crop;
    crop.MoveTo(10, 20);
    crop.SetWidth(100);
    crop.SetHeight(60);
    EXPECT_FALSE(crop.AspectRatio());
    EXPECT_EQ(crop.Width(), 100); // no ratio lock: writing one side leaves the other
    EXPECT_EQ(crop.CursorInTracker(60, -11), tnNone);
    EXPECT_EQ(crop.CursorInTracker(110, 80), tnSE);
}

TEST(Tracker, CursorsTellTheHandlesApart) {
    EXPECT_EQ(WatermarkCursorFor(tnNone, false), TTrackerCursor::Default);
    EXPECT_EQ(WatermarkCursorFor(tnNone, true), TTrackerCursor::Move);
    EXPECT_EQ(WatermarkCursorFor(tnRotate, true), TTrackerCursor::Rotate);
    for (TTrackerNode n : {tnNW, tnNC, tnNE, tnCW, tnCE, tnSW, tnSC, tnSE})
        EXPECT_EQ(WatermarkCursorFor(n, false), TTrackerCursor::Hand);
    const std::pair<TTrackerNode, TTrackerCursor> crop[] = {
        {tnNW, TTrackerCursor::SizeNWSE}, {tnSE, TTrackerCursor::SizeNWSE},
        {tnNE, TTrackerCursor::SizeNESW}, {tnSW, TTrackerCursor::SizeNESW},
        {tnNC, TTrackerCursor::SizeNS},   {tnSC, TTrackerCursor::SizeNS},
        {tnCW, TTrackerCursor::SizeWE},   {tnCE, TTrackerCursor::SizeWE},
        {tnNone, TTrackerCursor::Default}};
    for (const auto& [node, cursor] : crop)
        EXPECT_EQ(CropCursorFor(node, false), cursor) << int(node);
    EXPECT_EQ(CropCursorFor(tnNone, true), TTrackerCursor::Move);
}

// The frame is drawn only for a selected layer, handles in white with a black outline
// and the rotation handle in green-yellow, all turned with the layer.
TEST(Tracker, DrawsHandlesOfASelectedLayerTurnedWithIt) {
    TLayerFiles files;
    auto layer = files.Layer(100, 60, QColor(0, 0, 255));
    layer->MoveTo(50, 60);
    QImage canvas(240, 200, QImage::Format_RGB32);
    auto render = [&] {
        canvas.fill(QColor(128, 128, 128));
        QPainter painter(&canvas);
        layer->Render(painter);
    };
    render();
    EXPECT_EQ(QColor(canvas.pixel(100, 28)), QColor(128, 128, 128)); // no rotation handle
    layer->SetSelected(true);
    render();
    EXPECT_EQ(QColor(canvas.pixel(100, 32)), QColor(0xAD, 0xFF, 0x2F)); // rotation handle centre
    EXPECT_EQ(QColor(canvas.pixel(150, 120)), QColor(255, 255, 255));   // SE handle centre
    // turned by 180 degrees about (100, 90): the rotation handle now hangs below
    layer->SetRotate(180);
    render();
    EXPECT_EQ(QColor(canvas.pixel(100, 148)), QColor(0xAD, 0xFF, 0x2F));
    EXPECT_EQ(QColor(canvas.pixel(50, 60)), QColor(255, 255, 255)); // SE handle, now top-left
}

} // namespace
