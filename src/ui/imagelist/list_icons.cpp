#include "ui/imagelist/list_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

const QColor kInk(0x33, 0x4e, 0x68);

void FillTriangle(QPainter& p, QPointF a, QPointF b, QPointF c) {
    QPainterPath triangle;
    triangle.moveTo(a);
    triangle.lineTo(b);
    triangle.lineTo(c);
    triangle.closeSubpath();
    p.fillPath(triangle, kInk);
}

// Pictures are drawn pointing or turning left; the right-hand one is their mirror.
void MirrorUnless(QPainter& p, bool left) {
    if (left)
        return;
    p.translate(24, 0);
    p.scale(-1, 1);
}

// A straight arrow along the middle of a 24 x 24 square; `left` points it left.
void DrawArrow(QPainter& p, bool left) {
    MirrorUnless(p, left);
    FillTriangle(p, {4, 12}, {12, 5}, {12, 19});
    p.fillRect(QRectF(11, 10, 9, 4), kInk);
}

// A turning arrow: most of a circle, its head at the top pointing the way the picture
// turns; `left` turns it anticlockwise.
void DrawTurn(QPainter& p, bool left, bool withPicture) {
    MirrorUnless(p, left);
    const QPointF centre(12, 13);
    const double radius = 7;
    // From the head at the top round the right side and the bottom to the lower left.
    const double headDegrees = 105, spanDegrees = -255;
    p.setPen(QPen(kInk, 2.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), int(headDegrees * 16),
              int(spanDegrees * 16));
    // On screen y grows downwards: where the head sits, the way an anticlockwise turn
    // goes there, and the outward direction.
    const double at = headDegrees * M_PI / 180.0;
    const QPointF outward(std::cos(at), -std::sin(at));
    const QPointF ahead(-std::sin(at), -std::cos(at));
    const QPointF base = centre + radius * outward;
    FillTriangle(p, base + 5.5 * ahead, base + 4.5 * outward, base - 4.5 * outward);
    if (withPicture)
        p.fillRect(QRectF(9.5, 10.5, 5, 5), kInk);
}

void DrawCross(QPainter& p) {
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

// Three bars growing downwards beside an arrow pointing down.
void DrawSort(QPainter& p) {
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(3, 5 + i * 6, 5 + i * 4, 3), kInk);
    p.fillRect(QRectF(18, 4, 2.6, 12), kInk);
    FillTriangle(p, {14, 14}, {24, 14}, {19.3, 21});
}

void DrawPlus(QPainter& p) {
    p.fillRect(QRectF(10.5, 3, 3, 18), kInk);
    p.fillRect(QRectF(3, 10.5, 18, 3), kInk);
}

QPixmap Render(TListIcon which, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 24.0, side / 24.0);
    switch (which) {
    case TListIcon::MoveForward:
        DrawArrow(p, true);
        break;
    case TListIcon::MoveBackward:
        DrawArrow(p, false);
        break;
    case TListIcon::RotateLeft:
        DrawTurn(p, true, false);
        break;
    case TListIcon::RotateRight:
        DrawTurn(p, false, false);
        break;
    case TListIcon::RotateAll:
        DrawTurn(p, true, true);
        break;
    case TListIcon::Add:
        DrawPlus(p);
        break;
    case TListIcon::Remove:
        DrawCross(p);
        break;
    case TListIcon::Sort:
        DrawSort(p);
        break;
    }
    return pixmap;
}

} // namespace

QIcon ListIcon(TListIcon which) {
    QIcon icon;
    for (int side : {16, 24, 32, 48})
        icon.addPixmap(Render(which, side));
    return icon;
}
