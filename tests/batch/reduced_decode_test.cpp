// Large reductions of JPEG photos: the reader decodes at 1/2, 1/4 or 1/8 of the size
// (or an eighth more, where that would leave the finish too little to do) and the
// resize step finishes with the Lanczos kernel. The result is held against an
// independent reference, PIL's Lanczos reduction of the full decode, by its PSNR; a
// reduction too small for a reduced decode keeps the chosen filter exactly.
#include "batch/image_manager.h"
#include "codecs/codec_registry.h"
#include "imaging/resample.h"
#include "operations/resize_info.h"
#include "support/fixtures.h"
#include "support/format_check.h"
#include "support/run_plans.h"
#include "support/scripted_host.h"

#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// A picture with detail at every scale, as a photo has: waves of several frequencies
// and directions, rings, hard-edged shapes and a fixed pseudo-random grain.
QImage DetailedPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const double grain = double(seed >> 24) / 255.0 * 24 - 12;
            const double rings = 40 * std::sin(std::hypot(x - w / 3.0, y - h / 2.0) * 0.07);
            const double waves = 35 * std::sin(x * 0.11 + y * 0.03) + 25 * std::sin(y * 0.23 - x * 0.05);
            const auto clip = [](double v) { return int(std::clamp(v, 0.0, 255.0)); };
            line[x] = qRgb(clip(128 + rings + waves + grain), clip(120 + waves - rings / 2 + grain),
                           clip(110 + rings / 2 - waves / 2 + grain));
        }
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(QColor(230, 220, 40));
    painter.drawRect(QRect(w / 8, h / 8, w / 5, h / 4));
    painter.drawEllipse(QRect(w / 2, h / 3, w / 4, h / 3));
    return image;
}

double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size() || x.isNull())
        return 0;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d[3] = {qRed(p[col]) - qRed(q[col]), qGreen(p[col]) - qGreen(q[col]),
                              qBlue(p[col]) - qBlue(q[col])};
            sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// PIL's Lanczos reduction of its own full decode of `source` to `size`.
QImage PilLanczos(const QString& source, QSize size, const QString& folder) {
    const QString out = folder + QStringLiteral("/reference.png");
    QString errors;
    const bool ok =
        RunPython(QStringLiteral("import sys\n"
                                 "from PIL import Image\n"
                                 "im = Image.open(sys.argv[1]).convert('RGB')\n"
                                 "im.resize((int(sys.argv[2]), int(sys.argv[3])), Image.LANCZOS)"
                                 ".save(sys.argv[4])\n"),
                  {source, QString::number(size.width()), QString::number(size.height()), out}, &errors);
    EXPECT_TRUE(ok) << errors.toStdString();
    return QImage(out);
}

// One conversion through the engine: fit into `box` with the default (bilinear) filter,
// written as PNG so that nothing but the resize path shapes the pixels.
QImage ConvertFit(const QString& source, QSize box, const QString& output) {
    TConversionSettings settings;
    settings.Format = ifPng;
    settings.Resize.Enabled = true;
    settings.Resize.Kind = rtBySize;
    settings.Resize.BySize.Width = float(box.width());
    settings.Resize.BySize.Height = float(box.height());
    TRunPlan info = PlanOf(settings, {source}, {output});
    TScriptedHost host;
    TZoImageManager engine;
    engine.SetHost(&host);
    const TConvertReturnInfo result = engine.ConvertImages(info);
    EXPECT_EQ(result.Converted, 1) << host.Calls.join(u'\n').toStdString();
    return QImage(output);
}

// The reader decodes at the smallest of 1/8, 1/4, 1/2 and 1 that covers the asked size,
// or at the next eighth up where that falls short of the preferred size, and records the
// file's own size whatever it decoded.
TEST(ReducedDecode, JpegReaderUsesTheFastScales) {
    QTemporaryDir dir;
    const QString source =
        WriteFixture(dir.filePath(QStringLiteral("photo.jpg")), DetailedPicture(1600, 1200), 92);
    struct TCase {
        QSize Min, Preferred;
        QSize Decoded;
    };
    const TCase cases[] = {{{100, 75}, {}, {200, 150}},
                           {{200, 150}, {}, {200, 150}},
                           {{201, 150}, {}, {400, 300}},
                           {{600, 450}, {}, {800, 600}},
                           {{800, 601}, {}, {1600, 1200}},
                           {{0, 0}, {}, {1600, 1200}},
                           // 1/2 falls short of the preferred size: 5/8; 1/4 does: 3/8; 1/8 does: 2/8.
                           {{600, 450}, {850, 600}, {1000, 750}},
                           {{300, 225}, {400, 301}, {600, 450}},
                           {{150, 110}, {201, 150}, {400, 300}},
                           // Covered already, or decoded in full anyway: no change.
                           {{600, 450}, {800, 600}, {800, 600}},
                           {{800, 601}, {1600, 1200}, {1600, 1200}}};
    for (const TCase& c : cases) {
        TReadOptions options;
        options.MinWidth = c.Min.width();
        options.MinHeight = c.Min.height();
        options.PreferredWidth = c.Preferred.width();
        options.PreferredHeight = c.Preferred.height();
        const TReadResult read = TCodecRegistry::Instance().Read(source, options);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Image.size(), c.Decoded) << c.Min.width() << "x" << c.Min.height() << " preferring "
                                                << c.Preferred.width() << "x" << c.Preferred.height();
        EXPECT_EQ(QSize(read.Params.OriginalWidth, read.Params.OriginalHeight), QSize(1600, 1200));
    }
}

// Reductions by 4, 8 and 20 go through a decode at 1/2, 1/4 and 1/8 and the Lanczos
// finish. Each stays close to PIL's Lanczos reduction of the full decode, and closer
// than the plain bilinear reduction of the full decode that the default filter would
// give: the reduced decode costs no detail.
TEST(ReducedDecode, LargeReductionsMatchALanczosReferenceReduction) {
    struct TCase {
        const char* What;
        QSize Source, Box, Expected;
    };
    const TCase cases[] = {{"half-scale decode", {1600, 1200}, {400, 400}, {400, 300}},
                           {"quarter-scale decode", {2400, 1800}, {300, 300}, {300, 225}},
                           {"eighth-scale decode", {3200, 2400}, {160, 160}, {160, 120}},
                           {"five-eighths decode", {1600, 1200}, {500, 500}, {500, 375}}};
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        const QString source = WriteFixture(dir.filePath(QStringLiteral("photo.jpg")),
                                            DetailedPicture(c.Source.width(), c.Source.height()), 95);
        const QImage ours = ConvertFit(source, c.Box, dir.filePath(QStringLiteral("out.png")));
        ASSERT_EQ(ours.size(), c.Expected) << c.What;
        const QImage reference = PilLanczos(source, c.Expected, dir.path());
        ASSERT_EQ(reference.size(), c.Expected) << c.What;
        const QImage full = TCodecRegistry::Instance().Read(source, TReadOptions{}).Image;
        const QImage bilinear = Imaging::Resample(full, c.Expected.width(), c.Expected.height(),
                                                  Imaging::TResampleFilter::Bilinear);
        const double psnr = Psnr(ours, reference);
        EXPECT_GE(psnr, 36.0) << c.What;
        EXPECT_GT(psnr, Psnr(bilinear, reference) + 1.0) << c.What;
    }
}

// A reduction by 3.2 would leave the Lanczos finish only 1.6 after a half-scale decode;
// the reader decodes at 5/8 instead, which comes closer to the reference than the
// half-scale decode with the same finish.
TEST(ReducedDecode, AShortFinishAfterAHalfScaleDecodeIsDecodedLarger) {
    QTemporaryDir dir;
    const QString source =
        WriteFixture(dir.filePath(QStringLiteral("photo.jpg")), DetailedPicture(1600, 1200), 95);
    const QImage ours = ConvertFit(source, {500, 500}, dir.filePath(QStringLiteral("out.png")));
    ASSERT_EQ(ours.size(), QSize(500, 375));
    const QImage reference = PilLanczos(source, {500, 375}, dir.path());
    TReadOptions half;
    half.MinWidth = 750;
    half.MinHeight = 562;
    const QImage halfDecode = TCodecRegistry::Instance().Read(source, half).Image;
    ASSERT_EQ(halfDecode.size(), QSize(800, 600));
    const QImage halfFinished = Imaging::Resample(halfDecode, 500, 375, Imaging::TResampleFilter::Lanczos3);
    EXPECT_GT(Psnr(ours, reference), Psnr(halfFinished, reference) + 1.0)
        << Psnr(ours, reference) << " against " << Psnr(halfFinished, reference);
}

// A reduction by less than three is decoded in full (half the size would not leave
// room for the Lanczos finish), and the chosen filter alone makes the result, exactly
// as before reduced decodes existed.
TEST(ReducedDecode, SmallReductionsKeepTheChosenFilter) {
    QTemporaryDir dir;
    const QString source =
        WriteFixture(dir.filePath(QStringLiteral("photo.jpg")), DetailedPicture(1600, 1200), 92);
    const QImage ours = ConvertFit(source, {700, 700}, dir.filePath(QStringLiteral("out.png")));
    ASSERT_EQ(ours.size(), QSize(700, 525));
    const QImage full = TCodecRegistry::Instance().Read(source, TReadOptions{}).Image;
    const QImage expected = Imaging::Resample(full, 700, 525, Imaging::TResampleFilter::Bilinear);
    EXPECT_EQ(MaxChannelDifference(ours, expected), 0);
}

} // namespace
