// The watermark and crop steps inside whole conversions: through the engine with real
// files, and through vantrel-cli. Outputs are read back with Qt's own PNG reader and
// ImageMagick's identify, not with our codecs.
#include "layer_fixture.h"

#include "batch/image_manager.h"
#include "operations/crop_info.h"
#include "support/fixtures.h"
#include "support/run_plans.h"
#include "support/scripted_host.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Builds an opaque picture of one colour, used as conversion input so that any other colour in the
// output comes from a watermark.
QImage SolidPicture(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Compares only the RGB channels, each within the tolerance; alpha is ignored.
bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Counts the pixels near the colour inside area, with both bottom and right inclusive as QRect
// reports them; the default tolerance of 40 is far looser than Near's 3, to catch anti-aliased
// ink.
int CountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Near(QColor(image.pixel(x, y)), colour, tolerance);
    return n;
}

// Runs conversions through one engine and one scripted host, with sources and outputs under a
// temporary directory that exists for the lifetime of each test.
class WatermarkConversion : public ::testing::Test {
protected:
    QString Source(const QString& name, const QImage& image) {
        return WriteFixture(FDir.filePath(name), image);
    }
    // Outputs go into an out subdirectory, so they never overwrite a source of the same name.
    QString Output(const QString& name) { return FDir.filePath(QStringLiteral("out/") + name); }

    // `lines`: the text watermark's lines of each picture.
    TConvertReturnInfo Convert(const QStringList& sources, const QStringList& outputs,
                               const TWatermarkSettings& watermark, const TCropSettings& crop,
                               const QList<QStringList>& lines = {}) {
        // The out directory has to exist before the run, because Output only builds paths.
        QDir().mkpath(FDir.filePath(QStringLiteral("out")));
        TConversionSettings settings;
        settings.Format = ifPng;
        settings.Watermark = watermark;
        settings.Crop = crop;
        TRunPlan plan = PlanOf(settings, sources, outputs);
        // Per-picture lines are copied only for indices present in both lists, so a shorter or
        // empty lines list leaves the remaining sources with the typed text.
        for (int i = 0; i < lines.size() && i < plan.Sources.size(); ++i)
            plan.Sources[i].WatermarkLines = lines[i];
        // The host is attached before every run, so its Messages collect whatever the engine
        // reports during that conversion.
        FEngine.SetHost(&FHost);
        return FEngine.ConvertImages(plan);
    }

    QTemporaryDir FDir;
    TLayerFiles FFiles;
    TScriptedHost FHost;
    // The engine lives as long as the fixture, so a second Convert in one test reuses it; this
    // lets a later run show whether layers from an earlier run remain.
    TZoImageManager FEngine;
};

// A 400 x 400 grey picture, a blue bottom-right watermark (80 x 80 at 320, 320) and an
// automatic 4 x 3 crop (400 x 300 from y = 50): the watermark is drawn first, so its
// upper part shows at the bottom right of the cut picture.
TEST_F(WatermarkConversion, WatermarkThenCropInOneRun) {
    const QString source = Source(QStringLiteral("grey.png"), SolidPicture(400, 400, QColor(128, 128, 128)));
    TImageWatermarkInfo mark;
    mark.ImageFileName = FFiles.Solid(40, 40, QColor(0, 0, 255));
    // The 40 x 40 mark is drawn at 20 percent, giving the 80 x 80 square at (320, 320) named
    // above.
    mark.Align = {amButtomRight, 0, 0};
    mark.Scale = 20;
    mark.Opacity = 100;
    TWatermarkSettings watermark;
    watermark.ImageEnabled = true;
    watermark.Image = mark;
    TCropSettings crop;
    crop.Enabled = true;
    crop.Auto = TCropAutoInfo{4, 4, 3, coFit};
    const QString output = Output(QStringLiteral("grey.png"));
    const TConvertReturnInfo result = Convert({source}, {output}, watermark, crop);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(IdentifyFile(output), QStringLiteral("PNG 400x300"));
    const QImage out(output);
    ASSERT_FALSE(out.isNull());
    // Traced: the mark covers rows 320..399, the crop starts at y = 50, so the mark lands on
    // output rows 270..349, and only 270..299 fit into the 300-row result; (360, 285) falls inside
    // it.
    EXPECT_TRUE(Near(QColor(out.pixel(360, 285)), Qt::blue));
    // Row 265 lies just above the mark's first output row, 270, so it must still be grey.
    EXPECT_TRUE(Near(QColor(out.pixel(360, 265)), QColor(128, 128, 128)));
    // Column 300 lies left of the mark's column 320, which the crop leaves unchanged horizontally.
    EXPECT_TRUE(Near(QColor(out.pixel(300, 285)), QColor(128, 128, 128)));
    EXPECT_TRUE(FHost.Messages.isEmpty()) << FHost.Messages.join(u'\n').toStdString();
}

// Each picture of the list takes its own lines, and a later run without watermarks
// draws nothing: the run's layers are gone.
TEST_F(WatermarkConversion, PerPictureLinesAndNoLayersLeftAfterTheRun) {
    const QString a = Source(QStringLiteral("a.png"), SolidPicture(300, 100, Qt::white));
    const QString b = Source(QStringLiteral("b.png"), SolidPicture(300, 100, Qt::white));
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"typed"};
    text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    text.TextInfo.FontColor = 0xFF000000;
    text.TextInfo.EdgeEnable = false;
    text.Align = {amTopLeft, 0, 0};
    text.Scale = 100;
    text.Opacity = 100;
    TWatermarkSettings watermark;
    watermark.TextEnabled = true;
    watermark.Text = text;
    const QStringList outputs = {Output(QStringLiteral("a.png")), Output(QStringLiteral("b.png"))};
    // The first picture gets the narrow line "i" and the second the wide "WWWWWWWW", both in place
    // of the typed text.
    ASSERT_EQ(Convert({a, b}, outputs, watermark, {}, {{"i"}, {"WWWWWWWW"}}).Converted, 2);
    // Returns the rightmost column with dark ink (red below 100 on a white picture), or -1 when
    // there is none.
    auto inkRight = [](const QImage& image) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) < 100)
                    right = std::max(right, x);
        return right;
    };
    // A single "i" ends well within 60 pixels, while the eight W's reach past column 250; swapped
    // or shared lines would break one of these bounds.
    EXPECT_LT(inkRight(QImage(outputs[0])), 60);
    EXPECT_GT(inkRight(QImage(outputs[1])), 250);

    const QStringList again = {Output(QStringLiteral("a2.png"))};
    // This second run passes default, empty watermark settings to the same engine, so any ink
    // would have to come from layers kept from the first run.
    ASSERT_EQ(Convert({a}, again, {}, {}).Converted, 1);
    EXPECT_EQ(inkRight(QImage(again[0])), -1);
}

// A source that vanished is dropped from the request with its output name; its
// watermark lines go with it, so the pictures after it keep their own lines.
TEST_F(WatermarkConversion, MissingSourceTakesItsLinesAlong) {
    const QString a = Source(QStringLiteral("a.png"), SolidPicture(300, 100, Qt::white));
    // This path is never written, so the source is missing when the conversion starts.
    const QString gone = FDir.filePath(QStringLiteral("gone.png"));
    const QString c = Source(QStringLiteral("c.png"), SolidPicture(300, 100, Qt::white));
    TTextWatermarkInfo text;
    text.TextInfo.Text = QStringList{"typed"};
    text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    text.TextInfo.EdgeEnable = false;
    text.Align = {amTopLeft, 0, 0};
    text.Scale = 100;
    text.Opacity = 100;
    TWatermarkSettings watermark;
    watermark.TextEnabled = true;
    watermark.Text = text;
    const QStringList outputs = {Output(QStringLiteral("a.png")), Output(QStringLiteral("gone.png")),
                                 Output(QStringLiteral("c.png"))};
    // Only two of the three pictures convert. If the lines stayed positional after the missing
    // source was dropped, c would receive the second entry, "i", and its ink would end far left of
    // 250.
    ASSERT_EQ(Convert({a, gone, c}, outputs, watermark, {}, {{"i"}, {"i"}, {"WWWWWWWW"}}).Converted, 2);
    int right = -1;
    const QImage out(outputs[2]);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (qRed(out.pixel(x, y)) < 100)
                right = std::max(right, x);
    EXPECT_GT(right, 250);
}

// ---------------------------------------------------------------- vantrel-cli

struct TCliRun {
    // -1 stays when the process did not exit normally, such as a crash or a timeout.
    int Exit = -1;
    QString Out;
    QString Err;
};

// Prepends the convert command and -q to args, waits up to 120000 ms (two minutes), and decodes
// both output streams from the local 8-bit encoding.
TCliRun RunCli(const QStringList& args) {
    QProcess process;
    process.start(CliPath(), QStringList{QStringLiteral("convert"), QStringLiteral("-q")} + args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class WatermarkCli : public ::testing::Test {
protected:
    QString Source(const QString& name, const QImage& image) {
        return WriteFixture(FDir.filePath(name), image);
    }
    // Passed to -o; the CLI writes each output there under the source's file name.
    QString OutDir() const { return FDir.filePath(QStringLiteral("out")); }
    QString Out(const QString& name) const { return OutDir() + u'/' + name; }

    QTemporaryDir FDir;
    TLayerFiles FFiles;
};

// A half-transparent logo at the bottom right and a caption at the top left, placed by
// the options that follow each of them, then a 4 x 3 crop.
TEST_F(WatermarkCli, ImageAndTextWatermarksWithTheirOwnPlacement) {
    const QString source = Source(QStringLiteral("photo.png"), SolidPicture(400, 300, QColor(250, 250, 250)));
    const QString logo = FFiles.Solid(50, 50, QColor(0, 0, 255, 128));
    // Each --align, --scale and --opacity applies to the watermark option before it, so the logo
    // is placed at br at 20 percent and the caption at tl at 40 percent.
    const TCliRun run = RunCli({QStringLiteral("-f"),
                                QStringLiteral("png"),
                                QStringLiteral("-o"),
                                OutDir(),
                                QStringLiteral("--image-watermark"),
                                logo,
                                QStringLiteral("--align"),
                                QStringLiteral("br"),
                                QStringLiteral("--scale"),
                                QStringLiteral("20"),
                                QStringLiteral("--opacity"),
                                QStringLiteral("100"),
                                QStringLiteral("--text-watermark"),
                                QStringLiteral("Caption"),
                                QStringLiteral("--font"),
                                QStringLiteral("DejaVu Sans"),
                                QStringLiteral("--text-color"),
                                QStringLiteral("#ff0000"),
                                QStringLiteral("--edge-width"),
                                QStringLiteral("0"),
                                QStringLiteral("--align"),
                                QStringLiteral("tl"),
                                QStringLiteral("--scale"),
                                QStringLiteral("40"),
                                QStringLiteral("--opacity"),
                                QStringLiteral("100"),
                                QStringLiteral("--crop"),
                                QStringLiteral("ratio"),
                                QStringLiteral("4:3"),
                                source});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QString output = Out(QStringLiteral("photo.png"));
    // A 4:3 crop of a 400 x 300 picture keeps all of it, which identify confirms.
    EXPECT_EQ(IdentifyFile(output), QStringLiteral("PNG 400x300"));
    const QImage out(output);
    // The logo: 60 x 60 at (340, 240), its alpha of one half blended with the picture.
    EXPECT_TRUE(Near(QColor(out.pixel(370, 270)), QColor(125, 125, 252), 4))
        << QColor(out.pixel(370, 270)).name().toStdString();
    // Column 330 lies left of the logo's first column, 340, and the picture there is untouched.
    EXPECT_TRUE(Near(QColor(out.pixel(330, 270)), QColor(250, 250, 250)));
    // The caption: red ink in the top-left part only.
    EXPECT_GT(CountNear(out, QRect(0, 0, 160, 60), Qt::red), 300);
    // The middle band and the top-right area hold no red, so the caption stays in its top-left
    // corner and is not tiled.
    EXPECT_EQ(CountNear(out, QRect(0, 100, 400, 130), Qt::red), 0);
    EXPECT_EQ(CountNear(out, QRect(200, 0, 200, 100), Qt::red), 0);
}

TEST_F(WatermarkCli, TiledTextWithShadowCoversThePicture) {
    const QString source = Source(QStringLiteral("photo.png"), SolidPicture(300, 300, Qt::white));
    const TCliRun run =
        RunCli({QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-o"), OutDir(),
                QStringLiteral("--text-watermark"), QStringLiteral("Tile"), QStringLiteral("--tile"),
                QStringLiteral("20"), QStringLiteral("--scale"), QStringLiteral("20"),
                QStringLiteral("--shadow"), QStringLiteral("90,30,100,0,#00ff00"), source});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QImage out(Out(QStringLiteral("photo.png")));
    // Dark text in every 100 x 100 block of the picture, and the green shadow too.
    for (int by = 0; by < 3; ++by)
        for (int bx = 0; bx < 3; ++bx) {
            const QRect block(bx * 100, by * 100, 100, 100);
            // A tolerance of 80 lets anti-aliased edges count; every one of the nine blocks needs
            // both dark text and green shadow, so the tiling must cover the whole picture.
            EXPECT_GT(CountNear(out, block, QColor(0, 0, 0), 80), 50) << bx << "," << by;
            EXPECT_GT(CountNear(out, block, QColor(0, 255, 0), 80), 20) << bx << "," << by;
        }
}

TEST_F(WatermarkCli, ManualCropRectangleInPercent) {
    // Each pixel encodes its own position as (x, 2y, 50), so any output colour shows which source
    // pixel it came from.
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, 50));
    const QString source = Source(QStringLiteral("ramp.png"), picture);
    const TCliRun run =
        RunCli({QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-o"), OutDir(),
                QStringLiteral("--crop"), QStringLiteral("rect"), QStringLiteral("10,20,50,50"), source});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QImage out(Out(QStringLiteral("ramp.png")));
    ASSERT_EQ(out.size(), QSize(100, 50));
    // Output (0, 0) is source (20, 20), whose colour is (20, 40, 50).
    EXPECT_EQ(out.pixel(0, 0), qRgb(20, 40, 50));
    // Output (99, 49) is source (119, 69), whose colour is (119, 138, 50).
    EXPECT_EQ(out.pixel(99, 49), qRgb(119, 138, 50));
}

TEST_F(WatermarkCli, UnknownFontFallsBackWithAWarning) {
    const QString source = Source(QStringLiteral("photo.png"), SolidPicture(200, 100, Qt::white));
    const TCliRun run = RunCli({QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-o"), OutDir(),
                                QStringLiteral("--text-watermark"), QStringLiteral("Hello"),
                                QStringLiteral("--font"), QStringLiteral("No Such Family 4711"),
                                QStringLiteral("--font-style"), QStringLiteral("bold,italic"), source});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The run still succeeds, but stderr has to name the family that was not found.
    EXPECT_TRUE(run.Err.contains(QStringLiteral("No Such Family 4711"))) << run.Err.toStdString();
    const QImage out(Out(QStringLiteral("photo.png")));
    // Text is still drawn in some other font, giving more than 100 dark pixels.
    EXPECT_GT(CountNear(out, out.rect(), QColor(0, 0, 0), 60), 100);
}

// Name becomes the test name suffix; Message only needs to appear somewhere in stderr.
struct TUsageCase {
    const char* Name;
    std::vector<const char*> Args;
    const char* Message;
};

class WatermarkCliUsage : public ::testing::TestWithParam<TUsageCase> {};

// Each case gets its own temporary directory; the refusal must exit with 2, name the problem, and
// leave out/p.jpg unwritten.
TEST_P(WatermarkCliUsage, RefusesWithAClearMessage) {
    QTemporaryDir dir;
    const QString source =
        WriteFixture(dir.filePath(QStringLiteral("p.png")), SolidPicture(20, 20, Qt::white));
    QStringList args = {QStringLiteral("-o"), dir.filePath(QStringLiteral("out"))};
    for (const char* a : GetParam().Args)
        args << QString::fromUtf8(a);
    args << source;
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(GetParam().Message))) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/p.jpg"))));
}

// Messages are matched with contains, so a case gives only a distinctive fragment of the full
// text.
INSTANTIATE_TEST_SUITE_P(
    Table, WatermarkCliUsage,
    ::testing::Values(
        TUsageCase{"AlignWithoutWatermark",
                   {"--align", "br"},
                   "--align needs --text-watermark or --image-watermark"},
        TUsageCase{"FontWithoutText", {"--font", "DejaVu Sans"}, "--font needs --text-watermark"},
        TUsageCase{
            "UnknownAnchor", {"--text-watermark", "x", "--align", "middle"}, "\"middle\" is not one of"},
        TUsageCase{"OffsetNeedsTwoValues", {"--text-watermark", "x", "--offset", "5"}, "--offset takes X,Y"},
        TUsageCase{
            "OffsetOutOfRange", {"--text-watermark", "x", "--offset", "5,101"}, "101 is outside -100..100"},
        TUsageCase{
            "OpacityOutOfRange", {"--text-watermark", "x", "--opacity", "120"}, "120 is outside 0..100"},
        TUsageCase{"ShadowAngle",
                   {"--text-watermark", "x", "--shadow", "400,5,85,4,#000000"},
                   "400 is outside 0..360"},
        TUsageCase{
            "ShadowTooMany", {"--text-watermark", "x", "--shadow", "1,2,3,4,#000,6"}, "--shadow takes"},
        TUsageCase{"BadColour", {"--text-watermark", "x", "--text-color", "nocolour"}, "is not a colour"},
        TUsageCase{"BadStyle",
                   {"--text-watermark", "x", "--font-style", "bold,wavy"},
                   "\"wavy\" is not a known value"},
        TUsageCase{"EmptyText", {"--text-watermark", ""}, "--text-watermark needs some text"},
        TUsageCase{"MissingImage", {"--image-watermark", "/no/such/logo.png"}, "does not exist"},
        TUsageCase{"ImageNotAPicture", {"--image-watermark", "/proc/version"}, "cannot be read"},
        TUsageCase{"CropKind", {"--crop", "circle"}, "--crop takes"},
        TUsageCase{"CropZeroRatio", {"--crop", "ratio", "0:3"}, "0 is outside 1..100"},
        TUsageCase{"CropOrientation", {"--crop", "ratio", "4:3,sideways"}, "\"sideways\" is not one of"},
        TUsageCase{"CropRectTooWide", {"--crop", "rect", "60,0,50,10"}, "must not exceed 100"},
        TUsageCase{"CropRectShort", {"--crop", "rect", "1,2,3"}, "--crop rect takes"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
