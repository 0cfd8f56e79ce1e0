// The whole list into one output: PDF and TIFF documents and animated GIFs, checked
// with ImageMagick, qpdf, pdfinfo, pdfimages and PIL.
#include "batch/image_manager.h"
#include "batch/one_document.h"
#include "engine/texts.h"
#include "operations/border_info.h"
#include "operations/crop_info.h"
#include "operations/resize_info.h"
#include "settings/format_option_specs.h"
#include "support/fixtures.h"
#include "support/run_plans.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// One line per page or frame: "FORMAT WxH".
QStringList IdentifyPages(const QString& path) {
    bool ok = false;
    const QString out = RunTool(QStringLiteral("/usr/bin/identify"), {"-format", "%m %wx%h\\n", path}, &ok);
    // A failed tool run yields an empty list, so a page comparison fails rather than throws.
    return ok ? out.split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

int PdfPageCount(const QString& path) {
    bool ok = false;
    const QString out = RunTool(QStringLiteral("/usr/bin/qpdf"), {"--show-npages", path}, &ok);
    // A failed run returns -1, which no expected page count can match.
    return ok ? out.trimmed().toInt() : -1;
}

bool QpdfAccepts(const QString& path) {
    bool ok = false;
    // Only the exit status of qpdf's structural check is used.
    RunTool(QStringLiteral("/usr/bin/qpdf"), {"--check", path}, &ok);
    return ok;
}

// "WxH" of the image on each page, in page order, from pdfimages -list.
QStringList PdfImageSizes(const QString& path) {
    bool ok = false;
    const QString out = RunTool(QStringLiteral("/usr/bin/pdfimages"), {"-list", path}, &ok);
    QStringList sizes;
    // The first two lines of pdfimages -list are headers. In each row after them, columns 3 and 4
    // hold the image's width and height.
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList cols = line.simplified().split(u' ');
        if (cols.size() > 4)
            sizes << cols[3] + u'x' + cols[4];
    }
    return sizes;
}

QImage Solid(int width, int height, QColor color) {
    // RGB32 is opaque, so the frames compared later have no transparency to flatten.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class OneDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(QDir().mkpath(Out()));
        ASSERT_TRUE(QDir().mkpath(FDir.filePath("src")));
        // Any missing external tool skips the test instead of failing it.
        for (const char* tool :
             {"/usr/bin/identify", "/usr/bin/convert", "/usr/bin/qpdf", "/usr/bin/pdfimages"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
    }

    QString Out() const { return FDir.filePath("out"); }
    QString Src(const QString& name) const { return FDir.filePath("src/" + name); }
    QString Jpeg(const QString& name, int w, int h) { return WriteFixture(Src(name), MakeTestPicture(w, h)); }
    // A two-page TIFF made by ImageMagick: 40 x 30 red, then 30 x 40 blue.
    QString TwoPageTiff(const QString& name) {
        bool ok = false;
        // ImageMagick writes both images into one file, so the result is a single TIFF with two
        // pages.
        RunTool("/usr/bin/convert", {"-size", "40x30", "xc:red", "-size", "30x40", "xc:blue", Src(name)},
                &ok);
        EXPECT_TRUE(ok);
        return Src(name);
    }

    // The whole list into Untitled.<ext> in Out(), with FSettings' edits.
    TRunPlan Request(TImageFormat format, const QStringList& sources) {
        // FSettings is copied, so edits a test makes to the fixture settings reach every plan it
        // requests.
        TConversionSettings settings = FSettings;
        settings.Format = format;
        settings.Destination = Out();
        settings.Output().InOneDoc = true;
        if (auto* tif = std::get_if<TTifFormatInfo>(&settings.FormatInfo()))
            tif->Compression = 5; // LZW: colour pages stay colour
        // The plan treats the sources as one document named Untitled inside Out().
        return DocumentPlanOf(settings, sources, QStringLiteral("Untitled"));
    }

    TConvertReturnInfo Convert(TRunPlan& info) {
        // A fresh engine is created for each run, but it reports to the fixture's host, so that
        // host's Calls and Messages keep growing until a test resets it.
        TZoImageManager engine;
        engine.SetHost(&FHost);
        return engine.ConvertImages(info);
    }

    // Hidden files are listed too, and the list is sorted by name, so any stray or temporary
    // output would show up in the comparison.
    QStringList Outputs() const { return QDir(Out()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir FDir;
    TConversionSettings FSettings;
    TScriptedHost FHost;
};

TEST_F(OneDocumentTest, ThreeJpegsMakeOneTiffInListOrder) {
    // The sources are given out of name order, and the pages must follow the list order: c, then
    // a, then b.
    TRunPlan info = Request(ifTiff, {Jpeg("c.jpg", 30, 20), Jpeg("a.jpg", 20, 30), Jpeg("b.jpg", 25, 15)});
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(result.Total, 1);
    EXPECT_EQ(Outputs(), QStringList({"Untitled.tif"}));
    EXPECT_EQ(IdentifyPages(Out() + "/Untitled.tif"),
              QStringList({"TIFF 30x20", "TIFF 20x30", "TIFF 25x15"}));
    // Each label is the converting text followed by the source path, and it comes before that
    // source's step.
    const QString label = "label " + Texts::ConvertingFile() + Src("");
    EXPECT_EQ(FHost.Calls, QStringList({"begin 3: Converting...", label + "c.jpg", "step 1", label + "a.jpg",
                                        "step 2", label + "b.jpg", "step 3", "end"}));
}

TEST_F(OneDocumentTest, EveryPageOfATiffSourceBecomesAPdfPage) {
    // A two-page TIFF source adds two pages, so the two sources give three PDF pages.
    TRunPlan info = Request(ifPdf, {TwoPageTiff("two.tif"), Jpeg("last.jpg", 50, 20)});
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(result.Total, 1);
    const QString pdf = Out() + "/Untitled.pdf";
    EXPECT_TRUE(QpdfAccepts(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfImageSizes(pdf), QStringList({"40x30", "30x40", "50x20"}));
    bool ok = false;
    // pdfinfo is asked separately, but the setup does not check that it is installed.
    EXPECT_TRUE(RunTool("/usr/bin/pdfinfo", {pdf}, &ok).contains(QRegularExpression("Pages:\\s+3")));
}

TEST_F(OneDocumentTest, AnimationFramesShareOneSizeCentredOnWhite) {
    if (!HaveTool("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    const QString wide = WriteFixture(Src("wide.png"), Solid(400, 300, Qt::blue));
    const QString tall = WriteFixture(Src("tall.png"), Solid(300, 400, Qt::green));
    TRunPlan info = Request(ifGif, {wide, tall});
    std::get<TGifFormatInfo>(info.Settings.FormatInfo()).DelayTime = 10;
    // The canvas takes the widest width and the tallest height across all frames: 400 from the
    // wide picture and 400 from the tall one.
    const QSize frame = AnimationFrameSize(info.SourceFiles(), info.Settings.Resize, info.Settings.Border,
                                           info.Settings.Crop);
    EXPECT_EQ(frame, QSize(400, 400));
    // The canvas is set on the plan before converting. Every frame is then placed centred on it.
    info.AnimationCanvas = frame;
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    const QString gif = Out() + "/Untitled.gif";
    EXPECT_EQ(IdentifyPages(gif), QStringList({"GIF 400x400", "GIF 400x400"}));
    bool ok = false;
    // The %T format prints each frame's delay, so both frames must carry the record's 10.
    EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%T ", gif}, &ok).trimmed(), QStringLiteral("10 10"));

    // Rows 0..49 of the wide picture's frame are white, row 50 on is the picture; the
    // tall one has white columns 0..49 and 350..399.
    const char* script = R"(
import sys
from PIL import Image, ImageSequence
im = Image.open(sys.argv[1])
points = [[(200, 49), (200, 50), (200, 349), (200, 350)], [(49, 200), (50, 200), (349, 200), (350, 200)]]
for frame, pts in zip(ImageSequence.Iterator(im), points):
    rgb = frame.convert('RGB')
    print(' '.join('%d,%d,%d' % rgb.getpixel(p) for p in pts))
)";
    const QString out = RunTool("/usr/bin/python3", {"-c", script, gif}, &ok);
    ASSERT_TRUE(ok) << out.toStdString();
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts), QStringList({"255,255,255 0,0,255 0,0,255 255,255,255",
                                                                 "255,255,255 0,255,0 0,255,0 255,255,255"}));
}

// Percent sides of a 250-pixel-wide picture are 12.5 pixels each, 12 after rounding:
// the frame the animation is measured for is the picture the border step paints, so
// no white column is left at its edge.
TEST_F(OneDocumentTest, PercentBordersFillTheAnimationFrame) {
    if (!HaveTool("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    const QString source = WriteFixture(Src("strip.png"), Solid(250, 100, Qt::blue));
    TRunPlan info = Request(ifGif, {source});
    TBorderInfo& border = info.Settings.Border;
    border.ApplyBorder = true;
    border.BorderMethod = byPersent;
    border.Left = border.Right = 5;
    border.Color = 0x0000FF; // red, in the record's byte order
    const QSize frame = AnimationFrameSize(info.SourceFiles(), info.Settings.Resize, info.Settings.Border,
                                           info.Settings.Crop);
    // Each side adds 12 pixels, so the width is 250 + 12 + 12 = 274 while the height stays 100.
    EXPECT_EQ(frame, QSize(274, 100));
    info.AnimationCanvas = frame;
    EXPECT_EQ(Convert(info).Converted, 1);
    const QString gif = Out() + "/Untitled.gif";
    EXPECT_EQ(IdentifyPages(gif), QStringList({"GIF 274x100"}));
    const char* script = R"(
import sys
from PIL import Image
rgb = Image.open(sys.argv[1]).convert('RGB')
print(' '.join('%d,%d,%d' % rgb.getpixel((x, 50)) for x in (0, 11, 12, 261, 262, 273)))
)";
    bool ok = false;
    const QString out = RunTool("/usr/bin/python3", {"-c", script, gif}, &ok);
    ASSERT_TRUE(ok) << out.toStdString();
    // Columns 0 and 11 are the left border and 12 is the first picture column. 261 is the last
    // picture column (12 + 250 - 1), and 262 and 273 are the right border.
    EXPECT_EQ(out.trimmed(), "255,0,0 255,0,0 0,0,255 0,0,255 255,0,0 255,0,0");
}

TEST_F(OneDocumentTest, AnExistingOutput) {
    const QStringList sources = {Jpeg("a.jpg", 20, 10), Jpeg("b.jpg", 10, 20)};
    const QString existing = Out() + "/Untitled.tif";
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a tiff");
    }
    struct Case {
        TCollisionAnswer Answer;
        QStringList Files;
        int Converted;
        int Total;
    };
    // Skip and Cancel write nothing and count nothing. Rename keeps the existing file and writes
    // the document beside it under the _001 suffix.
    const Case cases[] = {
        {TCollisionAnswer::Skip, {"Untitled.tif"}, 0, 0},
        {TCollisionAnswer::Cancel, {"Untitled.tif"}, 0, 0},
        {TCollisionAnswer::Rename, {"Untitled.tif", "Untitled_001.tif"}, 1, 1},
    };
    for (const Case& c : cases) {
        // A fresh host clears the previous case's calls, so the collision prompt is again the
        // first call.
        FHost = TScriptedHost();
        FHost.CollisionAnswers = {{c.Answer, false}};
        TRunPlan info = Request(ifTiff, sources);
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(result.Converted, c.Converted) << int(c.Answer);
        EXPECT_EQ(result.Total, c.Total) << int(c.Answer);
        EXPECT_EQ(Outputs(), c.Files) << int(c.Answer);
        EXPECT_EQ(FHost.Calls.first(), "collision " + Texts::FileAlreadyExists() + ": " + existing);
    }
    EXPECT_EQ(IdentifyPages(Out() + "/Untitled_001.tif"), QStringList({"TIFF 20x10", "TIFF 10x20"}));
    // Overwrite replaces the file with the document.
    FHost = TScriptedHost();
    FHost.CollisionAnswers = {{TCollisionAnswer::Overwrite, false}};
    // Overwrite is tried with one source only, so a single page proves the old file was replaced
    // rather than appended to.
    TRunPlan info = Request(ifTiff, {sources[1]});
    EXPECT_EQ(Convert(info).Converted, 1);
    EXPECT_EQ(IdentifyPages(existing), QStringList({"TIFF 10x20"}));
}

TEST_F(OneDocumentTest, CancelKeepsThePagesSoFarAndCountsByFormat) {
    const QStringList sources = {Jpeg("a.jpg", 20, 10), Jpeg("b.jpg", 10, 20), Jpeg("c.jpg", 15, 15)};
    struct Case {
        TImageFormat Format;
        int Converted;
        int Total;
    };
    // After a cancel, every format counts one converted document, but only the PDF also counts it
    // in Total.
    const Case cases[] = {{ifPdf, 1, 1}, {ifTiff, 1, 0}, {ifGif, 1, 0}};
    for (const Case& c : cases) {
        FHost = TScriptedHost();
        // The cancel is confirmed after the first source, so every document holds exactly one
        // page.
        FHost.CancelAtStep = 1; // confirmed after the first source
        TRunPlan info = Request(c.Format, sources);
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(result.Converted, c.Converted) << int(c.Format);
        EXPECT_EQ(result.Total, c.Total) << int(c.Format);
        const QString output = Out() + "/Untitled." + GetFormatExt(c.Format);
        if (c.Format == ifPdf) {
            EXPECT_TRUE(QpdfAccepts(output));
            EXPECT_EQ(PdfPageCount(output), 1);
        } else {
            EXPECT_EQ(IdentifyPages(output).size(), 1) << output.toStdString();
        }
        // The output is removed so the next format's case meets no existing file.
        QFile::remove(output);
    }
}

TEST_F(OneDocumentTest, ASourceThatVanishesDuringTheRun) {
    const QStringList sources = {Jpeg("a.jpg", 20, 10), Jpeg("b.jpg", 10, 20), Jpeg("c.jpg", 15, 15)};
    struct Case {
        int Answer; // to "Source file does not exist. Skip all?"
        int Converted;
        int Pages;
    };
    // Answering No stops the run with nothing converted, yet the PDF already holds page one.
    // Answering Yes skips b.jpg and finishes with two pages.
    const Case cases[] = {{mbNo, 0, 1}, {mbYes, 1, 2}};
    for (const Case& c : cases) {
        // A source removed by the previous case is written again, so each case starts with all
        // three sources present.
        for (const QString& s : sources)
            if (!QFile::exists(s))
                Jpeg(QFileInfo(s).fileName(), 10, 20);
        FHost = TScriptedHost();
        // b.jpg vanishes right after the first step, before its turn to be read.
        FHost.OnStep = [&](int steps) {
            if (steps == 1)
                QFile::remove(sources[1]);
        };
        FHost.MessageAnswers = {c.Answer};
        TRunPlan info = Request(ifPdf, sources);
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(result.Converted, c.Converted) << c.Answer;
        EXPECT_EQ(result.Total, 1);
        EXPECT_EQ(FHost.Messages, QStringList({Texts::SourceVanished()}));
        EXPECT_EQ(PdfPageCount(Out() + "/Untitled.pdf"), c.Pages) << c.Answer;
        QFile::remove(Out() + "/Untitled.pdf");
    }
}

TEST_F(OneDocumentTest, NothingReadableWritesNothingAndCountsNothing) {
    const QString broken = Src("broken.jpg");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file starts like a JPEG but ends early, so reading it fails.
        file.write(QByteArray("\xFF\xD8\xFF\xE0 truncated", 15));
    }
    TRunPlan info = Request(ifPdf, {broken});
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 1);
    EXPECT_TRUE(Outputs().isEmpty());
    // Two failures are reported: one for the unreadable source and one for the document that ends
    // up with no page.
    EXPECT_EQ(FHost.Calls.filter("failure").size(), 2); // the source, then the document
}

TEST(AnimationFrameSize, LargestSizeAfterResizeAndBorder) {
    QTemporaryDir dir;
    const QStringList sources = {WriteFixture(dir.filePath("a.png"), MakeTestPicture(400, 300)),
                                 WriteFixture(dir.filePath("b.png"), MakeTestPicture(200, 500)),
                                 dir.filePath("missing.png")};
    const TResizeSettings none;
    TResizeSettings byPercent;
    byPercent.Enabled = true;
    byPercent.Kind = rtByPercent;
    byPercent.ByPercent.Percent = 50;
    const TBorderInfo noBorder;
    TBorderInfo pixels;
    pixels.ApplyBorder = true;
    pixels.BorderMethod = byPixel;
    pixels.Left = 10;
    pixels.Right = 20;
    pixels.Top = 5;
    TBorderInfo percent = pixels;
    percent.BorderMethod = byPersent;
    // Left and right at 5 % each add 10 % of the width. Top at 3 % with no bottom adds 3 % of the
    // height.
    percent.Left = percent.Right = 5; // 10 % of the width
    percent.Top = 3;
    percent.Bottom = 0; // 3 % of the height

    const TCropSettings noCrop;
    TCropSettings autoCrop; // 1 x 1
    autoCrop.Enabled = true;
    TCropSettings manualCrop;
    manualCrop.Enabled = true;
    manualCrop.Manual = true;
    manualCrop.Rect.Width = 50;
    manualCrop.Rect.Height = 50;

    struct Case {
        const TResizeSettings& Resize;
        const TBorderInfo& Border;
        const TCropSettings& Crop;
        QSize Expected;
    };
    // Without edits the size is 400 wide from a.png and 500 high from b.png. At 50 % the sizes
    // become 200x150 and 100x250, giving 200x250. Pixel borders add 30 in width and 5 in height,
    // giving 430x505.
    const Case cases[] = {
        {none, noBorder, noCrop, {400, 500}},
        {byPercent, noBorder, noCrop, {200, 250}},
        {none, pixels, noCrop, {430, 505}},
        {byPercent, percent, noCrop, {220, 258}}, // 200 + 20, 250 + round(7.5)
        {none, noBorder, autoCrop, {300, 300}},   // 300 x 300 and 200 x 200
        {none, noBorder, manualCrop, {200, 250}}, // 200 x 150 and 100 x 250
        {none, pixels, autoCrop, {305, 305}},     // 430 x 305 and 230 x 505 made square
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationFrameSize(sources, c.Resize, c.Border, c.Crop), c.Expected);
}

} // namespace

// A large JPEG fitted into a small box: the pages of a TIFF document and an animation
// carry the same pixels as the file a conversion of that picture alone writes (both
// decode at a reduced scale), while a PDF page keeps the picture at its own size.
TEST_F(OneDocumentTest, ReducedPicturesMatchTheOneByOneConversion) {
    if (!HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "identify is not installed";
    // The 800x600 source fits the 200x150 box exactly at a quarter of its size.
    FSettings.Resize.Enabled = true;
    FSettings.Resize.Kind = rtBySize;
    FSettings.Resize.BySize.Width = 200;
    FSettings.Resize.BySize.Height = 150;
    const QString source = Jpeg("big.jpg", 800, 600);
    const auto signature = [](const QString& file) {
        bool ok = false;
        // identify prints the size and a hash of the pixels, so two files agree only if their
        // pixels are identical.
        const QString out = RunTool(QStringLiteral("/usr/bin/identify"), {"-format", "%wx%h %#", file}, &ok);
        EXPECT_TRUE(ok) << file.toStdString();
        return out.trimmed().toStdString();
    };

    struct TCase {
        TImageFormat Format;
        const char* Ext;
    };
    for (const TCase& c : {TCase{ifTiff, "tif"}, TCase{ifGif, "gif"}}) {
        SCOPED_TRACE(c.Ext);
        // Earlier outputs are cleared so neither conversion below meets a collision.
        for (const QString& name : Outputs())
            QFile::remove(Out() + "/" + name);
        TRunPlan alone = Request(c.Format, {source});
        // The single conversion writes big.<ext> directly instead of joining a document.
        alone.Settings.Output().InOneDoc = false;
        alone.Sources[0].Output = {Out() + "/big." + c.Ext, TOutputAction::Write};
        ASSERT_EQ(Convert(alone).Converted, 1);
        TRunPlan together = Request(c.Format, {source});
        ASSERT_EQ(Convert(together).Converted, 1);
        const QString single = Out() + "/big." + c.Ext;
        const QString document = Out() + "/Untitled." + c.Ext;
        ASSERT_TRUE(QFile::exists(single));
        ASSERT_TRUE(QFile::exists(document));
        EXPECT_EQ(signature(single).substr(0, 8), "200x150 ");
        // Frame or page 0 of the document must match the single file in both size and pixel hash.
        EXPECT_EQ(signature(document + "[0]"), signature(single));
    }

    TRunPlan pdf = Request(ifPdf, {source});
    ASSERT_EQ(Convert(pdf).Converted, 1);
    // The PDF page keeps the source at 800x600 even though a resize to 200x150 was requested.
    EXPECT_EQ(PdfImageSizes(Out() + "/Untitled.pdf"), QStringList({"800x600"}));
}
