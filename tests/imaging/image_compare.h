// Comparing pictures in tests: mean and largest difference of the colour channels.
#pragma once

#include <QImage>
#include <cmath>
#include <cstdlib>

struct TImageDifference {
    double Mean = 0;
    int Max = 0;
};

inline TImageDifference CompareImages(const QImage& a, const QImage& b) {
    // Converting both images to ARGB32 lets each scan line be read straight as an array of QRgb,
    // whatever the input formats are.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    TImageDifference d;
    // Images of different sizes get a mean of 1e9 and a max of 1 << 30, so any tolerance check
    // fails.
    if (x.size() != y.size())
        return {1e9, 1 << 30};
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diffs[4] = {
                std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))};
            for (int v : diffs) {
                sum += v;
                // Max is the largest single channel difference, alpha included, found anywhere in
                // the image.
                d.Max = std::max(d.Max, v);
            }
        }
    }
    // The mean is taken over four channels per pixel. For example, a 2 x 1 image with one red
    // value off by 8 gives 8 / 8 = 1.
    d.Mean = sum / (4.0 * x.width() * x.height());
    return d;
}
