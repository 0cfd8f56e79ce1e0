// GIF reading (frames composed as the animation shows them, compared with ImageMagick's
// coalesced frames) and writing (checked with ImageMagick and PIL).
#include "codec_test_support.h"

#include "codecs/gif_animation_writer.h"
#include "imaging/quantize.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Returns a solid ARGB32 picture. ARGB32 is the format the reader must deliver (checked in the
// composition test), so these pictures can be compared with decoded frames directly.
QImage Filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Each helper writes its fixtures into Folder and returns their paths. Failures are recorded with
// EXPECT and do not stop the helper, so a broken fixture shows up as a failure but the path is
// still returned.
class GifTest : public ::testing::Test {
protected:
    // The file format is chosen by Qt from the suffix of name.
    QString Save(const QString& name, const QImage& image) {
        const QString path = Folder.Path(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // An animation made by ImageMagick: a full first frame, then smaller frames at
    // offsets with each disposal method and transparent pixels. (ImageMagick takes
    // almost half a second per GIF frame it writes, so this one is kept small.)
    QString Animation() {
        // Every pixel with (x + y) divisible by 3 is set to 0u, which is fully transparent.
        // Through these holes the frames under this one must show when it is composed.
        QImage holey = Filled(12, 12, Qt::green);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if ((x + y) % 3 == 0)
                    holey.setPixel(x, y, 0u);
        // Few colours, so ImageMagick keeps them exactly.
        QImage quadrants = Filled(40, 30, Qt::white);
        // The painter is ended before the picture is saved, so it no longer holds the image.
        QPainter painter(&quadrants);
        painter.fillRect(0, 0, 20, 15, QColor(200, 30, 30));
        painter.fillRect(20, 15, 20, 15, QColor(30, 30, 200));
        painter.fillRect(10, 5, 20, 20, QColor(90, 160, 60));
        painter.end();
        const QString base = Save(QStringLiteral("base.png"), quadrants);
        const QString red = Save(QStringLiteral("red.png"), Filled(10, 10, Qt::red));
        const QString green = Save(QStringLiteral("holey.png"), holey);
        const QString yellow = Save(QStringLiteral("yellow.png"), Filled(8, 8, Qt::yellow));
        const QString path = Folder.Path(QStringLiteral("anim.gif"));
        QString errors;
        // -dispose and -page apply to the inputs that follow them. The frames are: base at 0,0
        // kept (none); red at 5,5 cleared to background; holey at 20,10 restored to previous;
        // yellow at 14,12 kept. All sit on a 40x30 screen, and -loop 0 means the animation repeats
        // forever.
        EXPECT_TRUE(Magick({QStringLiteral("-delay"),
                            QStringLiteral("10"),
                            QStringLiteral("-dispose"),
                            QStringLiteral("none"),
                            QStringLiteral("-page"),
                            QStringLiteral("40x30+0+0"),
                            base,
                            QStringLiteral("-dispose"),
                            QStringLiteral("background"),
                            QStringLiteral("-page"),
                            QStringLiteral("40x30+5+5"),
                            red,
                            QStringLiteral("-dispose"),
                            QStringLiteral("previous"),
                            QStringLiteral("-page"),
                            QStringLiteral("40x30+20+10"),
                            green,
                            QStringLiteral("-dispose"),
                            QStringLiteral("none"),
                            QStringLiteral("-page"),
                            QStringLiteral("40x30+14+12"),
                            yellow,
                            QStringLiteral("-loop"),
                            QStringLiteral("0"),
                            path},
                           &errors))
            << errors.toStdString();
        return path;
    }
    // Four full frames written by PIL.
    QString PilAnimation() {
        // Every frame is a solid 40x30 colour, 100 ms long, with loop 0. The truncation test
        // relies on these full frames: each frame alone decides what is shown.
        const QString path = Folder.Path(QStringLiteral("pil.gif"));
        bool ok = false;
        Python(
            QStringLiteral("from PIL import Image\n"
                           "f = [Image.new('RGB', (40, 30), c) for c in ('red', 'green', 'blue', 'yellow')]\n"
                           "f[0].save('%1', save_all=True, append_images=f[1:], duration=100, loop=0)\n")
                .arg(path),
            &ok);
        EXPECT_TRUE(ok);
        return path;
    }
    TTestFolder Folder;
};

TEST_F(GifTest, FramesAreComposedAsTheAnimationShowsThem) {
    const QString path = Animation();
    // The third argument asks for the header only. It must still count all four frames.
    const TReadResult header = ReadImage(path, 0, true);
    ASSERT_TRUE(header.ok()) << header.Result.Message.toStdString();
    EXPECT_EQ(header.Params.PageCount, 4);
    EXPECT_EQ(header.Params.SourceFormat, QStringLiteral("gif"));
    const QList<QImage> shown = MagickCoalesced(path);
    ASSERT_EQ(shown.size(), 4);
    // In order (the reader continues from the last frame) and then out of order.
    for (int frame : {0, 1, 2, 3, 2, 0, 3}) {
        SCOPED_TRACE(frame);
        const TReadResult read = ReadImage(path, frame);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.PageCount, 4);
        EXPECT_EQ(read.Image.format(), QImage::Format_ARGB32);
        EXPECT_EQ(MaxDifference(read.Image, shown[frame]), 0);
    }
    // Frames are numbered 0 to 3, so index 4 does not exist. The reader reports it as Corrupt, not
    // with a status of its own.
    EXPECT_EQ(ReadImage(path, 4).Result.Status, TCodecStatus::Corrupt);
}

TEST_F(GifTest, InterlacedFramesAreReadInRowOrder) {
    // 37 rows is not a multiple of 8, so the four interlace passes (every 8th row from 0, every
    // 8th from 4, every 4th from 2, every 2nd from 1) end unevenly.
    const QString png = Save(QStringLiteral("rows.png"), SamplePicture(23, 37));
    const QString path = Folder.Path(QStringLiteral("interlaced.gif"));
    ASSERT_TRUE(Magick({png, QStringLiteral("-interlace"), QStringLiteral("GIF"), path}));
    // This confirms that ImageMagick really stored the file interlaced; otherwise the comparison
    // would prove nothing about interlacing.
    ASSERT_TRUE(ToolOutput(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-verbose"), path})
                    .contains(QStringLiteral("Interlace: GIF")));
    const TReadResult read = ReadImage(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(MaxDifference(read.Image, MagickDecode(path)), 0);
}

TEST_F(GifTest, DamagedFilesAreReportedAsCorrupt) {
    const QString path = PilAnimation();
    const qint64 size = QFileInfo(path).size();
    // Cut inside the last frame: the frames before it stay readable.
    const QString cut = Truncated(path, Folder.Path(QStringLiteral("cut.gif")), size - 8);
    const TReadResult header = ReadImage(cut, 0, true);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header.Params.PageCount, 3);
    EXPECT_TRUE(ReadImage(cut, 2).ok());
    EXPECT_EQ(ReadImage(cut, 3).Result.Status, TCodecStatus::Corrupt);

    // By the GIF layout, 6 bytes keep only the signature and 13 end right after the logical screen
    // descriptor. 40 bytes stop somewhere later, before any frame is complete. Each cut must fail
    // with a message and no image.
    for (qint64 bytes : {qint64(6), qint64(13), qint64(40)}) {
        SCOPED_TRACE(bytes);
        const QString shorter = Truncated(path, Folder.Path(QStringLiteral("short%1.gif").arg(bytes)), bytes);
        const TReadResult read = ReadImage(shorter, 0);
        EXPECT_EQ(read.Result.Status, TCodecStatus::Corrupt);
        EXPECT_FALSE(read.Result.Message.isEmpty());
        EXPECT_TRUE(read.Image.isNull());
    }
}

TEST_F(GifTest, WritesOneFrameWithDelayDisposalInterlaceAndTransparency) {
    // Left half fully transparent, right half a picture of many colours.
    QImage picture = SamplePicture(64, 48).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, 0u);
    TImageParams params;
    params.HasWriteOptions = true;
    // The values are a delay of 25 and interlacing on. identify reports the delay as 25x100, that
    // is hundredths of a second. Disposal 3 appears as Dispose: Previous.
    params.WriteOptions = TGifFormatInfo{25, true};
    params.GifDisposal = 3;
    const QString path = Folder.Path(QStringLiteral("one.gif"));
    ASSERT_TRUE(WriteImage(path, picture, params).ok());

    const QString verbose =
        ToolOutput(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-verbose"), path});
    EXPECT_TRUE(verbose.contains(QStringLiteral("Interlace: GIF"))) << verbose.toStdString();
    EXPECT_TRUE(verbose.contains(QStringLiteral("Delay: 25x100")));
    EXPECT_TRUE(verbose.contains(QStringLiteral("Dispose: Previous")));
    const QImage decoded = MagickDecode(path);
    ASSERT_EQ(decoded.size(), picture.size());
    // Column 10 lies in the transparent half and column 40 in the opaque half; every row is
    // probed.
    for (int y = 0; y < 48; ++y) {
        EXPECT_EQ(qAlpha(decoded.pixel(10, y)), 0);
        EXPECT_EQ(qAlpha(decoded.pixel(40, y)), 255);
    }
    // Only the right half is compared by PSNR, because the colour under alpha 0 has no required
    // value.
    EXPECT_GT(Psnr(decoded.copy(32, 0, 32, 48), picture.copy(32, 0, 32, 48)), 28.0);

    // Without options: no delay, no interlacing, disposal unspecified.
    const QString plain = Folder.Path(QStringLiteral("plain.gif"));
    // Default params must give no delay (%T prints 0), no interlacing and no Previous disposal.
    ASSERT_TRUE(WriteImage(plain, picture, TImageParams()).ok());
    const QString plainInfo =
        ToolOutput(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-verbose"), plain});
    EXPECT_TRUE(plainInfo.contains(QStringLiteral("Interlace: None"))) << plainInfo.toStdString();
    EXPECT_FALSE(plainInfo.contains(QStringLiteral("Dispose: Previous")));
    EXPECT_EQ(ToolOutput(QStringLiteral("/usr/bin/identify"),
                         {QStringLiteral("-format"), QStringLiteral("%T"), plain}),
              QStringLiteral("0"));
}

TEST_F(GifTest, PaletteIsExactForFewColoursAndCloseForMany) {
    QImage few(30, 20, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(0, 255, 0), qRgb(255, 255, 255)};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            few.setPixel(x, y, colours[(x / 7 + y / 5) % 4]);
    const QString fewPath = Folder.Path(QStringLiteral("few.gif"));
    ASSERT_TRUE(WriteImage(fewPath, few, TImageParams()).ok());
    EXPECT_EQ(MaxDifference(MagickDecode(fewPath), few), 0);

    // A picture of thousands of colours: about as close as ImageMagick's own GIF.
    const QImage many = SamplePicture(160, 120);
    const QString manyPath = Folder.Path(QStringLiteral("many.gif"));
    ASSERT_TRUE(WriteImage(manyPath, many, TImageParams()).ok());
    const QString png = Save(QStringLiteral("many.png"), many),
                  reference = Folder.Path(QStringLiteral("reference.gif"));
    ASSERT_TRUE(Magick({png, reference}));
    // Our quantiser may be at most 3 dB worse than ImageMagick's own GIF of the same picture. The
    // colour count must fit the 256-entry palette, and more than 64 colours must actually be used.
    EXPECT_GT(Psnr(MagickDecode(manyPath), many), Psnr(MagickDecode(reference), many) - 3.0);
    const QString colourCount = ToolOutput(QStringLiteral("/usr/bin/identify"),
                                           {QStringLiteral("-format"), QStringLiteral("%k"), manyPath});
    EXPECT_LE(colourCount.trimmed().toInt(), 256);
    EXPECT_GT(colourCount.trimmed().toInt(), 64);
}

// ---------------------------------------------------------------- animation

TImageParams FrameParams(int delay, bool interlaced = false) {
    // The delay is in hundredths of a second, and every frame gets disposal 3 (Previous).
    TImageParams params;
    params.HasWriteOptions = true;
    params.WriteOptions = TGifFormatInfo{delay, interlaced};
    params.GifDisposal = 3;
    return params;
}

// PIL's view of an animation: frame count, canvas size, loop, and each frame's duration.
QString PilDescription(const QString& path) {
    bool ok = false;
    // The output is one line: frames, canvas WxH, loop and durations in milliseconds. PIL
    // multiplies GIF delays by 10, so delays 10, 20 and 30 read as "3 40x40 0 100,200,300".
    const QString out =
        Python(QStringLiteral("from PIL import Image\n"
                              "im = Image.open('%1')\n"
                              "d = []\n"
                              "for i in range(im.n_frames):\n"
                              "    im.seek(i); d.append(str(im.info.get('duration')))\n"
                              "print(im.n_frames, '%dx%d' % im.size, im.info.get('loop'), ','.join(d))\n")
                   .arg(path),
               &ok);
    EXPECT_TRUE(ok);
    return out.trimmed();
}

TEST_F(GifTest, AnimationWriterAppendsFramesAndSizesTheScreenToTheLargest) {
    const QString path = Folder.Path(QStringLiteral("animated.gif"));
    // The frames are 40x30, 30x40 and 20x20. The screen takes the largest width and the largest
    // height separately, 40x40, which no single frame has.
    const QImage frames[] = {SamplePicture(40, 30), SamplePicture(30, 40).mirrored(true, false),
                             Filled(20, 20, Qt::red)};
    {
        TGifAnimationWriter writer(path);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writer.AddFrame(frames[i], FrameParams(10 * (i + 1), i == 1), {}).ok());
        EXPECT_EQ(writer.FrameCount(), 3);
        // Nothing appears at the target path until Close.
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(writer.Close().ok());
    }
    EXPECT_EQ(PilDescription(path), QStringLiteral("3 40x40 0 100,200,300"));
    const QString frameInfo =
        ToolOutput(QStringLiteral("/usr/bin/identify"),
                   {QStringLiteral("-format"), QStringLiteral("%wx%h %T %[interlace]\\n"), path});
    EXPECT_EQ(frameInfo.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("40x30 10 None"), QStringLiteral("30x40 20 GIF"),
                           QStringLiteral("20x20 30 None")}));
    const QString verbose =
        ToolOutput(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-verbose"), path});
    EXPECT_EQ(verbose.count(QStringLiteral("Dispose: Previous")), 3);
    // Each frame is its own picture; our reader shows frame 2 over nothing (frame 1 is
    // disposed to what was before it).
    const TReadResult last = ReadImage(path, 2);
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(last.Image.size(), QSize(40, 40));
    EXPECT_EQ(MaxDifference(last.Image.copy(0, 0, 20, 20), frames[2]), 0);
    EXPECT_EQ(qAlpha(last.Image.pixel(30, 30)), 0);
    // Frame 0 went through the palette, so it is compared by PSNR rather than exactly.
    EXPECT_GT(Psnr(ReadImage(path, 0).Image.copy(0, 0, 40, 30), frames[0]), 28.0);
}

TEST_F(GifTest, AnimationWriterDropsACancelledFrame) {
    const QString path = Folder.Path(QStringLiteral("cancelled.gif"));
    TGifAnimationWriter writer(path);
    ASSERT_TRUE(writer.AddFrame(Filled(20, 200, Qt::blue), FrameParams(10), {}).ok());
    int reports = 0;
    // The progress callback returns true on its first two calls and false on the third, so the
    // second frame stops part way. The writer must stay usable for further frames.
    EXPECT_EQ(
        writer.AddFrame(SamplePicture(20, 200), FrameParams(10), [&](int) { return ++reports < 3; }).Status,
        TCodecStatus::Cancelled);
    ASSERT_TRUE(writer.AddFrame(Filled(10, 10, Qt::red), FrameParams(20), {}).ok());
    ASSERT_TRUE(writer.Close().ok());
    // Only two frames remain, with durations 100 and 200. The first frame is still pure blue, so
    // the cancelled frame left no pixels behind.
    EXPECT_EQ(PilDescription(path), QStringLiteral("2 20x200 0 100,200"));
    EXPECT_EQ(MaxDifference(ReadImage(path, 0).Image, Filled(20, 200, Qt::blue)), 0);
}

TEST_F(GifTest, AnimationWriterLeavesNothingWhenAbandonedEmptyOrRefused) {
    const QString path = Folder.Path(QStringLiteral("gone.gif"));
    {
        // The writer goes out of scope without Close. No file whose name contains "gone", hidden
        // ones included, may be left behind.
        TGifAnimationWriter writer(path);
        ASSERT_TRUE(writer.AddFrame(Filled(5, 5, Qt::red), FrameParams(10), {}).ok());
    }
    EXPECT_TRUE(QDir(Folder.Path(QString()))
                    .entryList(QDir::Files | QDir::Hidden)
                    .filter(QStringLiteral("gone"))
                    .isEmpty());
    TGifAnimationWriter empty(path);
    // Closing a writer with no frames fails with WriteFailed and creates no file.
    EXPECT_EQ(empty.Close().Status, TCodecStatus::WriteFailed);
    EXPECT_FALSE(QFile::exists(path));

    const QString blocker = Folder.Path(QStringLiteral("plain-file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file stands where a directory must be, so the output cannot be opened. The failure
    // is reported by the first AddFrame as CannotOpen.
    TGifAnimationWriter refused(blocker + QStringLiteral("/out.gif"));
    EXPECT_EQ(refused.AddFrame(Filled(5, 5, Qt::red), FrameParams(10), {}).Status, TCodecStatus::CannotOpen);
}

} // namespace
