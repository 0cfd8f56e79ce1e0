// Gaussian blur.
#pragma once

#include <QImage>
#include <vector>

namespace Imaging {

// The picture blurred with a Gaussian whose standard deviation is `radius` pixels
// (the kernel reaches three deviations out). The correction's radius 0..10 is meant
// for a picture about 600 pixels wide: radius 1 softens, 10 leaves only large shapes.
// Alpha is blurred premultiplied. Radius 0 or less gives the picture back.
QImage Blur(const QImage& image, double radius);

// Half of a normalised Gaussian kernel of standard deviation `sigma`, centre first.
std::vector<double> GaussianHalfKernel(double sigma);

} // namespace Imaging
