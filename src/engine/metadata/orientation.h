// Turning a picture stored sideways or mirrored upright, by its EXIF orientation.
#pragma once

#include <QImage>
#include <QSize>

// The picture as it is meant to be seen; orientation 1, 0 or an unknown value leaves
// it as it is.
QImage UprightPicture(const QImage& stored, int orientation);

// Whether the orientation swaps width and height (5 to 8).
bool OrientationSwapsSides(int orientation);

// The size the picture has once upright.
QSize UprightSize(QSize stored, int orientation);
