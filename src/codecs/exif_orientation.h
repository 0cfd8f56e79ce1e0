// EXIF orientation: every reader delivers its picture upright. The tag's value is read
// from the raw EXIF block (the TIFF structure of an APP1 segment without its "Exif"
// header), the picture is turned accordingly, and the block's tag is set to 1 so the
// writer never turns it a second time.
#pragma once

#include "codecs/codec.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Orientation 1..8 of the block's first image directory; 1 when it has none or the
// block cannot be parsed.
int ExifOrientation(const QByteArray& exif);

// The block with its orientation tag set to `orientation` (in place, every other byte
// kept); the block unchanged when it has no such tag.
QByteArray WithExifOrientation(const QByteArray& exif, int orientation);

// The picture as a viewer shows it for the given orientation (1 leaves it alone).
QImage ApplyOrientation(const QImage& image, int orientation);

// Whether the orientation swaps width and height (5 to 8).
bool OrientationSwapsSides(int orientation);

// The size a picture stored in `stored` has once upright.
QSize UprightSize(QSize stored, int orientation);

// Turns a decoded picture upright: the image, the recorded size and resolution follow,
// and the EXIF block says 1 afterwards. Orientations outside 2..8 change nothing.
void MakeUpright(TReadResult& read, int orientation);
