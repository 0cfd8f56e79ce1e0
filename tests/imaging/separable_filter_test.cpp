// The separable filter's passes, whose inner loops take two rows or two pixels at a
// time in vector code, against the fixed-point sums written out sample by sample: the
// same bytes for every row width (vector bodies and their tails), odd and even numbers
// of taps, weights below zero, and both sample sizes.
#include "imaging/separable_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using Imaging::TAxisWeights;

namespace {

// A kernel with a negative lobe, so that sums go below 0 and above 255 and clipping
// is part of what is compared.
const Imaging::TKernel kLobed{[](double x) {
                                  const double a = std::abs(x);
                                  return a < 1 ? 1 - a : a < 2 ? -0.15 * (2 - a) : 0.0;
                              },
                              2.0};

TAxisWeights Identity(int size) {
    TAxisWeights axis;
    axis.InputSize = axis.OutputSize = size;
    axis.Taps = 1;
    for (int i = 0; i < size; ++i)
        axis.Start.push_back(i);
    axis.Weights.assign(size_t(size), int16_t(1 << TAxisWeights::kWeightBits));
    return axis;
}

QImage Noise(int width, int height, QImage::Format format, unsigned seed) {
    QImage image(width, height, format);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
            line[i] = uchar(random() % 2 ? 255 - random() % 40 : random() % 40); // hard contrasts
    }
    return image;
}

// Output row y's weighted sum of byte i down the columns, without rounding.
int32_t ColumnSum(const QImage& source, const TAxisWeights& columns, int y, int i) {
    const int16_t* w = columns.Weights.data() + size_t(y) * size_t(columns.Taps);
    int32_t sum = 0;
    for (int k = 0; k < columns.Taps; ++k)
        sum += int32_t(w[k]) * source.constScanLine(columns.Start[size_t(y)] + k)[i];
    return sum;
}

} // namespace

TEST(SeparableFilter, ColumnPassGivesTheExactFixedPointSums) {
    struct Case {
        const char* What;
        int Width, Height, OutHeight;
    };
    const Case cases[] = {
        {"a width with no vector body", 3, 40, 13},
        {"vector bodies and a tail", 37, 50, 17},
        {"a width that fills the vectors exactly", 16, 45, 20},
        {"enlargement (two taps)", 29, 10, 23},
        {"slight reduction (odd taps)", 21, 30, 27},
        {"strong reduction (many taps)", 65, 200, 9},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (format == QImage::Format_RGB32 ? ", 4-byte" : ", 1-byte"));
            const QImage source = Noise(c.Width, c.Height, format, unsigned(c.Width * 1000 + c.Height));
            const TAxisWeights columns = Imaging::ResampleWeights(c.Height, c.OutHeight, kLobed);
            const QImage out = Imaging::ApplySeparable(source, Identity(c.Width), columns);
            ASSERT_EQ(out.size(), QSize(c.Width, c.OutHeight));
            const int rowBytes = c.Width * (format == QImage::Format_RGB32 ? 4 : 1);
            int wrong = 0;
            for (int y = 0; y < c.OutHeight; ++y) {
                for (int i = 0; i < rowBytes; ++i) {
                    const int32_t sum =
                        ColumnSum(source, columns, y, i) + (1 << (TAxisWeights::kWeightBits - 1));
                    const int expected = std::clamp(sum >> TAxisWeights::kWeightBits, 0, 255);
                    wrong += out.constScanLine(y)[i] != expected;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Both passes: the column sums are kept with kBetweenBits more bits (and unclipped)
// for the row pass, which rounds them to 8 bits.
TEST(SeparableFilter, BothPassesGiveTheExactFixedPointSums) {
    constexpr int kBetweenBits = 6;
    constexpr int kBits = TAxisWeights::kWeightBits;
    struct Case {
        const char* What;
        int Width, Height, OutWidth, OutHeight;
    };
    const Case cases[] = {
        {"odd output width, many taps", 90, 60, 31, 21},
        {"even output width, enlargement", 12, 9, 30, 20},
        {"one output column", 40, 30, 1, 11},
        {"slight reduction (odd taps)", 33, 30, 29, 27},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        const int bpp = format == QImage::Format_RGB32 ? 4 : 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (bpp == 4 ? ", 4-byte" : ", 1-byte"));
            const QImage source = Noise(c.Width, c.Height, format, unsigned(c.Width * 31 + c.OutWidth));
            const TAxisWeights rows = Imaging::ResampleWeights(c.Width, c.OutWidth, kLobed);
            const TAxisWeights columns = Imaging::ResampleWeights(c.Height, c.OutHeight, kLobed);
            const QImage out = Imaging::ApplySeparable(source, rows, columns);
            ASSERT_EQ(out.size(), QSize(c.OutWidth, c.OutHeight));
            int wrong = 0;
            std::vector<int32_t> between(size_t(c.Width * bpp));
            for (int y = 0; y < c.OutHeight; ++y) {
                for (int i = 0; i < c.Width * bpp; ++i) {
                    const int32_t sum = ColumnSum(source, columns, y, i) + (1 << (kBits - kBetweenBits - 1));
                    between[size_t(i)] = std::clamp(sum >> (kBits - kBetweenBits), -32768, 32767);
                }
                for (int x = 0; x < c.OutWidth; ++x) {
                    const int16_t* h = rows.Weights.data() + size_t(x) * size_t(rows.Taps);
                    for (int channel = 0; channel < bpp; ++channel) {
                        int32_t sum = 1 << (kBits + kBetweenBits - 1);
                        for (int k = 0; k < rows.Taps; ++k)
                            sum +=
                                int32_t(h[k]) * between[size_t((rows.Start[size_t(x)] + k) * bpp + channel)];
                        const int expected = std::clamp(sum >> (kBits + kBetweenBits), 0, 255);
                        wrong += out.constScanLine(y)[x * bpp + channel] != expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}
