// Everything a vantrel-cli conversion is asked to do, gathered from the options.
// Holds the option records the request points to, so it outlives the request.
#pragma once

#include "engine/correction_info.h"
#include "engine/data_record.h"
#include "engine/host.h"
#include "engine/rotation_list.h"
#include "operations/border_info.h"
#include "operations/crop_info.h"
#include "operations/resize_info.h"
#include "watermark/watermark_info.h"

#include <QString>

struct TConvertSetup {
    TImageFormat Format = ifJpg;
    TFormatInfo FormatInfo;
    bool FormatFromProfile = false; // set by --profile: -f alone replaces it
    QString OutputDir;
    TCollisionAnswer OnCollision = TCollisionAnswer::Rename;
    bool Recursive = false;
    bool Quiet = false;
    int Jobs = 0; // 0: all cores

    // Option records; a request points to those that are switched on.
    TResizeInfo Resize;
    TResizeBySizeInfo ResizeBySize;
    TResizeByPercentInfo ResizeByPercent;
    bool HasCorrection = false;
    TCorrectionInfo Correction;
    TBorderInfo Border;
    TRotateInfoList Rotations;
    float Rotate = 0; // --rotate: the angle every source is turned by
    bool HasCrop = false;
    TCropInfo Crop;
    TCropAutoInfo CropAuto;     // what Crop points to
    TCropManualInfo CropManual;
    bool HasWatermark = false;
    TWatermarkInfo Watermark;
    TImageWatermarkInfo ImageWatermark; // what Watermark points to
    TTextWatermarkInfo TextWatermark;
    TShadowInfo TextShadow;

    // Points the request's option pointers at the records above.
    void FillRequest(TConvertInfo& info);
    // Gives every source the --rotate angle in the rotation list.
    void RotateSources(const QStringList& sources);
};
