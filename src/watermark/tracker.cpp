/*
 * Draws a layer's selection frame and handles, and tells which handle lies under the pointer.
 * NodeCentre and NodeRect place handles in the parent layer's unrotated frame from its X, Y, Width
 * and Height. Render draws them through the painter's current transform. CursorInNode turns the
 * pointer back into that same frame before testing. The two cursor functions map a hit node to a
 * pointer shape for watermark and crop use. Every query needs a parent set with SetParent; without
 * one they return nothing or tnNone.
 */
#include "watermark/tracker.h"

#include "watermark/layer.h"

#include <QPainter>

namespace {

// Left and top edges inside, right and bottom edges outside.
bool HalfOpenContains(const QRectF& r, const QPointF& p) {
    // With half-open tests, two handle rectangles that only share an edge never both claim a point
    // on it.
    return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() &&
           p.y() < r.top() + r.height();
}

void DrawFrameLine(QPainter& painter, const QPointF& a, const QPointF& b) {
    // A solid black line with a white dashed line over it, so the frame stays visible on both
    // light and dark pictures.
    QPen black(QColor(0, 0, 0), 1.5);
    QPen white(QColor(255, 255, 255), 1.5);
    white.setDashPattern({5, 2.5});
    painter.setPen(black);
    painter.drawLine(a, b);
    painter.setPen(white);
    painter.drawLine(a, b);
}

} // namespace

TTrackerCursor WatermarkCursorFor(TTrackerNode node, bool insideRect) {
    if (node == tnRotate)
        return TTrackerCursor::Rotate;
    if (node == tnNone)
        return insideRect ? TTrackerCursor::Move : TTrackerCursor::Default;
    return TTrackerCursor::Hand;
}

TTrackerCursor CropCursorFor(TTrackerNode node, bool insideRect) {
    // Indexed by the node's value, so the entries must stay in tnNW..tnSE order.
    static const TTrackerCursor kByNode[] = {
        TTrackerCursor::SizeNWSE, TTrackerCursor::SizeNS, TTrackerCursor::SizeNESW, // tnNW tnNC tnNE
        TTrackerCursor::SizeWE,   TTrackerCursor::SizeWE,                           // tnCW tnCE
        TTrackerCursor::SizeNESW, TTrackerCursor::SizeNS, TTrackerCursor::SizeNWSE, // tnSW tnSC tnSE
    };
    // Any node after tnSE, that is tnRotate or tnNone, falls back to move or default.
    if (node <= tnSE)
        return kByNode[node];
    return insideRect ? TTrackerCursor::Move : TTrackerCursor::Default;
}

TZoTracker::TZoTracker()
    : FPen(QColor(0, 0, 0), 2.5), FRotateBrush(QColor(0xAD, 0xFF, 0x2F)),
      FResizeBrush(QColor(255, 255, 255)) {}

void TZoTracker::Init(const QColor& color) {
    FPen = QPen(color, 1);
    FRotateBrush = QBrush(color);
    FResizeBrush = QBrush(color);
}

QPointF TZoTracker::NodeCentre(TTrackerNode node) const {
    const float x = FParent->X(), y = FParent->Y(), w = FParent->Width(), h = FParent->Height();
    switch (node) {
    case tnNW:
        return {x, y};
    case tnNC:
        return {x + w / 2, y};
    case tnNE:
        return {x + w, y};
    case tnCW:
        return {x, y + h / 2};
    case tnCE:
        return {x + w, y + h / 2};
    case tnSW:
        return {x, y + h};
    case tnSC:
        return {x + w / 2, y + h};
    case tnSE:
        return {x + w, y + h};
    case tnRotate:
        // The rotation handle's top edge sits kRotateHandleLift above the layer, so its centre
        // lies half a handle lower. With y = 100 and height 8 it spans 68..76, centred on 72.
        return {x + w / 2, y - kRotateHandleLift + FRectHeight / 2.0};
    case tnNone:
        break;
    }
    return {};
}

QRectF TZoTracker::NodeRect(TTrackerNode node) const {
    if (!FParent || node == tnNone)
        return {};
    if (node == tnRotate) {
        const float x = FParent->X(), y = FParent->Y(), w = FParent->Width();
        return QRectF(x + w / 2 - FRectWidth / 2.0, y - kRotateHandleLift, FRectWidth, FRectHeight);
    }
    const QPointF c = NodeCentre(node);
    // Each handle is centred on its node. With an 8 by 8 handle centred at (10, 10), the rectangle
    // runs from 6 to 14 on both axes.
    return QRectF(c.x() - FRectWidth / 2.0, c.y() - FRectHeight / 2.0, FRectWidth, FRectHeight);
}

void TZoTracker::Render(QPainter& painter) const {
    if (!FParent)
        return;
    // save and restore keep the pen and brush changes from leaking into the caller's painter.
    painter.save();
    if (FDrawLines) {
        DrawFrameLine(painter, NodeCentre(tnNW), NodeCentre(tnNE));
        DrawFrameLine(painter, NodeCentre(tnSE), NodeCentre(tnNE));
        DrawFrameLine(painter, NodeCentre(tnSE), NodeCentre(tnSW));
        DrawFrameLine(painter, NodeCentre(tnNW), NodeCentre(tnSW));
        if (FDrawRotate)
            DrawFrameLine(painter, NodeCentre(tnNC), NodeCentre(tnRotate));
    }
    // Handles are drawn after the frame lines so they cover the line ends.
    for (int n = tnNW; n <= tnSE; ++n) {
        const QRectF r = NodeRect(TTrackerNode(n));
        painter.setPen(FPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.fillRect(r, FResizeBrush);
    }
    if (FDrawRotate) {
        const QRectF r = NodeRect(tnRotate);
        painter.setPen(FPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r);
        painter.setPen(Qt::NoPen);
        painter.setBrush(FRotateBrush);
        painter.drawEllipse(r);
    }
    painter.restore();
}

TTrackerNode TZoTracker::CursorInNode(float x, float y) const {
    if (!FParent)
        return tnNone;
    // NodeRect works in the unrotated frame, so the pointer is rotated by the negated layer
    // rotation about Axis() before any hit test.
    const QPointF p = RotatePoint(QPointF(x, y), FParent->Axis(), -FParent->Rotate());
    TTrackerNode hit = tnNone;
    // Scanning from tnSE downward means the higher-numbered handle wins where small layers make
    // handles overlap.
    for (int n = tnSE; n >= tnNW; --n)
        if (HalfOpenContains(NodeRect(TTrackerNode(n)), p)) {
            hit = TTrackerNode(n);
            break;
        }
    // Checked last, so the rotation handle wins over any resize handle it overlaps.
    if (FDrawRotate && HalfOpenContains(NodeRect(tnRotate), p))
        hit = tnRotate;
    return hit;
}
