// Colour correction and effects of a conversion (or of the preview, with IsPre).
#pragma once

#include <cstdint>

struct TCorrectionInfo {
    int32_t Brightness = 0; // -100..100, positive values scaled by 5.12 (1..512)
    int32_t Contrast = 0;   // -100..100
    int32_t Saturation = 0; // -100..100, positive values scaled by 5.12
    int32_t Blur = 0;       // radius 0..10
    int32_t Sharpen = 0;    // intensity 0..100
    bool Grayscale = false;
    bool IsPre = false;

    bool operator==(const TCorrectionInfo&) const = default;
};
