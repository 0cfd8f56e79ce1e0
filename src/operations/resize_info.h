// The resize request and its two kinds of settings, and resize presets.
#pragma once

#include <QString>
#include <cstdint>

enum TResizeType : uint8_t { rtBySize = 0, rtByPercent = 1, rtNone = 255 };

// Unit: 0 pixel, 1 inches, 2 mm. Rule: 0 Fit, 1 Stretch, 2 Center, 3 Crop.
// Mode (policy): 0 enlarge or reduce, 1 only enlarge, 2 only reduce.
// Filter: 0 nearest neighbour, 1 bilinear, 2 bicubic. Background: red in the low byte.
struct TResizeBySizeInfo {
    float Width = 1024;
    float Height = 768;
    uint8_t Unit = 0;
    int32_t Resolution = 300;
    uint8_t Rule = 0;
    bool Switch = false;
    uint8_t Mode = 0;
    int32_t Filter = 1;
    uint32_t Background = 0x00FFFFFF;

    bool operator==(const TResizeBySizeInfo&) const = default;
};

struct TResizeByPercentInfo {
    int32_t Percent = 25; // the page starts at its lowest percent
    int32_t Filter = 1;

    bool operator==(const TResizeByPercentInfo&) const = default;
};

// The engine's resize request. PInfo points to a TResizeBySizeInfo (rtBySize) or a
// TResizeByPercentInfo (rtByPercent), owned by whoever built the request; null means
// no resize.
// Width and Height carry the common frame size of an animated GIF, else 0.
struct TResizeInfo {
    uint8_t ResizeType = rtNone;
    const void* PInfo = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;

    const TResizeBySizeInfo* BySize() const {
        return PInfo && ResizeType == rtBySize ? static_cast<const TResizeBySizeInfo*>(PInfo) : nullptr;
    }
    const TResizeByPercentInfo* ByPercent() const {
        return PInfo && ResizeType == rtByPercent ? static_cast<const TResizeByPercentInfo*>(PInfo) : nullptr;
    }
};

enum TResizeRule : uint8_t { rrFit = 0, rrStretch = 1, rrCenter = 2, rrCrop = 3 };
enum TResizePolicy : uint8_t { rpBoth = 0, rpOnlyEnlarge = 1, rpOnlyReduce = 2 };
