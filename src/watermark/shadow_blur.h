// The blur of a text shadow: a Gaussian blur of the alpha of a silhouette bitmap, in
// place, with transparent pixels taking the shadow colour so the soft edge keeps it.
#pragma once

#include <QImage>
#include <QRgb>
#include <vector>

class TZoTextShadowPRoc {
public:
    // Blurs the alpha of `bmp` with a standard deviation of `radius` pixels (nothing when
    // radius <= 0). `bmp` ends up in ARGB32 (not premultiplied). `expand` is unused.
    void ShadowPRoc(QImage& bmp, double radius, QRgb clr, int expand) const;

    // The separable kernel: integer weights summing to about 65536, taps with weight 0
    // trimmed from both ends; at most 201 taps (offsets -100..100).
    static std::vector<int> Kernel(double radius);
};
