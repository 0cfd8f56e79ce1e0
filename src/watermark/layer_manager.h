// The layers of one drawing surface in stacking order (image layers always below text
// layers), the current (selected) layer, picking by position and drawing them all.
#pragma once

#include "watermark/layer.h"

#include <QPointF>
#include <memory>
#include <vector>

class QPainter;

enum TLayerType : uint8_t { ltNone = 0, ltImage = 1, ltText = 2 };

// A layer with its kind; owns the layer.
class TZoLayerObject {
public:
    TZoLayerObject(TLayerType type, std::unique_ptr<TZoLayer> layer)
        : FLayerType(type), FLayer(std::move(layer)) {}

    TLayerType LayerType() const { return FLayerType; }
    TZoLayer* Layer() const { return FLayer.get(); }

private:
    TLayerType FLayerType;
    std::unique_ptr<TZoLayer> FLayer;
};

class TZoLayerManager {
public:
    TZoLayerManager() = default;
    ~TZoLayerManager();
    TZoLayerManager(const TZoLayerManager&) = delete;
    TZoLayerManager& operator=(const TZoLayerManager&) = delete;

    // Adds a new layer of the type and makes it current; -1 (nothing added) for ltNone.
    int AddLayer(TLayerType type);
    void RemoveLayer(int index);
    void RemoveSelectedLayer();
    void RemoveAllLayer();
    // Makes current the topmost selectable layer whose rectangle holds the point, or none.
    void SelectLayer(float x, float y);
    void Deselection();
    void UpdateAxis();
    // Draws every layer, bottom to top: the preview ...
    void Render(QPainter& painter);
    // ... and the conversion.
    void Render(QPainter& painter, const QPointF& origin);

    int CurrentLayer() const { return FCurrentLayer; }
    void SetCurrentLayer(int index);
    TZoLayerObject* LayerCurrent() const;
    // The current object when its layer is selectable.
    TZoLayerObject* LayerSelected() const;
    // The object at `index`, or null.
    TZoLayerObject* LayerAt(int index) const;
    int Count() const { return int(FLayerList.size()); }

private:
    std::vector<std::unique_ptr<TZoLayerObject>> FLayerList; // bottom to top
    int FCurrentLayer = -1;
};
