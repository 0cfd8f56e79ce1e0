/*
 * Paints a deterministic landscape from one of eight looks: a sky gradient, a sun with its glow,
 * clouds and a far ridge, then a town, sea or near ridge, trees, a vignette, and finally per-pixel
 * grain. Every random choice comes from one generator seeded by the scene number, drawn in
 * painting order. The same width, height and scene therefore always give the same picture. Adding
 * or moving a single draw changes everything painted after it.
 */
#include "support/photo_scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

// Colors of one look. Positions and sizes are fractions of the width or height, so a look scales
// to any picture size. The four switches pick which layers MakePhotoScene paints.
struct TSceneLook {
    QColor SkyTop, SkyHorizon, Sun, Far, Near, Water;
    double SunX, SunY, SunSize; // fractions of the picture
    double Horizon;             // fraction of the height where the land or the sea begins
    bool Sea, Trees, Town, Snow;
};

// Indexed by the scene number modulo kPhotoSceneCount. Water is read only when Sea is set.
const TSceneLook kLooks[kPhotoSceneCount] = {
    // sunset over the sea
    {{38, 52, 110},
     {250, 150, 80},
     {255, 230, 160},
     {70, 60, 90},
     {40, 35, 50},
     {60, 70, 120},
     0.62,
     0.52,
     0.07,
     0.6,
     true,
     false,
     false,
     false},
    // alpine lake at noon
    {{60, 120, 200},
     {180, 215, 240},
     {255, 255, 230},
     {120, 135, 160},
     {50, 90, 60},
     {50, 110, 150},
     0.2,
     0.15,
     0.04,
     0.55,
     true,
     true,
     false,
     true},
    // green hills in spring
    {{90, 150, 215},
     {200, 225, 240},
     {255, 250, 220},
     {110, 150, 90},
     {70, 130, 50},
     {0, 0, 0},
     0.8,
     0.2,
     0.04,
     0.58,
     false,
     true,
     false,
     false},
    // a town at dusk
    {{20, 30, 70},
     {200, 110, 110},
     {255, 200, 150},
     {60, 50, 70},
     {30, 25, 40},
     {40, 40, 70},
     0.3,
     0.6,
     0.05,
     0.7,
     true,
     false,
     true,
     false},
    // desert ridge in the afternoon
    {{70, 130, 200},
     {230, 210, 180},
     {255, 250, 230},
     {190, 140, 90},
     {170, 110, 60},
     {0, 0, 0},
     0.75,
     0.25,
     0.05,
     0.62,
     false,
     false,
     false,
     false},
    // snowy peaks in the morning
    {{80, 110, 170},
     {240, 200, 180},
     {255, 240, 210},
     {150, 160, 190},
     {90, 100, 130},
     {0, 0, 0},
     0.15,
     0.35,
     0.05,
     0.6,
     false,
     true,
     false,
     true},
    // a beach in summer
    {{40, 130, 220},
     {170, 220, 245},
     {255, 255, 240},
     {60, 150, 170},
     {230, 210, 160},
     {30, 140, 180},
     0.5,
     0.12,
     0.04,
     0.5,
     true,
     false,
     false,
     false},
    // autumn forest
    {{110, 140, 180},
     {220, 215, 200},
     {255, 240, 200},
     {170, 100, 40},
     {120, 60, 20},
     {0, 0, 0},
     0.65,
     0.18,
     0.035,
     0.55,
     false,
     true,
     false,
     false},
};

// A ridge line: midpoint displacement from one side to the other.
QPainterPath Ridge(int width, int height, double base, double roughness, QRandomGenerator& random) {
    // Heights are kept as fractions of the picture height at 65 points. Both ends stay at `base`,
    // and each pass sets the midpoints of the previous pass's spans.
    const int steps = 64;
    std::vector<double> y(steps + 1, base);
    // Each pass halves the span, and the random offset shrinks with it. With roughness 0.9 the
    // centre point moves up to 0.45 from the average of the ends, and the points a quarter in move
    // up to 0.225, so large shapes come first and fine detail last.
    for (int span = steps; span > 1; span /= 2) {
        for (int i = span / 2; i < steps; i += span)
            y[i] = (y[i - span / 2] + y[i + span / 2]) / 2 +
                   (random.generateDouble() - 0.5) * roughness * span / steps;
    }
    QPainterPath path;
    // The path runs from the bottom-left corner along the ridge to the bottom-right corner and
    // closes, so filling it paints everything below the line.
    path.moveTo(0, height);
    for (int i = 0; i <= steps; ++i)
        path.lineTo(double(width) * i / steps, y[i] * height);
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

// Blends linearly per channel: t 0 gives a, t 1 gives b and 0.5 gives the midpoint. The alpha of
// both colors is dropped, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

} // namespace

QImage MakePhotoScene(int width, int height, int scene) {
    // The double modulo also maps negative scenes: scene -1 gives ((-1 % 8) + 8) % 8 = 7. Scenes 0
    // and 8 share a look but get different seeds.
    const TSceneLook& look = kLooks[((scene % kPhotoSceneCount) + kPhotoSceneCount) % kPhotoSceneCount];
    QRandomGenerator random(quint32(1000 + scene));
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = look.Horizon * height;

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, look.SkyTop);
    sky.setColorAt(1, look.SkyHorizon);
    p.fillRect(image.rect(), sky);

    // The sun with its glow.
    const QPointF sun(look.SunX * width, look.SunY * height);
    // The sun's radius follows the height alone, so a wider picture does not get a larger sun.
    const double sunRadius = look.SunSize * height;
    // The glow reaches six sun radii and fades from 55 percent opacity to none. Filling the whole
    // rect with it leaves the pixels beyond that radius unchanged.
    QRadialGradient glow(sun, sunRadius * 6);
    QColor glowColor = look.Sun;
    glowColor.setAlphaF(0.55);
    glow.setColorAt(0, glowColor);
    glowColor.setAlphaF(0);
    glow.setColorAt(1, glowColor);
    p.fillRect(image.rect(), glow);
    // No pen from here on, so every shape below is a borderless fill.
    p.setPen(Qt::NoPen);
    p.setBrush(look.Sun);
    p.drawEllipse(sun, sunRadius, sunRadius);

    // A few clouds: soft ellipses.
    for (int i = 0; i < 6; ++i) {
        QColor cloud = Mix(look.SkyHorizon, Qt::white, 0.6);
        cloud.setAlphaF(0.25);
        p.setBrush(cloud);
        // Cloud centres fall anywhere across the width, but only in the upper 60 percent of the
        // sky.
        const double cx = random.generateDouble() * width, cy = random.generateDouble() * horizon * 0.6;
        // Five overlapping ellipses, set 3 percent of the width apart, make one cloud, each
        // shifted a little lower at random.
        for (int j = 0; j < 5; ++j)
            p.drawEllipse(QPointF(cx + (j - 2) * width * 0.03, cy + random.generateDouble() * height * 0.02),
                          width * 0.06, height * 0.025);
    }

    // Far mountains, lighter with distance, snow on the tops.
    const QPainterPath far = Ridge(width, height, look.Horizon - 0.12, 0.9, random);
    QLinearGradient farShade(0, horizon - 0.3 * height, 0, horizon);
    farShade.setColorAt(0, Mix(look.Far, look.SkyHorizon, 0.35));
    farShade.setColorAt(1, look.Far);
    p.setBrush(farShade);
    p.drawPath(far);
    if (look.Snow) {
        p.save();
        // Clipping to the far ridge keeps the white of a second ridge, based a quarter of the
        // height above the horizon, within the mountains and out of the sky.
        p.setClipPath(far);
        p.setBrush(QColor(245, 248, 255));
        p.drawPath(Ridge(width, height, look.Horizon - 0.2, 0.9, random).translated(0, -0.05 * height));
        p.restore();
    }

    if (look.Town) {
        // Houses with lit windows along the shore.
        double x = 0;
        // Houses are laid left to right, 3 to 8 percent of the width wide with a gap of 0.4
        // percent, until one starts at or past the right edge, so the last may run off the
        // picture. Their bottoms sit on the horizon.
        while (x < width) {
            const double w = width * (0.03 + random.generateDouble() * 0.05);
            const double h = height * (0.05 + random.generateDouble() * 0.15);
            p.setBrush(Mix(look.Near, Qt::black, random.generateDouble() * 0.4));
            p.drawRect(QRectF(x, horizon - h, w, h));
            p.setBrush(QColor(255, 210, 120));
            for (double wy = horizon - h + h * 0.15; wy < horizon - h * 0.15; wy += h * 0.2)
                for (double wx = x + w * 0.2; wx < x + w * 0.8; wx += w * 0.3)
                    if (random.bounded(3) != 0)
                        p.drawRect(QRectF(wx, wy, std::max(1.0, w * 0.1), std::max(1.0, h * 0.07)));
            x += w + width * 0.004;
        }
    }

    // The water is painted after the town and covers everything below the horizon, so the houses
    // stand on the shore line.
    if (look.Sea) {
        QLinearGradient water(0, horizon, 0, height);
        water.setColorAt(0, Mix(look.Water, look.SkyHorizon, 0.4));
        water.setColorAt(1, Mix(look.Water, Qt::black, 0.3));
        p.setBrush(water);
        p.drawRect(QRectF(0, horizon, width, height - horizon));
        // The sun's path on the water and ripples.
        QColor glitter = look.Sun;
        for (int i = 0; i < 220; ++i) {
            // Raising the draw to the power 1.5 packs the glints towards the horizon: a draw of
            // 0.5 lands about 35 percent of the way down the water.
            const double y = horizon + std::pow(random.generateDouble(), 1.5) * (height - horizon);
            // The band of glints widens away from the horizon, from one sun radius there to that
            // radius plus 12 percent of the width at the bottom.
            const double spread = (y - horizon) / (height - horizon) * width * 0.12 + sunRadius;
            const double x = sun.x() + (random.generateDouble() - 0.5) * 2 * spread;
            glitter.setAlphaF(0.15 + random.generateDouble() * 0.45);
            p.setBrush(glitter);
            p.drawRect(
                QRectF(x, y, width * (0.01 + random.generateDouble() * 0.03), std::max(1.0, height * 0.003)));
        }
    } else {
        // Without sea, a smoother near ridge based 0.05 of the height below the horizon fills the
        // foreground and darkens towards the bottom.
        const QPainterPath near = Ridge(width, height, look.Horizon + 0.05, 0.5, random);
        QLinearGradient nearShade(0, horizon, 0, height);
        nearShade.setColorAt(0, look.Near);
        nearShade.setColorAt(1, Mix(look.Near, Qt::black, 0.35));
        p.setBrush(nearShade);
        p.drawPath(near);
    }

    if (look.Trees) {
        // Conifers along the foreground, darker and larger nearer.
        for (int i = 0; i < 40; ++i) {
            const double depth = random.generateDouble();
            // Depth 0 puts a tree 3 percent of the height below the horizon at 5 percent of the
            // height tall. Depth 1 adds 80 percent of the land below it and makes it 25 percent
            // tall and half-way to black.
            const double base = horizon + depth * (height - horizon) * 0.8 + height * 0.03;
            const double h = height * (0.05 + depth * 0.2);
            const double x = random.generateDouble() * width;
            p.setBrush(Mix(QColor(30, 70, 40), Qt::black, depth * 0.5));
            QPolygonF tree;
            tree << QPointF(x, base - h) << QPointF(x - h * 0.22, base) << QPointF(x + h * 0.22, base);
            p.drawPolygon(tree);
        }
    }

    // Vignette: the light falls off to the corners, as through a lens.
    QRadialGradient vignette(QPointF(width / 2.0, height / 2.0), std::hypot(width, height) / 2);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(image.rect(), vignette);
    // Painting must end before the pixels are written directly through scanLine.
    p.end();

    // Grain, as a sensor adds it.
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one QRgb per pixel, so the scan line can be read as an array of
        // them.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // One offset from -7 to 7 is added to all three channels, so the grain changes
            // brightness, not hue. Clamping keeps 250 + 7 at 255.
            const int n = int(random.bounded(15)) - 7;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}
