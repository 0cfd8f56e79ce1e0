// The crop region on the preview: a layer without a picture of its own whose
// surroundings are darkened and which carries a selection frame with eight handles (no
// rotation handle). It takes any proportions while dragged.
#pragma once

#include "watermark/layer.h"

#include <QBrush>
#include <QRectF>

class TZoCropLayer : public TZoLayer {
public:
    TZoCropLayer();

    void Init() override {}

    // Darkens `bound` (the shown picture, in view pixels) outside the region, then draws
    // the region's frame and handles.
    void Render(const QRectF& bound, QPainter& painter);
    using TZoLayer::Render;

    const QBrush& Brush() const { return FBrush; }

private:
    QBrush FBrush;
};
