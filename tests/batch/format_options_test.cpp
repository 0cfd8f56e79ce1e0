/*
 * Tests that ApplyFormatOptions fits a working image to the chosen output record. It covers pixel
 * format and alpha, the bit depth and sample count the writer is given, which metadata is cleared,
 * GIF disposal and the ICO size table. The table-driven cases each build a fresh Working image,
 * pass the record through Apply into full settings, and compare the bitmap and Params with what
 * the row expects. The FormatOptionsOnFiles fixture writes real files into a temporary directory
 * and reads them back with PIL through InspectWithPil. Those file tests check the opaque alpha a
 * PNG gains from a JPEG source, BMP header depths, and how resize settings decide the written
 * resolution.
 */
#include "batch/format_options.h"
#include "codecs/image_io.h"
#include "operations/resize_info.h"
#include "support/fixtures.h"
#include "support/format_check.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

namespace {

// A working image with transparency and every kind of metadata the step may clear.
TZoWorkImage Working(bool alpha = true) {
    // Every field set here is one the metadata test expects to be either kept or cleared, and
    // alpha defaults to on so that flattening and alpha dropping can be told apart.
    TZoWorkImage image;
    image.Bitmap = MakeTestPicture(40, 24, alpha);
    TImageParams& p = image.Params;
    // The byte arrays only need to be non-empty, so that a cleared field compares unequal to its
    // earlier value.
    p.Exif = QByteArray("MM\0*exif", 8);
    p.Iptc = QByteArray("\x1c\x02\x05iptc", 7);
    p.Xmp = QByteArray("<x:xmpmeta/>");
    p.DocumentName = QStringLiteral("document");
    p.ImageDescription = QStringLiteral("description");
    return image;
}

// The record is wrapped into complete settings, so each case takes the same path a real conversion
// takes. The ICO test relies on the record itself coming back unchanged.
void Apply(const TFormatInfo& record, TZoWorkImage& image) {
    ApplyFormatOptions(SettingsWithFormat(record), image);
}

} // namespace

TEST(FormatOptions, DepthAndAlphaFollowTheRecordOfEveryFormat) {
    // Keep demands a bitmap equal to the source. The other values check only the resulting format,
    // alpha and palette size.
    enum TExpect { Keep, Rgb, Argb, Indexed256, Indexed16, Mono };
    struct Case {
        const char* Name;
        TFormatInfo Record;
        TExpect Pixels;
        int Bits, Samples; // recorded for the writer; 0 = left at the reader's default 8/3
        bool Flattened;    // transparent pixels became white
    };
    // The "bmp unknown index" row shows that an out-of-range depth index still gives 32-bit RGB
    // and leaves the writer's bits and samples at 8 and 3. For the formats marked Keep, the bitmap
    // must be left exactly as it was read.
    const Case cases[] = {
        {"jpeg", TJpgFormatInfo{}, Rgb, 8, 3, true},
        {"bmp 24", TBmpFormatInfo{0, 0}, Rgb, 8, 3, true},
        {"bmp 8", TBmpFormatInfo{1, 1}, Indexed256, 8, 1, true},
        {"bmp 4", TBmpFormatInfo{2, 0}, Indexed16, 4, 1, true},
        {"bmp 1", TBmpFormatInfo{3, 0}, Mono, 1, 1, true},
        {"bmp unknown index", TBmpFormatInfo{9, 0}, Rgb, 0, 0, true},
        {"png 32", TPngFormatInfo{0, 6, 0, false}, Argb, 8, 4, false},
        {"png 24", TPngFormatInfo{1, 6, 0, false}, Rgb, 8, 3, false},
        {"png 8", TPngFormatInfo{2, 6, 0, false}, Indexed256, 8, 1, false},
        {"pdf", TPdfFormatInfo{}, Rgb, 0, 0, true},
        {"tga 32", TTgaFormatInfo{0, 1, 1.0}, Argb, 8, 4, false},
        {"tga 24", TTgaFormatInfo{1, 0, 1.0}, Rgb, 8, 3, false},
        {"tga 8", TTgaFormatInfo{2, 0, 1.0}, Indexed256, 8, 1, false},
        {"tiff 24", TTifFormatInfo{5, 0, 80, 0, true, true}, Rgb, 8, 3, true},
        {"tiff 4", TTifFormatInfo{5, 2, 80, 0, true, true}, Indexed16, 4, 1, true},
        {"tiff 1", TTifFormatInfo{4, 3, 80, 0, true, true}, Mono, 1, 1, true},
        {"gif", TGifFormatInfo{10, false}, Keep, 0, 0, false},
        {"psd", TPsdFormatInfo{}, Keep, 0, 0, false},
        {"pcx 8", TPcxFormatInfo{1, 1}, Indexed256, 8, 1, true},
        {"pcx 1", TPcxFormatInfo{1, 3}, Mono, 1, 1, true},
        {"ico", TIcoFormatInfo{}, Keep, 0, 0, false},
        {"webp", TWebpFormatInfo{}, Keep, 0, 0, false},
        {"avif", TAvifFormatInfo{}, Keep, 0, 0, false},
        {"jxl", TJxlFormatInfo{}, Keep, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Apply changes the image in place, so every row starts from its own fresh copy.
        TZoWorkImage image = Working();
        // The copy keeps the original pixels because QImage detaches on write, so it stays usable
        // for comparison after Apply.
        const QImage source = image.Bitmap;
        // The record's variant index is compared afterwards with the alternative stored in
        // WriteOptions.
        TFormatInfo record = c.Record;
        Apply(record, image);
        const QImage& out = image.Bitmap;
        switch (c.Pixels) {
        case Keep:
            EXPECT_EQ(out, source);
            break;
        case Rgb:
            EXPECT_FALSE(out.hasAlphaChannel());
            EXPECT_EQ(out.depth(), 32);
            break;
        case Argb:
            EXPECT_TRUE(out.hasAlphaChannel());
            // An unchanged pixel, including its alpha, shows that a 32-bit-with-alpha record
            // neither flattens nor quantises.
            EXPECT_EQ(out.pixel(5, 5), source.pixel(5, 5));
            break;
        case Indexed256:
        case Indexed16:
            EXPECT_EQ(out.format(), QImage::Format_Indexed8);
            // The bounds require the palette to use more than half its slots. For Indexed16 that
            // means 9 to 16 colours, and for Indexed256 it means 129 to 256, so a quantiser that
            // collapses colours fails.
            EXPECT_LE(out.colorCount(), c.Pixels == Indexed16 ? 16 : 256);
            EXPECT_GT(out.colorCount(), c.Pixels == Indexed16 ? 8 : 128);
            break;
        case Mono:
            EXPECT_EQ(out.format(), QImage::Format_Mono);
            break;
        }
        // A zero in the row stands for the defaults. The "pdf" row, for example, expects 8 bits
        // and 3 samples.
        EXPECT_EQ(image.Params.WriteBitsPerSample, c.Bits ? c.Bits : 8);
        EXPECT_EQ(image.Params.WriteSamplesPerPixel, c.Samples ? c.Samples : 3);
        // Without write options the index comparison below would mean nothing, so the case stops
        // here.
        ASSERT_TRUE(image.Params.HasWriteOptions);
        // The writer must see the options of the format that was chosen, so the variant
        // alternatives have to match.
        EXPECT_EQ(image.Params.WriteOptions.index(), record.index());
        // Column 0 of the test picture is fully transparent.
        if (c.Flattened && out.depth() == 32) {
            EXPECT_EQ(out.pixel(0, 10), qRgb(255, 255, 255));
        }
        if (!c.Flattened && c.Pixels == Rgb) { // drop alpha shows the colour under transparency
            // ORing in 0xFF000000 sets full alpha, so the expected value is the source's own
            // colour beneath its transparent pixel, made opaque.
            EXPECT_EQ(out.pixel(0, 10), source.pixel(0, 10) | 0xFF000000u);
        }
    }
}

// Each record's EXIF and IPTC switches decide what survives. Formats without such switches keep
// both, except the web formats, which always lose IPTC.
TEST(FormatOptions, MetadataIsStrippedOnlyWhereTheRecordAsks) {
    struct Case {
        const char* Name;
        TFormatInfo Record;
        // ExifKept also governs XMP, DocumentName and ImageDescription, as the checks below show.
        bool ExifKept;
        bool IptcKept;
    };
    const Case cases[] = {
        {"jpeg keep both", TJpgFormatInfo{80, 0, false, false, true, true}, true, true},
        {"jpeg no exif", TJpgFormatInfo{80, 0, false, false, false, true}, false, true},
        {"jpeg no iptc", TJpgFormatInfo{80, 0, false, false, true, false}, true, false},
        {"tiff no exif", TTifFormatInfo{5, 0, 80, 0, false, true}, false, true},
        {"tiff no iptc", TTifFormatInfo{5, 0, 80, 0, true, false}, true, false},
        {"bmp", TBmpFormatInfo{}, true, true},
        {"png", TPngFormatInfo{}, true, true},
        {"pdf", TPdfFormatInfo{}, true, true},
        {"tga", TTgaFormatInfo{}, true, true},
        {"gif", TGifFormatInfo{}, true, true},
        {"psd", TPsdFormatInfo{}, true, true},
        {"pcx", TPcxFormatInfo{}, true, true},
        {"ico", TIcoFormatInfo{}, true, true},
        // The web formats have no place for IPTC; EXIF and XMP go as asked.
        {"webp", TWebpFormatInfo{}, true, false},
        {"webp no exif", TWebpFormatInfo{80, false, 4, false}, false, false},
        {"avif", TAvifFormatInfo{}, true, false},
        {"avif no exif", TAvifFormatInfo{60, 6, false}, false, false},
        {"jxl", TJxlFormatInfo{}, true, false},
        {"jxl no exif", TJxlFormatInfo{0, 90, 1.0, 7, false, false}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZoWorkImage image = Working();
        // The full parameter set is copied first, so each kept field can be compared with its
        // original value.
        const TImageParams before = image.Params;
        TFormatInfo record = c.Record;
        Apply(record, image);
        const TImageParams& p = image.Params;
        // A cleared field must be empty, not merely different from before.
        EXPECT_EQ(p.Exif, c.ExifKept ? before.Exif : QByteArray());
        EXPECT_EQ(p.Xmp, c.ExifKept ? before.Xmp : QByteArray());
        EXPECT_EQ(p.DocumentName, c.ExifKept ? before.DocumentName : QString());
        EXPECT_EQ(p.ImageDescription, c.ExifKept ? before.ImageDescription : QString());
        EXPECT_EQ(p.Iptc, c.IptcKept ? before.Iptc : QByteArray());
    }
}

// A GIF record sets disposal 3 on the image and carries its delay and interlace flag through into
// WriteOptions.
TEST(FormatOptions, GifFramesRestoreToPreviousWithTheRecordsDelay) {
    TZoWorkImage image = Working();
    TFormatInfo record = TGifFormatInfo{10, true};
    Apply(record, image);
    EXPECT_EQ(image.Params.GifDisposal, 3);
    ASSERT_TRUE(std::holds_alternative<TGifFormatInfo>(image.Params.WriteOptions));
    EXPECT_EQ(std::get<TGifFormatInfo>(image.Params.WriteOptions).DelayTime, 10);
    EXPECT_TRUE(std::get<TGifFormatInfo>(image.Params.WriteOptions).Interlaced);
}

TEST(FormatOptions, IcoAutoSizesAreComputedPerImageOnTheImage) {
    struct Case {
        QSize Picture;
        bool Colors256;
        QList<int> Sizes;
    };
    // Automatic sizes are the table sizes that do not exceed the picture's larger side, with 16
    // always present. For example, 100x40 gives 64 and below, 40x300 reaches 256, 128x20 includes
    // 128 itself, and 10x10 still gets 16.
    const Case cases[] = {
        {{100, 40}, false, {64, 48, 32, 24, 16}},           {{100, 40}, true, {64, 48, 32, 24, 16}},
        {{40, 300}, false, {256, 128, 64, 48, 32, 24, 16}}, {{10, 10}, true, {16}},
        {{128, 20}, false, {128, 64, 48, 32, 24, 16}},
    };
    // Bit i of the mask stands for order[i]. For example, 64 is at index 2, so it sets bit 1<<2.
    const QList<int> order = {256, 128, 64, 48, 32, 24, 16}; // the Sizes bits from 0 up
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Picture.width() << "x" << c.Picture.height() << " 256 colours " << c.Colors256);
        TZoWorkImage image;
        image.Bitmap = MakeTestPicture(c.Picture.width(), c.Picture.height(), true);
        TFormatInfo record = TIcoFormatInfo{c.Colors256, true, 0};
        Apply(record, image);
        // For 100x40 the sizes 64, 48, 32, 24 and 16 sit at indices 2 to 6, giving the mask
        // 4+8+16+32+64 = 124.
        uint8_t bits = 0;
        for (int size : c.Sizes)
            bits |= uint8_t(1 << order.indexOf(size));
        // The record passed in keeps Sizes at 0, and the computed mask appears only in the image's
        // WriteOptions.
        EXPECT_EQ(std::get<TIcoFormatInfo>(record).Sizes, 0) << "the request is only read";
        EXPECT_EQ(std::get<TIcoFormatInfo>(image.Params.WriteOptions).Sizes, bits);
        // Expected entry order is every 32-bit entry from largest to smallest, followed by the
        // same sizes at 8 bits when 256 colours are requested.
        std::vector<TIcoEntry> expected;
        for (int bitCount : {32, 8})
            if (bitCount == 32 || c.Colors256)
                for (int size : c.Sizes)
                    expected.push_back({size, bitCount});
        ASSERT_EQ(image.Params.IcoEntries.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(image.Params.IcoEntries[i].Size, expected[i].Size) << i;
            EXPECT_EQ(image.Params.IcoEntries[i].BitCount, expected[i].BitCount) << i;
        }
    }
    // With AutoSize off the record's own sizes stay and make the table.
    TZoWorkImage image;
    image.Bitmap = MakeTestPicture(300, 300);
    // Mask 2|16 sets bits 1 and 4, which are sizes 128 and 32. The 300x300 picture would allow 256
    // under AutoSize, yet only these two entries appear.
    TFormatInfo record = TIcoFormatInfo{false, false, uint8_t(2 | 16)};
    Apply(record, image);
    EXPECT_EQ(std::get<TIcoFormatInfo>(record).Sizes, 2 | 16);
    ASSERT_EQ(image.Params.IcoEntries.size(), 2u);
    EXPECT_EQ(image.Params.IcoEntries[0].Size, 128);
    EXPECT_EQ(image.Params.IcoEntries[1].Size, 32);
}

// Each test gets its own temporary directory, which QTemporaryDir deletes when the fixture is
// destroyed.
class FormatOptionsOnFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // A JPEG source written by Qt's own writer, at 72 dpi.
    TZoWorkImage JpegSource() {
        QImage picture = MakeTestPicture(48, 32);
        picture.setDotsPerMeterX(2835);
        picture.setDotsPerMeterY(2835);
        const QString path = Path("source.jpg");
        // Qt's writer saves at quality 95. The program's reader then loads the file, so Params
        // carry the file's resolution and a bitmap without alpha.
        picture.save(path, "JPEG", 95);
        TZoWorkImage image;
        // Reading frame 0 with default options fills both the bitmap and Params, the same way a
        // batch source is loaded.
        EXPECT_TRUE(ReadWorkImage(path, 0, TReadOptions(), image).ok());
        return image;
    }
    QTemporaryDir FDir;
};

TEST_F(FormatOptionsOnFiles, PngFromJpegGainsOpaqueAlphaAndBmpDepthsFollowTheIndex) {
    struct Case {
        const char* Name;
        TFormatInfo Record;
        const char* File;
        const char* Mode; // PIL's mode
        int BmpBits;      // 0 for PNG
    };
    const Case cases[] = {
        {"png 32", TPngFormatInfo{0, 6, 0, false}, "out.png", "RGBA", 0},
        {"bmp 1 bit", TBmpFormatInfo{3, 0}, "mono.bmp", "P", 1},
        {"bmp 24 bit", TBmpFormatInfo{0, 0}, "rgb.bmp", "RGB", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZoWorkImage image = JpegSource();
        // This guards the premise: any alpha found in the PNG output must have been added by the
        // format step.
        ASSERT_FALSE(image.Bitmap.hasAlphaChannel());
        const QString path = Path(QString::fromLatin1(c.File));
        // FormatAndWrite applies the record and writes the file, so the file on disk shows the
        // combined result.
        ASSERT_TRUE(FormatAndWrite(c.Record, image, path).ok());
        // Three pixels are probed: both corners and one inside the picture.
        const QJsonObject report = InspectWithPil(path, {{0, 0}, {24, 16}, {47, 31}});
        ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
        EXPECT_EQ(report["mode"].toString(), QString::fromLatin1(c.Mode));
        // BMP rows check the header bit count. The PNG row checks that every probed pixel has
        // alpha 255, meaning the added channel is fully opaque.
        if (c.BmpBits)
            EXPECT_EQ(report["header"].toObject()["bits"].toInt(), c.BmpBits);
        else
            for (const QJsonValue& pixel : report["pixels"].toArray())
                EXPECT_EQ(pixel.toArray()[3].toInt(), 255);
    }
}

TEST_F(FormatOptionsOnFiles, ResolutionComesFromABySizeResizeOrStaysTheSources) {
    struct Case {
        const char* Name;
        bool Enabled;
        TResizeType Kind;
        int Resolution;
        double Dpi;
    };
    // Only an enabled by-size resize with a non-zero resolution changes the DPI. Resolution 0, a
    // percent resize, or a disabled resize all keep the source's 72.
    const Case cases[] = {
        {"by size, resolution 0", true, rtBySize, 0, 72},
        {"by size, resolution 300", true, rtBySize, 300, 300},
        {"by percent", true, rtByPercent, 300, 72},
        {"no resize", false, rtBySize, 300, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZoWorkImage image = JpegSource();
        EXPECT_NEAR(image.Params.DpiX, 72, 0.01);
        TResizeSettings resize;
        resize.Enabled = c.Enabled;
        resize.Kind = c.Kind;
        resize.BySize.Resolution = c.Resolution;
        // The name encodes resolution, kind and the enabled flag, so every case writes a file of
        // its own. For example, "by size 300" and "no resize 300" differ only in the last field.
        const QString path =
            Path(QStringLiteral("dpi-%1-%2-%3.bmp").arg(c.Resolution).arg(c.Kind).arg(c.Enabled));
        ASSERT_TRUE(FormatAndWrite(TBmpFormatInfo{0, 0}, image, path, &resize).ok());
        const QJsonObject report = InspectWithPil(path);
        // The 0.05 tolerance absorbs the rounding from BMP's whole pixels-per-metre fields.
        EXPECT_NEAR(report["dpi"].toArray()[0].toDouble(), c.Dpi, 0.05);
        EXPECT_NEAR(report["dpi"].toArray()[1].toDouble(), c.Dpi, 0.05);
    }
}
