// Cutting a picture to the crop request: the region an automatic or manual request
// selects, the size it leaves, and the crop step of the pipeline.
#pragma once

#include "engine/work_image.h"
#include "operations/crop_info.h"

#include <QRect>

// The region of a W x H picture that the crop keeps, always inside the picture and at
// least 1 x 1; the whole picture while the crop is off (or with a ratio side of 0).
QRect GetCropRect(const TCropSettings& crop, int width, int height);
// The size the crop leaves.
void GetCropSize(const TCropSettings& crop, int width, int height, int& cropWidth, int& cropHeight);
// Cuts the working image in place: step 7 of the pipeline.
void CropImage(const TCropSettings& crop, TZoWorkImage& image);
