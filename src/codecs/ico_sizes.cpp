/*
 * Works out the square sizes an icon holds and turns a set of them into entries. The sizes are
 * kept as a bit mask indexed by kIcoSizes.
 */
#include "codecs/ico_sizes.h"

#include <algorithm>

namespace {
// Icon sizes in the order of the Sizes bits.
constexpr int kIcoSizes[7] = {256, 128, 64, 48, 32, 24, 16};
constexpr int kMaxIcoEntries = 16;
} // namespace

uint8_t AutoIcoSizes(int width, int height) {
    const int side = std::max(width, height);
    // For 100 x 40 the side is 100, which sets bits 2 to 5 (64, 48, 32, 24) beside the 16 bit,
    // giving 124.
    uint8_t sizes = 1 << 6; // 16 x 16 always
    for (int bit = 0; bit < 6; ++bit)
        if (side >= kIcoSizes[bit])
            sizes |= uint8_t(1 << bit);
    return sizes;
}

std::vector<TIcoEntry> IcoEntryTable(uint8_t sizes, bool colors256) {
    std::vector<TIcoEntry> entries;
    for (int bitCount : {32, 8}) {
        if (bitCount == 8 && !colors256)
            break;
        // The 16-entry cap counts the entries of both passes together.
        for (int bit = 0; bit < 7 && int(entries.size()) < kMaxIcoEntries; ++bit)
            if (sizes & (1 << bit))
                entries.push_back({kIcoSizes[bit], bitCount});
    }
    return entries;
}
