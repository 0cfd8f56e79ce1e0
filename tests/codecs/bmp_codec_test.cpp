/*
 * Tests the BMP codec against independent tools. For writing, each depth and compression record
 * index is encoded, and PIL and ImageMagick then check the file's header and pixels. For reading,
 * the registry reads fixtures made by ImageMagick, PIL and a small Python script, plus hand-built
 * run-length streams, and each result is compared with an independent decode. Damaged headers must
 * fail with a message and no image. Every file lives in the fixture's temporary folder through
 * Path.
 */
#include "codec_test_util.h"

#include "codecs/byte_io.h"

#include <QFile>
#include <functional>

using BmpCodec = CodecTest;

TEST_F(BmpCodec, WritesEveryDepthAndCompressionOfTheRecord) {
    struct Case {
        int BitDepth;        // record index
        int Compression;     // record index
        int Bits;            // expected bits per pixel in the file
        int FileCompression; // 0 none, 1 RLE8, 2 RLE4
    };
    // Each row holds the depth index, the compression index, the bits expected in the file and the
    // file's compression. Compression index 1 gives RLE only at 8 and 4 bits. At 24 and 1 bits the
    // file stays uncompressed, for example {3, 1, 1, 0}.
    const Case cases[] = {{0, 0, 24, 0}, {0, 1, 24, 0}, {1, 0, 8, 0}, {1, 1, 8, 1},
                          {2, 0, 4, 0},  {2, 1, 4, 2},  {3, 0, 1, 0}, {3, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "BitDepth " << c.BitDepth << " Compression " << c.Compression);
        // Each case starts from a fresh picture because FormatAndWrite gets the image by
        // reference. Afterwards image.Bitmap holds the picture the format step made, and the
        // probes and the ImageMagick decode are compared with that.
        TZoWorkImage image = Picture(true);
        // Names such as out-2-1.bmp keep each case's file apart, so a failing case can still be
        // inspected.
        const QString path = Path(QStringLiteral("out-%1-%2.bmp").arg(c.BitDepth).arg(c.Compression));
        ASSERT_TRUE(FormatAndWrite(TBmpFormatInfo{c.BitDepth, c.Compression}, image, path).ok());

        // PIL reports the header and the colours at six probe points spread over the 61 x 37
        // picture.
        const QJsonObject report = InspectWithPil(path, Probes(image.Bitmap.size()));
        ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
        const QJsonObject header = report["header"].toObject();
        EXPECT_EQ(header["bits"].toInt(), c.Bits);
        EXPECT_EQ(header["compression"].toInt(), c.FileCompression);
        // Paletted files must have at least two colours and at most 2^bits, for example at most 16
        // at 4 bits.
        if (c.Bits <= 8) {
            EXPECT_GT(header["colors"].toInt(), 1);
            EXPECT_LE(header["colors"].toInt(), 1 << c.Bits);
        }
        // The tolerance is needed because BMP stores resolution as whole pixels per metre. 150 dpi
        // is about 5905.5 px/m, which is stored as an integer, so the value read back is near 150
        // but not exactly 150.
        EXPECT_NEAR(header["dpi"].toArray()[0].toDouble(), 150, 0.05);
        EXPECT_NEAR(report["dpi"].toArray()[1].toDouble(), 150, 0.05);
        // 61 is the default width of Picture.
        EXPECT_EQ(report["size"].toArray()[0].toInt(), 61);
        // PIL sees exactly the picture the format step made (palette and indexes intact).
        ExpectProbesMatch(report, image.Bitmap);
        // ImageMagick decodes every pixel the same (PIL 9.4 misreads odd RLE4 runs).
        EXPECT_EQ(MaxChannelDifference(DecodeWithMagick(path), image.Bitmap), 0);
    }
}

TEST_F(BmpCodec, FlattensOntoWhiteAndKeepsTrueColourExact) {
    TZoWorkImage image = Picture(true);
    // The source is copied before the write, because the format step may change image.Bitmap.
    const QImage source = image.Bitmap;
    const QString path = Path("flat.bmp");
    ASSERT_TRUE(FormatAndWrite(TBmpFormatInfo{0, 0}, image, path).ok());
    const QImage decoded = DecodeWithPil(path);
    ASSERT_FALSE(decoded.isNull());
    // A 24-bit BMP has no alpha, so the picture is flattened onto white and a transparent pixel
    // comes back pure white.
    EXPECT_EQ(decoded.pixel(0, 20), qRgb(255, 255, 255)); // fully transparent column
    EXPECT_EQ(qAlpha(decoded.pixel(60, 20)), 255);
    // OR-ing in 0xFF000000 sets the source alpha to 255, so only the colour is compared, and it
    // must be exact.
    EXPECT_EQ(decoded.pixel(60, 20), source.pixel(60, 20) | 0xFF000000u); // fully opaque column
}

TEST_F(BmpCodec, ReadsTheCommonVariantsLikeAnIndependentDecoder) {
    const QString png = Path("source.png");
    WriteFixture(png, MakeTestPicture(53, 29));
    const QString pngAlpha = Path("source-alpha.png");
    WriteFixture(pngAlpha, MakeTestPicture(53, 29, true));
    // The script turns a bottom-up 24-bit BMP into a top-down one. It reads the pixel offset at
    // byte 10 and the width and height at 18, and rounds each row up to 4 bytes: width 53 gives
    // (53*24+31)//32*4 = 160 bytes. It then reverses the rows and stores the negated height at
    // byte 22.
    const QString flip =
        QStringLiteral("import sys, struct\n"
                       "d = bytearray(open(sys.argv[1], 'rb').read())\n"
                       "off = struct.unpack_from('<I', d, 10)[0]\n"
                       "w, h = struct.unpack_from('<ii', d, 18)\n"
                       "stride = ((w * 24 + 31) // 32) * 4\n"
                       "rows = [d[off + i * stride: off + (i + 1) * stride] for i in range(h)]\n"
                       "d[off:off + h * stride] = b''.join(reversed(rows))\n"
                       "struct.pack_into('<i', d, 22, -h)\n"
                       "open(sys.argv[2], 'wb').write(d)\n");
    struct Fixture {
        const char* Name;
        std::function<bool(const QString& out)> Make;
        int BitsPerSample; // as the reader records them
        int SamplesPerPixel;
    };
    const Fixture fixtures[] = {
        {"24-bit",
         [&](const QString& out) {
             // The bmp3: prefix forces that header version, and -type truecolor forces 24-bit
             // pixels even when the picture has few colours.
             return RunConvert({png, "-type", "truecolor", "bmp3:" + out});
         },
         8, 3},
        {"32-bit alpha bit fields",
         [&](const QString& out) {
             return RunConvert({pngAlpha, "bmp:" + out});
         },
         8, 4},
        {"8-bit",
         [&](const QString& out) {
             return RunPython(
                 "import sys\nfrom PIL import Image\n"
                 "Image.open(sys.argv[1]).convert('P', palette=Image.ADAPTIVE).save(sys.argv[2])",
                 {png, out});
         },
         8, 1},
        {"4-bit",
         [&](const QString& out) {
             // Capping at 16 colours with a palette type gives a 4-bit indexed file.
             return RunConvert({png, "-colors", "16", "-type", "palette", "bmp3:" + out});
         },
         4, 1},
        {"1-bit",
         [&](const QString& out) {
             return RunPython(
                 "import sys\nfrom PIL import Image\nImage.open(sys.argv[1]).convert('1').save(sys.argv[2])",
                 {png, out});
         },
         1, 1},
        {"RLE8",
         [&](const QString& out) {
             // 200 colours keeps the picture within an 8-bit palette, so ImageMagick can store it
             // as RLE8.
             return RunConvert({png, "-colors", "200", "-compress", "RLE", "bmp3:" + out});
         },
         8, 1},
        {"16-bit 565",
         [&](const QString& out) {
             // The reader records both 565 and 555 as 5 bits per sample, so both rows expect 5.
             return RunConvert({png, "-define", "bmp:subtype=RGB565", out});
         },
         5, 3},
        {"16-bit 555",
         [&](const QString& out) {
             return RunConvert({png, "-define", "bmp:subtype=RGB555", out});
         },
         5, 3},
        {"OS/2 core header",
         [&](const QString& out) {
             // The bmp2: prefix writes the older core header instead of the 40-byte info header.
             return RunConvert({png, "bmp2:" + out});
         },
         8, 3},
        {"top-down",
         [&](const QString& out) {
             const QString bottomUp = out + ".tmp.bmp";
             // && skips the flip when convert fails, and the lambda then reports false.
             return RunConvert({png, "-type", "truecolor", "bmp3:" + bottomUp}) &&
                    RunPython(flip, {bottomUp, out});
         },
         8, 3},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.Name);
        // Spaces and slashes are replaced, so "OS/2 core header" becomes OS_2_core_header.bmp
        // rather than a subfolder.
        const QString path =
            Path(QString::fromLatin1(f.Name).replace(u' ', u'_').replace(u'/', u'_') + ".bmp");
        ASSERT_TRUE(f.Make(path));
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        EXPECT_EQ(read.Params.SourceFormat, QStringLiteral("bmp"));
        EXPECT_EQ(read.Params.BitsPerSample, f.BitsPerSample);
        EXPECT_EQ(read.Params.SamplesPerPixel, f.SamplesPerPixel);
        const QImage reference = DecodeWithPil(path);
        ASSERT_FALSE(reference.isNull());
        // 16-bit channels are widened differently by different decoders.
        EXPECT_LE(MaxChannelDifference(read.Image, reference), f.BitsPerSample == 5 ? 4 : 0);
    }
}

TEST_F(BmpCodec, ReadsHandMadeRunLengthStreamsWithDeltasAndAbsoluteRuns) {
    // 6 x 3 pictures: an encoded run and an odd absolute run (padded); then a pixel, a
    // delta that skips three pixels (left at index 0) and two more; a full last row.
    auto bmp = [](int bits, const QByteArray& stream) {
        QByteArray d;
        TByteWriter w(d);
        const int colors = 1 << bits;
        w.Bytes("BM", 2);
        w.U32LE(uint32_t(14 + 40 + 4 * colors + stream.size()));
        w.U32LE(0);
        w.U32LE(uint32_t(14 + 40 + 4 * colors));
        w.U32LE(40);
        w.U32LE(6);
        // The height is positive, so the file is bottom-up.
        w.U32LE(3);
        w.U16LE(1);
        w.U16LE(bits);
        // These are the BMP compression codes: 1 for RLE8 and 2 for RLE4.
        w.U32LE(bits == 8 ? 1 : 2);
        w.U32LE(uint32_t(stream.size()));
        w.U32LE(0);
        w.U32LE(0);
        w.U32LE(uint32_t(colors));
        w.U32LE(0);
        for (int i = 0; i < colors; ++i)
            w.U32LE(uint32_t(qRgb(i * 16 % 256, 255 - i * 8 % 256, i * 40 % 256)) & 0xFFFFFF);
        w.Bytes(stream);
        return d;
    };
    const QByteArray rle8 = QByteArray::fromHex("0305"
                                                "000307080900"
                                                "0000"
                                                "0102"
                                                "00020300"
                                                "0204"
                                                "0000"
                                                "0603"
                                                "0001");
    const QByteArray rle4 = QByteArray::fromHex("0312"
                                                "0003abc0"
                                                "0000"
                                                "0110"
                                                "00020300"
                                                "02f0"
                                                "0000"
                                                "0634"
                                                "0001");
    // Each pair is written to disk and read back through the registry, like any other file.
    for (const auto& [name, data] : {std::pair{"rle8", bmp(8, rle8)}, std::pair{"rle4", bmp(4, rle4)}}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromLatin1(name) + ".bmp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        const TReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok()) << read.Result.Message.toStdString();
        // PIL 9.4 misreads deltas and odd absolute RLE4 runs; ImageMagick does not.
        const QImage reference = DecodeWithMagick(path);
        ASSERT_FALSE(reference.isNull());
        EXPECT_EQ(MaxChannelDifference(read.Image, reference), 0);
        // The pixels the delta skipped keep palette index 0.
        EXPECT_EQ(read.Image.pixelIndex(2, 1), 0);
        // Pixel (0,1) is written before the delta, so a non-zero index shows the row really holds
        // decoded pixels.
        EXPECT_NE(read.Image.pixelIndex(0, 1), 0);
    }
}

TEST_F(BmpCodec, RefusesDamagedHeaders) {
    struct Case {
        const char* Name;
        QByteArray Data;
    };
    // This file-header prefix is shared by all cases, and each case appends its own info-header
    // fields after it.
    QByteArray header = QByteArray::fromHex("424d"
                                            "00000000"
                                            "00000000"
                                            "36000000"
                                            "28000000");
    // The rest of a 40-byte info header after the given fields is zero.
    auto withInfo = [&](const char* hex) {
        QByteArray info = QByteArray::fromHex(hex);
        // Pads the appended fields with zeros up to 36 bytes. A case with 36 bytes or more gets no
        // padding because of the max with 0.
        return header + info + QByteArray(std::max<qsizetype>(0, 36 - info.size()), '\0');
    };
    const Case cases[] = {
        {"zero width", withInfo("00000000"
                                "01000000"
                                "0100"
                                "1800"
                                "00000000")},
        {"unknown bit count", withInfo("01000000"
                                       "01000000"
                                       "0100"
                                       "0700"
                                       "00000000")},
        {"RLE8 on 24 bits", withInfo("01000000"
                                     "01000000"
                                     "0100"
                                     "1800"
                                     "01000000")},
        {"pixels missing", withInfo("04000000"
                                    "04000000"
                                    "0100"
                                    "1800"
                                    "00000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One path serves all cases. Truncate keeps a longer earlier file from leaving stray bytes
        // after a shorter case.
        const QString path = Path("bad.bmp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Data);
        file.close();
        const TReadResult read = ReadBack(path);
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.Result.Message.isEmpty());
        // A refused file must give a message and no partial picture.
        EXPECT_TRUE(read.Image.isNull());
    }
}
