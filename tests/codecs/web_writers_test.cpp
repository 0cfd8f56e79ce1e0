// The WebP, AVIF and JPEG XL writers: each option of their records, checked with the
// formats' own decoders (dwebp, avifdec, djxl) and inspectors (webpinfo, avifdec --info),
// the EXIF and ICC they keep checked with exiftool, and cancelling.
#include "codec_test_support.h"
#include "codec_test_util.h"

#include "codecs/exif_orientation.h"
#include "codecs/image_io.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Tool(const char* name) {
    return QStringLiteral("/usr/bin/") + QLatin1String(name);
}

// The picture as the format's own decoder gives it, through a PNG (read as it is: the
// PNG has an alpha channel only when the file had one).
QImage DecodedBy(const char* decoder, const QString& path) {
    const QString png = path + QStringLiteral(".decoded.png");
    ToolOutput(Tool(decoder), QLatin1String(decoder) == QLatin1String("dwebp")
                                  ? QStringList{path, QStringLiteral("-o"), png}
                                  : QStringList{path, png});
    return QImage(png);
}

qint64 SizeOf(const QString& path) {
    return QFileInfo(path).size();
}

// Lossy coding of a small, sharp-edged test picture shows; what the formats' own encoders
// make of the same picture with the same settings is the measure. Ours may not be worse
// by more than this many dB.
constexpr double kPsnrSlack = 0.5;

class WebWritersTest : public CodecTest {
protected:
    // Writes `record` as the batch does and returns the output's path; the picture
    // handed to the writer in `written`.
    QString Written(const TFormatInfo& record, bool alpha, const QString& name,
                    TZoWorkImage* written = nullptr) {
        TZoWorkImage image = Picture(alpha);
        const QString path = Path(name);
        const TCodecResult result = FormatAndWrite(record, image, path);
        EXPECT_TRUE(result.ok()) << name.toStdString() << ": " << result.Message.toStdString();
        if (written)
            *written = image;
        return path;
    }
    // The same picture through the format's own encoder: its output's path.
    QString Reference(const QImage& picture, const char* encoder, const QString& name,
                      const QStringList& options) {
        const QString png = Path(name + QStringLiteral(".png"));
        EXPECT_TRUE(picture.save(png));
        const QString out = Path(name);
        QStringList args = QLatin1String(encoder) == QLatin1String("cwebp")
                               ? options + QStringList{png, QStringLiteral("-o"), out}
                               : QStringList{png, out} + options;
        ToolOutput(Tool(encoder), args);
        return out;
    }
};

// ---------------------------------------------------------------- WebP

TEST_F(WebWritersTest, WebpLossyLosslessAndEffort) {
    const struct {
        TWebpFormatInfo Record;
        bool Alpha;
        const char* Format; // as webpinfo names it
    } cases[] = {
        {{80, false, 4, true}, false, "Lossy"},  {{95, false, 6, true}, true, "Lossy"},
        {{30, false, 0, true}, false, "Lossy"},  {{80, true, 4, true}, false, "Lossless"},
        {{80, true, 0, true}, true, "Lossless"}, {{80, true, 6, true}, true, "Lossless"},
    };
    for (const auto& c : cases) {
        const TWebpFormatInfo& r = c.Record;
        SCOPED_TRACE(testing::Message() << "quality " << r.Quality << " lossless " << r.Lossless << " effort "
                                        << r.Effort << " alpha " << c.Alpha);
        const QString name =
            QStringLiteral("out-%1-%2-%3-%4.webp").arg(r.Quality).arg(r.Lossless).arg(r.Effort).arg(c.Alpha);
        TZoWorkImage image;
        const QString path = Written(r, c.Alpha, name, &image);
        const QString info = ToolOutput(Tool("webpinfo"), {path});
        EXPECT_TRUE(info.contains(QStringLiteral("Format: %1").arg(QLatin1String(c.Format))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Alpha: %1").arg(c.Alpha ? 1 : 0))) << info.toStdString();
        const QImage decoded = DecodedBy("dwebp", path);
        EXPECT_EQ(decoded.hasAlphaChannel(), c.Alpha);
        if (r.Lossless) {
            EXPECT_EQ(MaxChannelDifference(decoded, image.Bitmap), 0);
        } else {
            const QString reference = Reference(image.Bitmap, "cwebp", QStringLiteral("ref-") + name,
                                                {QStringLiteral("-q"), QString::number(r.Quality),
                                                 QStringLiteral("-m"), QString::number(r.Effort)});
            EXPECT_GE(Psnr(decoded, image.Bitmap),
                      Psnr(DecodedBy("dwebp", reference), image.Bitmap) - kPsnrSlack);
        }
        // PIL agrees on what the file holds.
        EXPECT_EQ(InspectWithPil(path)["mode"].toString(),
                  c.Alpha ? QStringLiteral("RGBA") : QStringLiteral("RGB"));
    }
    // A lower quality makes a smaller file.
    const QString low = Written(TWebpFormatInfo{20, false, 4, true}, false, QStringLiteral("low.webp"));
    const QString high = Written(TWebpFormatInfo{95, false, 4, true}, false, QStringLiteral("high.webp"));
    EXPECT_LT(SizeOf(low), SizeOf(high));
}

// ---------------------------------------------------------------- AVIF

TEST_F(WebWritersTest, AvifQualityAndSpeed) {
    const struct {
        TAvifFormatInfo Record;
        bool Alpha;
        const char* Chroma; // avifdec --info
        int Quantizer;      // AV1's, 0 (finest) .. 63
    } cases[] = {
        {{60, 6, true}, false, "420", 25},
        {{60, 10, true}, true, "420", 25},
        {{90, 8, true}, false, "444", 6},
        {{100, 10, true}, true, "444", 0},
    };
    for (const auto& c : cases) {
        const TAvifFormatInfo& r = c.Record;
        SCOPED_TRACE(testing::Message()
                     << "quality " << r.Quality << " speed " << r.Speed << " alpha " << c.Alpha);
        const QString name = QStringLiteral("out-%1-%2-%3.avif").arg(r.Quality).arg(r.Speed).arg(c.Alpha);
        TZoWorkImage image;
        const QString path = Written(r, c.Alpha, name, &image);
        const QString info = ToolOutput(Tool("avifdec"), {QStringLiteral("--info"), path});
        EXPECT_TRUE(info.contains(QStringLiteral("Format         : YUV%1").arg(QLatin1String(c.Chroma))))
            << info.toStdString();
        EXPECT_EQ(info.contains(QStringLiteral("Alpha          : Absent")), !c.Alpha) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Transformations: None"))) << info.toStdString();
        const QImage decoded = DecodedBy("avifdec", path);
        ASSERT_EQ(decoded.size(), image.Bitmap.size());
        // avifenc with the quantiser the quality stands for.
        const QString q = QString::number(c.Quantizer);
        const QString reference = Reference(image.Bitmap, "avifenc", QStringLiteral("ref-") + name,
                                            {"--min", q, "--max", q, "--minalpha", q, "--maxalpha", q, "-s",
                                             QString::number(r.Speed), "-y", QLatin1String(c.Chroma)});
        EXPECT_GE(Psnr(decoded, image.Bitmap),
                  Psnr(DecodedBy("avifdec", reference), image.Bitmap) - kPsnrSlack);
        if (c.Alpha) {
            EXPECT_LE(MaxChannelDifference(decoded.convertToFormat(QImage::Format_Alpha8),
                                           image.Bitmap.convertToFormat(QImage::Format_Alpha8)),
                      c.Quantizer == 0 ? 0 : 255);
        }
        // Our reader (libheif) and avifdec (libavif) decode the same picture; they
        // upsample halved chroma differently, so they are compared as a whole.
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_GE(Psnr(read.Image, decoded), 30);
    }
    const QString low = Written(TAvifFormatInfo{20, 8, true}, false, QStringLiteral("low.avif"));
    const QString high = Written(TAvifFormatInfo{80, 8, true}, false, QStringLiteral("high.avif"));
    EXPECT_LT(SizeOf(low), SizeOf(high));
}

// ---------------------------------------------------------------- JPEG XL

TEST_F(WebWritersTest, JxlDistanceQualityEffortAndLossless) {
    const struct {
        TJxlFormatInfo Record;
        bool Alpha;
        QStringList Cjxl; // the same settings for cjxl
    } cases[] = {
        {{0, 90, 1.0, 7, false, true}, false, {"-q", "90", "-e", "7"}},
        {{0, 40, 1.0, 5, false, true}, true, {"-q", "40", "-e", "5"}},
        {{1, 90, 0.5, 3, false, true}, true, {"-d", "0.5", "-e", "3"}},
        {{1, 90, 4.0, 9, false, true}, false, {"-d", "4", "-e", "9"}},
        {{0, 90, 1.0, 1, true, true}, false, {}},
        {{1, 40, 3.0, 9, true, true}, true, {}},
    };
    for (const auto& c : cases) {
        const TJxlFormatInfo& r = c.Record;
        SCOPED_TRACE(testing::Message()
                     << "target " << r.Target << " quality " << r.Quality << " distance " << r.Distance
                     << " effort " << r.Effort << " lossless " << r.Lossless << " alpha " << c.Alpha);
        const QString name = QStringLiteral("out-%1-%2-%3-%4-%5-%6.jxl")
                                 .arg(r.Target)
                                 .arg(r.Quality)
                                 .arg(r.Distance)
                                 .arg(r.Effort)
                                 .arg(r.Lossless)
                                 .arg(c.Alpha);
        TZoWorkImage image;
        const QString path = Written(r, c.Alpha, name, &image);
        const QImage decoded = DecodedBy("djxl", path);
        ASSERT_EQ(decoded.size(), image.Bitmap.size());
        EXPECT_EQ(decoded.hasAlphaChannel(), c.Alpha);
        if (r.Lossless) {
            EXPECT_EQ(MaxChannelDifference(decoded, image.Bitmap), 0);
        } else {
            const QString reference = Reference(image.Bitmap, "cjxl", QStringLiteral("ref-") + name, c.Cjxl);
            EXPECT_GE(Psnr(decoded, image.Bitmap),
                      Psnr(DecodedBy("djxl", reference), image.Bitmap) - kPsnrSlack);
        }
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_LE(MaxChannelDifference(read.Image, decoded), 1);
    }
    // Quality 90 is distance 1, as cjxl reads it: the same file either way.
    QFile byQuality(Written(TJxlFormatInfo{0, 90, 4.0, 7, false, true}, false, QStringLiteral("q90.jxl")));
    QFile byDistance(Written(TJxlFormatInfo{1, 10, 1.0, 7, false, true}, false, QStringLiteral("d1.jxl")));
    ASSERT_TRUE(byQuality.open(QIODevice::ReadOnly) && byDistance.open(QIODevice::ReadOnly));
    EXPECT_EQ(byQuality.readAll(), byDistance.readAll());
    // A larger distance, or a lower quality, makes a smaller file.
    EXPECT_LT(SizeOf(Written(TJxlFormatInfo{1, 90, 6.0, 7, false, true}, false, QStringLiteral("d6.jxl"))),
              SizeOf(byDistance.fileName()));
    EXPECT_LT(SizeOf(Written(TJxlFormatInfo{0, 30, 1.0, 7, false, true}, false, QStringLiteral("q30.jxl"))),
              SizeOf(byQuality.fileName()));
}

// ---------------------------------------------------------------- all three

struct TWebFormat {
    const char* Ext;
    TFormatInfo Record;
    TFormatInfo WithoutExif;
};

const TWebFormat kWebFormats[] = {
    {"webp", TWebpFormatInfo{}, TWebpFormatInfo{80, false, 4, false}},
    {"avif", TAvifFormatInfo{}, TAvifFormatInfo{60, 6, false}},
    // Lossless: the profile stays as it is (lossy coding stores an sRGB profile as libjxl's
    // own description of sRGB).
    {"jxl", TJxlFormatInfo{0, 90, 1.0, 7, true, true}, TJxlFormatInfo{0, 90, 1.0, 7, true, false}},
};

// A photo's EXIF (upright, orientation 1) and ICC profile go into the output as they
// do into a JPEG; without KeepExif the EXIF and XMP stay out and the profile stays in.
TEST_F(WebWritersTest, ExifAndIccAreKeptAsForJpeg) {
    const QString jpeg = Path(QStringLiteral("camera.jpg"));
    ASSERT_TRUE(
        RunConvert({QStringLiteral("wizard:"), QStringLiteral("-resize"), QStringLiteral("60x60"), jpeg}));
    ToolOutput(Tool("exiftool"),
               {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Vantrel Camera"),
                QStringLiteral("-Model=Model 7"), QStringLiteral("-Orientation#=6"),
                QStringLiteral("-DateTimeOriginal=2021:02:03 04:05:06"),
                QStringLiteral("-XMP-dc:Title=Harbour"), jpeg});
    const QString icc = Path(QStringLiteral("photo.icc"));
    ASSERT_TRUE(RunConvert({QStringLiteral("wizard:"), icc}));
    ToolOutput(Tool("exiftool"),
               {QStringLiteral("-overwrite_original"), QStringLiteral("-ICC_Profile<=") + icc, jpeg});
    TZoWorkImage source;
    ASSERT_TRUE(ReadWorkImage(jpeg, 0, {}, source).ok());
    ASSERT_FALSE(source.Params.Icc.isEmpty());
    ASSERT_TRUE(source.Params.Exif.contains("Vantrel Camera"));

    for (const TWebFormat& f : kWebFormats) {
        SCOPED_TRACE(f.Ext);
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(keep ? "kept" : "left out");
            TZoWorkImage image = source;
            const QString path = Path(QStringLiteral("photo-%1.%2").arg(keep).arg(QLatin1String(f.Ext)));
            ASSERT_TRUE(FormatAndWrite(keep ? f.Record : f.WithoutExif, image, path).ok());
            const QString tags = ToolOutput(
                Tool("exiftool"), {QStringLiteral("-s"), QStringLiteral("-Make"), QStringLiteral("-Model"),
                                   QStringLiteral("-Orientation"), QStringLiteral("-DateTimeOriginal"),
                                   QStringLiteral("-Title"), QStringLiteral("-ProfileDescription"),
                                   QStringLiteral("-Warning"), QStringLiteral("-Error"), path});
            for (const char* expected :
                 {"Vantrel Camera", "Model 7", "Horizontal (normal)", "2021:02:03 04:05:06", "Harbour"})
                EXPECT_EQ(tags.contains(QLatin1String(expected)), keep) << expected << "\n"
                                                                        << tags.toStdString();
            // exiftool does not look into a JPEG XL codestream for its profile; djxl does.
            if (QLatin1String(f.Ext) == QLatin1String("jxl")) {
                const QString icc = path + QStringLiteral(".icc");
                ToolOutput(Tool("djxl"),
                           {path, path + QStringLiteral(".png"), QStringLiteral("--icc_out=") + icc});
                QFile profile(icc);
                ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
                EXPECT_EQ(profile.readAll(), source.Params.Icc);
            } else {
                EXPECT_TRUE(tags.contains(QStringLiteral("sRGB IEC61966-2.1"))) << tags.toStdString();
            }
            EXPECT_FALSE(tags.contains(QStringLiteral("Warning"))) << tags.toStdString();
            EXPECT_FALSE(tags.contains(QStringLiteral("Error"))) << tags.toStdString();
            // Upright already: read back it keeps its shape, and the reader finds what was kept.
            const TReadResult read = ReadBack(path);
            ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
            EXPECT_EQ(read.Image.size(), source.Bitmap.size());
            EXPECT_EQ(read.Params.Exif.contains("Vantrel Camera"), keep);
            EXPECT_EQ(read.Params.Icc, source.Params.Icc);
        }
    }
}

TEST_F(WebWritersTest, CancelLeavesNoFile) {
    const QImage picture = SamplePicture(400, 300, true);
    for (const TWebFormat& f : kWebFormats) {
        SCOPED_TRACE(f.Ext);
        TZoWorkImage image;
        image.Bitmap = picture;
        const QString path = Path(QStringLiteral("cancelled.") + QLatin1String(f.Ext));
        int calls = 0;
        const TCodecResult written = WriteWorkImage(path, image, [&](int) {
            ++calls;
            return false;
        });
        EXPECT_EQ(written.Status, TCodecStatus::Cancelled);
        EXPECT_GE(calls, 1);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QDir(Path(QString()))
                        .entryList(QDir::Files | QDir::Hidden)
                        .filter(QStringLiteral("cancelled"))
                        .isEmpty());
    }
}

} // namespace
