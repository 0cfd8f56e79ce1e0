// The border request: four sides in pixels or in percent of the picture.
#pragma once

#include <cstdint>

enum TBorderMode : int32_t { byPixel = 0, byPersent = 1 };

struct TBorderInfo {
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    uint32_t Color = 0x00000000;      // red in the low byte
    int32_t BorderMethod = byPersent; // the page starts on "percent"
    bool ApplyBorder = false;
    bool Mode = false; // the page showed four sides ("Advanced") rather than one

    bool operator==(const TBorderInfo&) const = default;
};
