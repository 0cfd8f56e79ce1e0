// The HEIC, AVIF and JPEG XL readers on files made by the formats' own tools (heif-enc,
// avifenc, cjxl), compared with the source picture and with the tools' own decoders:
// content recognition, alpha, the orientation a phone or camera gave, EXIF and ICC.
#include "codec_test_support.h"

#include "codecs/codec_registry.h"
#include "codecs/exif_orientation.h"
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <libheif/heif.h>

namespace {

QString Tool(const char* name) {
    return QStringLiteral("/usr/bin/") + QLatin1String(name);
}

class ModernReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Source = Folder.Path(QStringLiteral("source.png"));
        ASSERT_TRUE(SamplePicture(37, 23).save(Source));
        AlphaSource = Folder.Path(QStringLiteral("alpha.png"));
        ASSERT_TRUE(SamplePicture(37, 23, true).save(AlphaSource));
    }
    // Runs `tool` with `before`, the input, the output and `after`; the output's path.
    QString MadeBy(const char* tool, const QString& input, const QString& name, const QStringList& options) {
        const QString path = Folder.Path(name);
        QStringList args = options;
        if (QLatin1String(tool) == QLatin1String("heif-enc"))
            args << QStringLiteral("-o") << path << input;
        else
            args = QStringList{input, path} + options;
        ToolOutput(Tool(tool), args);
        return path;
    }
    // The picture as the format's own decoder gives it.
    QImage ToolDecode(const char* tool, const QString& path) {
        const QString png = path + QStringLiteral(".decoded.png");
        ToolOutput(Tool(tool), {path, png});
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    }
    TTestFolder Folder;
    QString Source, AlphaSource;
};

struct TToolFixture {
    const char* Name;
    const char* Tool;
    QStringList Options;
    bool Alpha;
    const char* Codec;   // codec that must read it
    const char* Decoder; // the format's own decoder
    int Tolerance;       // largest channel difference to that decoder's picture
    double MinPsnr;      // against the source picture (small and sharp-edged: lossy coding shows)
};

const TToolFixture kToolMade[] = {
    {"photo.heic", "heif-enc", {"-q", "90"}, false, "heif", "heif-convert", 2, 24},
    {"alpha.heic", "heif-enc", {"-q", "90"}, true, "heif", "heif-convert", 2, 24},
    {"photo.avif", "avifenc", {"--min", "4", "--max", "10"}, false, "avif", "avifdec", 2, 30},
    {"alpha.avif",
     "avifenc",
     {"--min", "4", "--max", "10", "--minalpha", "0", "--maxalpha", "4"},
     true,
     "avif",
     "avifdec",
     2,
     30},
    {"lossless.jxl", "cjxl", {"-d", "0"}, false, "jxl", "djxl", 0, 99},
    {"alpha.jxl", "cjxl", {"-d", "0"}, true, "jxl", "djxl", 0, 99},
    {"lossy.jxl", "cjxl", {"-d", "1"}, false, "jxl", "djxl", 1, 27},
};

TEST_F(ModernReadersTest, ReadsWhatTheFormatsOwnToolsWrite) {
    for (const TToolFixture& f : kToolMade) {
        SCOPED_TRACE(f.Name);
        const QString path =
            MadeBy(f.Tool, f.Alpha ? AlphaSource : Source, QString::fromLatin1(f.Name), f.Options);
        const TCodec* codec = TCodecRegistry::Instance().ForFile(path);
        ASSERT_TRUE(codec);
        EXPECT_EQ(codec->Name(), QString::fromLatin1(f.Codec));
        const TReadResult header = ReadImage(path, 0, true);
        ASSERT_TRUE(header.ok()) << header.Result.Message.toStdString();
        EXPECT_EQ(QSize(header.Params.OriginalWidth, header.Params.OriginalHeight), QSize(37, 23));
        EXPECT_TRUE(header.Image.isNull());
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QString::fromLatin1(f.Codec));
        ASSERT_EQ(read.Image.size(), QSize(37, 23));
        EXPECT_EQ(read.Image.hasAlphaChannel(), f.Alpha);
        EXPECT_GE(Psnr(read.Image, SamplePicture(37, 23, f.Alpha)), f.MinPsnr);
        EXPECT_LE(MaxDifference(read.Image, ToolDecode(f.Decoder, path)), f.Tolerance);
    }
}

// A photo whose EXIF block says how to turn it arrives upright, with the rest of its
// EXIF kept and the tag saying 1, whether the encoder left the orientation in the EXIF
// block (heif-enc), moved it into the codestream (cjxl's JPEG recompression) or into the
// container's rotation and mirroring beside the tag (avifenc): turned once, never twice.
TEST_F(ModernReadersTest, OrientedPhotosArriveUprightWithTheirExif) {
    const struct {
        int Orientation;
        const char* Tool;
        const char* Name;
        QStringList Options;
    } cases[] = {
        {6, "heif-enc", "turned6.heic", {"-q", "95"}},
        {3, "heif-enc", "turned3.heic", {"-q", "95"}},
        {8, "heif-enc", "turned8.heic", {"-q", "95"}},
        {6, "cjxl", "turned6.jxl", {}},
        {5, "cjxl", "turned5.jxl", {}},
        // avifenc turns the picture with the container's rotation and keeps the EXIF tag too.
        {6, "avifenc", "turned6.avif", {"--min", "0", "--max", "8"}},
        {7, "avifenc", "turned7.avif", {"--min", "0", "--max", "8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString jpeg = Folder.Path(QStringLiteral("%1.jpg").arg(QLatin1String(c.Name)));
        ASSERT_TRUE(Magick({Source, QStringLiteral("-quality"), QStringLiteral("95"), jpeg}));
        ASSERT_TRUE(SetMetadata(jpeg, {QStringLiteral("-Orientation#=%1").arg(c.Orientation),
                                       QStringLiteral("-Make=TestCam"), QStringLiteral("-GPSLatitude=48.1"),
                                       QStringLiteral("-GPSLatitudeRef=N")}));
        const QString path = MadeBy(c.Tool, jpeg, QString::fromLatin1(c.Name), c.Options);
        // ImageMagick turns the JPEG as its EXIF tag says.
        const QString turned = jpeg + QStringLiteral(".upright.png");
        ASSERT_TRUE(Magick({jpeg, QStringLiteral("-auto-orient"), QStringLiteral("PNG32:") + turned}));
        const QImage upright = QImage(turned).convertToFormat(QImage::Format_ARGB32);
        const QSize expected = c.Orientation >= 5 ? QSize(23, 37) : QSize(37, 23);
        ASSERT_EQ(upright.size(), expected);

        const TReadResult header = ReadImage(path, 0, true);
        ASSERT_TRUE(header.ok()) << header.Result.Message.toStdString();
        EXPECT_EQ(QSize(header.Params.OriginalWidth, header.Params.OriginalHeight), expected);
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        ASSERT_EQ(read.Image.size(), expected);
        // Two lossy codings deep; a picture turned the wrong way scores far lower.
        EXPECT_GE(Psnr(read.Image, upright), 22);
        EXPECT_TRUE(read.Params.Exif.contains("TestCam"));
        EXPECT_EQ(ExifOrientation(read.Params.Exif), 1);
        EXPECT_EQ(read.Params.SourceOrientation, c.Orientation);
    }
}

// An encoder that turns the picture with the container's own rotation property and
// also writes the EXIF tag (as phones do) gets it turned once, not twice. The file is
// made with libheif's encoder, which writes the rotation when asked to.
TEST_F(ModernReadersTest, ContainerRotationWinsOverTheExifTag) {
    const QImage picture = SamplePicture(37, 23).convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    ASSERT_EQ(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code,
              heif_error_Ok);
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_image* image = nullptr;
    ASSERT_EQ(heif_image_create(37, 23, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code,
              heif_error_Ok);
    ASSERT_EQ(heif_image_add_plane(image, heif_channel_interleaved, 37, 23, 8).code, heif_error_Ok);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < 23; ++y)
        std::memcpy(plane + y * stride, picture.constScanLine(y), 37 * 3);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation_rotate_90_cw;
    heif_image_handle* handle = nullptr;
    ASSERT_EQ(heif_context_encode_image(context, image, encoder, options, &handle).code, heif_error_Ok);
    // The EXIF block of a phone photo: orientation 6 beside the container's rotation.
    const QString jpeg = Folder.Path(QStringLiteral("exif.jpg"));
    ASSERT_TRUE(Magick({Source, jpeg}));
    ASSERT_TRUE(SetMetadata(jpeg, {QStringLiteral("-Orientation#=6"), QStringLiteral("-Make=Phone")}));
    const QByteArray block = WithExifOrientation(ReadImage(jpeg, 0, true).Params.Exif, 6);
    ASSERT_EQ(ExifOrientation(block), 6);
    ASSERT_EQ(heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size())).code,
              heif_error_Ok);
    const QString path = Folder.Path(QStringLiteral("phone.heic"));
    ASSERT_EQ(heif_context_write_to_file(context, path.toLocal8Bit().constData()).code, heif_error_Ok);
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);

    const TReadResult read = ReadImage(path);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    ASSERT_EQ(read.Image.size(), QSize(23, 37));
    EXPECT_GE(Psnr(read.Image, ApplyOrientation(SamplePicture(37, 23), 6)), 24);
    EXPECT_TRUE(read.Params.Exif.contains("Phone"));
    EXPECT_EQ(ExifOrientation(read.Params.Exif), 1);
}

TEST_F(ModernReadersTest, IccProfilesAreKept) {
    const QString photoIcc = Folder.Path(QStringLiteral("photo.icc"));
    ASSERT_TRUE(Magick({QStringLiteral("wizard:"), photoIcc}));
    QFile iccFile(photoIcc);
    ASSERT_TRUE(iccFile.open(QIODevice::ReadOnly));
    const QByteArray icc = iccFile.readAll();
    ASSERT_GT(icc.size(), 1000);
    const QString tagged = Folder.Path(QStringLiteral("tagged.png"));
    bool ok = false;
    Python(QStringLiteral("from PIL import Image\n"
                          "Image.open('%1').convert('RGB').save('%2', icc_profile=open('%3', 'rb').read())\n")
               .arg(Source, tagged, photoIcc),
           &ok);
    ASSERT_TRUE(ok);
    const struct {
        const char* Name;
        const char* Tool;
        QStringList Options;
    } cases[] = {{"icc.heic", "heif-enc", {}}, {"icc.avif", "avifenc", {}}, {"icc.jxl", "cjxl", {"-d", "0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = MadeBy(c.Tool, tagged, QString::fromLatin1(c.Name), c.Options);
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.Icc, icc);
    }
}

TEST(ModernReaderProbes, RecogniseTheFormatsByContentAlone) {
    auto ftyp = [](const char* major, std::initializer_list<const char*> compatible) {
        QByteArray box = QByteArray("\0\0\0\0ftyp", 8) + major + QByteArray(4, '\0');
        for (const char* brand : compatible)
            box += brand;
        const int size = int(box.size());
        box[0] = char(size >> 24);
        box[1] = char(size >> 16);
        box[2] = char(size >> 8);
        box[3] = char(size);
        return box + QByteArray("\0\0\0\x08meta", 8);
    };
    const struct {
        QByteArray Head;
        const char* Codec; // "" for none
    } cases[] = {
        {ftyp("heic", {"mif1", "heic"}), "heif"},
        {ftyp("mif1", {"mif1", "heic"}), "heif"},
        {ftyp("heix", {"mif1"}), "heif"},
        {ftyp("avif", {"mif1", "miaf"}), "avif"},
        {ftyp("mif1", {"avif", "mif1"}), "avif"},
        {ftyp("avis", {"avis", "msf1"}), "avif"},
        {ftyp("isom", {"isom", "mp41"}), ""}, // a video
        {QByteArray("\xff\x0a\xfa\x7f", 4), "jxl"},
        {QByteArray("\0\0\0\x0cJXL \r\n\x87\n\0\0\0\x14"
                    "ftypjxl ",
                    20),
         "jxl"},
        {QByteArray("\xff\xd8\xff\xe0", 4), "jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Head.toHex().toStdString());
        const TCodec* codec = TCodecRegistry::Instance().ForContent(c.Head, QStringLiteral("a.dat"));
        EXPECT_EQ(codec ? codec->Name() : QString(), QString::fromLatin1(c.Codec));
    }
}

} // namespace
