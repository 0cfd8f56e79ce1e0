// The PDF writer checked from outside: qpdf for structure, pdfimages for the image
// streams, pdfinfo for pages and document information, pdftoppm for what a viewer shows.
#include "codecs/codec_registry.h"
#include "codecs/image_io.h"
#include "codecs/pdf_document.h"
#include "codecs/pdf_image.h"
#include "support/fixtures.h"
#include "support/pdf_probe.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 160 x 96: red, a varied pattern, black and white quarters. The flat quarters give
// byte runs longer than one run-length packet; the pattern keeps the LZW table busy.
QImage ColourPicture() {
    QImage image(160, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 160; ++x) {
            QRgb c;
            // Top half: red on the left, a pattern on the right. At (100, 10) the pattern is (300
            // % 256, 50, 1000 % 256) = (44, 50, 232).
            if (y < 48)
                c = x < 80 ? qRgb(255, 0, 0) : qRgb((x * 3) % 256, (y * 5) % 256, (x * y) % 256);
            else
                c = x < 80 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            image.setPixel(x, y, c);
        }
    return image;
}

// 1-bit, 163 x 96 (rows not a whole number of bytes): a black block top left, a
// checkerboard bottom right, white elsewhere.
QImage OneBitPicture() {
    QImage image(163, 96, QImage::Format_Mono);
    // Index 0 is white and index 1 is black, so fill(0) whitens everything and setPixel with 1
    // paints black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 163; ++x) {
            const bool block = x < 80 && y < 48;
            // 4 x 4 squares alternate. At (80, 48), 80 / 4 + 48 / 4 = 32 is even, so that square
            // is black.
            const bool checker = x >= 80 && y >= 48 && ((x / 4 + y / 4) % 2 == 0);
            if (block || checker)
                image.setPixel(x, y, 1);
        }
    return image;
}

QImage NoisePicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run, and OR-ing in 0xFF000000 makes every pixel
    // opaque.
    QRandomGenerator rng(12345);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, rng.generate() | 0xFF000000u);
    return image;
}

// Largest difference of any channel between two pictures of the same size; -1 when
// the sizes differ.
int MaxDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    // Both pictures are converted to RGB32 so that indexed, grey and one-bit pictures compare by
    // colour.
    const QImage ra = a.convertToFormat(QImage::Format_RGB32);
    const QImage rb = b.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x) {
            const QRgb p = ra.pixel(x, y), q = rb.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Sums the absolute differences of the three channels over a's pixels and divides by three times
// a's pixel count. 0 means equal and 255 is the largest possible value.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage ra = a.convertToFormat(QImage::Format_RGB32);
    const QImage rb = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x) {
            const QRgb p = ra.pixel(x, y), q = rb.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * ra.width() * ra.height());
}

// True when every channel lies within the tolerance; a tolerance of 0 asks for an exact match.
bool IsNear(QRgb pixel, QRgb expected, int tolerance) {
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

// Page width and height are in points, 300 x 200 unless given.
TPdfFormatInfo Options(int compression, int pageW = 300, int pageH = 200) {
    TPdfFormatInfo options;
    options.Compression = compression;
    options.PageW = pageW;
    options.pageH = pageH;
    return options;
}

// Writes one document with the given pages (all at 72 dpi unless `dpi` says otherwise).
void WriteDocument(const QString& path, const TPdfFormatInfo& options, const QVector<QImage>& pages,
                   double dpi = 0) {
    // Calls Create, then AddPage for each picture, then Close. A failed ASSERT here returns from
    // this helper only, so the calling test goes on with its own checks.
    TPdfDocument document(options);
    ASSERT_TRUE(document.Create(path).ok());
    TImageParams params;
    // 0 leaves the resolution to the writer, which the placement test expects to show at 72 ppi.
    params.DpiX = params.DpiY = dpi;
    for (const QImage& page : pages) {
        const TCodecResult added = document.AddPage(page, params);
        ASSERT_TRUE(added.ok()) << added.Message.toStdString();
    }
    const TCodecResult closed = document.Close();
    ASSERT_TRUE(closed.ok()) << closed.Message.toStdString();
}

// One parameterised case. Color, Bpc and Encoding are the values pdfimages lists for the single
// image stream.
struct TStreamCase {
    const char* Name;
    int Compression;
    bool OneBitSource;
    const char* Filter; // expected /Filter, "" for none
    const char* Color;
    int Bpc;
    const char* Encoding;
    bool Lossless; // the extracted picture equals the source
};

// Lets gtest print the case by its name in failure messages.
void PrintTo(const TStreamCase& c, std::ostream* os) {
    *os << c.Name;
}

class PdfStreamTest : public ::testing::TestWithParam<TStreamCase> {};

TEST_P(PdfStreamTest, WritesAValidPageWithTheChosenFilter) {
    const TStreamCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const QImage source = c.OneBitSource ? OneBitPicture() : ColourPicture();
    TPdfFormatInfo options = Options(c.Compression);
    // Accented and CJK text checks that the information strings keep characters beyond Latin-1.
    options.Title = QStringLiteral("Café 東京");
    options.Author = QStringLiteral("Zoë Ångström");
    WriteDocument(path, options, {source});

    QString report;
    ASSERT_TRUE(QpdfCheck(path, &report)) << report.toStdString();

    const QVector<TPdfImageRow> rows = PdfImages(path);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Width, source.width());
    EXPECT_EQ(rows[0].Height, source.height());
    EXPECT_EQ(rows[0].Color, QString::fromLatin1(c.Color));
    EXPECT_EQ(rows[0].Bpc, c.Bpc);
    EXPECT_EQ(rows[0].Encoding, QString::fromLatin1(c.Encoding));
    // Gets the image's own dictionary text, looked up by the object number pdfimages reported.
    const QString dictionary = PdfObject(path, rows[0].Object);
    // A non-empty Filter must appear as a name; an empty one means the stream must carry no filter
    // at all.
    if (*c.Filter) {
        EXPECT_TRUE(dictionary.contains(QStringLiteral("/Filter /") + QLatin1String(c.Filter)))
            << dictionary.toStdString();
    } else {
        EXPECT_FALSE(dictionary.contains(QStringLiteral("/Filter"))) << dictionary.toStdString();
    }

    const QMap<QString, QString> info = PdfInfo(path);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("300 x 200 pts")))
        << info.value(QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Café 東京"));
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("Zoë Ångström"));

    const QVector<QImage> extracted = ExtractPdfImages(path);
    ASSERT_EQ(extracted.size(), 1);
    // Colour pictures under G3 or G4 become one-bit grey. They are neither lossless nor DCT, so
    // only the page checks below look at them.
    if (c.Lossless) {
        EXPECT_EQ(MaxDifference(extracted[0], source), 0);
    } else if (c.Compression == pcDct) {
        // The patterned quarter is all high frequencies; a wrong colour space or a
        // misread stream is off by far more.
        EXPECT_LT(MeanDifference(extracted[0], source), 12.0);
    }

    // At 72 dpi one pixel is one point: the picture sits centred on the 300 x 200 page.
    const QImage page = RenderPdfPage(path, 1, 72);
    ASSERT_EQ(page.size(), QSize(300, 200));
    // For the colour picture (160 x 96) this is (70, 52); for the one-bit picture (163 x 96) it is
    // (68, 52).
    const QPoint origin((300 - source.width()) / 2, (200 - source.height()) / 2);
    EXPECT_TRUE(IsNear(page.pixel(5, 5), qRgb(255, 255, 255), 0)) << "outside the picture";
    if (c.OneBitSource) {
        EXPECT_TRUE(IsNear(page.pixel(origin + QPoint(40, 24)), qRgb(0, 0, 0), 0)) << "black block";
        EXPECT_TRUE(IsNear(page.pixel(origin + QPoint(120, 24)), qRgb(255, 255, 255), 0)) << "white area";
    } else {
        // A tolerance of 40 allows for the lossy encodings.
        EXPECT_TRUE(IsNear(page.pixel(origin + QPoint(40, 72)), qRgb(0, 0, 0), 40)) << "black quarter";
        EXPECT_TRUE(IsNear(page.pixel(origin + QPoint(120, 72)), qRgb(255, 255, 255), 40)) << "white quarter";
        // Red survives only in 8-bit streams; the one-bit colour cases are grey.
        if (c.Bpc == 8) {
            EXPECT_TRUE(IsNear(page.pixel(origin + QPoint(40, 24)), qRgb(255, 0, 0), 40)) << "red quarter";
        }
    }
}

// Six compressions, each with the colour and the one-bit picture. Every one-bit source is written
// as grey, and DctOneBit widens it to 8 bits. The generator names each test after its Name, such
// as LzwOneBit.
INSTANTIATE_TEST_SUITE_P(
    Compressions, PdfStreamTest,
    ::testing::Values(
        TStreamCase{"NoneColour", pcNone, false, "", "rgb", 8, "image", true},
        TStreamCase{"NoneOneBit", pcNone, true, "", "gray", 1, "image", true},
        TStreamCase{"RunLengthColour", pcRunLength, false, "RunLengthDecode", "rgb", 8, "image", true},
        TStreamCase{"RunLengthOneBit", pcRunLength, true, "RunLengthDecode", "gray", 1, "image", true},
        TStreamCase{"G4Colour", pcCcittG4, false, "CCITTFaxDecode", "gray", 1, "ccitt", false},
        TStreamCase{"G4OneBit", pcCcittG4, true, "CCITTFaxDecode", "gray", 1, "ccitt", true},
        TStreamCase{"G3Colour", pcCcittG3TwoD, false, "CCITTFaxDecode", "gray", 1, "ccitt", false},
        TStreamCase{"G3OneBit", pcCcittG3TwoD, true, "CCITTFaxDecode", "gray", 1, "ccitt", true},
        TStreamCase{"DctColour", pcDct, false, "DCTDecode", "rgb", 8, "jpeg", false},
        TStreamCase{"DctOneBit", pcDct, true, "DCTDecode", "gray", 8, "jpeg", false},
        TStreamCase{"LzwColour", pcLzw, false, "LZWDecode", "rgb", 8, "image", true},
        TStreamCase{"LzwOneBit", pcLzw, true, "LZWDecode", "gray", 1, "image", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The coders on data that stresses them: noise fills the LZW table several times over
// and gives run-length literals only; a flat row gives runs far beyond one packet; a
// single pixel is the smallest stream; grey keeps one sample per pixel.
TEST(PdfCoders, LosslessFiltersGiveBackTheExactSamples) {
    // 257 columns make the values wrap: x = 256 gives 0 again, so every grey level from 0 to 255
    // appears.
    QImage grey(257, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.setPixel(x, y, qRgb(x % 256, x % 256, x % 256));
    // A 600-pixel row holds 1800 equal bytes, far more than the 128 that one run-length packet can
    // repeat.
    QImage flat(600, 4, QImage::Format_RGB32);
    flat.fill(qRgb(10, 10, 10));
    QImage single(1, 1, QImage::Format_RGB32);
    single.fill(qRgb(1, 2, 3));
    const struct {
        const char* Name;
        QImage Picture;
        const char* Color;
    } pictures[] = {{"noise", NoisePicture(200, 150), "rgb"},
                    {"flat", flat, "rgb"},
                    {"single", single, "rgb"},
                    {"grey", grey, "gray"}};
    QTemporaryDir dir;
    // Each lossless filter runs on each picture, giving twelve documents named after picture and
    // compression.
    for (int compression : {int(pcNone), int(pcRunLength), int(pcLzw)})
        for (const auto& p : pictures) {
            SCOPED_TRACE(std::string(p.Name) + " compression " + std::to_string(compression));
            const QString path =
                dir.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(p.Name)).arg(compression));
            WriteDocument(path, Options(compression), {p.Picture});
            QString report;
            EXPECT_TRUE(QpdfCheck(path, &report)) << report.toStdString();
            const QVector<TPdfImageRow> rows = PdfImages(path);
            ASSERT_EQ(rows.size(), 1);
            // The grey picture must stay a single-sample gray stream and not be widened to RGB.
            EXPECT_EQ(rows[0].Color, QString::fromLatin1(p.Color));
            const QVector<QImage> extracted = ExtractPdfImages(path);
            ASSERT_EQ(extracted.size(), 1);
            EXPECT_EQ(MaxDifference(extracted[0], p.Picture), 0);
        }
}

TEST(PdfCoders, PicturesWithTransparencyAreShownOnWhite) {
    QImage clear(40, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // The temporary painter ends with this statement, which finishes the fill before the image is
    // written.
    QPainter(&clear).fillRect(0, 0, 20, 20, QColor(0, 0, 255));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alpha.pdf"));
    WriteDocument(path, Options(pcNone), {clear});
    const QVector<QImage> extracted = ExtractPdfImages(path);
    ASSERT_EQ(extracted.size(), 1);
    // The opaque blue half stays blue; the transparent half must come out white, not black.
    EXPECT_EQ(extracted[0].pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(extracted[0].pixel(30, 10), qRgb(255, 255, 255));
}

// Placement: at its own size when that fits, scaled down keeping its proportions when
// not, never scaled up; always centred. pdfimages reports the shown resolution.
TEST(PdfPlacement, PicturesKeepTheirSizeOrShrinkToFitTheirPageCentred) {
    // On a 300 x 200 point page, 600 x 300 pixels at 72 dpi are 600 points wide. Scale 300 / 600 =
    // 0.5 shows them at 144 ppi in a 300 x 150 box. 200 x 800 needs 200 / 800 = 0.25, giving 288
    // ppi and a 50 x 200 box.
    const struct {
        const char* Name;
        QSize Pixels;
        double Dpi;
        double ExpectedPpi;
    } cases[] = {
        {"small at 72 dpi stays small", {60, 40}, 0, 72},
        {"300 dpi shown at its printed size", {600, 300}, 300, 300},
        {"too wide for the page: half size", {600, 300}, 72, 144},
        {"too tall for the page: a quarter", {200, 800}, 72, 288},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage black(c.Pixels, QImage::Format_RGB32);
        black.fill(Qt::black);
        // Each case overwrites the same file.
        const QString path = dir.filePath(QStringLiteral("place.pdf"));
        WriteDocument(path, Options(pcLzw, 300, 200), {black}, c.Dpi);
        const QVector<TPdfImageRow> rows = PdfImages(path);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_NEAR(rows[0].XPpi, c.ExpectedPpi, 1);
        EXPECT_NEAR(rows[0].YPpi, c.ExpectedPpi, 1);

        const QImage page = RenderPdfPage(path, 1, 72);
        ASSERT_EQ(page.size(), QSize(300, 200));
        QRect box;
        // The box grows to bound every dark pixel of the rendered page.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        // Expected size in points, for example 600 * 72 / 144 = 300 wide.
        const double w = c.Pixels.width() * 72.0 / c.ExpectedPpi,
                     h = c.Pixels.height() * 72.0 / c.ExpectedPpi;
        EXPECT_NEAR(box.width(), w, 1.5);
        EXPECT_NEAR(box.height(), h, 1.5);
        // QRect::center rounds down for even sizes: a box over columns 0 to 299 has centre x 149.
        // So 0.5 is added before comparing with the page centre (150, 100).
        EXPECT_NEAR(box.center().x() + 0.5, 150, 1.5);
        EXPECT_NEAR(box.center().y() + 0.5, 100, 1.5);
    }
}

// The strings include parentheses (one pair unbalanced), a backslash and a character outside the
// Basic Multilingual Plane; all of these need escaping or encoding in the information strings.
// pdfinfo lists KeyWords as Keywords.
TEST(PdfDocument, AllSixInformationFieldsSurviveAnyText) {
    TPdfFormatInfo options = Options(pcNone);
    options.Title = QStringLiteral("Café 東京");
    options.Author = QStringLiteral("a (b) \\ c");
    options.Subject = QStringLiteral("Photo 📷 Ελλάδα");
    options.KeyWords = QStringLiteral("one, two");
    options.Creator = QStringLiteral("Vantrel");
    options.Producer = QStringLiteral("Крым)(");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.pdf"));
    WriteDocument(path, options, {ColourPicture()});
    ASSERT_TRUE(QpdfCheck(path));
    const QMap<QString, QString> info = PdfInfo(path);
    EXPECT_EQ(info.value(QStringLiteral("Title")), options.Title);
    EXPECT_EQ(info.value(QStringLiteral("Author")), options.Author);
    EXPECT_EQ(info.value(QStringLiteral("Subject")), options.Subject);
    EXPECT_EQ(info.value(QStringLiteral("Keywords")), options.KeyWords);
    EXPECT_EQ(info.value(QStringLiteral("Creator")), options.Creator);
    EXPECT_EQ(info.value(QStringLiteral("Producer")), options.Producer);
}

TEST(PdfDocument, PagesFollowTheOrderTheyWereAdded) {
    // The three pictures differ in size. Each fits the 100 x 100 page and covers its centre (50,
    // 50), where the colour is sampled.
    QImage red(50, 30, QImage::Format_RGB32), green(30, 50, QImage::Format_RGB32),
        blue(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    green.fill(Qt::green);
    blue.fill(Qt::blue);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.pdf"));
    WriteDocument(path, Options(pcRunLength, 100, 100), {red, green, blue});
    ASSERT_TRUE(QpdfCheck(path));
    EXPECT_EQ(PdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("3"));
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int page = 1; page <= 3; ++page) {
        const QImage shown = RenderPdfPage(path, page, 72);
        EXPECT_TRUE(IsNear(shown.pixel(50, 50), expected[page - 1], 10)) << "page " << page;
    }
}

// A run that stops after two of three pictures: whether the document is closed
// explicitly, goes out of scope, or the third page is cancelled, the file holds the
// two finished pages and is valid.
TEST(PdfDocument, ADocumentEndedEarlyKeepsThePagesAddedSoFar) {
    const QImage picture = ColourPicture();
    TImageParams params;
    QTemporaryDir dir;
    for (const char* how : {"closed", "destroyed", "cancelled"}) {
        SCOPED_TRACE(how);
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(how)));
        {
            TPdfDocument document(Options(pcLzw));
            ASSERT_TRUE(document.Create(path).ok());
            ASSERT_TRUE(document.AddPage(picture, params).ok());
            ASSERT_TRUE(document.AddPage(picture, params).ok());
            // Nothing may exist at the target path before the document ends. The check after the
            // scope also requires that no file with ".part" in its name is left.
            EXPECT_FALSE(QFile::exists(path)) << "the document appears only when it is complete";
            if (QLatin1String(how) == QLatin1String("cancelled")) {
                // A progress callback that returns false cancels this page; the two earlier pages
                // stay.
                const TCodecResult third = document.AddPage(picture, params, [](int) { return false; });
                EXPECT_EQ(third.Status, TCodecStatus::Cancelled);
            }
            // In the "destroyed" case only the destructor at the end of this scope ends the
            // document.
            if (QLatin1String(how) != QLatin1String("destroyed")) {
                EXPECT_TRUE(document.Close().ok());
            }
        }
        QString report;
        ASSERT_TRUE(QpdfCheck(path, &report)) << report.toStdString();
        EXPECT_EQ(PdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("2"));
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".part")).size(), 0);
    }
}

TEST(PdfDocument, FailuresLeaveNoFileBehind) {
    QTemporaryDir dir;
    // A folder that cannot exist: its parent is a regular file.
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    // Opening for writing creates an empty regular file, so no folder can be made under it.
    QFile(blocker).open(QIODevice::WriteOnly);
    TPdfDocument unopenable(Options(pcNone));
    EXPECT_EQ(unopenable.Create(blocker + QStringLiteral("/out.pdf")).Status, TCodecStatus::CannotOpen);
    // After a failed Create the document reports itself closed and refuses pages.
    EXPECT_FALSE(unopenable.IsOpen());
    EXPECT_FALSE(unopenable.AddPage(ColourPicture(), TImageParams()).ok());

    // No page at all: nothing to keep.
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    {
        TPdfDocument document(Options(pcNone));
        ASSERT_TRUE(document.Create(empty).ok());
        // A null picture is refused, which leaves the document with no page, so Close fails and no
        // file is kept.
        EXPECT_FALSE(document.AddPage(QImage(), TImageParams()).ok());
        EXPECT_FALSE(document.Close().ok());
    }
    EXPECT_FALSE(QFile::exists(empty));
    // One entry, the blocker: no output and no leftover hidden or partial file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).size(), 1) << "only the blocker stays";
}

// The one-picture writer behind the "pdf" extension, used when each image becomes its
// own document.
TEST(PdfCodec, EachImageBecomesAOnePageDocument) {
    QTemporaryDir dir;
    // The upper-case extension must still select the PDF writer.
    const QString path = dir.filePath(QStringLiteral("single.PDF"));
    TZoWorkImage image;
    image.Bitmap = ColourPicture();
    // At 144 dpi the 160 x 96 picture is 80 x 48 points. That fits the 612 x 792 page, so it is
    // shown at its own 144 ppi.
    image.Params.DpiX = image.Params.DpiY = 144;
    image.Params.HasWriteOptions = true;
    TPdfFormatInfo options = Options(pcDct, 612, 792);
    options.Title = QStringLiteral("Überschrift");
    image.Params.WriteOptions = options;
    const TCodecResult written = WriteWorkImage(path, image, {});
    ASSERT_TRUE(written.ok()) << written.Message.toStdString();
    ASSERT_TRUE(QpdfCheck(path));
    const QMap<QString, QString> info = PdfInfo(path);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")));
    EXPECT_EQ(info.value(QStringLiteral("Title")), options.Title);
    const QVector<TPdfImageRow> rows = PdfImages(path);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Encoding, QStringLiteral("jpeg"));
    EXPECT_NEAR(rows[0].XPpi, 144, 1);
}

// PDF files are recognised and refused as sources: no reader (ours or a fallback)
// gets to decode them.
TEST(PdfCodec, PdfSourcesAreRefusedWithoutBeingRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("source.pdf"));
    WriteDocument(path, Options(pcNone), {ColourPicture()});
    // No codec is offered for a PDF path, and Read fails and leaves the image null.
    EXPECT_EQ(TCodecRegistry::Instance().ForFile(path), nullptr);
    TReadOptions options;
    const TReadResult read = TCodecRegistry::Instance().Read(path, options);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.Image.isNull());
}

} // namespace
