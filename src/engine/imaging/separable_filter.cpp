/*
 * Resamples or convolves 8-bit pictures with separable filters in fixed point. ResampleWeights and
 * ConvolutionWeights describe one axis as real-valued runs of weights. BuildWeights turns these
 * runs into a TAxisWeights table of equal-length int16 runs, each summing to exactly one.
 * ApplySeparable applies the vertical table and then the horizontal one in a single top-to-bottom
 * walk, and skips any axis whose table is an identity.
 */
#include "engine/imaging/separable_filter.h"

#include "engine/imaging/pixel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Imaging {

namespace {

// kOne is the fixed-point value of weight 1.0. kRounding, half of it, is preloaded into every
// accumulator so the final right shift rounds to nearest instead of truncating.
constexpr int kOne = 1 << TAxisWeights::kWeightBits;
constexpr int32_t kRounding = 1 << (TAxisWeights::kWeightBits - 1);

// Builds the fixed-point table from real weights: `runs` gives, for output i, the
// first input sample and the real weights of its run.
template <class RunFn>
TAxisWeights BuildWeights(int inputSize, int outputSize, RunFn&& runs) {
    TAxisWeights axis;
    axis.InputSize = inputSize;
    axis.OutputSize = outputSize;
    std::vector<int> first(size_t(outputSize), 0);
    std::vector<std::vector<double>> real(static_cast<size_t>(outputSize));
    // Taps is the longest run over all outputs, capped at the input size, so every output has the
    // same stride in Weights; shorter runs are padded with zeros.
    int taps = 1;
    for (int i = 0; i < outputSize; ++i) {
        runs(i, first[size_t(i)], real[size_t(i)]);
        taps = std::max(taps, int(real[size_t(i)].size()));
    }
    taps = std::min(taps, inputSize);
    axis.Taps = taps;
    axis.Start.assign(size_t(outputSize), 0);
    axis.Weights.assign(size_t(outputSize) * size_t(taps), 0);
    for (int i = 0; i < outputSize; ++i) {
        std::vector<double>& w = real[size_t(i)];
        int start = first[size_t(i)];
        double sum = 0;
        for (double v : w)
            sum += v;
        if (w.empty() || sum == 0) {
            // No sample reaches this output (cannot happen with the kernels used here,
            // but a table must never divide by zero): take the nearest sample.
            w.assign(1, 1.0);
            sum = 1;
            start = std::clamp(start, 0, inputSize - 1);
        }
        // Move runs that would end past the input inwards; the gap gets zero weights.
        const int shift = std::max(0, start + taps - inputSize);
        axis.Start[size_t(i)] = start - shift;
        int16_t* out = axis.Weights.data() + size_t(i) * size_t(taps) + shift;
        int total = 0, largest = 0;
        for (size_t k = 0; k < w.size(); ++k) {
            // Dividing by the run's own sum normalises it even when it was clipped at an edge.
            out[k] = int16_t(std::lround(w[k] / sum * kOne));
            total += out[k];
            if (std::abs(out[k]) > std::abs(out[largest]))
                largest = int(k);
        }
        // Exactly one in total, so flat areas come out unchanged.
        out[largest] = int16_t(out[largest] + (kOne - total));
    }
    return axis;
}

// ---- inner loops. Each is a plain loop over contiguous bytes that the compiler turns
// into vector code; the AVX2 clone is picked at run time where the processor has it.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTREL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VANTREL_VECTOR_CLONES
#endif

VANTREL_VECTOR_CLONES
void AccumulateRow(int32_t* __restrict acc, const uchar* __restrict row, int count, int32_t weight) {
    for (int i = 0; i < count; ++i)
        acc[i] += weight * int32_t(row[i]);
}

VANTREL_VECTOR_CLONES
void StoreRow(uchar* __restrict out, int32_t* __restrict acc, int count) {
    for (int i = 0; i < count; ++i) {
        const int32_t v = acc[i] >> TAxisWeights::kWeightBits;
        out[i] = uchar(v < 0 ? 0 : v > 255 ? 255 : v);
        acc[i] = kRounding;
    }
}

VANTREL_VECTOR_CLONES
void FilterRow4(uchar* __restrict out, const uchar* __restrict in, const TAxisWeights& axis) {
    const int taps = axis.Taps;
    const int16_t* weights = axis.Weights.data();
    const int* starts = axis.Start.data();
    for (int x = 0; x < axis.OutputSize; ++x) {
        const uchar* s = in + size_t(starts[x]) * 4;
        const int16_t* w = weights + size_t(x) * size_t(taps);
        int32_t a0 = kRounding, a1 = kRounding, a2 = kRounding, a3 = kRounding;
        for (int k = 0; k < taps; ++k) {
            const int32_t wk = w[k];
            a0 += wk * s[4 * k];
            a1 += wk * s[4 * k + 1];
            a2 += wk * s[4 * k + 2];
            a3 += wk * s[4 * k + 3];
        }
        a0 >>= TAxisWeights::kWeightBits;
        a1 >>= TAxisWeights::kWeightBits;
        a2 >>= TAxisWeights::kWeightBits;
        a3 >>= TAxisWeights::kWeightBits;
        uchar* o = out + size_t(x) * 4;
        o[0] = uchar(std::clamp(a0, 0, 255));
        o[1] = uchar(std::clamp(a1, 0, 255));
        o[2] = uchar(std::clamp(a2, 0, 255));
        o[3] = uchar(std::clamp(a3, 0, 255));
    }
}

VANTREL_VECTOR_CLONES
void FilterRow1(uchar* __restrict out, const uchar* __restrict in, const TAxisWeights& axis) {
    const int taps = axis.Taps;
    for (int x = 0; x < axis.OutputSize; ++x) {
        const uchar* s = in + axis.Start[size_t(x)];
        const int16_t* w = axis.Weights.data() + size_t(x) * size_t(taps);
        int32_t a = kRounding;
        for (int k = 0; k < taps; ++k)
            a += int32_t(w[k]) * s[k];
        out[x] = uchar(std::clamp(a >> TAxisWeights::kWeightBits, 0, 255));
    }
}

} // namespace

// True only when both sizes match and every output i has weight kOne on input i and zero
// elsewhere; ApplySeparable then skips that axis.
bool TAxisWeights::IsIdentity() const {
    if (InputSize != OutputSize)
        return false;
    for (int i = 0; i < OutputSize; ++i) {
        const int16_t* w = Weights.data() + size_t(i) * size_t(Taps);
        for (int k = 0; k < Taps; ++k)
            if (w[k] != (Start[size_t(i)] + k == i ? kOne : 0))
                return false;
    }
    return true;
}

TAxisWeights ResampleWeights(int inputSize, int outputSize, const TKernel& kernel) {
    // Scale is input samples per output sample. When shrinking (scale > 1), the kernel is widened
    // by the same factor so it covers every input sample in its span. When enlarging, the kernel
    // keeps its own width.
    const double scale = double(inputSize) / outputSize;
    const double stretch = std::max(1.0, scale);
    const double support = kernel.Support * stretch;
    return BuildWeights(inputSize, outputSize, [&](int i, int& first, std::vector<double>& w) {
        // Output i is centred at input coordinate (i+0.5)·scale, and input j at j+0.5. Example: 4
        // to 2 with kernel support 1 gives scale 2 and support 2; output 0, centred at 1, takes
        // inputs 0..2 at kernel positions -0.25, 0.25 and 0.75.
        const double centre = (i + 0.5) * scale;
        const int lo = std::max(0, int(std::floor(centre - support + 0.5)));
        const int hi = std::min(inputSize, int(std::floor(centre + support + 0.5)));
        first = lo;
        w.clear();
        for (int j = lo; j < hi; ++j)
            w.push_back(kernel.Weight((j + 0.5 - centre) / stretch));
        // Trim zero weights at both ends so the run is no longer than it must be.
        while (w.size() > 1 && w.back() == 0)
            w.pop_back();
        // Dropping a leading zero moves `first` forward, so the remaining weights still line up
        // with their samples.
        while (w.size() > 1 && w.front() == 0) {
            w.erase(w.begin());
            ++first;
        }
    });
}

// halfKernel[d] is the weight at distance d, giving a symmetric kernel of radius size()-1. Runs
// are cut at the picture's edges and renormalised by BuildWeights: {0.5, 0.25} gives the edge
// sample weights 2/3 and 1/3.
TAxisWeights ConvolutionWeights(int size, const std::vector<double>& halfKernel) {
    const int radius = int(halfKernel.size()) - 1;
    return BuildWeights(size, size, [&](int i, int& first, std::vector<double>& w) {
        const int lo = std::max(0, i - radius);
        const int hi = std::min(size, i + radius + 1);
        first = lo;
        w.clear();
        for (int j = lo; j < hi; ++j)
            w.push_back(halfKernel[size_t(std::abs(j - i))]);
    });
}

QImage ApplySeparable(const QImage& source, const TAxisWeights& horizontal, const TAxisWeights& vertical) {
    const int bpp = BytesPerPixel(source);
    QImage out = NewLike(source, horizontal.OutputSize, vertical.OutputSize);
    if (out.isNull())
        return out;
    const bool doColumns = !vertical.IsIdentity();
    const bool doRows = !horizontal.IsIdentity();
    // Input row length in bytes. When the horizontal axis is an identity, this is also the output
    // row length, hence its use as the memcpy size.
    const int inRowBytes = horizontal.InputSize * bpp;

    // Column pass into one row of accumulators, then the row pass from that row. The
    // picture is walked once, top to bottom; scratch memory is two rows.
    std::vector<int32_t> acc(doColumns ? size_t(inRowBytes) : 0, kRounding);
    // Needed only when a row pass follows the column pass; otherwise the column result goes
    // straight into the output row.
    std::vector<uchar> between(doColumns && doRows ? size_t(inRowBytes) : 0);
    for (int y = 0; y < vertical.OutputSize; ++y) {
        uchar* target = out.scanLine(y);
        const uchar* rowSource;
        if (doColumns) {
            uchar* columnOut = doRows ? between.data() : target;
            const int16_t* w = vertical.Weights.data() + size_t(y) * size_t(vertical.Taps);
            const int first = vertical.Start[size_t(y)];
            // Zero weights, including the padding from BuildWeights' shifts, are skipped, so only
            // contributing rows are read.
            for (int k = 0; k < vertical.Taps; ++k)
                if (w[k] != 0)
                    AccumulateRow(acc.data(), source.constScanLine(first + k), inRowBytes, w[k]);
            StoreRow(columnOut, acc.data(), inRowBytes);
            rowSource = columnOut;
        } else {
            // With an identity vertical axis, output row y is source row y.
            rowSource = source.constScanLine(y);
        }
        if (!doRows) {
            // When only the column pass ran, it already wrote into target, so nothing is copied.
            if (rowSource != target)
                std::memcpy(target, rowSource, size_t(inRowBytes));
        } else if (bpp == 4) {
            FilterRow4(target, rowSource, horizontal);
        } else {
            FilterRow1(target, rowSource, horizontal);
        }
    }
    return out;
}

} // namespace Imaging
