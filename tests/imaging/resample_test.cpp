// Resampling: the filters against ImageMagick's implementation of the same kernels,
// alpha without colour bleeding, and the properties every filter must keep.
#include "imaging/image_compare.h"
#include "imaging/resample.h"
#include "support/fixtures.h"

#include "support/case_name.h"
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Imaging::Resample;
using Imaging::TResampleFilter;

namespace {

// ImageMagick's result for the same source, filter and exact size.
QImage ImageMagickResize(const QImage& source, const char* filter, int w, int h) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.png"));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    source.save(in);
    bool ok = false;
    QString errors;
    RunTool(QStringLiteral("/usr/bin/convert"),
            {in, QStringLiteral("-filter"), QString::fromLatin1(filter), QStringLiteral("-resize"),
             QStringLiteral("%1x%2!").arg(w).arg(h), out},
            &ok, &errors);
    EXPECT_TRUE(ok) << errors.toStdString();
    return QImage(out);
}

// A gradient with hard-edged shapes, all in the middle of the value range: ImageMagick
// (Q16 without HDRI) clips after its first pass, where we keep the overshoot of the
// bicubic kernel until the end, so the two differ wherever an edge overshoots 0 or 255.
// Away from clipping both compute the same convolution.
QImage MidRangePicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(40 + 175 * x / (w - 1), 40 + 175 * y / (h - 1), 128));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 60, 70));
    painter.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    painter.setBrush(QColor(60, 190, 200));
    painter.drawRect(QRect(w / 8, h / 2, w / 6, h / 3));
    return image;
}

struct TReferenceCase {
    const char* What;
    TResampleFilter Filter;
    const char* MagickFilter;
    int SourceW, SourceH, W, H;
};

const TReferenceCase kReference[] = {
    {"bicubic reduction by an odd ratio", TResampleFilter::Bicubic, "Catrom", 320, 240, 97, 61},
    {"bicubic enlargement", TResampleFilter::Bicubic, "Catrom", 64, 48, 150, 110},
    {"bicubic, one side up and one down", TResampleFilter::Bicubic, "Catrom", 120, 200, 300, 70},
    {"bilinear reduction", TResampleFilter::Bilinear, "Triangle", 320, 240, 101, 77},
    {"bilinear enlargement", TResampleFilter::Bilinear, "Triangle", 50, 40, 133, 91},
    {"lanczos reduction by an odd ratio", TResampleFilter::Lanczos3, "Lanczos", 320, 240, 97, 61},
    {"lanczos reduction by 1.6", TResampleFilter::Lanczos3, "Lanczos", 320, 240, 200, 150},
};

class ResampleReference : public ::testing::TestWithParam<TReferenceCase> {};

TEST_P(ResampleReference, MatchesImageMagick) {
    const TReferenceCase& c = GetParam();
    const QImage source = MidRangePicture(c.SourceW, c.SourceH);
    const QImage ours = Resample(source, c.W, c.H, c.Filter);
    const QImage reference = ImageMagickResize(source, c.MagickFilter, c.W, c.H);
    ASSERT_EQ(ours.size(), QSize(c.W, c.H));
    ASSERT_EQ(reference.size(), QSize(c.W, c.H));
    const TImageDifference d = CompareImages(ours, reference);
    EXPECT_LT(d.Mean, 0.4) << c.What;
    EXPECT_LE(d.Max, 2) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResampleReference, ::testing::ValuesIn(kReference),
                         CaseName<::testing::TestParamInfo<ResampleReference::ParamType>>);

// The comparison above would notice a wrong kernel: the two kernels differ clearly.
TEST(ResampleReferenceCheck, KernelsAreTellApart) {
    const QImage source = MidRangePicture(320, 240);
    const QImage reference = ImageMagickResize(source, "Catrom", 97, 61);
    const TImageDifference d = CompareImages(Resample(source, 97, 61, TResampleFilter::Bilinear), reference);
    EXPECT_GT(d.Max, 2);
}

TEST(Resample, FlatAreasStayExactlyFlat) {
    QImage flat(173, 91, QImage::Format_RGB32);
    flat.fill(qRgb(13, 117, 251));
    for (TResampleFilter filter : {TResampleFilter::Nearest, TResampleFilter::Bilinear,
                                   TResampleFilter::Bicubic, TResampleFilter::Lanczos3})
        for (QSize size : {QSize(40, 30), QSize(500, 17), QSize(1, 1)}) {
            const QImage out = Resample(flat, size.width(), size.height(), filter);
            ASSERT_EQ(out.size(), size);
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    ASSERT_EQ(out.pixel(x, y), qRgb(13, 117, 251)) << int(filter) << " at " << x << "," << y;
        }
}

// Fully transparent pixels may carry any colour; it must not show up in the result.
TEST(Resample, TransparentColourDoesNotBleed) {
    QImage source(64, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y, x < 32 ? qRgba(255, 0, 0, 0) : qRgba(0, 0, 255, 255));
    for (TResampleFilter filter : {TResampleFilter::Bilinear, TResampleFilter::Bicubic}) {
        const QImage out = Resample(source, 21, 5, filter);
        EXPECT_EQ(out.format(), QImage::Format_ARGB32);
        bool sawPartial = false;
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, 2);
            if (qAlpha(p) == 0)
                continue;
            sawPartial |= qAlpha(p) < 255;
            EXPECT_LE(qRed(p), 2) << "x=" << x << " alpha=" << qAlpha(p);
            EXPECT_GE(qBlue(p), 250) << "x=" << x << " alpha=" << qAlpha(p);
        }
        EXPECT_TRUE(sawPartial) << "the edge should be partly transparent";
    }
}

TEST(Resample, NearestPicksTheSampleUnderEachCentre) {
    QImage source(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            source.setPixel(x, y, qRgb(x * 30, y * 60, 0));
    const QImage half = Resample(source, 4, 2, TResampleFilter::Nearest);
    // Centres of the output at 0.5, 1.5 ... times 2 land on samples 1, 3, 5, 7 and 1, 3.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(half.pixel(x, y), qRgb((2 * x + 1) * 30, (2 * y + 1) * 60, 0));
    const QImage triple = Resample(source, 24, 12, TResampleFilter::Nearest);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_EQ(triple.pixel(x, y), source.pixel(x / 3, y / 3));
}

TEST(Resample, KeepsGreyPicturesGrey) {
    QImage grey(40, 30, QImage::Format_Grayscale8);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            grey.scanLine(y)[x] = uchar(x * 6);
    const QImage out = Resample(grey, 20, 15, TResampleFilter::Bicubic);
    EXPECT_EQ(out.format(), QImage::Format_Grayscale8);
    const QImage reference =
        Resample(grey.convertToFormat(QImage::Format_RGB32), 20, 15, TResampleFilter::Bicubic);
    EXPECT_EQ(CompareImages(out, reference).Max, 0);
}

// Black to white in one step: the bicubic kernel overshoots past 0 and 255 on either
// side of the edge. The result must clip there (a value that wrapped round would break
// the rise from black to white), and colour pictures must give the very values grey
// ones do, whatever the number of taps.
TEST(Resample, HardEdgesClipLikeGreyPictures) {
    struct TCase {
        const char* What;
        int SourceW, W;
    };
    const TCase cases[] = {
        {"enlargement (4 taps)", 16, 53},
        {"reduction by 2.5 (odd tap count)", 100, 40},
        {"reduction by 3 (even tap count)", 90, 30},
        {"one tap short of the edge", 41, 39},
    };
    for (const TCase& c : cases) {
        // Six rows to three, so both passes run.
        QImage grey(c.SourceW, 6, QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                grey.scanLine(y)[x] = x < c.SourceW / 2 ? 0 : 255;
        for (TResampleFilter filter : {TResampleFilter::Bilinear, TResampleFilter::Bicubic}) {
            const QImage out = Resample(grey.convertToFormat(QImage::Format_RGB32), c.W, 3, filter);
            ASSERT_EQ(out.size(), QSize(c.W, 3)) << c.What;
            const QImage expected = Resample(grey, c.W, 3, filter);
            for (int x = 0; x < c.W; ++x) {
                const QRgb p = out.pixel(x, 1);
                EXPECT_EQ(qRed(p), expected.constScanLine(1)[x]) << c.What << " x=" << x;
                EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << c.What << " x=" << x;
                if (x > 0) {
                    EXPECT_GE(qRed(p), qRed(out.pixel(x - 1, 1))) << c.What << " x=" << x;
                }
            }
            EXPECT_EQ(qRed(out.pixel(0, 1)), 0) << c.What;
            EXPECT_EQ(qRed(out.pixel(c.W - 1, 1)), 255) << c.What;
        }
    }
}

TEST(Resample, RefusesEmptySizes) {
    const QImage source = MakeTestPicture(10, 10);
    EXPECT_TRUE(Resample(source, 0, 10, TResampleFilter::Bilinear).isNull());
    EXPECT_TRUE(Resample(source, 10, -1, TResampleFilter::Bicubic).isNull());
    EXPECT_TRUE(Resample(QImage(), 10, 10, TResampleFilter::Bicubic).isNull());
}

} // namespace
