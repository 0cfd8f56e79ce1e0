#include "engine/metadata/orientation.h"

#include <QTransform>

namespace {

// What turns each stored orientation upright: mirror left-right, mirror top-bottom,
// then a quarter turn clockwise. The comments give each value's usual description.
struct TUpright {
    bool MirrorH;
    bool MirrorV;
    bool QuarterTurn;
};

constexpr TUpright kUpright[9] = {
    {false, false, false}, // 0: none recorded
    {false, false, false}, // 1: upright
    {true, false, false},  // 2: mirrored
    {true, true, false},   // 3: upside down
    {false, true, false},  // 4: mirrored upside down
    {false, true, true},   // 5: mirror horizontal and rotate 270 CW (transpose)
    {false, false, true},  // 6: rotate 90 CW
    {true, false, true},   // 7: mirror horizontal and rotate 90 CW (transverse)
    {true, true, true},    // 8: rotate 270 CW
};

} // namespace

bool OrientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

QSize UprightSize(QSize stored, int orientation) { return OrientationSwapsSides(orientation) ? stored.transposed() : stored; }

QImage UprightPicture(const QImage& stored, int orientation) {
    if (orientation < 2 || orientation > 8)
        return stored;
    const TUpright& u = kUpright[orientation];
    QImage image = (u.MirrorH || u.MirrorV) ? stored.mirrored(u.MirrorH, u.MirrorV) : stored;
    if (u.QuarterTurn)
        image = image.transformed(QTransform().rotate(90));
    return image;
}
