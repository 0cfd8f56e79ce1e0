/*
 * Gaussian blur whose half kernel the separable filter applies along rows and columns.
 */
#include "imaging/blur.h"

#include "imaging/pixel_layout.h"
#include "imaging/separable_filter.h"

#include <cmath>

namespace Imaging {

std::vector<double> GaussianHalfKernel(double sigma) {
    // Sigma 1 gives reach 3 and unnormalised weights 1, 0.61, 0.14, 0.01; any positive sigma
    // yields at least two.
    const int reach = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<double> half(size_t(reach) + 1);
    for (int d = 0; d <= reach; ++d)
        half[size_t(d)] = std::exp(-double(d) * d / (2 * sigma * sigma));
    return half; // the weight builder normalises
}

QImage Blur(const QImage& image, double radius) {
    if (image.isNull() || !(radius > 0))
        return image;
    const QImage in = ToWorkLayout(image);
    const std::vector<double> half = GaussianHalfKernel(radius);
    return FromWorkLayout(
        ApplySeparable(in, ConvolutionWeights(in.width(), half), ConvolutionWeights(in.height(), half)));
}

} // namespace Imaging
