// The selection frame of a layer: dashed frame lines, eight square resize handles and,
// for watermark layers, a round rotation handle above the top edge. It draws itself in
// the layer's rotated frame and tells which handle lies under a point.
#pragma once

#include <QBrush>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <cstdint>

class QPainter;
class TZoLayer;

// N north/top, S south/bottom, W west/left, E east/right, C centre.
enum TTrackerNode : uint8_t {
    tnNW = 0,
    tnNC = 1,
    tnNE = 2,
    tnCW = 3,
    tnCE = 4,
    tnSW = 5,
    tnSC = 6,
    tnSE = 7,
    tnRotate = 8,
    tnNone = 9,
};

// Pointer shapes the preview shows over a layer; the window maps them to its own cursors.
enum class TTrackerCursor : uint8_t {
    Default,
    Move,
    Hand,     // over a watermark's resize handle
    Rotate,   // over a watermark's rotation handle
    SizeNWSE, // crop frame: north-west and south-east corners
    SizeNESW, // crop frame: north-east and south-west corners
    SizeNS,   // crop frame: top and bottom edges
    SizeWE,   // crop frame: left and right edges
};

// The cursor over a watermark layer: `insideRect` is the layer's CursorInRect answer.
TTrackerCursor WatermarkCursorFor(TTrackerNode node, bool insideRect);
// The cursor over the crop frame, which resizes in the handle's direction.
TTrackerCursor CropCursorFor(TTrackerNode node, bool insideRect);

class TZoTracker {
public:
    // The rotation handle's top edge lies this far above the layer's top edge.
    static constexpr float kRotateHandleLift = 32;

    TZoTracker();

    // Pen of `color` and width 1, and solid brushes of `color` for both kinds of handle.
    void Init(const QColor& color);

    void Render(QPainter& painter) const;
    TTrackerNode CursorInNode(float x, float y) const;

    // Rectangle of a handle in the parent's unrotated frame (tnRotate: the rotation
    // handle); an empty rectangle without a parent or for tnNone.
    QRectF NodeRect(TTrackerNode node) const;

    bool DrawLines() const { return FDrawLines; }
    void SetDrawLines(bool value) { FDrawLines = value; }
    bool DrawRotate() const { return FDrawRotate; }
    void SetDrawRotate(bool value) { FDrawRotate = value; }
    TZoLayer* Parent() const { return FParent; }
    void SetParent(TZoLayer* parent) { FParent = parent; }
    int RectWidth() const { return FRectWidth; }
    void SetRectWidth(int value) { FRectWidth = value; }
    int RectHeight() const { return FRectHeight; }
    void SetRectHeight(int value) { FRectHeight = value; }
    const QPen& Pen() const { return FPen; }
    const QBrush& ResizeBrush() const { return FResizeBrush; }
    const QBrush& RotateBrush() const { return FRotateBrush; }

private:
    QPointF NodeCentre(TTrackerNode node) const;

    bool FDrawLines = true;
    bool FDrawRotate = false;
    QPen FPen;
    QBrush FRotateBrush;
    QBrush FResizeBrush;
    int FRectWidth = 8;
    int FRectHeight = 8;
    TZoLayer* FParent = nullptr;
};
