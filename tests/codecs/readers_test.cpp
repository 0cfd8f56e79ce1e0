// The other readers: WebP, JPEG 2000, JBIG, PNM, XPM, XBM, SVG, camera raw and the
// ImageMagick fallback, on files made by ImageMagick and Python; plus what every reader
// owes: recognition by content, damaged input, the pixel limit and cancelling.
#include "codec_test_support.h"

#include "codecs/codec_registry.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// SetUp saves two 37x23 sample pictures, one with alpha, and Made converts them with ImageMagick
// into each format under test.
class ReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Source = Folder.Path(QStringLiteral("source.png"));
        ASSERT_TRUE(SamplePicture(37, 23).save(Source));
        AlphaSource = Folder.Path(QStringLiteral("alpha.png"));
        ASSERT_TRUE(SamplePicture(37, 23, true).save(AlphaSource));
    }
    // Converts from, or the opaque source when from is empty, into name inside the folder. A
    // failed conversion is only an EXPECT, so the path is still returned and the later read shows
    // the failure.
    QString Made(const QString& name, const QStringList& options, const QString& from = QString()) {
        const QString path = Folder.Path(name);
        QString errors;
        EXPECT_TRUE(
            Magick(QStringList{from.isEmpty() ? Source : from} + options + QStringList{path}, &errors))
            << errors.toStdString();
        return path;
    }
    TTestFolder Folder;
    QString Source, AlphaSource;
};

// Describes one ImageMagick-made file: Options go between input and output, and Alpha both picks
// the transparent source and is the alpha the read must report.
struct TFixture {
    const char* Name; // file name; its extension tells ImageMagick what to write
    QStringList Options;
    bool Alpha;
    const char* Codec; // codec that must read it
    int Tolerance;     // largest channel difference to ImageMagick's decode
};

const TFixture kMagickMade[] = {
    {"lossless.webp", {"-define", "webp:lossless=true"}, true, "webp", 0},
    {"lossy.webp", {"-quality", "80"}, false, "webp", 0},
    {"picture.jp2", {}, false, "jpeg2000", 1},
    {"alpha.jp2", {}, true, "jpeg2000", 1},
    {"codestream.j2k", {}, false, "jpeg2000", 1},
    {"bilevel.jbg", {"-monochrome"}, false, "jbig", 0},
    {"binary.ppm", {}, false, "pnm", 0},
    {"ascii.pgm", {"-colorspace", "gray", "-compress", "none"}, false, "pnm", 0},
    {"bitmap.pbm", {"-monochrome"}, false, "pnm", 0},
    {"indexed.xpm", {"-colors", "12"}, false, "xpm", 0},
    {"bitmap.xbm", {"-monochrome"}, false, "xbm", 0},
    {"irix.sgi", {}, false, "magick", 0},
    {"raster.sun", {}, false, "magick", 0},
    {"khoros.viff", {}, false, "magick", 0},
    {"magick.miff", {}, true, "magick", 0},
    {"film.dpx", {}, false, "magick", 0},
    {"apple.pict", {}, false, "magick", 0},
    {"palm.palm", {"-colors", "200"}, false, "magick", 0},
    {"raytrace.mtv", {}, false, "magick", 0},
    {"wireless.wbmp", {"-monochrome"}, false, "magick", 0},
    {"science.fits", {"-colorspace", "gray"}, false, "magick", 0},
};

// For each fixture, checks the registry's choice by file, then a header-only read that must give
// the size without pixels, then a full read whose alpha and pixels must agree with ImageMagick's
// decode.
TEST_F(ReadersTest, ReadsWhatImageMagickWrites) {
    for (const TFixture& f : kMagickMade) {
        SCOPED_TRACE(f.Name);
        const QString path = Made(QString::fromLatin1(f.Name), f.Options, f.Alpha ? AlphaSource : QString());
        const TCodec* codec = TCodecRegistry::Instance().ForFile(path);
        ASSERT_TRUE(codec);
        EXPECT_EQ(codec->Name(), QString::fromLatin1(f.Codec));
        // The third argument asks for the header only, so the size must be known while the image
        // stays null.
        const TReadResult header = ReadImage(path, 0, true);
        ASSERT_TRUE(header.ok()) << header.Result.Message.toStdString();
        EXPECT_EQ(QSize(header.Params.OriginalWidth, header.Params.OriginalHeight), QSize(37, 23));
        EXPECT_TRUE(header.Image.isNull());
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Image.hasAlphaChannel(), f.Alpha);
        EXPECT_LE(MaxDifference(read.Image, MagickDecode(path)), f.Tolerance);
    }
}

// A JPEG 2000 picture the resize will make small is decoded at a lower resolution
// level: no smaller than asked, the file's own size still recorded, and the same
// picture as ImageMagick's reduction of the whole.
TEST_F(ReadersTest, Jpeg2000DecodesALowerLevelForASmallTarget) {
    const QString path = Folder.Path(QStringLiteral("large.jp2"));
    QString errors;
    ASSERT_TRUE(Magick({"-size", "400x300", "gradient:red-blue", path}, &errors)) << errors.toStdString();
    struct TCase {
        QSize Min;
        QSize Decoded;
    };
    // Each case gives the smallest size asked for and the size expected. Halving 400x300 twice
    // gives 100x75, which meets 100x75 exactly. For 150x75 the first halving, 200x150, is the
    // smallest wide enough. With no minimum the full size is decoded.
    for (const TCase& c :
         {TCase{{100, 75}, {100, 75}}, TCase{{150, 75}, {200, 150}}, TCase{{0, 0}, {400, 300}}}) {
        TReadOptions options;
        options.MinWidth = c.Min.width();
        options.MinHeight = c.Min.height();
        const TReadResult read = TCodecRegistry::Instance().Read(path, options);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Image.size(), c.Decoded) << c.Min.width();
        // The recorded original size stays 400x300 whichever level was decoded.
        EXPECT_EQ(QSize(read.Params.OriginalWidth, read.Params.OriginalHeight), QSize(400, 300));
        const QImage reference =
            MagickDecode(path).scaled(c.Decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The reference is ImageMagick's full decode scaled smoothly to the same size, so the
        // margin of 8 allows for the two reductions filtering differently.
        EXPECT_LE(MaxDifference(read.Image, reference), 8) << c.Min.width();
    }
}

TEST_F(ReadersTest, AnimatedWebpGivesItsFirstFrame) {
    const QString path = Folder.Path(QStringLiteral("animated.webp"));
    bool ok = false;
    // PIL writes a lossless two-frame animation: opaque red, then half-transparent blue. Exact
    // opaque red at the centre therefore shows that only the first frame was used.
    Python(
        QStringLiteral("from PIL import Image\n"
                       "f = [Image.new('RGBA', (30, 20), c) for c in ((255, 0, 0, 255), (0, 0, 255, 128))]\n"
                       "f[0].save('%1', save_all=True, append_images=f[1:], duration=100, lossless=True)\n")
            .arg(path),
        &ok);
    ASSERT_TRUE(ok);
    const TReadResult read = ReadImage(path);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    EXPECT_EQ(read.Image.size(), QSize(30, 20));
    EXPECT_EQ(read.Image.pixel(15, 10), qRgba(255, 0, 0, 255));
}

TEST_F(ReadersTest, SvgIsRasterisedAtItsNaturalSize) {
    const struct {
        const char* Name;
        const char* Text;
        QSize Size;
    } cases[] = {
        {"sized.svg",
         "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
         "<rect x=\"0\" y=\"0\" width=\"20\" height=\"30\" fill=\"#ff0000\"/></svg>",
         QSize(40, 30)},
        {"viewbox.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 60 20\">"
         "<rect x=\"0\" y=\"0\" width=\"30\" height=\"20\" fill=\"#ff0000\"/></svg>",
         QSize(60, 20)},
    };
    // The first file states width and height; the second has only a viewBox, whose 60x20 must
    // become the size. Each red rect fills the left half, so a pixel near the right edge must be
    // fully transparent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Folder.Path(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Text);
        file.close();
        const TReadResult read = ReadImage(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("svg"));
        ASSERT_EQ(read.Image.size(), c.Size);
        EXPECT_EQ(read.Image.pixel(2, 2), qRgba(255, 0, 0, 255));
        EXPECT_EQ(qAlpha(read.Image.pixel(c.Size.width() - 2, 2)), 0);
    }
}

TEST_F(ReadersTest, CameraRawIsDevelopedAndTiffShapedFilesGoWhereTheyBelong) {
    const QString dng = WriteDngFixture(Folder.Path(QStringLiteral("camera.dng")));
    const TReadResult read = ReadImage(dng);
    ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
    EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("raw"));
    EXPECT_EQ(read.Image.size(), QSize(32, 32));
    // Red photosites were lit: the developed picture is red throughout.
    for (int y = 2; y < 30; y += 9)
        for (int x = 2; x < 30; x += 9) {
            // The loops sample a 4x4 grid at 2, 11, 20 and 29 on each axis, and red must lead
            // green and blue by more than 40 at every sample.
            const QRgb c = read.Image.pixel(x, y);
            EXPECT_GT(qRed(c), qGreen(c) + 40);
            EXPECT_GT(qRed(c), qBlue(c) + 40);
        }
    // The fixture's EXIF text must come through the raw read.
    EXPECT_TRUE(read.Params.Exif.contains("Vantrel"));

    // A DNG named .tif is still raw (it says so in its header); a plain TIFF named
    // like a raw file is read as the TIFF it is.
    const QString dngAsTif = Folder.Path(QStringLiteral("camera.tif"));
    ASSERT_TRUE(QFile::copy(dng, dngAsTif));
    // Content decides here: the DNG header wins over the .tif name.
    EXPECT_EQ(ReadImage(dngAsTif).Params.SourceFormat, QStringLiteral("raw"));
    // A plain TIFF copied under a .nef name must still read as TIFF, with pixels equal to
    // ImageMagick's decode of the original.
    const QString tiffAsNef = Made(QStringLiteral("plain.tif"), {});
    const QString nef = Folder.Path(QStringLiteral("plain.nef"));
    ASSERT_TRUE(QFile::copy(tiffAsNef, nef));
    const TReadResult plain = ReadImage(nef);
    ASSERT_TRUE(plain.ok()) << plain.Result.Message.toStdString();
    EXPECT_EQ(plain.Params.SourceFormat, QStringLiteral("tiff"));
    EXPECT_EQ(MaxDifference(plain.Image, MagickDecode(tiffAsNef)), 0);
    EXPECT_EQ(ReadImage(tiffAsNef).Params.SourceFormat, QStringLiteral("tiff"));
}

// Each case gives a file's first bytes, its name, and the codec the registry must pick from them,
// or none.
TEST_F(ReadersTest, ProbesRecogniseFormatsByContent) {
    const QByteArray tiff("II*\0\x08\0\0\0\0\0", 10);
    const QByteArray jbig("\0\0\1\0\0\0\0\x20\0\0\0\x10\0\0\0\x10\0\0\0\0", 20);
    const struct {
        QByteArray Head;
        const char* Name;
        const char* Codec; // "" for none
    } cases[] = {
        {tiff, "a.tif", "tiff"},
        {tiff, "a.NEF", "raw"},
        {QByteArray("II*\0\x10\0\0\0CR\x02\0", 12), "a.tif", "raw"},
        {QByteArray("II\x1a\0\0\0HEAPCCDR", 14), "a.dat", "raw"},
        {QByteArray("FUJIFILMCCD-RAW 0201"), "a.dat", "raw"},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "a.dat", "webp"},
        {QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12), "a.dat", "jpeg2000"},
        {QByteArray("\xff\x4f\xff\x51\0\x2f", 6), "a.dat", "jpeg2000"},
        {jbig, "a.jbg", "jbig"},
        {jbig, "a.dat", ""},
        {QByteArray("P6\n3 2\n255\n"), "a.dat", "pnm"},
        {QByteArray("/* XPM */\nstatic char"), "a.dat", "xpm"},
        {QByteArray("#define a_width 8\n#define a_height 8\n"), "a.dat", "xbm"},
        {QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"x\">"), "a.dat", "svg"},
        {QByteArray("SIMPLE  =                    T"), "a.dat", "magick"},
        {QByteArray(128, '\0') + "DICM", "a.dat", "magick"},
        {QByteArray("gimp xcf v011"), "a.dat", "magick"},
        {QByteArray("%!PS-Adobe-3.0\n"), "a.ps", ""},
        {QByteArray("MZ\x90\0"), "a.exe", ""},
    };
    // The same TIFF header goes to tiff under .tif and to raw under .NEF, and the JBIG header is
    // taken only with its .jbg name, so the name settles what the bytes leave open. PostScript and
    // an executable find no codec.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SCOPED_TRACE(c.Head.left(16).toStdString());
        const TCodec* codec = TCodecRegistry::Instance().ForContent(c.Head, QString::fromLatin1(c.Name));
        // A null codec is compared as an empty name, which matches the "" used for none.
        EXPECT_EQ(codec ? codec->Name() : QString(), QString::fromLatin1(c.Codec));
    }
}

TEST_F(ReadersTest, ImageMagickIsHeldToTheCoderTheProbeChose) {
    // Content that ImageMagick would happily read with another coder (or a delegate)
    // is not decoded under a name that selects a coder by extension. An X window dump
    // is something ImageMagick recognises by content and none of our codecs reads.
    const QString dump = Made(QStringLiteral("window.xwd"), {});
    const QString disguised = Folder.Path(QStringLiteral("window.pict"));
    ASSERT_TRUE(QFile::copy(dump, disguised));
    // ImageMagick itself decodes the dump, so the failures below come from the reader refusing it,
    // not from unreadable data.
    ASSERT_FALSE(MagickDecode(dump).isNull());
    // Under a .pict name the content is not PICT, so the read must fail and leave no picture.
    const TReadResult asPict = ReadImage(disguised);
    EXPECT_FALSE(asPict.ok());
    EXPECT_TRUE(asPict.Image.isNull());
    EXPECT_EQ(ReadImage(dump).Result.Status, TCodecStatus::Unsupported); // not on our list at all

    // PostScript text under a .pict name must fail in the same way.
    const QString postscript = Folder.Path(QStringLiteral("drawing.pict"));
    QFile file(postscript);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%!PS-Adobe-3.0\n/Times-Roman findfont 12 scalefont setfont 72 72 moveto (x) show showpage\n");
    file.close();
    const TReadResult asPs = ReadImage(postscript);
    EXPECT_FALSE(asPs.ok());
    EXPECT_TRUE(asPs.Image.isNull());
}

// ---------------------------------------------------------------- every reader

// One small file per reader family, for the checks that hold for all of them.
struct TEveryReader {
    const char* Name;
    QStringList Options;
};

// Each entry is made from the opaque 37x23 source through Made, and its extension chooses
// ImageMagick's output format.
const TEveryReader kEveryReader[] = {
    {"every.jpg", {}},
    {"every.png", {}},
    {"every.tif", {"-compress", "lzw"}},
    {"every.gif", {}},
    {"every.webp", {}},
    {"every.jp2", {}},
    {"every.jbg", {"-monochrome"}},
    {"every.ppm", {}},
    {"every.xpm", {"-colors", "8"}},
    {"every.xbm", {"-monochrome"}},
    {"every.sgi", {"-compress", "none"}}, // ImageMagick takes a cut-off RLE file without a word
    {"every.miff", {}},
};

// AllFixtures writes each reader's file afresh on every call and converts from SetUp's Source, so
// SetUp must have run first.
class EveryReaderTest : public ReadersTest {
protected:
    QStringList AllFixtures() {
        QStringList paths;
        for (const TEveryReader& r : kEveryReader)
            paths << Made(QString::fromLatin1(r.Name), r.Options);
        const QString svg = Folder.Path(QStringLiteral("every.svg"));
        QFile file(svg);
        file.open(QIODevice::WriteOnly);
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"37\" height=\"23\"><rect width=\"9\" "
                   "height=\"9\"/></svg>");
        file.close();
        paths << svg << WriteDngFixture(Folder.Path(QStringLiteral("every.dng")));
        // HEIC, AVIF and JPEG XL from the formats' own encoders.
        const QString heic = Folder.Path(QStringLiteral("every.heic"));
        const QString avif = Folder.Path(QStringLiteral("every.avif"));
        const QString jxl = Folder.Path(QStringLiteral("every.jxl"));
        // The encoders' results are not checked here; a file one of them fails to write shows up
        // later, when the tests read it.
        ToolOutput(QStringLiteral("/usr/bin/heif-enc"), {QStringLiteral("-o"), heic, Source});
        ToolOutput(QStringLiteral("/usr/bin/avifenc"), {Source, avif});
        ToolOutput(QStringLiteral("/usr/bin/cjxl"), {Source, jxl});
        paths << heic << avif << jxl;
        return paths;
    }
};

// The fixtures are 37x23 = 851 pixels, or 32x32 = 1024 for the DNG, so a limit of 100 must refuse
// each of them.
TEST_F(EveryReaderTest, PixelLimitRefusesBeforeDecodingAndHeadersStillRead) {
    const QStringList paths = AllFixtures();
    // Sets the pixel limit to 100 for the reads below.
    TPixelLimitGuard limit(100);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const TReadResult read = ReadImage(path);
        EXPECT_EQ(read.Result.Status, TCodecStatus::TooLarge);
        EXPECT_TRUE(read.Result.Message.contains(QStringLiteral("limit of 100 pixels")))
            << read.Result.Message.toStdString();
        EXPECT_TRUE(read.Image.isNull());
        // A header-only read is not held to the limit and still reports the full size.
        const TReadResult header = ReadImage(path, 0, true);
        EXPECT_TRUE(header.ok()) << header.Result.Message.toStdString();
        EXPECT_GT(header.Params.OriginalWidth * header.Params.OriginalHeight, 100);
    }
}

TEST_F(EveryReaderTest, CancelStopsTheRead) {
    for (const QString& path : AllFixtures()) {
        SCOPED_TRACE(path.toStdString());
        int calls = 0;
        // A callback returning false asks for a stop. It must be called at least once, and the
        // read must end Cancelled with no image.
        const TReadResult read = ReadImage(path, 0, false, [&](int) {
            ++calls;
            return false;
        });
        EXPECT_EQ(read.Result.Status, TCodecStatus::Cancelled);
        EXPECT_GE(calls, 1);
        EXPECT_TRUE(read.Image.isNull());
        // A progress that lets it run gets the picture.
        EXPECT_TRUE(ReadImage(path, 0, false, [](int) { return true; }).ok());
    }
}

TEST_F(EveryReaderTest, TruncatedFilesAreCorrupt) {
    for (const QString& path : AllFixtures()) {
        if (path.endsWith(QStringLiteral(".svg")))
            continue; // text: a cut drawing is still a drawing to QtSvg, or no drawing at all
        SCOPED_TRACE(path.toStdString());
        const qint64 size = QFileInfo(path).size();
        const QString cut =
            Truncated(path, path + QStringLiteral(".cut.") + QFileInfo(path).suffix(), size * 6 / 10);
        const TReadResult read = ReadImage(cut);
        EXPECT_FALSE(read.ok());
        // A cut can leave the file unrecognised, so Unsupported is accepted beside Corrupt.
        EXPECT_TRUE(read.Result.Status == TCodecStatus::Corrupt ||
                    read.Result.Status == TCodecStatus::Unsupported)
            << int(read.Result.Status);
        EXPECT_FALSE(read.Result.Message.isEmpty());
        EXPECT_TRUE(read.Image.isNull());
    }
}

TEST_F(EveryReaderTest, DamagedBytesNeverCrashAndNeverLie) {
    for (const QString& path : AllFixtures()) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        file.close();
        // Overwrite runs of bytes at spread positions with values that often break
        // length and size fields.
        for (int round = 0; round < 12; ++round) {
            QByteArray damaged = original;
            // Spreads 12 damage points between byte 4 and four bytes before the end. For a
            // 1000-byte file, round 6 starts at 4 + 992 * 6 / 12 = 500 and overwrites bytes 500 to
            // 502, with 0x7f on even rounds and 0xff on odd ones.
            const qsizetype at = 4 + (original.size() - 8) * round / 12;
            for (qsizetype i = at; i < std::min(at + 3, damaged.size()); ++i)
                damaged[i] = char(round % 2 ? 0xff : 0x7f);
            const QString copy = path + QStringLiteral(".damaged.") + QFileInfo(path).suffix();
            QFile out(copy);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(damaged);
            out.close();
            const TReadResult read = ReadImage(copy);
            // Either outcome is allowed, but a success must carry a picture and a failure a
            // message.
            if (read.ok())
                EXPECT_FALSE(read.Image.isNull());
            else
                EXPECT_FALSE(read.Result.Message.isEmpty());
        }
    }
}

} // namespace
