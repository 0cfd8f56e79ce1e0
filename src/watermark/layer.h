// The common base of the watermark layers and the crop region: a floating rectangle
// that carries a prepared bitmap and can be placed on the 3 x 3 grid of a background,
// scaled relative to it, rotated about an axis, made transparent, given a drop shadow,
// or repeated as a tiled pattern. Coordinates are surface pixels with y growing
// downwards; angles are degrees, positive clockwise on screen.
#pragma once

#include "watermark/tracker.h"
#include "watermark/watermark_info.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>

class QPainter;

// q rotated about p by `degrees` (clockwise on screen).
QPointF RotatePoint(const QPointF& q, const QPointF& p, double degrees);

class TZoLayer {
public:
    TZoLayer();
    virtual ~TZoLayer();
    TZoLayer(const TZoLayer&) = delete;
    TZoLayer& operator=(const TZoLayer&) = delete;

    // Prepares the layer's own picture (image and text layers).
    virtual void Init() = 0;

    // Copies the shadow settings and switches the shadow on; null switches it off.
    virtual void UpdateShadowInfo(const TShadowInfo* shadow);
    // Sizes the rectangle relative to a background, keeping the anchor of `am` fixed.
    virtual void Resize(TAlignMode am, float scale, float backWidth, float backHeight);
    // Drags a handle of the tracker to the cursor.
    virtual void Resize(TTrackerNode node, int cursorX, int cursorY);
    // Drags the whole layer by the cursor's movement since CursorOrigin.
    virtual void Move(int cursorX, int cursorY);
    virtual void SetShadowBlur(long double value);
    virtual void SetShadowColor(uint32_t value);

    // Places the layer on a background whose top-left corner is `origin`.
    void Align(float backWidth, float backHeight, const TAlignInfo& align, const QPointF& origin);
    // Puts the top-left corner at (x, y) and the axis at the rectangle's centre.
    void MoveTo(float x, float y);
    // Sizes one tile as Resize sizes the rectangle.
    void ResizeUnitImage(float scale, float backWidth, float backHeight);
    // Builds the tile bitmaps (the copy with its gap, and its shadow).
    void UpdateUnitImage();
    // Re-centres the rotation axis without moving the picture on screen.
    void UpdateAxis();
    void UpdateShadowPosition();
    // True when the point lies inside the rotated rectangle.
    bool CursorInRect(float x, float y) const;
    TTrackerNode CursorInTracker(float x, float y) const;
    void SetThumbSize(int width, int height);

    // Draws in manual mode (the preview).
    void Render(QPainter& painter);
    // Draws in either mode (the conversion); the tile grid starts at `origin`.
    void Render(QPainter& painter, const QPointF& origin);

    // ---- properties
    float X() const { return FX; }
    void SetX(float value) { FX = value; }
    float Y() const { return FY; }
    void SetY(float value) { FY = value; }
    // The rectangle's size in manual mode, the tile's size in tile mode.
    float Width() const;
    float Height() const;
    void SetWidth(float value);
    void SetHeight(float value);
    QPointF Axis() const { return FAxis; }
    void SetAxis(const QPointF& value) { FAxis = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TZoTracker& Tracker() { return FTracker; }
    const TZoTracker& Tracker() const { return FTracker; }
    QPoint CursorOrigin() const { return FCursorOrigin; }
    void SetCursorOrigin(const QPoint& value) { FCursorOrigin = value; }
    bool AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(bool value) { FAspectRatio = value; }
    bool Croped() const { return FCroped; }
    void SetCroped(bool value) { FCroped = value; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool value) { FSelected = value; }
    bool Selectable() const { return FSelectable; }
    void SetSelectable(bool value);
    int ShadowOpacity() const { return FShadowOpacity; }
    void SetShadowOpacity(int value) { FShadowOpacity = value; }
    int UnitGap() const { return FUnitGap; }
    void SetUnitGap(int value) { FUnitGap = value; }
    double Rotate() const { return FRotate; }
    void SetRotate(double value) { FRotate = value; }
    int Opacity() const { return FOpacity; }
    void SetOpacity(int value);
    TWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TWrapMode value);
    long double ShadowAngle() const { return FShadowAngle; }
    void SetShadowAngle(long double value);
    int ShadowDistance() const { return FShadowDistance; }
    void SetShadowDistance(int value);
    long double ShadowBlur() const { return FShadowBlur; }
    uint32_t ShadowColor() const { return FShadowColor; }
    bool ShadowEnable() const { return FShadowEnable; }
    bool IsPre() const { return FIsPre; }
    void SetIsPre(bool value) { FIsPre = value; }

    // ---- read-only state, for the pages, the preview and the tests
    float Ratio() const { return FRatio; }
    float MinWidth() const { return FMinWidth; }
    float MinHeight() const { return FMinHeight; }
    float UnitWidth() const { return FUnitWidth; }
    float UnitHeight() const { return FUnitHeight; }
    float ShadowX() const { return FShadowX; }
    float ShadowY() const { return FShadowY; }
    int ThumbWidth() const { return FThumbWidth; }
    int ThumbHeight() const { return FThumbHeight; }
    const QImage& Bmp() const { return FBmp; }
    const QImage& ShadowBmp() const { return FShadowBmp; }
    const QImage& UnitBmp() const { return FUnitBmp; }
    const QImage& UnitShadowBmp() const { return FUnitShadowBmp; }

protected:
    // Stores the bitmap's width / height and the smallest size it may be resized to.
    void SetRatio(float ratio);

    float FX = 0;
    float FY = 0;
    float FWidth = 100;
    float FHeight = 100;
    float FUnitWidth = 100;
    float FUnitHeight = 100;
    int32_t FUnitGap = 0;
    float FShadowX = 0;
    float FShadowY = 0;
    QPointF FAxis{50, 50};
    QPoint FCursorOrigin{0, 0};
    float FRatio = 1;
    bool FCroped = true; // kept for callers; nothing reads it
    bool FAspectRatio = true;
    bool FVisible = true;
    bool FShadowEnable = false;
    bool FSelectable = true;
    bool FSelected = false;
    double FRotate = 0;
    int32_t FOpacity = 100;
    TWrapMode FWrapMode = wmManual;
    TZoTracker FTracker;
    QImage FBmp;
    QImage FShadowBmp;
    QImage FUnitBmp;
    QImage FUnitShadowBmp;
    float FMinWidth = 1;
    float FMinHeight = 1;
    int32_t FThumbWidth = 1000;
    int32_t FThumbHeight = 1000;
    int32_t FShadowOpacity = 0;
    long double FShadowAngle = 0;
    long double FShadowBlur = 0;
    int32_t FShadowDistance = 0;
    uint32_t FShadowColor = 0; // red in the low byte
    bool FIsPre = false;
    // How far the shadow bitmap reaches beyond the layer on each side, as a share of the
    // layer's width and height: room for the blur to fade out instead of ending at the
    // layer's edge.
    float FShadowMarginX = 0;
    float FShadowMarginY = 0;

    // Where the shadow bitmap goes for a layer drawn into `layerRect` (shadow offset
    // already applied).
    QRectF ShadowRect(const QRectF& layerRect) const;

private:
    void RenderManual(QPainter& painter, bool roundShadowRect);
    void RenderTile(QPainter& painter, const QPointF& origin);
    void RenderTracker(QPainter& painter);
};
