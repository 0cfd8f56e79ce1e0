// Stacking order, selection and removal of the layer manager.
#include "layer_fixture.h"

#include "watermark/layer_manager.h"
#include "watermark/text_layer.h"

#include <gtest/gtest.h>

namespace {

// Collects each layer's type by index, from the bottom of the stack to the top, so one vector
// comparison checks the whole stacking order.
std::vector<TLayerType> Types(const TZoLayerManager& manager) {
    std::vector<TLayerType> types;
    for (int i = 0; i < manager.Count(); ++i)
        types.push_back(manager.LayerAt(i)->LayerType());
    return types;
}

// Counts the layers whose Selected flag is set; the tests use it to require exactly one selected
// layer after an add, or none after a miss.
int SelectedCount(const TZoLayerManager& manager) {
    int n = 0;
    for (int i = 0; i < manager.Count(); ++i)
        n += manager.LayerAt(i)->Layer()->Selected() ? 1 : 0;
    return n;
}

TEST(LayerManager, ImageLayersStayBelowTextLayersAndEachAddSelects) {
    TZoLayerManager manager;
    const TLayerType order[] = {ltText, ltImage, ltText, ltImage};
    // Traced through the adds: the first text goes to 0 in the empty stack, the image is inserted
    // at 0 below it, the second text goes on top at 2, and the second image lands at 1, above the
    // first image but below both texts.
    const int expectedIndex[] = {0, 0, 2, 1};
    for (int i = 0; i < 4; ++i) {
        const int index = manager.AddLayer(order[i]);
        EXPECT_EQ(index, expectedIndex[i]);
        EXPECT_EQ(manager.CurrentLayer(), index);
        EXPECT_EQ(manager.LayerCurrent()->LayerType(), order[i]);
        EXPECT_TRUE(manager.LayerCurrent()->Layer()->Selected());
        EXPECT_EQ(SelectedCount(manager), 1);
    }
    EXPECT_EQ(Types(manager), (std::vector<TLayerType>{ltImage, ltImage, ltText, ltText}));
    EXPECT_NE(dynamic_cast<TZoTextLayer*>(manager.LayerAt(3)->Layer()), nullptr);
    EXPECT_NE(dynamic_cast<TZoImageLayer*>(manager.LayerAt(0)->Layer()), nullptr);
    // ltNone creates nothing and reports -1, so the count stays at four.
    EXPECT_EQ(manager.AddLayer(ltNone), -1);
    EXPECT_EQ(manager.Count(), 4);
}

TEST(LayerManager, SelectLayerPicksTheTopmostSelectableUnderThePoint) {
    TLayerFiles files;
    TZoLayerManager manager;
    for (int i = 0; i < 2; ++i) {
        manager.AddLayer(ltImage);
        auto* layer = static_cast<TZoImageLayer*>(manager.LayerCurrent()->Layer());
        layer->UpdateSrcFile(files.Solid(100, 100, Qt::red));
        layer->MoveTo(i * 50, 0); // 0..100 and 50..150 overlap on 50..100
    }
    // At x = 75 both images cover the point and the higher index, 1, wins; at x = 25 only layer 0
    // does.
    manager.SelectLayer(75, 50);
    EXPECT_EQ(manager.CurrentLayer(), 1);
    manager.SelectLayer(25, 50);
    EXPECT_EQ(manager.CurrentLayer(), 0);
    EXPECT_EQ(SelectedCount(manager), 1);
    // A point over no layer clears the current index to -1 and deselects every layer.
    manager.SelectLayer(500, 500);
    EXPECT_EQ(manager.CurrentLayer(), -1);
    EXPECT_EQ(SelectedCount(manager), 0);

    // A tiled layer is never picked: the lower layer is.
    manager.LayerAt(1)->Layer()->SetWrapMode(wmTile);
    // With layer 1 tiled, the overlap at x = 75 falls through to layer 0, and at x = 125 only the
    // tiled layer lies there, so nothing is picked.
    manager.SelectLayer(75, 50);
    EXPECT_EQ(manager.CurrentLayer(), 0);
    manager.SelectLayer(125, 50);
    EXPECT_EQ(manager.CurrentLayer(), -1);
    EXPECT_EQ(manager.LayerSelected(), nullptr);
}

TEST(LayerManager, LayerSelectedIsNullForAnUnselectableCurrentLayer) {
    TZoLayerManager manager;
    manager.AddLayer(ltImage);
    ASSERT_NE(manager.LayerSelected(), nullptr);
    manager.LayerCurrent()->Layer()->SetSelectable(false);
    EXPECT_NE(manager.LayerCurrent(), nullptr);
    EXPECT_EQ(manager.LayerSelected(), nullptr);
}

TEST(LayerManager, RemovingLayers) {
    TZoLayerManager manager;
    manager.AddLayer(ltImage);
    manager.AddLayer(ltText);
    manager.AddLayer(ltText);
    TZoLayer* top = manager.LayerAt(2)->Layer();

    manager.RemoveLayer(7); // out of range: nothing
    manager.RemoveLayer(-1);
    EXPECT_EQ(manager.Count(), 3);

    // Removing a layer below the current one keeps the same layer current.
    manager.RemoveLayer(0);
    EXPECT_EQ(manager.Count(), 2);
    ASSERT_NE(manager.LayerCurrent(), nullptr);
    // The top layer's index drops from 2 to 1, yet the same object stays current, so this compares
    // by pointer.
    EXPECT_EQ(manager.LayerCurrent()->Layer(), top);

    // Removing the selected layer leaves no current layer rather than selecting a neighbour.
    manager.RemoveSelectedLayer();
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.CurrentLayer(), -1);
    EXPECT_EQ(manager.LayerCurrent(), nullptr);

    manager.SetCurrentLayer(0);
    EXPECT_TRUE(manager.LayerAt(0)->Layer()->Selected());
    manager.Deselection();
    EXPECT_FALSE(manager.LayerAt(0)->Layer()->Selected());
    manager.RemoveAllLayer();
    EXPECT_EQ(manager.Count(), 0);
    // An index past the end gives nullptr instead of failing.
    EXPECT_EQ(manager.LayerAt(0), nullptr);
}

} // namespace
