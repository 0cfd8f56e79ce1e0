// TIFF reading (compared with ImageMagick's decode of files ImageMagick and libtiff's
// tools wrote) and writing (checked with tiffinfo and ImageMagick).
#include "codec_test_support.h"

#include "codecs/codec_registry.h"
#include "codecs/exif_orientation.h"
#include "codecs/tiff_document_writer.h"
#include "imaging/quantize.h"
#include "support/fixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks the TIFF codec both ways against outside tools. Files that ImageMagick, tiffcp and
// exiftool produce are read through ReadImage and compared with ImageMagick's own decode. Files
// written through WriteImage or TTiffDocumentWriter are inspected with tiffinfo, identify and
// exiftool and then decoded again. Before each test the fixture saves a 61 x 43 sample, once
// opaque and once with alpha, as PNGs in a per-test folder, and Fixture converts either one with
// given ImageMagick options. The document-writer tests expect a page to appear at the target path
// only after a successful Close.
class TiffTest : public ::testing::Test {
protected:
    void SetUp() override {
        Source = Folder.Path(QStringLiteral("source.png"));
        // Both sources have one size, so every read case can expect 61 x 43 whichever source it
        // converts. The third argument gives the sample an alpha channel, which the rgba case
        // checks.
        ASSERT_TRUE(SamplePicture(61, 43).save(Source));
        AlphaSource = Folder.Path(QStringLiteral("alpha.png"));
        ASSERT_TRUE(SamplePicture(61, 43, true).save(AlphaSource));
    }
    // A TIFF written by ImageMagick from the sample with the given options.
    QString Fixture(const QString& name, const QStringList& options, const QString& from = QString()) {
        const QString path = Folder.Path(name);
        QString errors;
        // A failed conversion is only reported with ImageMagick's messages, and the path is still
        // returned, so the caller's later read shows the failure instead of the test stopping
        // here.
        EXPECT_TRUE(
            Magick(QStringList{from.isEmpty() ? Source : from} + options + QStringList{path}, &errors))
            << errors.toStdString();
        return path;
    }
    TTestFolder Folder;
    QString Source, AlphaSource;
};

// One ImageMagick conversion to read back: its options, whether the alpha sample is the source,
// and how far our decode may stray from ImageMagick's.
struct TReadCase {
    const char* Name;
    QStringList Options;
    bool Alpha;
    int Tolerance; // largest channel difference to ImageMagick's decode
};

TEST_F(TiffTest, ReadsWhatImageMagickWrites) {
    // A tolerance above zero is allowed only where two decoders can round differently: 16-bit
    // samples brought to 8 bits, lossy JPEG, CMYK to RGB, inverted min-is-white grey and a palette
    // with 16-bit entries. Every other case must match exactly.
    const TReadCase cases[] = {
        {"lzw-rgb", {"-compress", "lzw"}, false, 0},
        {"zip-rgb-16bit", {"-depth", "16", "-compress", "zip"}, false, 1},
        {"jpeg", {"-compress", "jpeg", "-quality", "90"}, false, 3},
        {"packbits-grey", {"-colorspace", "gray", "-compress", "rle"}, false, 0},
        {"grey-min-is-white", {"-colorspace", "gray", "-define", "tiff:photometric=min-is-white"}, false, 1},
        {"palette-16", {"-colors", "16", "-type", "palette"}, false, 1}, // 16-bit colour map
        {"group4", {"-monochrome", "-compress", "group4"}, false, 0},
        {"fax3", {"-monochrome", "-compress", "fax"}, false, 0},
        {"cmyk-8bit", {"-depth", "8", "-colorspace", "cmyk"}, false, 3},
        {"cmyk-16bit", {"-depth", "16", "-colorspace", "cmyk"}, false, 3},
        {"tiled", {"-define", "tiff:tile-geometry=16x16"}, false, 0},
        {"planar", {"-interlace", "plane"}, false, 0},
        {"rgba", {"-compress", "lzw"}, true, 1},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cases without alpha pass an empty from, which Fixture replaces with the opaque source.
        const QString path = Fixture(QString::fromLatin1(c.Name) + QStringLiteral(".tif"), c.Options,
                                     c.Alpha ? AlphaSource : QString());
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        // Every case must report the tiff format, keep the sample's size, and have alpha only when
        // it came from the alpha source.
        EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("tiff"));
        EXPECT_EQ(read.Image.size(), QSize(61, 43));
        EXPECT_EQ(read.Image.hasAlphaChannel(), c.Alpha);
        // CMYK is compared with ImageMagick's own CMYK-to-RGB, a formula close to ours.
        const QImage expected = MagickDecode(path);
        ASSERT_FALSE(expected.isNull());
        EXPECT_LE(MaxDifference(read.Image, expected), c.Tolerance);
    }
}

TEST_F(TiffTest, MultiPageFileGivesEveryPageAndItsCount) {
    const QString second = Folder.Path(QStringLiteral("second.png"));
    // The middle page has another size and is mirrored, so reading the wrong directory would show
    // in both size and pixels.
    ASSERT_TRUE(SamplePicture(30, 50).mirrored(true, false).save(second));
    const QString path = Folder.Path(QStringLiteral("pages.tif"));
    ASSERT_TRUE(Magick({Source, second, Source, QStringLiteral("-compress"), QStringLiteral("lzw"), path}));

    // The third argument asks for the header only: the page count is filled in while the image
    // stays null.
    const TReadResult header = ReadImage(path, 0, true);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header.Params.PageCount, 3);
    EXPECT_TRUE(header.Image.isNull());
    // Each page is compared exactly with ImageMagick's decode of the same index, because LZW is
    // lossless.
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const TReadResult read = ReadImage(path, page);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.PageCount, 3);
        EXPECT_EQ(read.Params.PageIndex, page);
        EXPECT_EQ(MaxDifference(read.Image, MagickDecode(path, page)), 0);
    }
    EXPECT_EQ(ReadImage(path, 1).Image.size(), QSize(30, 50));
    // Index 3 is one past the last of the three pages and must give Corrupt rather than another
    // page.
    EXPECT_EQ(ReadImage(path, 3).Result.Status, TCodecStatus::Corrupt);
}

TEST_F(TiffTest, DamagedFilesAreReportedAsCorrupt) {
    // ImageMagick writes the pixel data first and the directory after it; tiffcp puts
    // the directory first. Cutting either file in the middle loses what comes last.
    const QString dataFirst =
        Fixture(QStringLiteral("whole.tif"), {QStringLiteral("-compress"), QStringLiteral("lzw")});
    const QString directoryFirst = Folder.Path(QStringLiteral("dirfirst.tif"));
    ToolOutput(QStringLiteral("/usr/bin/tiffcp"),
               {QStringLiteral("-c"), QStringLiteral("none"), dataFirst, directoryFirst});
    // Three cuts: 60% of the data-first file loses its trailing directory, half of the
    // directory-first file loses pixel data, and 8 bytes keep only the header. Each must give
    // Corrupt with a message and no partial image.
    const struct {
        QString Path;
    } cases[] = {
        {Truncated(dataFirst, Folder.Path(QStringLiteral("cut-directory.tif")),
                   QFileInfo(dataFirst).size() * 6 / 10)},
        {Truncated(directoryFirst, Folder.Path(QStringLiteral("cut-data.tif")),
                   QFileInfo(directoryFirst).size() / 2)},
        {Truncated(dataFirst, Folder.Path(QStringLiteral("header-only.tif")), 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        const TReadResult read = ReadImage(c.Path);
        EXPECT_EQ(read.Result.Status, TCodecStatus::Corrupt);
        EXPECT_FALSE(read.Result.Message.isEmpty());
        EXPECT_TRUE(read.Image.isNull());
    }
}

TEST_F(TiffTest, ReadsResolutionTextsIccAndExif) {
    // 118.11 pixels per centimetre times 2.54 is 300.0 per inch, which the reader must report on
    // both axes within 0.1.
    const QString path =
        Fixture(QStringLiteral("meta.tif"), {QStringLiteral("-units"), QStringLiteral("PixelsPerCentimeter"),
                                             QStringLiteral("-density"), QStringLiteral("118.11")});
    // exiftool edits the file in place, adding EXIF tags plus DocumentName and ImageDescription,
    // which the reader must put into their own fields.
    ToolOutput(QStringLiteral("/usr/bin/exiftool"),
               {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Vantrel Test Camera"),
                QStringLiteral("-DocumentName=the document"),
                QStringLiteral("-ImageDescription=a description"), QStringLiteral("-ExposureTime=1/125"),
                path});
    const TReadResult read = ReadImage(path);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    EXPECT_NEAR(read.Params.DpiX, 300.0, 0.1);
    EXPECT_NEAR(read.Params.DpiY, 300.0, 0.1);
    EXPECT_EQ(read.Params.DocumentName, QStringLiteral("the document"));
    EXPECT_EQ(read.Params.ImageDescription, QStringLiteral("a description"));
    ASSERT_FALSE(read.Params.Exif.isEmpty());

    // The EXIF block is one a JPEG can carry: written into a JPEG, exiftool finds the tags.
    const QString jpeg = Folder.Path(QStringLiteral("exif.jpg"));
    // The read parameters, EXIF included, go straight to a JPEG write. ok() alone would not show
    // that the block survived, so the tags are read back with exiftool.
    ASSERT_TRUE(WriteImage(jpeg, read.Image, read.Params).ok());
    const QString tags =
        ToolOutput(QStringLiteral("/usr/bin/exiftool"),
                   {QStringLiteral("-s"), QStringLiteral("-Make"), QStringLiteral("-ExposureTime"), jpeg});
    EXPECT_TRUE(tags.contains(QStringLiteral("Vantrel Test Camera"))) << tags.toStdString();
    EXPECT_TRUE(tags.contains(QStringLiteral("1/125"))) << tags.toStdString();

    // ICC written by our writer comes back unchanged.
    TImageParams params;
    // Qt's built-in sRGB profile gives a known, non-empty byte block to round-trip.
    params.Icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    ASSERT_FALSE(params.Icc.isEmpty());
    const QString withIcc = Folder.Path(QStringLiteral("icc.tif"));
    ASSERT_TRUE(WriteImage(withIcc, SamplePicture(10, 10), params).ok());
    // The bytes must be identical, not just an equivalent colour space.
    EXPECT_EQ(ReadImage(withIcc).Params.Icc, params.Icc);
}

TEST_F(TiffTest, OrientationTagIsAppliedOnRead) {
    // Two of these orientations keep the size (TopRight mirrors, BottomRight turns by half a
    // turn). The other two swap width and height, so a wrong transpose also changes the size.
    for (const char* orient : {"TopRight", "BottomRight", "RightTop", "LeftBottom"}) {
        SCOPED_TRACE(orient);
        const QString path = Fixture(QString::fromLatin1(orient) + QStringLiteral(".tif"),
                                     {QStringLiteral("-orient"), QString::fromLatin1(orient)});
        const QString upright = Folder.Path(QString::fromLatin1(orient) + QStringLiteral("-upright.png"));
        // ImageMagick's -auto-orient gives the reference, saved as 32-bit PNG so it loads as plain
        // RGBA.
        ASSERT_TRUE(Magick({path, QStringLiteral("-auto-orient"), QStringLiteral("PNG32:") + upright}));
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(MaxDifference(read.Image, QImage(upright)), 0);
        // OriginalWidth and OriginalHeight must describe the upright picture, not the stored
        // raster.
        EXPECT_EQ(QSize(read.Params.OriginalWidth, read.Params.OriginalHeight), read.Image.size());
    }
}

// ---------------------------------------------------------------- writing

TImageParams TiffOptions(int scheme, int bits, int samples, int jpegQuality = 80, int zipLevel = 0) {
    // Builds write parameters as the format step would. WriteOptions holds the scheme, JPEG
    // quality and deflate level, with HasWriteOptions marking them set. Bits and samples give the
    // depth: 1 sample for an indexed picture, 3 for true colour.
    TImageParams params;
    params.HasWriteOptions = true;
    TTifFormatInfo info;
    info.Compression = scheme;
    info.JpegQuality = jpegQuality;
    info.ZipLevel = zipLevel;
    params.WriteOptions = info;
    params.WriteBitsPerSample = bits;
    params.WriteSamplesPerPixel = samples;
    return params;
}

// One WriteImage call and what tiffinfo must then report, with the three text fields in tiffinfo's
// own wording.
struct TWriteCase {
    int Scheme;
    int Bits;                // depth recorded by the format step
    int Colours;             // 0: true colour handed over, else an indexed picture of that many colours
    const char* Compression; // as tiffinfo names it
    const char* BitsPerSample;
    const char* Photometric;
    int Tolerance; // largest difference to the picture handed over; kLossy, kFax: see below
};
constexpr int kLossy = -1; // JPEG: compared by PSNR
constexpr int kFax = -2;   // black and white: the same picture in outline

QString Field(const QString& info, const QString& name) {
    // Returns the trimmed rest of the line where name first occurs, or an empty string if it is
    // absent. For "  Bits/Sample: 8" and name "Bits/Sample:" it gives "8". With several
    // directories the first one wins.
    const int at = info.indexOf(name);
    if (at < 0)
        return {};
    return info.mid(at + name.size()).section(u'\n', 0, 0).trimmed();
}

// The picture written by ImageMagick as a JPEG with the same chroma subsampling
// (2 x 2) as our TIFF pages, decoded again.
QImage MagickJpeg(const QImage& picture, int quality) {
    // A folder of its own keeps these two files apart from the test's fixture files and removes
    // them afterwards.
    TTestFolder folder;
    const QString png = folder.Path(QStringLiteral("in.png")), jpg = folder.Path(QStringLiteral("out.jpg"));
    picture.save(png);
    if (!Magick({png, QStringLiteral("-quality"), QString::number(quality),
                 QStringLiteral("-sampling-factor"), QStringLiteral("2x2"), jpg}))
        return {};
    return MagickDecode(jpg);
}

TEST_F(TiffTest, WritesEveryCompressionSchemeAndDepth) {
    const QImage picture = SamplePicture(61, 43);
    // Schemes 0 to 10 each appear once with true colour. Schemes 1 to 4 must turn into 1-bit
    // min-is-white, 6 and 7 into YCbCr JPEG, and 9 and 10 are both deflate under different
    // tiffinfo names. Then palettes of 256, 16, 2 and 200 colours cover 8-, 4- and 1-bit palette
    // depths and how JPEG and fax schemes replace a palette.
    const TWriteCase cases[] = {
        {0, 8, 0, "None", "8", "RGB color", 0},
        {1, 8, 0, "CCITT RLE", "1", "min-is-white", kFax},
        {2, 8, 0, "CCITT Group 3", "1", "min-is-white", kFax},
        {3, 8, 0, "CCITT Group 3", "1", "min-is-white", kFax},
        {4, 8, 0, "CCITT Group 4", "1", "min-is-white", kFax},
        {5, 8, 0, "LZW", "8", "RGB color", 0},
        {6, 8, 0, "JPEG", "8", "YCbCr", kLossy},
        {7, 8, 0, "JPEG", "8", "YCbCr", kLossy},
        {8, 8, 0, "PackBits", "8", "RGB color", 0},
        {9, 8, 0, "AdobeDeflate", "8", "RGB color", 0},
        {10, 8, 0, "Deflate", "8", "RGB color", 0},
        {5, 8, 256, "LZW", "8", "palette color", 0},
        {8, 4, 16, "PackBits", "4", "palette color", 0},
        {0, 1, 2, "None", "1", "palette color", 0},
        {9, 8, 200, "AdobeDeflate", "8", "palette color", 0},
        // JPEG cannot hold a palette: the reduced picture is stored as true colour.
        {7, 4, 16, "JPEG", "8", "YCbCr", kLossy},
        // A fax scheme given a palette picture makes it black and white.
        {4, 4, 16, "CCITT Group 4", "1", "min-is-white", kFax},
    };
    int index = 0;
    for (const TWriteCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("scheme %1, %2 bits, %3 colours")
                         .arg(c.Scheme)
                         .arg(c.Bits)
                         .arg(c.Colours)
                         .toStdString());
        // Indexed cases quantize the sample first, so the writer receives an indexed picture. Its
        // colour count has to fit the Bits column, for example 16 colours in 4 bits.
        const QImage handed = c.Colours ? ReduceColors(picture, c.Colours, true) : picture;
        // index numbers the files so each case leaves its own file to inspect after a failure.
        const QString path = Folder.Path(QStringLiteral("w%1.tif").arg(index++));
        const TImageParams params = TiffOptions(c.Scheme, c.Bits, c.Colours ? 1 : 3);
        const TCodecResult written = WriteImage(path, handed, params);
        ASSERT_TRUE(written.ok()) << written.Message.toStdString();
        const QString info = ToolOutput(QStringLiteral("/usr/bin/tiffinfo"), {path});
        EXPECT_EQ(Field(info, QStringLiteral("Compression Scheme:")), QString::fromLatin1(c.Compression))
            << info.toStdString();
        EXPECT_EQ(Field(info, QStringLiteral("Bits/Sample:")), QString::fromLatin1(c.BitsPerSample));
        EXPECT_TRUE(Field(info, QStringLiteral("Photometric Interpretation:"))
                        .startsWith(QString::fromLatin1(c.Photometric)))
            << info.toStdString();
        // Any mention of Error in tiffinfo's output fails the case even when the fields matched.
        EXPECT_FALSE(info.contains(QStringLiteral("Error"))) << info.toStdString();
        const QImage decoded = MagickDecode(path);
        // Every scheme must keep the 61 x 43 size. ASSERT ends the case here, before the pixel
        // comparisons that assume equal sizes.
        ASSERT_EQ(decoded.size(), picture.size());
        if (c.Tolerance >= 0)
            EXPECT_LE(MaxDifference(decoded, handed), c.Tolerance);
        else if (c.Tolerance == kLossy) // about as close as ImageMagick's own JPEG
            EXPECT_GT(Psnr(decoded, handed), Psnr(MagickJpeg(handed, 80), handed) - 1.5);
        else // dithered black and white: blurred, it is the grey picture again
            EXPECT_GT(Psnr(decoded.scaled(15, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                           picture.scaled(15, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_Grayscale8)),
                      12.0);
        // Our own reader agrees with ImageMagick on what was written.
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        // Our reader must then equal ImageMagick's decode exactly, lossy cases included, since
        // both decode the same stored bytes.
        EXPECT_EQ(MaxDifference(read.Image, decoded), 0);
    }
}

qint64 FileSize(const QString& path) {
    return QFileInfo(path).size();
}

TEST_F(TiffTest, JpegQualityAndDeflateLevelReachTheEncoder) {
    const QImage picture = SamplePicture(200, 150);
    const QString low = Folder.Path(QStringLiteral("q20.tif")), high = Folder.Path(QStringLiteral("q95.tif"));
    // Scheme 7 at quality 20 must give a smaller file and a lower PSNR than at 95, which shows
    // that the quality reaches the encoder.
    ASSERT_TRUE(WriteImage(low, picture, TiffOptions(7, 8, 3, 20)).ok());
    ASSERT_TRUE(WriteImage(high, picture, TiffOptions(7, 8, 3, 95)).ok());
    EXPECT_LT(FileSize(low), FileSize(high));
    EXPECT_GT(Psnr(MagickDecode(high), picture), Psnr(MagickDecode(low), picture));
    // The quality is used with scheme 7 only.
    const QString lzwLow = Folder.Path(QStringLiteral("lzw20.tif")),
                  lzwHigh = Folder.Path(QStringLiteral("lzw95.tif"));
    // LZW is lossless and must ignore the quality, so the two files must have the same size.
    ASSERT_TRUE(WriteImage(lzwLow, picture, TiffOptions(5, 8, 3, 20)).ok());
    ASSERT_TRUE(WriteImage(lzwHigh, picture, TiffOptions(5, 8, 3, 95)).ok());
    EXPECT_EQ(FileSize(lzwLow), FileSize(lzwHigh));

    QImage noisy(300, 200, QImage::Format_RGB32);
    // A fixed pattern that deflate levels can compress differently. At x = 3, y = 5 the pixel is
    // (21 + 65, 9 + 5, 3 ^ 5) = (86, 14, 6).
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * x + y) % 256, (x ^ y) & 0xff));
    const QString fast = Folder.Path(QStringLiteral("zip0.tif")),
                  max = Folder.Path(QStringLiteral("zip2.tif"));
    ASSERT_TRUE(WriteImage(fast, noisy, TiffOptions(9, 8, 3, 80, 0)).ok());
    ASSERT_TRUE(WriteImage(max, noisy, TiffOptions(9, 8, 3, 80, 2)).ok());
    // Level 2 must give a smaller file than level 0, while the pixels still decode exactly.
    EXPECT_LT(FileSize(max), FileSize(fast));
    EXPECT_EQ(MaxDifference(MagickDecode(max), noisy), 0);
}

TEST_F(TiffTest, WritesResolutionAndMetadata) {
    TImageParams params = TiffOptions(5, 8, 3);
    // The DPI values differ by axis, so swapped X and Y would show in tiffinfo's Resolution line.
    params.DpiX = 300;
    params.DpiY = 150;
    params.DocumentName = QStringLiteral("the document");
    params.ImageDescription = QStringLiteral("a description");
    params.Icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    const QString path = Folder.Path(QStringLiteral("meta.tif"));
    ASSERT_TRUE(WriteImage(path, SamplePicture(20, 20), params).ok());
    const QString info = ToolOutput(QStringLiteral("/usr/bin/tiffinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Resolution: 300, 150 pixels/inch"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("DocumentName: the document"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("ImageDescription: a description"))) << info.toStdString();
    // The size tiffinfo reports must equal the profile's byte count, so the whole block has to be
    // stored.
    EXPECT_TRUE(info.contains(QStringLiteral("ICC Profile: <present>, %1 bytes").arg(params.Icc.size())))
        << info.toStdString();
}

TEST_F(TiffTest, WritesTheExifOfThePicture) {
    const QString jpeg = Folder.Path(QStringLiteral("camera.jpg"));
    // A JPEG converted from the sample gets camera-style EXIF from exiftool: make, model,
    // exposure, aperture, ISO, capture time and GPS latitude.
    ASSERT_TRUE(Magick({Source, jpeg}));
    ToolOutput(QStringLiteral("/usr/bin/exiftool"),
               {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Vantrel Camera"),
                QStringLiteral("-Model=Model 7"), QStringLiteral("-ExposureTime=1/250"),
                QStringLiteral("-FNumber=5.6"), QStringLiteral("-ISO=400"),
                QStringLiteral("-DateTimeOriginal=2021:02:03 04:05:06"), QStringLiteral("-GPSLatitude=48.5"),
                QStringLiteral("-GPSLatitudeRef=N"), jpeg});
    // Reading the JPEG yields the picture and its raw EXIF block, which feed both TIFF writes
    // below.
    const TReadResult source = ReadImage(jpeg);
    ASSERT_TRUE(source.ok());
    ASSERT_FALSE(source.Params.Exif.isEmpty());
    TImageParams params = TiffOptions(5, 8, 3);
    params.Exif = source.Params.Exif;
    const QString single = Folder.Path(QStringLiteral("exif.tif"));
    ASSERT_TRUE(WriteImage(single, source.Image, params).ok());
    // The same EXIF on every page of a document.
    const QString document = Folder.Path(QStringLiteral("exif-document.tif"));
    // The same params, EXIF included, go to each of the two pages of a document.
    TTiffDocumentWriter writer(document);
    ASSERT_TRUE(writer.AddPage(source.Image, params, {}).ok());
    ASSERT_TRUE(writer.AddPage(SamplePicture(20, 20), params, {}).ok());
    ASSERT_TRUE(writer.Close().ok());
    for (const QString& path : {single, document}) {
        SCOPED_TRACE(path.toStdString());
        const QString tags =
            ToolOutput(QStringLiteral("/usr/bin/exiftool"),
                       {QStringLiteral("-s"), QStringLiteral("-Make"), QStringLiteral("-Model"),
                        QStringLiteral("-ExposureTime"), QStringLiteral("-FNumber"), QStringLiteral("-ISO"),
                        QStringLiteral("-DateTimeOriginal"), QStringLiteral("-GPSLatitude"),
                        QStringLiteral("-Warning"), path});
        // exiftool prints 48.5 degrees latitude as 48 deg 30', so that text is searched.
        for (const char* expected :
             {"Vantrel Camera", "Model 7", "1/250", "5.6", "400", "2021:02:03 04:05:06", "48 deg 30"})
            EXPECT_TRUE(tags.contains(QLatin1String(expected))) << expected << "\n" << tags.toStdString();
        // The Warning tag is requested so that any complaint exiftool has about the EXIF structure
        // would show up here.
        EXPECT_FALSE(tags.contains(QStringLiteral("Warning"))) << tags.toStdString();
        const QString info = ToolOutput(QStringLiteral("/usr/bin/tiffinfo"), {path});
        EXPECT_FALSE(info.contains(QStringLiteral("Error"))) << info.toStdString();
        // Only page 0 is read back. In both files that page is the camera picture, so it must come
        // back exactly.
        EXPECT_EQ(MaxDifference(ReadImage(path).Image, source.Image), 0);
    }
    // A header-only read of the document must count both pages.
    EXPECT_EQ(ReadImage(document, 0, true).Params.PageCount, 2);
    // Read back, the block carries the tags again.
    EXPECT_TRUE(ReadImage(single).Params.Exif.contains("Vantrel Camera"));
}

TEST_F(TiffTest, WriterWithoutOptionsKeepsTheDepthAndAlpha) {
    // Without write options the layout must follow the QImage format: RGB with alpha stays 8-bit
    // RGB, Grayscale8 becomes 8-bit min-is-black and Mono becomes 1-bit min-is-white.
    const struct {
        QImage Picture;
        const char* Bits;
        const char* Photometric;
    } cases[] = {
        {SamplePicture(20, 20, true), "8", "RGB color"},
        {SamplePicture(20, 20).convertToFormat(QImage::Format_Grayscale8), "8", "min-is-black"},
        {SamplePicture(20, 20).convertToFormat(QImage::Format_Mono), "1", "min-is-white"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString path = Folder.Path(QStringLiteral("plain%1.tif").arg(index++));
        ASSERT_TRUE(WriteImage(path, c.Picture, TImageParams()).ok());
        const QString info = ToolOutput(QStringLiteral("/usr/bin/tiffinfo"), {path});
        EXPECT_EQ(Field(info, QStringLiteral("Bits/Sample:")), QString::fromLatin1(c.Bits));
        EXPECT_EQ(Field(info, QStringLiteral("Photometric Interpretation:")),
                  QString::fromLatin1(c.Photometric));
        // Each must read back exactly, so neither alpha nor grey levels may be lost.
        EXPECT_EQ(MaxDifference(ReadImage(path).Image, c.Picture), 0);
    }
}

// ---------------------------------------------------------------- one document

QStringList FilesIn(const QString& folder) {
    // Hidden files are listed too, so a leftover temporary file with a leading dot would still be
    // found.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

TEST_F(TiffTest, DocumentWriterAppendsPagesInOrder) {
    const QString path = Folder.Path(QStringLiteral("document.tif"));
    // Three sizes, one of them mirrored both ways, each with its own scheme: LZW, JPEG and Group
    // 4.
    const QImage pages[] = {SamplePicture(40, 30), SamplePicture(25, 50).mirrored(true, true),
                            SamplePicture(33, 33)};
    const TImageParams options[] = {TiffOptions(5, 8, 3), TiffOptions(7, 8, 3), TiffOptions(4, 8, 3)};
    {
        // The block ends the writer's life after Close, so the checks below see the file as the
        // destructor leaves it.
        TTiffDocumentWriter writer(path);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writer.AddPage(pages[i], options[i], {}).ok());
        EXPECT_FALSE(QFile::exists(path)); // only under its temporary name until closed
        ASSERT_TRUE(writer.Close().ok());
    }
    const QString info = ToolOutput(QStringLiteral("/usr/bin/tiffinfo"), {path});
    EXPECT_EQ(info.count(QStringLiteral("TIFF Directory")), 3);
    EXPECT_FALSE(info.contains(QStringLiteral("Error")));
    const QStringList schemes = {QStringLiteral("LZW"), QStringLiteral("JPEG"),
                                 QStringLiteral("CCITT Group 4")};
    // identify prints one line per directory. %C names the compression, and Group 4 is printed as
    // Group4.
    const QStringList sizes = ToolOutput(QStringLiteral("/usr/bin/identify"),
                                         {QStringLiteral("-format"), QStringLiteral("%wx%h %C\\n"), path})
                                  .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_EQ(sizes[0], QStringLiteral("40x30 LZW"));
    EXPECT_EQ(sizes[1], QStringLiteral("25x50 JPEG"));
    EXPECT_EQ(sizes[2], QStringLiteral("33x33 Group4"));
    // Only the LZW page is lossless, so only it is compared exactly.
    EXPECT_EQ(MaxDifference(MagickDecode(path, 0), pages[0]), 0);
    EXPECT_EQ(ReadImage(path, 0, true).Params.PageCount, 3);
    // After Close, no file with .part in its name may be left in the folder.
    EXPECT_EQ(FilesIn(Folder.Path(QString())).filter(QStringLiteral(".part")).size(), 0);
}

TEST_F(TiffTest, DocumentWriterDropsACancelledPageAndKeepsTheOthers) {
    const QString path = Folder.Path(QStringLiteral("cancelled.tif"));
    TTiffDocumentWriter writer(path);
    ASSERT_TRUE(writer.AddPage(SamplePicture(40, 300), TiffOptions(5, 8, 3), {}).ok());
    int reports = 0;
    // The callback gets progress and returns whether to go on. The first call returns true
    // (reports becomes 1) and the second returns false, so the page is cancelled part way.
    const TCodecResult cancelled =
        writer.AddPage(SamplePicture(40, 300), TiffOptions(0, 8, 3), [&](int) { return ++reports < 2; });
    EXPECT_EQ(cancelled.Status, TCodecStatus::Cancelled);
    // The cancelled page is not counted, and the first page stays.
    EXPECT_EQ(writer.PageCount(), 1);
    // The writer goes on after a failed page.
    ASSERT_TRUE(writer.AddPage(SamplePicture(20, 10), TiffOptions(8, 8, 3), {}).ok());
    ASSERT_TRUE(writer.Close().ok());
    const QString info = ToolOutput(QStringLiteral("/usr/bin/tiffinfo"), {path});
    EXPECT_EQ(info.count(QStringLiteral("TIFF Directory")), 2) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("Error")));
    EXPECT_EQ(ReadImage(path, 0, true).Params.PageCount, 2);
    EXPECT_EQ(ReadImage(path, 1).Image.size(), QSize(20, 10));
    // Page 0 is the first LZW page and must be intact despite the cancelled page after it.
    EXPECT_EQ(MaxDifference(ReadImage(path, 0).Image, SamplePicture(40, 300)), 0);
}

TEST_F(TiffTest, DocumentWriterLeavesNothingWhenAbandonedOrEmpty) {
    const QString path = Folder.Path(QStringLiteral("abandoned.tif"));
    {
        // The writer is destroyed without Close, and nothing named abandoned may remain, temporary
        // file included.
        TTiffDocumentWriter writer(path);
        ASSERT_TRUE(writer.AddPage(SamplePicture(10, 10), TiffOptions(5, 8, 3), {}).ok());
    }
    EXPECT_TRUE(FilesIn(Folder.Path(QString())).filter(QStringLiteral("abandoned")).isEmpty());

    TTiffDocumentWriter empty(path);
    // Close with no page must fail and create nothing.
    EXPECT_EQ(empty.Close().Status, TCodecStatus::WriteFailed);
    EXPECT_FALSE(QFile::exists(path));

    // A first page that is cancelled leaves an empty document that a later page starts.
    TTiffDocumentWriter restarted(path);
    EXPECT_EQ(
        restarted.AddPage(SamplePicture(10, 400), TiffOptions(0, 8, 3), [](int) { return false; }).Status,
        TCodecStatus::Cancelled);
    ASSERT_TRUE(restarted.AddPage(SamplePicture(12, 12), TiffOptions(5, 8, 3), {}).ok());
    ASSERT_TRUE(restarted.Close().ok());
    EXPECT_EQ(ReadImage(path, 0, true).Params.PageCount, 1);
    EXPECT_EQ(ReadImage(path).Image.size(), QSize(12, 12));
}

TEST_F(TiffTest, DocumentWriterReportsAFolderItCannotWriteTo) {
    // A plain file used as a folder name means the target can never be created.
    const QString blocker = Folder.Path(QStringLiteral("plain-file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TTiffDocumentWriter writer(blocker + QStringLiteral("/out.tif"));
    // The failure must show at the first AddPage as CannotOpen, and Close then fails because there
    // is nothing to finish.
    EXPECT_EQ(writer.AddPage(SamplePicture(10, 10), TiffOptions(5, 8, 3), {}).Status,
              TCodecStatus::CannotOpen);
    EXPECT_EQ(writer.Close().Status, TCodecStatus::WriteFailed);
}

TEST_F(TiffTest, ExistingFileSurvivesUntilTheDocumentIsComplete) {
    const QString path = Folder.Path(QStringLiteral("existing.tif"));
    // The 11 bytes of "old content" mark the file. Any other size would mean it was replaced or
    // truncated.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old content");
    file.close();
    TTiffDocumentWriter writer(path);
    ASSERT_TRUE(writer.AddPage(SamplePicture(10, 10), TiffOptions(5, 8, 3), {}).ok());
    // Adding a page must not touch the existing file.
    EXPECT_EQ(QFileInfo(path).size(), 11);
    EXPECT_EQ(writer.Close(false).Status, TCodecStatus::WriteFailed); // not allowed to replace
    // After the refused Close, the old file is still there at its old size.
    EXPECT_EQ(QFileInfo(path).size(), 11);
}

} // namespace
