// The watermark request. The image and text members arrive with the watermark layers.
#pragma once

struct TImageWatermarkInfo;
struct TTextWatermarkInfo;

struct TWatermarkInfo {
    TImageWatermarkInfo* ImageWatermark = nullptr;
    TTextWatermarkInfo* TextWatermark = nullptr;
};
