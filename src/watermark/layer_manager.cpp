/*
 * Owns the layers of one surface in a vector ordered bottom to top and tracks the current one by
 * index, shifting that index when a layer is inserted or removed below it so the same layer stays
 * current. Selection lives both in that index and in each layer's Selected flag; SetCurrentLayer
 * and Deselection change the two together. Both render paths walk the list from the bottom up.
 */
#include "watermark/layer_manager.h"

#include "watermark/image_layer.h"
#include "watermark/text_layer.h"

#include <QPainter>
#include <algorithm>

TZoLayerManager::~TZoLayerManager() {
    RemoveAllLayer();
}

int TZoLayerManager::AddLayer(TLayerType type) {
    int index = -1;
    if (type == ltImage) {
        // Above every other image layer, below the first text layer.
        auto firstText = std::find_if(FLayerList.begin(), FLayerList.end(),
                                      [](const auto& object) { return object->LayerType() == ltText; });
        index = int(firstText - FLayerList.begin());
        FLayerList.insert(firstText,
                          std::make_unique<TZoLayerObject>(ltImage, std::make_unique<TZoImageLayer>()));
        // The current layer keeps its identity when it moved up by the insertion.
        if (FCurrentLayer >= index)
            ++FCurrentLayer;
    } else if (type == ltText) {
        FLayerList.push_back(std::make_unique<TZoLayerObject>(ltText, std::make_unique<TZoTextLayer>()));
        index = int(FLayerList.size()) - 1;
    } else {
        return -1;
    }
    // The current index was shifted past the insertion point, so it never equals index here and
    // the new layer is always selected. Example: [image, text] with the text current: the new
    // image takes index 1, the text moves to 2, then 1 becomes current.
    SetCurrentLayer(index);
    return index;
}

void TZoLayerManager::RemoveLayer(int index) {
    if (index < 0 || index >= Count())
        return;
    // Erasing destroys the layer; removing the current one leaves none current, and an index out
    // of range does nothing.
    FLayerList.erase(FLayerList.begin() + index);
    if (index == FCurrentLayer)
        FCurrentLayer = -1;
    else if (index < FCurrentLayer)
        --FCurrentLayer; // still the same layer, one place lower
}

void TZoLayerManager::RemoveSelectedLayer() {
    RemoveLayer(FCurrentLayer);
}

void TZoLayerManager::RemoveAllLayer() {
    // Popping from the back destroys the layers top first.
    while (!FLayerList.empty())
        FLayerList.pop_back();
    FCurrentLayer = -1;
}

void TZoLayerManager::SelectLayer(float x, float y) {
    // Searching from the top lets the uppermost hit win; a miss clears the selection.
    for (int i = Count() - 1; i >= 0; --i) {
        const TZoLayer* layer = FLayerList[size_t(i)]->Layer();
        if (layer->Selectable() && layer->CursorInRect(x, y)) {
            SetCurrentLayer(i);
            return;
        }
    }
    Deselection();
}

void TZoLayerManager::Deselection() {
    for (const auto& object : FLayerList)
        object->Layer()->SetSelected(false);
    FCurrentLayer = -1;
}

void TZoLayerManager::SetCurrentLayer(int index) {
    if (index == FCurrentLayer)
        return;
    // Clearing every flag first leaves only the new layer flagged; an index out of range is stored
    // but selects nothing, and LayerCurrent then returns null.
    Deselection();
    FCurrentLayer = index;
    if (TZoLayerObject* object = LayerAt(index))
        object->Layer()->SetSelected(true);
}

TZoLayerObject* TZoLayerManager::LayerAt(int index) const {
    return index >= 0 && index < Count() ? FLayerList[size_t(index)].get() : nullptr;
}

TZoLayerObject* TZoLayerManager::LayerCurrent() const {
    return LayerAt(FCurrentLayer);
}

TZoLayerObject* TZoLayerManager::LayerSelected() const {
    TZoLayerObject* object = LayerCurrent();
    return object && object->Layer()->Selectable() ? object : nullptr;
}

void TZoLayerManager::UpdateAxis() {
    for (const auto& object : FLayerList)
        object->Layer()->UpdateAxis();
}

void TZoLayerManager::Render(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Later entries paint over earlier ones, so text layers end up above image layers.
    for (const auto& object : FLayerList)
        object->Layer()->Render(painter);
}

void TZoLayerManager::Render(QPainter& painter, const QPointF& origin) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& object : FLayerList)
        object->Layer()->Render(painter, origin);
}
