// The resize request and its two kinds of settings, and resize presets.
#pragma once

#include <QString>
#include <cstdint>

enum TResizeType : uint8_t { rtBySize = 0, rtByPercent = 1 };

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

// A conversion's resize: switched on or off, by size or by percent. Both kinds keep
// their values while the other is chosen or the resize is off, as the page does.
struct TResizeSettings {
    bool Enabled = false;
    TResizeType Kind = rtBySize; // rtBySize or rtByPercent: the page the resize shows
    TResizeBySizeInfo BySize;
    TResizeByPercentInfo ByPercent;

    bool operator==(const TResizeSettings&) const = default;

    // The record in force: null while the resize is off or the other kind is chosen.
    const TResizeBySizeInfo* ActiveBySize() const { return Enabled && Kind == rtBySize ? &BySize : nullptr; }
    const TResizeByPercentInfo* ActiveByPercent() const {
        return Enabled && Kind == rtByPercent ? &ByPercent : nullptr;
    }
};

enum TResizeRule : uint8_t { rrFit = 0, rrStretch = 1, rrCenter = 2, rrCrop = 3 };
enum TResizePolicy : uint8_t { rpBoth = 0, rpOnlyEnlarge = 1, rpOnlyReduce = 2 };
