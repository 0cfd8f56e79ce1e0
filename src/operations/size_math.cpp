/*
 * Turns a resize request into pixel sizes and a border into pixel sides. GetResizeSize gives the
 * output box. GetResampleSize starts from that box and, for Center and Crop, fits the picture
 * inside or around it. GetBorderSides and GetBorderGrowth give what a border adds, measured on the
 * resampled size, and GetTargetSizeFor adds these together.
 */
#include "operations/size_math.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

void GetResizeSize(int Ow, int Oh, const TResizeSettings& resize, int& width, int& height) {
    width = Ow;
    height = Oh;
    if (const TResizeByPercentInfo* p = resize.ActiveByPercent()) {
        // The product is taken in 64 bits. 25 % of 1023 is 255.75, which rounds to 256.
        width = RoundHalfEven(static_cast<long double>(qint64(p->Percent) * Ow) / 100.0L);
        height = RoundHalfEven(static_cast<long double>(qint64(p->Percent) * Oh) / 100.0L);
        return;
    }
    const TResizeBySizeInfo* s = resize.ActiveBySize();
    if (!s)
        return;
    int bw, bh;
    switch (s->Unit) {
    case 1:
        // Inches times resolution: 4 in at 300 gives 1200.
        bw = RoundHalfEven(static_cast<long double>(s->Resolution) * s->Width);
        bh = RoundHalfEven(static_cast<long double>(s->Resolution) * s->Height);
        break;
    case 2:
        // Millimetres go through 25.4 per inch: 100 mm at 300 gives 1181.1, which rounds to 1181.
        bw = RoundHalfEven(static_cast<long double>(s->Resolution) * s->Width / 25.4L);
        bh = RoundHalfEven(static_cast<long double>(s->Resolution) * s->Height / 25.4L);
        break;
    default:
        bw = RoundHalfEven(s->Width);
        bh = RoundHalfEven(s->Height);
        break;
    }
    if (s->Switch) {
        // Switch turns the box to the source's orientation. A 1024 x 768 box becomes 768 x 1024
        // for a 600 x 800 source, and a square source or box is never turned.
        const bool differ = (Ow > Oh && bh > bw) || (Oh > Ow && bw > bh);
        if (differ)
            std::swap(bw, bh);
    }
    if (s->Rule == rrFit)
        FitSize(Ow, Oh, bw, bh, bw, bh);
    // The policies test each side. If either side falls below the source under "only enlarge", or
    // above it under "only reduce", the output stays the source size.
    if (s->Mode == rpOnlyEnlarge && (bw < Ow || bh < Oh)) {
        bw = Ow;
        bh = Oh;
    } else if (s->Mode == rpOnlyReduce && (bw > Ow || bh > Oh)) {
        bw = Ow;
        bh = Oh;
    }
    width = bw;
    height = bh;
}

void GetResampleSize(int Ow, int Oh, const TResizeSettings& resize, int& width, int& height) {
    GetResizeSize(Ow, Oh, resize, width, height);
    const TResizeBySizeInfo* s = resize.ActiveBySize();
    if (!s)
        return;
    // These copies are needed because width and height serve as both the box and the result.
    const int outW = width, outH = height;
    if (s->Rule == rrCenter)
        FitSize(Ow, Oh, outW, outH, width, height);
    else if (s->Rule == rrCrop)
        FitCrop(Ow, Oh, outW, outH, width, height);
}

void GetBorderSides(const TBorderInfo& border, int width, int height, int& left, int& top, int& right,
                    int& bottom) {
    if (border.BorderMethod != byPersent) {
        left = border.Left;
        top = border.Top;
        right = border.Right;
        bottom = border.Bottom;
        return;
    }
    // Each side is rounded on its own, half to even, from the hundredth of the size
    // taken in extended precision.
    const long double w = static_cast<long double>(width) / 100.0L;
    const long double h = static_cast<long double>(height) / 100.0L;
    left = RoundHalfEven(border.Left * w);
    right = RoundHalfEven(border.Right * w);
    top = RoundHalfEven(border.Top * h);
    bottom = RoundHalfEven(border.Bottom * h);
}

void GetBorderGrowth(const TBorderInfo& border, int RW, int RH, int& addWidth, int& addHeight) {
    addWidth = addHeight = 0;
    if (!border.ApplyBorder)
        return;
    // The very sides the border step paints, so that every size worked out ahead (the
    // Center padding, the output-size check, an animation's frame) matches the picture.
    int left, top, right, bottom;
    GetBorderSides(border, RW, RH, left, top, right, bottom);
    addWidth = left + right;
    addHeight = top + bottom;
}

void GetTargetSizeFor(int Ow, int Oh, const TResizeSettings& resize, const TBorderInfo& border, int& Tw,
                      int& Th) {
    GetResizeSize(Ow, Oh, resize, Tw, Th);
    int RW = Ow, RH = Oh;
    GetResampleSize(Ow, Oh, resize, RW, RH);
    int addW, addH;
    // The border is measured on the resample size, so the Center padding is not part of a percent
    // border's base.
    GetBorderGrowth(border, RW, RH, addW, addH);
    Tw += addW;
    Th += addH;
}
