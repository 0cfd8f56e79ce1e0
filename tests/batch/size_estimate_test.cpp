// The expected output size against the file a real conversion of the same source with
// the same settings writes: photo-like pictures much larger than the preview's reduced
// copy, the common output formats, a resize.
#include "batch/image_manager.h"
#include "batch/preview_builder.h"
#include "batch/run_preparation.h"
#include "batch/size_estimate.h"
#include "support/exiftool.h"
#include "support/fixtures.h"
#include "support/photo_scenes.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// The bytes of the one file a conversion of `source` writes into a fresh folder.
qint64 ConvertedBytes(const QString& source, TConversionSettings settings, const QString& folder) {
    settings.Destination = folder;
    TRunOptions options;
    options.MissingFolder = TMissingFolder::Create;
    std::optional<TRunPlan> run = PrepareRun(settings, {source}, options, nullptr, nullptr);
    if (!run)
        return -1;
    TZoImageManager engine;
    if (engine.ConvertImages(*run).Converted != 1)
        return -1;
    const QFileInfoList written = QDir(folder).entryInfoList(QDir::Files);
    return written.size() == 1 ? written.front().size() : -1;
}

TConversionSettings Jpeg(int quality) {
    TConversionSettings s;
    s.Format = ifJpg;
    std::get<TJpgFormatInfo>(s.FormatInfo()).Quality = quality;
    return s;
}

} // namespace

// Within a fifth of the real size for every case; the estimate from the reduced copy
// alone came out about a third too large for a JPEG of a photo three times the copy's
// side, which this catches.
TEST(SizeEstimate, ComesCloseToTheConvertedFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TCase {
        const char* Name;
        QSize Size;
        int Scene;
        std::function<TConversionSettings()> Settings;
        // As a camera writes it: EXIF and an ICC profile, which the output keeps (with an
        // EXIF thumbnail of its own) once, whatever its size. The scene is painted at a
        // third of the size and enlarged, so it is as smooth as a photo of a soft lens and
        // its pixels cost few bytes beside the metadata's.
        bool CameraMetadata = false;
    };
    const TCase cases[] = {
        {"jpeg q90", {3000, 2000}, 2, [] { return Jpeg(90); }},
        {"jpeg q60", {3000, 2000}, 1, [] { return Jpeg(60); }},
        {"png",
         {3000, 2000},
         0,
         [] {
             TConversionSettings s;
             s.Format = ifPng;
             return s;
         }},
        {"webp q80",
         {3000, 2000},
         3,
         [] {
             TConversionSettings s;
             s.Format = ifWebp;
             return s;
         }},
        {"jpeg q85 resized to 1600 wide",
         {3600, 2400},
         7,
         [] {
             TConversionSettings s = Jpeg(85);
             s.Resize.Enabled = true;
             s.Resize.Kind = rtBySize;
             s.Resize.BySize.Width = 1600;
             s.Resize.BySize.Height = 1600;
             return s;
         }},
        {"png at half size",
         {3000, 2000},
         5,
         [] {
             TConversionSettings s;
             s.Format = ifPng;
             s.Resize.Enabled = true;
             s.Resize.Kind = rtByPercent;
             s.Resize.ByPercent.Percent = 50;
             return s;
         }},
        {"jpeg q80 of a camera photo", {4500, 3000}, 6, [] { return Jpeg(80); }, true},
        {"webp q80 of a camera photo",
         {4500, 3000},
         6,
         [] {
             TConversionSettings s;
             s.Format = ifWebp;
             return s;
         },
         true},
        // A picture no larger than the copy: the copy is the output's scale already.
        {"jpeg q80 of a small picture", {760, 500}, 4, [] { return Jpeg(80); }},
    };
    int index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage scene = c.CameraMetadata
                                 ? MakePhotoScene(c.Size.width() / 3, c.Size.height() / 3, c.Scene)
                                       .scaled(c.Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 : MakePhotoScene(c.Size.width(), c.Size.height(), c.Scene);
        const QString source =
            WriteFixture(dir.filePath(QStringLiteral("photo%1.jpg").arg(index)), scene, 92);
        ASSERT_FALSE(source.isEmpty());
        if (c.CameraMetadata) {
            const QString profile = dir.filePath(QStringLiteral("srgb%1.icc").arg(index));
            QFile icc(profile);
            ASSERT_TRUE(icc.open(QIODevice::WriteOnly));
            icc.write(QColorSpace(QColorSpace::SRgb).iccProfile());
            icc.close();
            ASSERT_TRUE(SetMetadata(source, {"-Make=TestCam", "-Model=TestCam 1",
                                             "-DateTimeOriginal=2024:06:01 12:00:00", "-ExposureTime=1/250",
                                             "-FNumber=5.6", "-ICC_Profile<=" + profile}));
        }
        const TConversionSettings settings = c.Settings();
        QString why;
        const qint64 estimate = EstimateOutputBytes(source, settings, &why);
        ASSERT_GT(estimate, 0) << why.toStdString();
        const qint64 real =
            ConvertedBytes(source, settings, dir.filePath(QStringLiteral("out%1").arg(index++)));
        ASSERT_GT(real, 0);
        const double ratio = double(estimate) / double(real);
        std::printf("[estimate] %-32s estimate %9lld real %9lld ratio %.3f\n", c.Name,
                    static_cast<long long>(estimate), static_cast<long long>(real), ratio);
        EXPECT_NEAR(ratio, 1.0, 0.20) << "estimate " << estimate << " real " << real;
    }
}

// A source that cannot be read has no estimate, and says why.
TEST(SizeEstimate, AnUnreadableSourceHasNone) {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0 not a picture");
    file.close();
    for (const QString& source : {broken, dir.filePath("missing.jpg")}) {
        QString why;
        EXPECT_EQ(EstimateOutputBytes(source, Jpeg(80), &why), -1);
        EXPECT_FALSE(why.isEmpty());
    }
}

// Sample regions kept from one estimate to the next (as the preview keeps them) give
// the estimate made afresh, also when the picture or the resize changes between them.
TEST(SizeEstimate, KeptSamplesGiveTheFreshEstimate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPreviewSource pictures[2];
    for (int i = 0; i < 2; ++i) {
        const QString file = WriteFixture(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)),
                                          MakePhotoScene(2800, 1900, i + 3), 90);
        ASSERT_TRUE(ReadPreviewSource(file, pictures[i]));
    }
    TConversionSettings png;
    png.Format = ifPng;
    TConversionSettings halfSize = Jpeg(75);
    halfSize.Resize.Enabled = true;
    halfSize.Resize.Kind = rtByPercent;
    halfSize.Resize.ByPercent.Percent = 50;
    TConversionSettings sharpened = Jpeg(75);
    sharpened.Correction.Sharpen = 60;
    struct TStep {
        int Picture;
        TConversionSettings Settings;
    };
    const TStep steps[] = {{0, Jpeg(80)}, {0, Jpeg(40)}, {0, png},       {0, halfSize},
                           {1, halfSize}, {1, Jpeg(80)}, {1, sharpened}, {0, sharpened}};
    TEstimateSamples kept;
    int n = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(n++);
        const qint64 fresh = EstimateOutputBytes(pictures[step.Picture], step.Settings);
        ASSERT_GT(fresh, 0);
        EXPECT_EQ(EstimateOutputBytes(pictures[step.Picture], step.Settings, nullptr, &kept), fresh);
        EXPECT_EQ(kept.File, pictures[step.Picture].File);
    }
}
