/*
 * Draws the crop region on the preview. Render darkens the shown picture outside the region with a
 * half-transparent black brush, then lets the base layer draw the frame and handles.
 */
#include "operations/crop_layer.h"

#include <QPainter>
#include <QPainterPath>

TZoCropLayer::TZoCropLayer() : FBrush(QColor(0, 0, 0, 128)) {
    FTracker.SetDrawRotate(false);
    FAspectRatio = false;
}

void TZoCropLayer::Render(const QRectF& bound, QPainter& painter) {
    painter.save();
    QPainterPath outside;
    outside.addRect(bound);
    QPainterPath region;
    region.addRect(QRectF(FX, FY, FWidth, FHeight));
    painter.setClipPath(outside.subtracted(region));
    painter.fillRect(bound, FBrush);
    painter.restore();
    TZoLayer::Render(painter);
}
