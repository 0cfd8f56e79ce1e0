/*
 * Reduces a picture to an indexed image of at most 256 colours. ReduceColors first tries an exact
 * palette: if the picture has no more distinct colours than asked for, each colour keeps its own
 * entry (all fully transparent pixels count as one colour). Otherwise it builds a coarse histogram
 * and splits it by median cut. It then refines the result with k-means passes, may stretch the
 * palette and apply an 8x8 ordered dither, and reserves one entry for fully transparent pixels.
 * Both paths order the palette dark to light through SortPalette and its old-to-new index table,
 * and a two-colour result is repacked as a one-bit image.
 */
#include "engine/imaging/quantize.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Histogram cells: 5 bits per colour channel, and 3 bits of alpha when the picture has
// partly transparent pixels. Fully transparent pixels never enter the histogram: they
// get one palette entry of their own.
constexpr int kColorBits = 5;
// With 5 bits per colour channel the histogram has 2^15 = 32768 cells, and 2^18 = 262144 when the
// 3 alpha bits are added.
constexpr int kAlphaBits = 3;

// Pixel count and channel sums of one histogram cell; the mean is taken only after all pixels are
// added, and 64-bit sums hold 255 times any 32-bit count.
struct TCell {
    uint32_t Count = 0;
    uint64_t Sum[4] = {0, 0, 0, 0}; // r, g, b, a
};

// One colour of the histogram (a non-empty cell), by its mean.
struct TEntry {
    // C holds the cell's mean per channel, truncated to an integer; Count is its pixel count and
    // is the weight in every later average.
    int C[4]; // r, g, b, a
    uint32_t Count;
};

// A box is the range [Begin, End) of the entries vector; MedianCut sorts only a box's own range,
// so boxes never overlap.
struct TBox {
    int Begin = 0; // range of TEntry indices
    int End = 0;
    int Axis = 0;
    double Error = 0; // squared error along Axis, weighted by count
};

// Ordered-dither thresholds 0..63, centred on zero at the call site by subtracting 31.5.
constexpr uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// Luminance in thousandths with 299/587/114 weights: white gives 255000 and black 0. It is used
// only to order the palette.
int Luma(QRgb c) { return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c); }

// For each of the first `channels` channels, computes the count-weighted sum of squared deviations
// as sum2 - sum²/n and keeps the largest with its channel. Example: values 0 and 10, one pixel
// each, give 100 - 100/2 = 50. Boxes with fewer than two entries keep zero error, which MedianCut
// reads as unsplittable.
void MeasureBox(const std::vector<TEntry>& entries, TBox& box, int channels) {
    box.Error = 0;
    box.Axis = 0;
    if (box.End - box.Begin < 2)
        return;
    for (int c = 0; c < channels; ++c) {
        double n = 0, sum = 0, sum2 = 0;
        for (int i = box.Begin; i < box.End; ++i) {
            const double w = entries[i].Count;
            n += w;
            sum += w * entries[i].C[c];
            sum2 += w * double(entries[i].C[c]) * entries[i].C[c];
        }
        const double error = sum2 - sum * sum / n;
        if (error > box.Error) {
            box.Error = error;
            box.Axis = c;
        }
    }
}

// Starts with one box over all entries and splits the box of largest error along its worst channel
// until `colors` boxes exist or none can be split. Each palette colour is its box's count-weighted
// mean. Entries are reordered in place. Alpha enters the mean even when only three channels are
// measured, so opaque boxes get alpha 255.
std::vector<QRgb> MedianCut(std::vector<TEntry>& entries, int colors, int channels) {
    std::vector<TBox> boxes;
    TBox all{0, int(entries.size())};
    MeasureBox(entries, all, channels);
    boxes.push_back(all);
    while (int(boxes.size()) < colors) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const TBox& a, const TBox& b) { return a.Error < b.Error; });
        if (worst->Error <= 0)
            break; // every box holds a single colour
        TBox box = *worst;
        const int axis = box.Axis;
        // Sorting only this box's range along its axis leaves the other boxes' ranges intact.
        std::sort(entries.begin() + box.Begin, entries.begin() + box.End,
                  [axis](const TEntry& a, const TEntry& b) { return a.C[axis] < b.C[axis]; });
        uint64_t total = 0;
        for (int i = box.Begin; i < box.End; ++i)
            total += entries[i].Count;
        // Split at the weighted median, keeping at least one entry on each side.
        uint64_t running = 0;
        // The loop stops before the last entry, so the split lies in Begin+1..End-1. Example:
        // counts 1, 1, 6 give running totals 1 and 2, neither half of 8, so the split falls after
        // the second entry and the heavy entry stands alone.
        int split = box.Begin + 1;
        for (int i = box.Begin; i < box.End - 1; ++i) {
            running += entries[i].Count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        TBox low{box.Begin, split}, high{split, box.End};
        MeasureBox(entries, low, channels);
        MeasureBox(entries, high, channels);
        *worst = low;
        boxes.push_back(high);
    }
    std::vector<QRgb> palette;
    for (const TBox& box : boxes) {
        double n = 0, s[4] = {0, 0, 0, 0};
        for (int i = box.Begin; i < box.End; ++i) {
            n += entries[i].Count;
            for (int c = 0; c < 4; ++c)
                s[c] += double(entries[i].Count) * entries[i].C[c];
        }
        palette.push_back(qRgba(int(s[0] / n + 0.5), int(s[1] / n + 0.5), int(s[2] / n + 0.5), int(s[3] / n + 0.5)));
    }
    return palette;
}

// Squared distance over all four channels; the largest possible value is 4 × 255² = 260100, well
// within int.
int Distance(const int* c, QRgb p) {
    const int dr = c[0] - qRed(p), dg = c[1] - qGreen(p), db = c[2] - qBlue(p), da = c[3] - qAlpha(p);
    return dr * dr + dg * dg + db * db + da * da;
}

// Linear search for the closest entry, with ties going to the lower index; `skip` excludes one
// index (the transparent entry), and -1 excludes none.
int Nearest(const int* c, const std::vector<QRgb>& palette, int skip) {
    int best = 0, bestDistance = INT32_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        if (i == skip)
            continue;
        const int d = Distance(c, palette[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// A few k-means passes over the histogram move each entry to the mean of the colours
// nearest to it, which repairs the boxes' straight cuts.
void Refine(const std::vector<TEntry>& entries, std::vector<QRgb>& palette) {
    // Each pass costs entries × palette distance checks. Above 3.2e7 the refinement is skipped and
    // the median-cut palette stays; for example, 200000 entries against 256 colours give 5.12e7.
    if (double(entries.size()) * palette.size() > 3.2e7)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        // Per palette entry: weighted sums of r, g, b and a, with the total weight in slot 4.
        std::vector<std::array<double, 5>> acc(palette.size(), {0, 0, 0, 0, 0});
        for (const TEntry& e : entries) {
            auto& a = acc[Nearest(e.C, palette, -1)];
            for (int c = 0; c < 4; ++c)
                a[c] += double(e.Count) * e.C[c];
            a[4] += e.Count;
        }
        // An entry that no histogram colour chose keeps its previous colour instead of being
        // divided by zero.
        for (size_t i = 0; i < palette.size(); ++i)
            if (acc[i][4] > 0)
                palette[i] = qRgba(int(acc[i][0] / acc[i][4] + 0.5), int(acc[i][1] / acc[i][4] + 0.5),
                                   int(acc[i][2] / acc[i][4] + 0.5), int(acc[i][3] / acc[i][4] + 0.5));
    }
}

// Box means lie inside the picture's range, and a dither can only mix what lies between
// palette entries: before dithering, the palette is stretched, channel by channel, to
// the range of the picture's colours, so a two-colour reduction of a photograph spans
// black to white instead of two greys.
void StretchToRange(const std::vector<TEntry>& entries, std::vector<QRgb>& palette) {
    // Per-channel range of the picture's colours, taken from the histogram means.
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (const TEntry& e : entries)
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], e.C[c]);
            hi[c] = std::max(hi[c], e.C[c]);
        }
    int plo[3] = {255, 255, 255}, phi[3] = {0, 0, 0};
    for (QRgb p : palette) {
        const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
        for (int c = 0; c < 3; ++c) {
            plo[c] = std::min(plo[c], v[c]);
            phi[c] = std::max(phi[c], v[c]);
        }
    }
    // Maps the palette's range plo..phi linearly onto lo..hi in integer arithmetic. Example:
    // picture 10..240 and palette 60..190 send 60 to 10, 190 to 240, and 125 to 10 + 65·230/130 =
    // 125. A channel where all palette entries agree is left unchanged, and so is alpha.
    for (QRgb& p : palette) {
        int v[3] = {qRed(p), qGreen(p), qBlue(p)};
        for (int c = 0; c < 3; ++c)
            if (phi[c] > plo[c])
                v[c] = std::clamp(lo[c] + (v[c] - plo[c]) * (hi[c] - lo[c]) / (phi[c] - plo[c]), 0, 255);
        p = qRgba(v[0], v[1], v[2], qAlpha(p));
    }
}

// Amount of the dither offset: the typical distance between neighbouring palette
// colours, so a two-colour palette dithers across its whole range and a rich one
// only by a step.
double DitherSpread(const std::vector<QRgb>& palette) {
    // For each opaque entry, the squared distance to its nearest other opaque entry is divided by
    // 3 and rooted to give a per-channel step. Example: black and white give √(3·255²/3) = 255.
    // Fewer than two opaque entries leave no gaps and return 0, which turns dithering off.
    std::vector<double> gaps;
    for (int i = 0; i < int(palette.size()); ++i) {
        if (qAlpha(palette[i]) == 0)
            continue;
        const int c[4] = {qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]), qAlpha(palette[i])};
        int best = INT32_MAX;
        for (int j = 0; j < int(palette.size()); ++j)
            if (j != i && qAlpha(palette[j]) != 0)
                best = std::min(best, Distance(c, palette[j]));
        if (best != INT32_MAX)
            gaps.push_back(std::sqrt(double(best) / 3.0));
    }
    if (gaps.empty())
        return 0;
    // Puts the element at index size/2 in place in linear time: the upper median when the count is
    // even.
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

// `map` returns an index in the pre-sort palette order and `indexOf` turns it into a position in
// the sorted colour table. A null result means the image could not be allocated.
QImage ToIndexed(const QImage& argb, const std::vector<QRgb>& palette, const std::vector<uint8_t>& indexOf,
                 const std::function<int(int x, int y, QRgb c)>& map) {
    QImage out(argb.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    QList<QRgb> table(palette.begin(), palette.end());
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = indexOf[map(x, y, src[x])];
    }
    return out;
}

// Palette order dark to light; returns the new position of every old index.
std::vector<uint8_t> SortPalette(std::vector<QRgb>& palette) {
    std::vector<int> order(palette.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Stable sort by luma, then by alpha, so entries that tie on both keep their earlier order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int la = Luma(palette[a]), lb = Luma(palette[b]);
        if (la != lb)
            return la < lb;
        return qAlpha(palette[a]) < qAlpha(palette[b]);
    });
    std::vector<QRgb> sorted(palette.size());
    std::vector<uint8_t> newIndex(palette.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted[i] = palette[order[i]];
        // Inverts `order`: newIndex[old position] = sorted position.
        newIndex[order[i]] = uint8_t(i);
    }
    palette = std::move(sorted);
    return newIndex;
}

// Sets a bit for every nonzero index, most significant bit first. A one-entry table (a
// single-colour picture) is padded with white so the bitmap has two entries.
QImage IndexedToMono(const QImage& indexed) {
    QImage mono(indexed.size(), QImage::Format_Mono);
    if (mono.isNull())
        return mono;
    QList<QRgb> table = indexed.colorTable();
    while (table.size() < 2)
        table.append(table.isEmpty() ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    mono.setColorTable(table);
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* src = indexed.constScanLine(y);
        uchar* dst = mono.scanLine(y);
        // Zeroing the row first keeps index-0 pixels and the padding bits at the end of the line
        // clear.
        std::fill(dst, dst + mono.bytesPerLine(), 0);
        for (int x = 0; x < indexed.width(); ++x)
            if (src[x])
                dst[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    return mono;
}

} // namespace

// The result is indexed, or one bit per pixel when maxColors is 2, and carries the source's
// resolution. A null source, a failed conversion or a failed allocation gives a null image.
// maxColors outside 2..256 is clamped.
QImage ReduceColors(const QImage& image, int maxColors, bool orderedDither) {
    if (image.isNull())
        return {};
    maxColors = std::clamp(maxColors, 2, 256);
    const bool hasAlpha = image.hasAlphaChannel();
    QImage argb = image.convertToFormat(hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (argb.isNull())
        return {};
    const int width = argb.width(), height = argb.height();
    // Makes the colour key independent of bits that do not show. Opaque pictures get alpha forced
    // to 255, and every fully transparent pixel becomes transparent black, so all of them share
    // one exact entry.
    auto normalise = [hasAlpha](QRgb c) {
        if (!hasAlpha)
            return c | 0xff000000u;
        return qAlpha(c) == 0 ? qRgba(0, 0, 0, 0) : c;
    };

    // Exact colours when there are few enough of them.
    QHash<QRgb, int> exact;
    bool fits = true;
    // The insertion count gives each colour its index in order of first appearance. The inner
    // break leaves the row and the outer condition ends the scan once a colour beyond maxColors
    // turns up.
    for (int y = 0; y < height && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = normalise(line[x]);
            if (!exact.contains(c)) {
                if (exact.size() == maxColors) {
                    fits = false;
                    break;
                }
                exact.insert(c, int(exact.size()));
            }
        }
    }

    std::vector<QRgb> palette;
    QImage indexed;
    if (fits) {
        palette.resize(exact.size());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            palette[it.value()] = it.key();
        std::vector<uint8_t> newIndex = SortPalette(palette);
        indexed = ToIndexed(argb, palette, newIndex,
                            [&](int, int, QRgb c) { return exact.value(normalise(c)); });
    } else {
        // Histogram of the colours that are not fully transparent.
        bool anyTransparent = false, anyPartial = false;
        // Alpha is scanned only when the picture has it. anyTransparent reserves a palette entry;
        // anyPartial adds alpha bits to the histogram key and alpha as a fourth median-cut
        // channel.
        for (int y = 0; y < height && hasAlpha; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                anyTransparent |= qAlpha(line[x]) == 0;
                anyPartial |= qAlpha(line[x]) != 0 && qAlpha(line[x]) != 255;
            }
        }
        const int alphaBits = anyPartial ? kAlphaBits : 0;
        const int keyBits = 3 * kColorBits + alphaBits;
        // The top 5 bits of r, g and b give the key rrrrrgggggbbbbb, followed by 3 alpha bits when
        // present. Example: (255, 0, 128) gives 31<<10 | 0<<5 | 16 = 31760.
        auto keyOf = [alphaBits](int r, int g, int b, int a) {
            int key = ((r >> (8 - kColorBits)) << (2 * kColorBits)) | ((g >> (8 - kColorBits)) << kColorBits) |
                      (b >> (8 - kColorBits));
            if (alphaBits)
                key = (key << alphaBits) | (a >> (8 - alphaBits));
            return key;
        };
        std::vector<TCell> cells(size_t(1) << keyBits);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb c = line[x];
                const int a = hasAlpha ? qAlpha(c) : 255;
                if (a == 0)
                    continue;
                TCell& cell = cells[keyOf(qRed(c), qGreen(c), qBlue(c), a)];
                ++cell.Count;
                cell.Sum[0] += qRed(c);
                cell.Sum[1] += qGreen(c);
                cell.Sum[2] += qBlue(c);
                cell.Sum[3] += a;
            }
        }
        std::vector<TEntry> entries;
        for (const TCell& cell : cells)
            if (cell.Count)
                entries.push_back({{int(cell.Sum[0] / cell.Count), int(cell.Sum[1] / cell.Count),
                                    int(cell.Sum[2] / cell.Count), int(cell.Sum[3] / cell.Count)},
                                   cell.Count});
        // One slot is kept for the transparent entry; with maxColors 2 and transparency, that
        // leaves a single colour box.
        const int colors = maxColors - (anyTransparent ? 1 : 0);
        palette = MedianCut(entries, colors, anyPartial ? 4 : 3);
        Refine(entries, palette);
        if (orderedDither)
            StretchToRange(entries, palette);
        // Appended last, the transparent entry's pre-sort index is size - 1, which
        // transparentIndex records.
        if (anyTransparent)
            palette.push_back(qRgba(0, 0, 0, 0));
        const int transparentIndex = anyTransparent ? int(palette.size()) - 1 : -1;
        std::vector<uint8_t> newIndex = SortPalette(palette);
        // The sorted order is applied through `newIndex`; look-ups work on the old order.
        std::vector<QRgb> unsorted(palette.size());
        // Because newIndex[old] is the sorted position, palette[newIndex[i]] recovers pre-sort
        // entry i.
        for (size_t i = 0; i < palette.size(); ++i)
            unsorted[i] = palette[newIndex[i]];

        // Nearest palette entry per histogram cell, found when first needed.
        std::vector<int16_t> nearest(cells.size(), -1);
        // Every colour in the same histogram cell gets the entry cached for the first colour seen
        // there, so later pixels cost only a key computation. int16_t holds indices up to 255,
        // with -1 meaning not yet found. Opaque pixels never map to the transparent entry.
        auto lookup = [&](int r, int g, int b, int a) {
            const int key = keyOf(r, g, b, a);
            int16_t& slot = nearest[key];
            if (slot < 0) {
                const int c[4] = {r, g, b, a};
                slot = int16_t(Nearest(c, unsorted, transparentIndex));
            }
            return int(slot);
        };
        const double spread = orderedDither ? DitherSpread(unsorted) : 0;
        indexed = ToIndexed(argb, palette, newIndex, [&](int x, int y, QRgb c) {
            const int a = hasAlpha ? qAlpha(c) : 255;
            if (a == 0)
                return transparentIndex;
            int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (spread > 0) {
                // Thresholds minus 31.5, divided by 64, give factors of about ±0.49 of spread:
                // with a black-and-white palette (spread 255) the offsets run from -126 to +126.
                // The same offset goes on all three channels, which shifts brightness rather than
                // hue.
                const int offset = int(std::lround((kBayer8[y & 7][x & 7] - 31.5) / 64.0 * spread));
                r = std::clamp(r + offset, 0, 255);
                g = std::clamp(g + offset, 0, 255);
                b = std::clamp(b + offset, 0, 255);
            }
            return lookup(r, g, b, a);
        });
    }
    if (indexed.isNull())
        return {};
    // Here the indexed image holds only indices 0 and 1, so it is repacked at one bit per pixel.
    if (maxColors == 2)
        indexed = IndexedToMono(indexed);
    // The indexed image is created fresh, so the source's resolution is copied onto it.
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
}
