// The border manager: paints a solid border around the working image (conversions) or
// around the preview picture. The border grows the canvas; the picture keeps its pixels.
#pragma once

#include "engine/work_image.h"
#include "operations/border_info.h"

#include <QImage>

class TZoBorderManager {
public:
    // The process-wide manager (it has no state of its own).
    static TZoBorderManager& Instance();

    // Paints the border of `info` around the working image; nothing when it is
    // switched off. Percent sides are taken of the picture's size now (after
    // resampling), left and right of the width, top and bottom of the height, each
    // rounded half to even. False when the memory for the larger canvas could not be had.
    bool ApplyBorder(TZoWorkImage& image, const TBorderInfo& info) const;

    // Paints exactly Left, Right, Top and Bottom pixels in Color around a preview
    // picture; the caller has scaled the sides to the preview already.
    bool PreviewBorder(QImage& picture, const TBorderInfo& info) const;

    // The four sides in pixels for a picture of width x height.
    static void BorderSides(const TBorderInfo& info, int width, int height, int& left, int& top, int& right,
                            int& bottom);
};
