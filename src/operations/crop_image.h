// Cutting a picture to the crop request: the region an automatic or manual request
// selects, the size it leaves, and the crop step of the pipeline.
#pragma once

#include "engine/data_record.h"
#include "engine/work_image.h"
#include "operations/crop_info.h"

#include <QRect>

// The region of a W x H picture that the request keeps, always inside the picture and
// at least 1 x 1; the whole picture without a request (or with a ratio side of 0).
QRect GetCropRect(const TCropInfo* crop, int width, int height);
// The size the crop leaves.
void GetCropSize(const TCropInfo* crop, int width, int height, int& cropWidth, int& cropHeight);
// Cuts the working image in place.
void CropImage(const TCropInfo* crop, TZoWorkImage& image);

// Step 7 of the pipeline.
void RunCropStep(const TConvertInfo& info, TZoWorkImage& image);
