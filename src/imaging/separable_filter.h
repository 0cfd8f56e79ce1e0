// Separable filtering: every output sample is a weighted sum of a run of neighbouring
// input samples, first down the columns, then along the rows. Resampling (weights
// from a kernel stretched by the scale) and blurring (weights of a Gaussian at scale 1)
// both run through here.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace Imaging {

// Weights of one axis. Output i takes Taps input samples from Start[i] on, with the
// weights Weights[i * Taps ...] in fixed point (they sum to exactly 1 << kWeightBits,
// so a flat area stays exactly flat). Runs near the edges are moved inwards and padded
// with zero weights, so every run lies inside the input and the inner loops need no
// bounds checks.
struct TAxisWeights {
    static constexpr int kWeightBits = 14;
    int InputSize = 0;
    int OutputSize = 0;
    int Taps = 0;
    std::vector<int> Start;
    std::vector<int16_t> Weights;

    // True when the axis maps every sample onto itself (nothing to do).
    bool IsIdentity() const;
};

// A kernel: its value at a distance (in input samples, unstretched) and its reach.
struct TKernel {
    std::function<double(double)> Weight;
    double Support = 1;
};

// Weights that resample `inputSize` samples to `outputSize`, with sample centres at
// (i + 0.5). When reducing, the kernel is stretched by the reduction so that every
// input sample contributes (no aliasing).
TAxisWeights ResampleWeights(int inputSize, int outputSize, const TKernel& kernel);

// Weights of a convolution at scale 1 with a symmetric kernel given from its centre
// outwards (kernel[0] is the centre). Samples past the edge are left out and the
// remaining weights renormalised.
TAxisWeights ConvolutionWeights(int size, const std::vector<double>& halfKernel);

// Applies the column weights, then the row weights, to a picture in a work layout.
// The result has the size the weights give, in the same layout; a null picture when
// the memory for it cannot be had. Only a few rows of scratch memory are used.
QImage ApplySeparable(const QImage& source, const TAxisWeights& columns, const TAxisWeights& rows);

} // namespace Imaging
