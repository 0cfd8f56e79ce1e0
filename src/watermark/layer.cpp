/*
 * Keeps and draws one floating rectangle: FX, FY, FWidth and FHeight describe it unrotated, and it
 * is drawn turned by FRotate degrees about FAxis, so the handle drag and the hit test first turn
 * the cursor back about the axis. Align and the scaling Resize place it on a background, and
 * UpdateAxis then re-centres the axis without moving the picture on screen. In tile mode
 * ResizeUnitImage sizes one copy, UpdateUnitImage bakes it with its gap, opacity and shadow into
 * tile bitmaps, and RenderTile repeats those with a brush. The shadow offset comes from
 * UpdateShadowPosition, which the angle, distance and wrap-mode setters and both Resize methods
 * call.
 */
#include "watermark/layer.h"

#include "engine/rounding.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// TAlignMode values number the 3 x 3 grid row by row: value 5 gives column 5 % 3 = 2 and row 5 / 3
// = 1, the right edge of the middle row.
int Column(TAlignMode am) {
    return int(am) % 3;
} // 0 left, 1 centre, 2 right
int Row(TAlignMode am) {
    return int(am) / 3;
} // 0 top, 1 middle, 2 bottom

// Qt applies the last translate to a point first, so the point is shifted until the axis sits at
// the origin, turned, and shifted back.
QTransform RotationAbout(const QPointF& axis, double degrees) {
    QTransform t;
    t.translate(axis.x(), axis.y());
    t.rotate(degrees);
    t.translate(-axis.x(), -axis.y());
    return t;
}

// Bilinear sampling alone loses detail when a large bitmap is drawn much smaller (a
// conversion's 6000-pixel text bitmap on a small picture), so such draws start from a
// copy reduced with area averaging.
QImage ForDrawing(const QImage& bitmap, const QSizeF& target) {
    // Rounded and kept at least 1 so a tiny target still gives a valid size. A 6000 x 3000 bitmap
    // drawn into 200 x 100 is more than twice too large and is first reduced to 200 x 100; one
    // within twice the target is used unchanged.
    const int w = std::max(1, int(std::lround(target.width())));
    const int h = std::max(1, int(std::lround(target.height())));
    if (bitmap.width() > 2 * w || bitmap.height() > 2 * h)
        return bitmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return bitmap;
}

// The opacity stays set on the painter after the draw, which is why RenderManual resets it to 1.
// The source is the whole bitmap, so it is stretched to fill the target.
void DrawStretched(QPainter& painter, const QRectF& target, const QImage& bitmap, double opacity) {
    const QImage source = ForDrawing(bitmap, target.size());
    painter.setOpacity(opacity);
    painter.drawImage(target, source, QRectF(source.rect()));
}

// A transparent tile of tileW x tileH with `bitmap` scaled to drawW x drawH at its
// top-left corner and its alpha multiplied by opacity percent.
QImage MakeTile(const QImage& bitmap, int tileW, int tileH, const QRectF& target, int opacity) {
    // A size QImage cannot allocate gives a null image, returned unpainted; RenderTile skips a
    // null tile.
    QImage tile(tileW, tileH, QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull())
        return tile;
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawStretched(painter, target, bitmap, opacity / 100.0);
    return tile;
}

} // namespace

// The angle is brought into 0..360 first, so -90 becomes 270. With y pointing down, q = (10, 0)
// turned about p = (0, 0) by 90 gives (0, 10), straight below p: a clockwise turn on screen.
QPointF RotatePoint(const QPointF& q, const QPointF& p, double degrees) {
    // Quarter turns are exact, so a point on an edge stays on it (360 - 0 is no turn).
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    double c, s;
    if (turn == 0) {
        c = 1, s = 0;
    } else if (turn == 90) {
        c = 0, s = 1;
    } else if (turn == 180) {
        c = -1, s = 0;
    } else if (turn == 270) {
        c = 0, s = -1;
    } else {
        c = std::cos(turn * kPi / 180.0);
        s = std::sin(turn * kPi / 180.0);
    }
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    return {p.x() + c * dx - s * dy, p.y() + s * dx + c * dy};
}

TZoLayer::TZoLayer() {
    FTracker.SetParent(this);
    FTracker.SetDrawLines(true);
    FTracker.SetDrawRotate(true);
}

TZoLayer::~TZoLayer() = default;

// ---------------------------------------------------------------- properties

float TZoLayer::Width() const {
    switch (FWrapMode) {
    case wmManual:
        return FWidth;
    case wmTile:
        return FUnitWidth;
    }
    return 0;
}

float TZoLayer::Height() const {
    switch (FWrapMode) {
    case wmManual:
        return FHeight;
    case wmTile:
        return FUnitHeight;
    }
    return 0;
}

// With the ratio locked the height follows: ratio 2 and width 300 give height 150. A zero ratio
// leaves the height alone.
void TZoLayer::SetWidth(float value) {
    FWidth = value;
    if (FAspectRatio && FRatio != 0)
        FHeight = value / FRatio;
}

// With the ratio locked the width follows: ratio 2 and height 50 give width 100.
void TZoLayer::SetHeight(float value) {
    FHeight = value;
    if (FAspectRatio)
        FWidth = value * FRatio;
}

// A tiled layer stays unselectable whatever is passed, so SelectLayer skips it.
void TZoLayer::SetSelectable(bool value) {
    FSelectable = FWrapMode == wmManual ? value : false;
}

// MakeTile bakes the opacity into the tile's alpha, so tiles are rebuilt; manual drawing applies
// the opacity at render time.
void TZoLayer::SetOpacity(int value) {
    FOpacity = value;
    if (FWrapMode == wmTile)
        UpdateUnitImage();
}

// Width and Height report the tile's size in tile mode, so the shadow offset is recomputed there.
// Returning to manual makes the layer selectable again whatever SetSelectable set before.
void TZoLayer::SetWrapMode(TWrapMode value) {
    FWrapMode = value;
    if (value == wmTile) {
        FSelectable = false;
        UpdateShadowPosition();
    } else {
        FSelectable = true;
    }
}

void TZoLayer::SetShadowAngle(long double value) {
    FShadowAngle = value;
    UpdateShadowPosition();
}

void TZoLayer::SetShadowDistance(int value) {
    FShadowDistance = value;
    UpdateShadowPosition();
}

void TZoLayer::SetShadowBlur(long double value) {
    FShadowBlur = value;
}

void TZoLayer::SetShadowColor(uint32_t value) {
    FShadowColor = value;
}

// The minimum keeps the shorter side at one pixel with the ratio intact: ratio 4 gives 4 x 1,
// ratio 0.5 gives 1 x 2. A zero ratio leaves the minimum height as it was.
void TZoLayer::SetRatio(float ratio) {
    FRatio = ratio;
    if (ratio > 1) {
        FMinHeight = 1;
        FMinWidth = ratio;
    } else {
        FMinWidth = 1;
        if (ratio != 0)
            FMinHeight = 1 / ratio;
    }
}

// A 200 x 100 rectangle with margins of 0.1 grows by 20 left and right and 10 above and below,
// giving 240 x 120 about the same centre.
QRectF TZoLayer::ShadowRect(const QRectF& layerRect) const {
    const qreal mx = layerRect.width() * FShadowMarginX;
    const qreal my = layerRect.height() * FShadowMarginY;
    return layerRect.adjusted(-mx, -my, mx, my);
}

// Only stored; it limits the bitmap the next time a layer prepares it, as the image layer's Load
// does.
void TZoLayer::SetThumbSize(int width, int height) {
    FThumbWidth = width;
    FThumbHeight = height;
}

// ---------------------------------------------------------------- geometry

void TZoLayer::UpdateShadowInfo(const TShadowInfo* shadow) {
    // Null only clears the flag; the stored shadow values stay.
    if (!shadow) {
        FShadowEnable = false;
        return;
    }
    FShadowOpacity = shadow->Opacity;
    FShadowAngle = shadow->Angle;
    FShadowBlur = shadow->Blur;
    FShadowDistance = shadow->Distance;
    FShadowColor = shadow->Color;
    FShadowEnable = true;
    UpdateShadowPosition();
}

// Offsets are percent of the background, added in every column and row. Background 800 wide, layer
// 200 wide, OffsetX 5: ox = 40 and cx = 300, so X is origin plus 40 (left), 340 (centre) or 640
// (right).
void TZoLayer::Align(float backWidth, float backHeight, const TAlignInfo& align, const QPointF& origin) {
    const long double ox = RoundHalfEven(static_cast<long double>(align.OffsetX) * backWidth / 100);
    const long double oy = RoundHalfEven(static_cast<long double>(align.OffsetY) * backHeight / 100);
    const long double cx =
        RoundHalfEven(static_cast<long double>(backWidth) / 2 - static_cast<long double>(FWidth) / 2);
    const long double cy =
        RoundHalfEven(static_cast<long double>(backHeight) / 2 - static_cast<long double>(FHeight) / 2);
    const long double columns[3] = {ox, cx + ox, static_cast<long double>(backWidth) - FWidth + ox};
    const long double rows[3] = {oy, cy + oy, static_cast<long double>(backHeight) - FHeight + oy};
    FX = float(origin.x() + double(columns[Column(align.ModeIdx)]));
    FY = float(origin.y() + double(rows[Row(align.ModeIdx)]));
    // The axis goes to the rectangle's centre: with the rotation at 0 UpdateAxis moves
    // only the axis, not the rectangle.
    const float rotation = float(FRotate);
    FRotate = 0;
    UpdateAxis();
    FRotate = rotation;
}

// The layer takes scale percent of whichever background side binds first for its ratio. Background
// 800 x 600 (ratio 1.33), layer ratio 2, scale 50: width 400, height 200. X and Y then shift by
// the growth so the edge or centre named by am stays put.
void TZoLayer::Resize(TAlignMode am, float scale, float backWidth, float backHeight) {
    if (FRatio == 0 || FHeight == 0 || backHeight == 0)
        return;
    float width, height;
    if (FRatio <= backWidth / backHeight) {
        height = backHeight * scale / 100;
        width = FRatio * height;
    } else {
        width = backWidth * scale / 100;
        height = width / FRatio;
    }
    const float dw = width - FWidth;
    const float dh = height - FHeight;
    if (Column(am) == 1)
        FX -= dw / 2;
    else if (Column(am) == 2)
        FX -= dw;
    if (Row(am) == 1)
        FY -= dh / 2;
    else if (Row(am) == 2)
        FY -= dh;
    FWidth = width;
    FHeight = height;
    // Clamping keeps the ratio, so a layer scaled too small stops at SetRatio's minimum.
    if (FWidth < FMinWidth) {
        FWidth = FMinWidth;
        FHeight = FMinWidth / FRatio;
    }
    if (FHeight < FMinHeight) {
        FHeight = FMinHeight;
        FWidth = FMinHeight * FRatio;
    }
    // The rectangle moved, so the axis is re-centred without a visible jump and the shadow offset
    // is rescaled to the new size.
    UpdateAxis();
    UpdateShadowPosition();
}

void TZoLayer::Resize(TTrackerNode node, int cursorX, int cursorY) {
    if (FRatio == 0 || node == tnRotate || node == tnNone)
        return;
    // Turning the cursor back into the unrotated frame lets the handle's edges be compared with
    // FX, FY, FWidth and FHeight directly.
    const QPointF p = RotatePoint(QPointF(cursorX, cursorY), FAxis, 360 - FRotate);
    const float px = float(RoundHalfEven(p.x()));
    const float py = float(RoundHalfEven(p.y()));
    const float oldX = FX, oldY = FY, oldW = FWidth, oldH = FHeight;

    const bool top = node == tnNW || node == tnNC || node == tnNE;
    const bool bottom = node == tnSW || node == tnSC || node == tnSE;
    const bool left = node == tnNW || node == tnCW || node == tnSW;
    const bool right = node == tnNE || node == tnCE || node == tnSE;
    const bool corner = (top || bottom) && (left || right);

    // dw and dh are how far the cursor lies beyond the dragged edge, positive for growth: bottom
    // edge with FY 100, FHeight 50 and cursor y 170 gives dh = 20.
    float dh = 0, dw = 0;
    if (top)
        dh = FY - py;
    if (bottom)
        dh = (py - FY) - FHeight;
    if (left)
        dw = FX - px;
    if (right)
        dw = (px - FX) - FWidth;
    // A locked corner compares the drag's dw/dh with the ratio and derives one from the other;
    // with no vertical movement r is 0 and dh comes from dw.
    if (corner && FAspectRatio) {
        const float r = dh == 0 ? 0 : dw / dh;
        if (r > FRatio)
            dw = dh * FRatio;
        else
            dh = dw / FRatio;
    }

    float newW = oldW, newH = oldH;
    if (top || bottom) {
        newH = std::max(oldH + dh, FMinHeight);
        if (FAspectRatio)
            newW = newH * FRatio;
        else if (corner)
            newW = std::max(oldW + dw, FMinWidth);
    } else {
        newW = std::max(oldW + dw, FMinWidth);
        if (FAspectRatio)
            newH = newW / FRatio;
    }
    // Dragging a left or top handle moves X or Y so the opposite edge stays put: old X 50, old
    // width 100, new width 80 gives X 70.
    if (left)
        FX = oldX + oldW - newW;
    if (top)
        FY = oldY + oldH - newH;
    FWidth = newW;
    FHeight = newH;
    UpdateShadowPosition();
}

// Sized like the scaling Resize, then held at one pixel or more on the shorter side: ratio 4 and a
// height under 1 give a 4 x 1 tile.
void TZoLayer::ResizeUnitImage(float scale, float backWidth, float backHeight) {
    if (FRatio == 0 || FUnitHeight == 0 || backHeight == 0)
        return;
    if (FRatio <= backWidth / backHeight) {
        FUnitHeight = backHeight * scale / 100;
        FUnitWidth = FRatio * FUnitHeight;
    } else {
        FUnitWidth = backWidth * scale / 100;
        FUnitHeight = FUnitWidth / FRatio;
    }
    if (FRatio > 1 && FUnitHeight < 1) {
        FUnitWidth = FRatio;
        FUnitHeight = 1;
    } else if (FRatio < 1 && FUnitWidth < 1) {
        FUnitWidth = 1;
        FUnitHeight = 1 / FRatio;
    }
}

void TZoLayer::UpdateUnitImage() {
    if (FBmp.isNull() || FUnitWidth == 0 || FUnitHeight == 0)
        return;
    // FUnitGap is a percent of the copy's size; the copy is drawn at the tile's top-left, so the
    // whole gap falls right of and below it. Unit 100 x 50, gap 20: gx 10, gy 5, tile 120 x 60.
    const float gx = FUnitWidth * FUnitGap / 200;
    const float gy = FUnitHeight * FUnitGap / 200;
    const int tileW = RoundHalfEven(2 * gx + FUnitWidth);
    const int tileH = RoundHalfEven(2 * gy + FUnitHeight);
    const int drawW = RoundHalfEven(FUnitWidth);
    const int drawH = RoundHalfEven(FUnitHeight);
    // Old tiles are dropped first, so a size rounding below one pixel leaves no tiles rather than
    // stale ones.
    FUnitBmp = QImage();
    FUnitShadowBmp = QImage();
    if (tileW < 1 || tileH < 1 || drawW < 1 || drawH < 1)
        return;
    FUnitBmp = MakeTile(FBmp, tileW, tileH, QRectF(0, 0, drawW, drawH), FOpacity);
    if (FShadowEnable && !FShadowBmp.isNull())
        FUnitShadowBmp =
            MakeTile(FShadowBmp, tileW, tileH, ShadowRect(QRectF(0, 0, drawW, drawH)), FShadowOpacity);
}

void TZoLayer::MoveTo(float x, float y) {
    FX = x;
    FY = y;
    FAxis = QPointF(FX + FWidth / 2, FY + FHeight / 2);
}

// Only the movement since the last call is applied and the origin then advances, so CursorOrigin
// must hold the press position before the first call; the axis moves along, keeping the turn about
// the same point of the picture.
void TZoLayer::Move(int cursorX, int cursorY) {
    const int dx = cursorX - FCursorOrigin.x();
    const int dy = cursorY - FCursorOrigin.y();
    FX += dx;
    FY += dy;
    FAxis += QPointF(dx, dy);
    FCursorOrigin = QPoint(cursorX, cursorY);
}

// The picture drawn about FAxis has its centre at c turned about the axis; moving the rectangle
// there and making that point the axis draws the same picture. Rotation 180, axis (0, 0), centre
// (10, 0): FX shifts by -20 and the axis becomes (-10, 0).
void TZoLayer::UpdateAxis() {
    const QPointF c(FX + FWidth / 2, FY + FHeight / 2);
    if (c == FAxis)
        return;
    const QPointF moved = RotatePoint(c, FAxis, FRotate);
    FX += float(moved.x() - c.x());
    FY += float(moved.y() - c.y());
    FAxis = moved;
}

// Distance is a percent of the shorter side; angle 0 points right and 90 down. A 200 x 100 layer
// with distance 10 and angle 90 gets (0, 10). An angle outside 0..360 keeps the previous offset.
void TZoLayer::UpdateShadowPosition() {
    const float s = std::min(Width(), Height());
    if (FShadowAngle < 0 || FShadowAngle > 360)
        return;
    const float radians = float(FShadowAngle * kPi / 180);
    const float d = float(FShadowDistance) * s / 100;
    FShadowX = std::cos(radians) * d;
    FShadowY = std::sin(radians) * d;
}

bool TZoLayer::CursorInRect(float x, float y) const {
    const QPointF p = RotatePoint(QPointF(x, y), FAxis, 360 - FRotate);
    // Right and bottom edges count as outside.
    return p.x() >= FX && p.x() < double(FX) + FWidth && p.y() >= FY && p.y() < double(FY) + FHeight;
}

TTrackerNode TZoLayer::CursorInTracker(float x, float y) const {
    return FTracker.CursorInNode(x, y);
}

// ---------------------------------------------------------------- drawing

void TZoLayer::Render(QPainter& painter) {
    if (!FVisible)
        return;
    painter.save();
    painter.setWorldTransform(RotationAbout(FAxis, FRotate), true);
    RenderManual(painter, true);
    RenderTracker(painter);
    painter.restore();
}

void TZoLayer::Render(QPainter& painter, const QPointF& origin) {
    if (!FVisible)
        return;
    painter.save();
    if (FWrapMode == wmTile) {
        RenderTile(painter, origin);
    } else {
        painter.setWorldTransform(RotationAbout(FAxis, FRotate), true);
        RenderManual(painter, false);
        RenderTracker(painter);
    }
    painter.restore();
}

// The shadow is drawn first so the layer covers it; opacity goes back to 1 because DrawStretched
// leaves it on the painter.
void TZoLayer::RenderManual(QPainter& painter, bool roundShadowRect) {
    if (FBmp.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (FShadowEnable && !FShadowBmp.isNull()) {
        const QRectF shadowRect = roundShadowRect
                                      ? QRectF(RoundHalfEven(FX + FShadowX), RoundHalfEven(FY + FShadowY),
                                               RoundHalfEven(FWidth), RoundHalfEven(FHeight))
                                      : QRectF(FX + FShadowX, FY + FShadowY, FWidth, FHeight);
        DrawStretched(painter, ShadowRect(shadowRect), FShadowBmp, FShadowOpacity / 100.0);
    }
    DrawStretched(painter, QRectF(FX, FY, FWidth, FHeight), FBmp, FOpacity / 100.0);
    painter.setOpacity(1);
}

void TZoLayer::RenderTile(QPainter& painter, const QPointF& origin) {
    if (FUnitBmp.isNull())
        return;
    const QRectF bounds = painter.hasClipping()
                              ? painter.clipBoundingRect()
                              : QRectF(0, 0, painter.device()->width(), painter.device()->height());
    const QPointF c(origin.x() + bounds.width() / 2, origin.y() + bounds.height() / 2);
    // The tile grid starts at the origin and the whole pattern turns about c.
    QTransform pattern;
    pattern.translate(c.x(), c.y());
    pattern.rotate(FRotate);
    pattern.translate(origin.x() - c.x(), origin.y() - c.y());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (FShadowEnable && !FUnitShadowBmp.isNull()) {
        QBrush shadow(FUnitShadowBmp);
        // The left factor applies first, so the shadow offset is taken in tile space and turns
        // with the pattern.
        shadow.setTransform(QTransform::fromTranslate(FShadowX, FShadowY) * pattern);
        painter.fillRect(bounds, shadow);
    }
    QBrush tiles(FUnitBmp);
    tiles.setTransform(pattern);
    painter.fillRect(bounds, tiles);
}

void TZoLayer::RenderTracker(QPainter& painter) {
    if (!FSelectable || !FSelected)
        return;
    // Handles may reach outside the picture: widen the clip (in device pixels) while the
    // tracker draws, then put the caller's clip back.
    painter.save();
    const QTransform transform = painter.worldTransform();
    painter.resetTransform();
    painter.setClipRect(QRect(0, 0, 6000, 6000));
    // Reapplying the saved transform draws the handles turned with the layer; the restore below
    // brings back the caller's clip.
    painter.setWorldTransform(transform);
    painter.setRenderHint(QPainter::Antialiasing);
    FTracker.Render(painter);
    painter.restore();
}
