/*
 * Reduces a picture to an indexed palette of at most 256 colours. Pixels are first made
 * non-premultiplied ARGB with all fully transparent pixels set to one value. A picture with few
 * enough distinct colours is indexed exactly; otherwise a palette comes from median cut over a
 * coarse histogram, and each pixel maps to its nearest entry through a per-cell cache, optionally
 * after an ordered dither offset. The palette is sorted dark to light before indexing, so the
 * colour table and the indexes written agree.
 */
#include "imaging/quantize.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Threshold matrix with entries 0..63; ReduceColors turns each entry into an offset t in (-0.5,
// 0.5).
constexpr int kBayer8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

using TColor = std::array<int, 4>; // r, g, b, a

TColor Split(QRgb c) {
    return {qRed(c), qGreen(c), qBlue(c), qAlpha(c)};
}

// Weighted brightness scaled by 1000, so values run from 0 (black) to 255000 (white).
int Luminance(QRgb c) {
    return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c);
}

// Every pixel as non-premultiplied ARGB; fully transparent pixels become one colour, so
// the invisible colours under them do not take palette entries.
QImage NormalisedPixels(const QImage& image, bool* hasAlpha) {
    // A fully transparent pixel is set to 0 before the alpha test below, so it also sets hasAlpha.
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    *hasAlpha = false;
    // Without an alpha channel every pixel is opaque and hasAlpha stays false.
    if (!image.hasAlphaChannel())
        return argb;
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = 0;
            if (qAlpha(line[x]) != 255)
                *hasAlpha = true;
        }
    }
    return argb;
}

// The picture's own colours when there are no more than `maxColors`; else empty.
std::vector<QRgb> DistinctColors(const QImage& argb, int maxColors) {
    QHash<QRgb, bool> seen;
    seen.reserve(maxColors * 2);
    std::vector<QRgb> colors;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (seen.contains(line[x]))
                continue;
            // The first colour beyond maxColors ends the scan early and yields the empty result,
            // which sends ReduceColors to median cut.
            if (int(colors.size()) == maxColors)
                return {};
            seen.insert(line[x], true);
            colors.push_back(line[x]);
        }
    }
    return colors;
}

// ---- median cut over a histogram of 5 bits per colour channel (and 3 of alpha)

struct TEntry {
    // Rounded mean of the bin's pixels, filled in by Histogram once all pixels are counted.
    TColor Mean{};
    uint32_t Count = 0;
    std::array<uint64_t, 4> Sum{};
};

// A box is the range [Begin, End) of the entries vector; boxes never overlap, so sorting one box's
// range leaves the others intact.
struct TBox {
    size_t Begin = 0;
    size_t End = 0;
    double Score = 0; // summed squared error; 0 when the box cannot be split
    int Channel = 0;  // channel of the largest spread
};

int HistogramKey(QRgb c, bool alpha) {
    // 5 bits each of red, green and blue give a 15-bit key; red 255 contributes 31 << 10.
    const int rgb = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
    // With alpha, 3 more bits make an 18-bit key, matching the bin count in Histogram.
    return alpha ? (rgb << 3) | (qAlpha(c) >> 5) : rgb;
}

std::vector<TEntry> Histogram(const QImage& argb, bool alpha) {
    std::vector<TEntry> bins(size_t(1) << (alpha ? 18 : 15));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            TEntry& bin = bins[size_t(HistogramKey(line[x], alpha))];
            const TColor c = Split(line[x]);
            ++bin.Count;
            for (int i = 0; i < 4; ++i)
                bin.Sum[size_t(i)] += uint64_t(c[size_t(i)]);
        }
    }
    std::vector<TEntry> used;
    for (TEntry& bin : bins)
        if (bin.Count) {
            for (size_t i = 0; i < 4; ++i)
                bin.Mean[i] = int((bin.Sum[i] + bin.Count / 2) / bin.Count);
            // Only bins that received pixels are kept, so every entry has Count at least 1.
            used.push_back(bin);
        }
    return used;
}

void Measure(const std::vector<TEntry>& entries, TBox& box) {
    box.Score = 0;
    // A single entry cannot be divided, so its Score stays 0 and MedianCut never picks it.
    if (box.End - box.Begin < 2)
        return;
    double count = 0;
    std::array<double, 4> mean{};
    for (size_t i = box.Begin; i < box.End; ++i) {
        count += entries[i].Count;
        for (size_t c = 0; c < 4; ++c)
            mean[c] += double(entries[i].Mean[c]) * entries[i].Count;
    }
    for (double& m : mean)
        m /= count;
    std::array<double, 4> error{};
    for (size_t i = box.Begin; i < box.End; ++i)
        for (size_t c = 0; c < 4; ++c) {
            const double d = entries[i].Mean[c] - mean[c];
            error[c] += d * d * entries[i].Count;
        }
    // The channel to sort by is the one with the largest weighted squared error, not the largest
    // range.
    box.Channel = int(std::max_element(error.begin(), error.end()) - error.begin());
    box.Score = error[0] + error[1] + error[2] + error[3];
}

std::vector<QRgb> MedianCut(const QImage& argb, int maxColors, bool alpha) {
    std::vector<TEntry> entries = Histogram(argb, alpha);
    std::vector<TBox> boxes{{0, entries.size(), 0, 0}};
    Measure(entries, boxes[0]);
    while (int(boxes.size()) < maxColors) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const TBox& a, const TBox& b) { return a.Score < b.Score; });
        // Every box has Score 0 when all are single entries or hold no variation, so fewer than
        // maxColors colours come out.
        if (worst->Score <= 0)
            break;
        TBox box = *worst;
        const size_t channel = size_t(box.Channel);
        std::sort(entries.begin() + long(box.Begin), entries.begin() + long(box.End),
                  [channel](const TEntry& a, const TEntry& b) { return a.Mean[channel] < b.Mean[channel]; });
        uint64_t total = 0;
        for (size_t i = box.Begin; i < box.End; ++i)
            total += entries[i].Count;
        // Split at the weighted median, leaving at least one entry on each side.
        size_t cut = box.Begin;
        uint64_t running = 0;
        // Counts 1, 1, 5, 1 (total 8): running reaches 1, 2, then 7, where 14 is no longer below
        // 8, so cut stops at 2.
        while (cut < box.End - 1 && (running += entries[cut].Count) * 2 < total)
            ++cut;
        // The clamp keeps both halves non-empty; in the example, cut + 1 = 3 gives a low box of
        // three entries and a high box of one.
        cut = std::clamp(cut + 1, box.Begin + 1, box.End - 1);
        TBox low{box.Begin, cut, 0, 0};
        TBox high{cut, box.End, 0, 0};
        Measure(entries, low);
        Measure(entries, high);
        *worst = low;
        boxes.push_back(high);
    }
    std::vector<QRgb> palette;
    for (const TBox& box : boxes) {
        uint64_t count = 0;
        std::array<uint64_t, 4> sum{};
        for (size_t i = box.Begin; i < box.End; ++i) {
            count += entries[i].Count;
            for (size_t c = 0; c < 4; ++c)
                sum[c] += entries[i].Sum[c];
        }
        // Each palette colour is the exact mean of the raw pixel sums in the box, not the mean of
        // the bin means.
        auto mean = [&](size_t c) { return int((sum[c] + count / 2) / count); };
        // Without alpha the palette is fully opaque, matching the 255 centre alpha that
        // TNearest::Find uses.
        palette.push_back(qRgba(mean(0), mean(1), mean(2), alpha ? mean(3) : 255));
    }
    return palette;
}

// ---- mapping onto the palette

class TNearest {
public:
    TNearest(const std::vector<QRgb>& palette, bool alpha) : FAlpha(alpha) {
        for (QRgb c : palette)
            FPalette.push_back(Split(c));
        // One slot per cell: 3 channels of 6 bits give 18 bits, 4 channels of 5 bits give 20; -1
        // marks a cell not yet looked up.
        FCache.assign(size_t(1) << (alpha ? 20 : 18), -1);
    }

    int Find(const TColor& c) {
        // Cells of 6 bits per channel (5 with alpha); the cell's centre decides.
        const int shift = FAlpha ? 3 : 2;
        // With shift 2, red 200 falls in cell 50.
        const int r = c[0] >> shift, g = c[1] >> shift, b = c[2] >> shift, a = c[3] >> shift;
        const int bits = 8 - shift;
        size_t key = size_t((((r << bits) | g) << bits) | b);
        if (FAlpha)
            key = (key << bits) | size_t(a);
        int16_t& cached = FCache[key];
        if (cached < 0) {
            const int half = 1 << (shift - 1);
            // Cell 50 with shift 2 has centre 50 * 4 + 2 = 202, so every colour in a cell maps to
            // the same palette entry.
            const TColor centre{(r << shift) + half, (g << shift) + half, (b << shift) + half,
                                FAlpha ? (a << shift) + half : 255};
            cached = int16_t(Closest(centre));
        }
        return cached;
    }

    int Closest(const TColor& c) const {
        int best = 0;
        long bestDistance = -1;
        for (size_t i = 0; i < FPalette.size(); ++i) {
            long d = 0;
            for (size_t k = 0; k < 4; ++k) {
                const long delta = c[k] - FPalette[i][k];
                d += delta * delta;
            }
            // The strict comparison gives ties to the lowest index.
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = int(i);
            }
        }
        return best;
    }

    // Per colour channel, the mean distance of a palette entry to its nearest neighbour:
    // the amplitude the ordered dither needs to mix neighbouring entries.
    std::array<double, 3> Spread() const {
        std::array<double, 3> spread{};
        // With fewer than two entries there is no neighbour, so the spread is zero and dithering
        // adds nothing.
        if (FPalette.size() < 2)
            return spread;
        for (size_t i = 0; i < FPalette.size(); ++i) {
            long bestDistance = -1;
            size_t nearest = 0;
            // The nearest neighbour is found by the distance over all four channels, while only
            // the red, green and blue differences are summed.
            for (size_t j = 0; j < FPalette.size(); ++j) {
                if (i == j)
                    continue;
                long d = 0;
                for (size_t k = 0; k < 4; ++k) {
                    const long delta = FPalette[i][k] - FPalette[j][k];
                    d += delta * delta;
                }
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    nearest = j;
                }
            }
            for (size_t k = 0; k < 3; ++k)
                spread[k] += std::abs(FPalette[i][k] - FPalette[nearest][k]);
        }
        for (double& s : spread)
            s /= double(FPalette.size());
        return spread;
    }

private:
    bool FAlpha;
    std::vector<TColor> FPalette;
    std::vector<int16_t> FCache;
};

QImage Indexed(const QImage& argb, const std::vector<QRgb>& palette, bool twoColors,
               const std::function<int(int x, int y, QRgb c)>& indexOf) {
    // Allocation failure gives a null picture, which is returned as is.
    QImage out(argb.size(), twoColors ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    out.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* line = out.scanLine(y);
        if (twoColors)
            std::fill(line, line + out.bytesPerLine(), uchar(0));
        for (int x = 0; x < argb.width(); ++x) {
            const int index = indexOf(x, y, in[x]);
            if (!twoColors)
                line[x] = uchar(index);
            else if (index)
                line[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return out;
}

} // namespace

QImage ReduceColors(const QImage& image, int maxColors, bool orderedDither) {
    if (image.isNull())
        return {};
    // Below 2 or above 256 is raised or lowered, so an index always fits a byte.
    maxColors = std::clamp(maxColors, 2, 256);
    const bool twoColors = maxColors == 2;
    bool alpha = false;
    const QImage argb = NormalisedPixels(image, &alpha);

    auto darkFirst = [](QRgb a, QRgb b) {
        // Ties in brightness are ordered by alpha, more transparent first.
        return Luminance(a) != Luminance(b) ? Luminance(a) < Luminance(b) : qAlpha(a) < qAlpha(b);
    };
    // A Mono picture always has two entries: a single colour gets its opposite beside it.
    auto padForMono = [&](std::vector<QRgb>& palette) {
        if (twoColors && palette.size() == 1)
            palette.push_back(Luminance(palette[0]) < 128000 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        std::stable_sort(palette.begin(), palette.end(), darkFirst);
    };
    QImage out;
    std::vector<QRgb> palette = DistinctColors(argb, maxColors);
    if (!palette.empty()) {
        padForMono(palette);
        QHash<QRgb, int> index;
        for (size_t i = 0; i < palette.size(); ++i)
            index.insert(palette[i], int(i));
        // Every pixel colour is in the palette, so the lookup always finds its index.
        out = Indexed(argb, palette, twoColors, [&](int, int, QRgb c) { return index.value(c); });
    } else {
        palette = MedianCut(argb, maxColors, alpha);
        padForMono(palette);
        // Built after padForMono sorts the palette, so the indexes it returns match the colour
        // table.
        TNearest nearest(palette, alpha);
        const std::array<double, 3> spread = orderedDither ? nearest.Spread() : std::array<double, 3>{};
        out = Indexed(argb, palette, twoColors, [&](int x, int y, QRgb c) {
            TColor value = Split(c);
            // Transparent pixels are left undithered so they all keep one index.
            if (orderedDither && value[3] != 0) {
                // Entry 0 gives t = 0.5 / 64 - 0.5 = -0.4921875 and entry 63 gives +0.4921875.
                const double t = (kBayer8[y & 7][x & 7] + 0.5) / 64.0 - 0.5;
                for (size_t k = 0; k < 3; ++k)
                    value[k] = std::clamp(int(value[k] + t * spread[k] + (t >= 0 ? 0.5 : -0.5)), 0, 255);
            }
            return nearest.Find(value);
        });
    }
    // Indexed builds a new picture, so the source's resolution is copied over.
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}
