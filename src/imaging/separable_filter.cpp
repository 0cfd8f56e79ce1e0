#include "imaging/separable_filter.h"

#include "imaging/pixel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Hand-written AVX2 kernels, chosen at run time where the processor has AVX2.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_AVX2_KERNELS 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Imaging {

namespace {

constexpr int kOne = 1 << TAxisWeights::kWeightBits;

// Builds the fixed-point table from real weights: `runs` gives, for output i, the
// first input sample and the real weights of its run.
template <class RunFn> TAxisWeights BuildWeights(int inputSize, int outputSize, RunFn&& runs) {
    TAxisWeights axis;
    axis.InputSize = inputSize;
    axis.OutputSize = outputSize;
    std::vector<int> first(size_t(outputSize), 0);
    std::vector<std::vector<double>> real(static_cast<size_t>(outputSize));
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

// ---- inner loops. Each is a plain loop over contiguous samples that the compiler
// turns into vector code; the AVX2 clone is picked at run time where the processor
// has it.
//
// Between the two passes a row is kept as 16-bit samples with kBetweenBits more
// precision and without clipping, so a kernel with negative lobes (bicubic) gives the
// true two-dimensional result at hard edges instead of losing its overshoot half-way.

constexpr int kBetweenBits = 6;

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

#if VANTREL_AVX2_KERNELS
bool HasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// acc[i] += w0 * row0[i] + w1 * row1[i]: two rows of the column pass at a time, so that
// the accumulators are read and written half as often and one multiply-add takes both
// products. The sums are the same integers as two passes of AccumulateRow.
__attribute__((target("avx2"))) void AccumulateRowPairAvx2(int32_t* __restrict acc,
                                                           const uchar* __restrict row0,
                                                           const uchar* __restrict row1, int count,
                                                           int16_t w0, int16_t w1) {
    const __m256i weights = _mm256_set1_epi32(int32_t(uint16_t(w0)) | (int32_t(w1) * 65536));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + i)));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + i)));
        // Interleaving works within each 128-bit half: the low products are samples 0-3
        // and 8-11, the high ones 4-7 and 12-15.
        const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), weights);
        const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), weights);
        __m256i* out = reinterpret_cast<__m256i*>(acc + i);
        _mm256_storeu_si256(
            out, _mm256_add_epi32(_mm256_loadu_si256(out), _mm256_permute2x128_si256(low, high, 0x20)));
        _mm256_storeu_si256(out + 1, _mm256_add_epi32(_mm256_loadu_si256(out + 1),
                                                      _mm256_permute2x128_si256(low, high, 0x31)));
    }
    for (; i < count; ++i)
        acc[i] += int32_t(w0) * row0[i] + int32_t(w1) * row1[i];
}
#endif

void AccumulateRowPair(int32_t* acc, const uchar* row0, const uchar* row1, int count, int16_t w0,
                       int16_t w1) {
#if VANTREL_AVX2_KERNELS
    if (HasAvx2()) {
        AccumulateRowPairAvx2(acc, row0, row1, count, w0, w1);
        return;
    }
#endif
    AccumulateRow(acc, row0, count, w0);
    AccumulateRow(acc, row1, count, w1);
}

// Finished column sums to 8-bit samples; the accumulators start again at 0.
VANTREL_VECTOR_CLONES
void StoreRow(uchar* __restrict out, int32_t* __restrict acc, int count) {
    constexpr int32_t bias = 1 << (TAxisWeights::kWeightBits - 1);
    for (int i = 0; i < count; ++i) {
        const int32_t v = (acc[i] + bias) >> TAxisWeights::kWeightBits;
        out[i] = uchar(v < 0 ? 0 : v > 255 ? 255 : v);
        acc[i] = 0;
    }
}

// Finished column sums to the wide samples kept between the passes.
VANTREL_VECTOR_CLONES
void StoreRowWide(int16_t* __restrict out, int32_t* __restrict acc, int count) {
    constexpr int shift = TAxisWeights::kWeightBits - kBetweenBits;
    constexpr int32_t bias = 1 << (shift - 1);
    for (int i = 0; i < count; ++i) {
        const int32_t v = (acc[i] + bias) >> shift;
        out[i] = int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
        acc[i] = 0;
    }
}

// The row pass over 4-byte pixels from 8-bit or wide samples; `shift` takes the sums
// back to 8 bits.
template <class Sample>
inline void FilterRow4Impl(uchar* __restrict out, const Sample* __restrict in, const TAxisWeights& axis,
                           int shift) {
    const int taps = axis.Taps;
    const int16_t* weights = axis.Weights.data();
    const int* starts = axis.Start.data();
    const int32_t bias = 1 << (shift - 1);
    for (int x = 0; x < axis.OutputSize; ++x) {
        const Sample* s = in + size_t(starts[x]) * 4;
        const int16_t* w = weights + size_t(x) * size_t(taps);
        int32_t a0 = bias, a1 = bias, a2 = bias, a3 = bias;
        for (int k = 0; k < taps; ++k) {
            const int32_t wk = w[k];
            a0 += wk * s[4 * k];
            a1 += wk * s[4 * k + 1];
            a2 += wk * s[4 * k + 2];
            a3 += wk * s[4 * k + 3];
        }
        uchar* o = out + size_t(x) * 4;
        o[0] = uchar(std::clamp(a0 >> shift, 0, 255));
        o[1] = uchar(std::clamp(a1 >> shift, 0, 255));
        o[2] = uchar(std::clamp(a2 >> shift, 0, 255));
        o[3] = uchar(std::clamp(a3 >> shift, 0, 255));
    }
}

template <class Sample>
inline void FilterRow1Impl(uchar* __restrict out, const Sample* __restrict in, const TAxisWeights& axis,
                           int shift) {
    const int taps = axis.Taps;
    const int32_t bias = 1 << (shift - 1);
    for (int x = 0; x < axis.OutputSize; ++x) {
        const Sample* s = in + axis.Start[size_t(x)];
        const int16_t* w = axis.Weights.data() + size_t(x) * size_t(taps);
        int32_t a = bias;
        for (int k = 0; k < taps; ++k)
            a += int32_t(w[k]) * s[k];
        out[x] = uchar(std::clamp(a >> shift, 0, 255));
    }
}

VANTREL_VECTOR_CLONES
void FilterRow4(uchar* out, const uchar* in, const TAxisWeights& axis) {
    FilterRow4Impl(out, in, axis, TAxisWeights::kWeightBits);
}

#if defined(__SSE2__)
// The row pass over wide 4-sample pixels, two taps at a time: the samples of two
// neighbouring pixels are interleaved so that one multiply-add gives w0*s0 + w1*s1 for
// all four channels. The sums are the same integers as the plain loop's, and the two
// saturating packs clamp to 0..255 as it does, so the result is bit for bit the same.
constexpr int kWideShift = TAxisWeights::kWeightBits + kBetweenBits;

inline void FilterPixel4Wide(uchar* __restrict out, const int16_t* __restrict s, const int16_t* __restrict w,
                             int taps) {
    __m128i acc = _mm_set1_epi32(1 << (kWideShift - 1));
    int k = 0;
    for (; k + 1 < taps; k += 2) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * k));
        const __m128i mixed = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        const __m128i wk = _mm_set1_epi32(int32_t(uint16_t(w[k])) | (int32_t(w[k + 1]) * 65536));
        acc = _mm_add_epi32(acc, _mm_madd_epi16(mixed, wk));
    }
    if (k < taps) {
        const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k));
        const __m128i mixed = _mm_unpacklo_epi16(one, _mm_setzero_si128());
        acc = _mm_add_epi32(acc, _mm_madd_epi16(mixed, _mm_set1_epi32(int32_t(uint16_t(w[k])))));
    }
    const __m128i shifted = _mm_srai_epi32(acc, kWideShift);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), _mm_setzero_si128());
    const int32_t pixel = _mm_cvtsi128_si32(packed);
    std::memcpy(out, &pixel, 4);
}

#if VANTREL_AVX2_KERNELS
// Two output pixels at a time, one in each 128-bit half, each with its own run of
// input pixels and weights; otherwise as FilterPixel4Wide.
__attribute__((target("avx2"))) void FilterRow4WideAvx2(uchar* __restrict out, const int16_t* __restrict in,
                                                        const TAxisWeights& axis) {
    const int taps = axis.Taps;
    const int16_t* weights = axis.Weights.data();
    const int* starts = axis.Start.data();
    const __m256i bias = _mm256_set1_epi32(1 << (kWideShift - 1));
    int x = 0;
    for (; x + 1 < axis.OutputSize; x += 2) {
        const int16_t* s0 = in + size_t(starts[x]) * 4;
        const int16_t* s1 = in + size_t(starts[x + 1]) * 4;
        const int16_t* w0 = weights + size_t(x) * size_t(taps);
        const int16_t* w1 = w0 + taps;
        __m256i acc = bias;
        int k = 0;
        for (; k + 1 < taps; k += 2) {
            const __m256i pair = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + 4 * k))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + 4 * k)), 1);
            const __m256i mixed = _mm256_unpacklo_epi16(pair, _mm256_srli_si256(pair, 8));
            const __m256i wk =
                _mm256_setr_m128i(_mm_set1_epi32(int32_t(uint16_t(w0[k])) | (int32_t(w0[k + 1]) * 65536)),
                                  _mm_set1_epi32(int32_t(uint16_t(w1[k])) | (int32_t(w1[k + 1]) * 65536)));
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(mixed, wk));
        }
        if (k < taps) {
            const __m256i one = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s0 + 4 * k))),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s1 + 4 * k)), 1);
            const __m256i mixed = _mm256_unpacklo_epi16(one, _mm256_setzero_si256());
            const __m256i wk = _mm256_setr_m128i(_mm_set1_epi32(int32_t(uint16_t(w0[k]))),
                                                 _mm_set1_epi32(int32_t(uint16_t(w1[k]))));
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(mixed, wk));
        }
        const __m256i shifted = _mm256_srai_epi32(acc, kWideShift);
        // Within each half: four 32-bit sums -> 16 bits -> 8 bits; the pixel is the
        // half's low four bytes.
        const __m256i packed =
            _mm256_packus_epi16(_mm256_packs_epi32(shifted, shifted), _mm256_setzero_si256());
        const int32_t first = _mm256_extract_epi32(packed, 0);
        const int32_t second = _mm256_extract_epi32(packed, 4);
        std::memcpy(out + size_t(x) * 4, &first, 4);
        std::memcpy(out + size_t(x) * 4 + 4, &second, 4);
    }
    if (x < axis.OutputSize)
        FilterPixel4Wide(out + size_t(x) * 4, in + size_t(starts[x]) * 4, weights + size_t(x) * size_t(taps),
                         taps);
}
#endif

void FilterRow4Wide(uchar* __restrict out, const int16_t* __restrict in, const TAxisWeights& axis) {
#if VANTREL_AVX2_KERNELS
    if (HasAvx2()) {
        FilterRow4WideAvx2(out, in, axis);
        return;
    }
#endif
    for (int x = 0; x < axis.OutputSize; ++x)
        FilterPixel4Wide(out + size_t(x) * 4, in + size_t(axis.Start[size_t(x)]) * 4,
                         axis.Weights.data() + size_t(x) * size_t(axis.Taps), axis.Taps);
}
#else
VANTREL_VECTOR_CLONES
void FilterRow4Wide(uchar* out, const int16_t* in, const TAxisWeights& axis) {
    FilterRow4Impl(out, in, axis, TAxisWeights::kWeightBits + kBetweenBits);
}
#endif

VANTREL_VECTOR_CLONES
void FilterRow1(uchar* out, const uchar* in, const TAxisWeights& axis) {
    FilterRow1Impl(out, in, axis, TAxisWeights::kWeightBits);
}

VANTREL_VECTOR_CLONES
void FilterRow1Wide(uchar* out, const int16_t* in, const TAxisWeights& axis) {
    FilterRow1Impl(out, in, axis, TAxisWeights::kWeightBits + kBetweenBits);
}

} // namespace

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
    const double scale = double(inputSize) / outputSize;
    const double stretch = std::max(1.0, scale);
    const double support = kernel.Support * stretch;
    return BuildWeights(inputSize, outputSize, [&](int i, int& first, std::vector<double>& w) {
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
        while (w.size() > 1 && w.front() == 0) {
            w.erase(w.begin());
            ++first;
        }
    });
}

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
    const int inRowBytes = horizontal.InputSize * bpp;

    // Column pass into one row of accumulators, then the row pass from that row. The
    // picture is walked once, top to bottom; scratch memory is two rows.
    std::vector<int32_t> acc(doColumns ? size_t(inRowBytes) : 0, 0);
    std::vector<int16_t> between(doColumns && doRows ? size_t(inRowBytes) : 0);
    for (int y = 0; y < vertical.OutputSize; ++y) {
        uchar* target = out.scanLine(y);
        if (doColumns) {
            const int16_t* w = vertical.Weights.data() + size_t(y) * size_t(vertical.Taps);
            const int first = vertical.Start[size_t(y)];
            int pending = -1; // a tap with a weight, waiting for a second one
            for (int k = 0; k < vertical.Taps; ++k) {
                if (w[k] == 0)
                    continue;
                if (pending < 0) {
                    pending = k;
                    continue;
                }
                AccumulateRowPair(acc.data(), source.constScanLine(first + pending),
                                  source.constScanLine(first + k), inRowBytes, w[pending], w[k]);
                pending = -1;
            }
            if (pending >= 0)
                AccumulateRow(acc.data(), source.constScanLine(first + pending), inRowBytes, w[pending]);
            if (!doRows) {
                StoreRow(target, acc.data(), inRowBytes);
                continue;
            }
            StoreRowWide(between.data(), acc.data(), inRowBytes);
            if (bpp == 4)
                FilterRow4Wide(target, between.data(), horizontal);
            else
                FilterRow1Wide(target, between.data(), horizontal);
        } else if (doRows) {
            if (bpp == 4)
                FilterRow4(target, source.constScanLine(y), horizontal);
            else
                FilterRow1(target, source.constScanLine(y), horizontal);
        } else {
            std::memcpy(target, source.constScanLine(y), size_t(inRowBytes));
        }
    }
    return out;
}

} // namespace Imaging
