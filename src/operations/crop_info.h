// The crop records: automatic (a fixed aspect ratio centred in the picture) or manual
// (a rectangle in percent of the picture), and a conversion's crop, which is one of
// them or off.
#pragma once

#include <cstdint>

enum TCropOrientation : uint8_t { coFit = 0, coHorizontal = 1, coVertical = 2 };

struct TCropAutoInfo {
    int32_t RatioIdx = 1; // entry of the crop page's ratio list ("Square")
    int32_t ScaleWidth = 1;
    int32_t ScaleHeight = 1;
    TCropOrientation Orientation = coFit;

    bool operator==(const TCropAutoInfo&) const = default;
};

// Whole percent of the picture's width (Left, Width) or height (Top, Height).
struct TCropManualInfo {
    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Width = 100;
    int32_t Height = 100;

    bool operator==(const TCropManualInfo&) const = default;
};

// Both records keep their values while the other is chosen or the crop is off.
struct TCropSettings {
    bool Enabled = false;
    bool Manual = false; // false: automatic (a ratio), true: a rectangle in percent
    TCropAutoInfo Auto;
    TCropManualInfo Rect;

    bool operator==(const TCropSettings&) const = default;
};

// One entry of the crop page's ratio list: its item text and the ratio it stores.
struct TCropRatio {
    const char* Text;
    int32_t ScaleWidth;
    int32_t ScaleHeight;
};
// Index 0 ("Custom") takes the two numbers typed on the page.
constexpr TCropRatio kCropRatios[] = {
    {"Custom", 1, 1}, {"Square", 1, 1},  {"2 x 3", 2, 3},
    {"3 x 5", 3, 5},  {"4 x 3", 4, 3},   {"4 x 5", 4, 5},
    {"5 x 7", 5, 7},  {"8 x 10", 8, 10}, {"Wide Screen(16 x 9)", 16, 9},
};
