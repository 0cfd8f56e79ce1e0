// The picture a conversion works on, with what the reader recorded about it and what
// the writer will be told. One per image in flight.
#pragma once

#include "engine/image_params.h"

#include <QColor>
#include <QImage>

struct TZoWorkImage {
    QImage Bitmap;
    TImageParams Params;
    // Fill colour of canvas steps; white unless a step sets another for its own use.
    QColor Background = Qt::white;
};
