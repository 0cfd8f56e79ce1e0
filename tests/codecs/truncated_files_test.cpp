/*
 * Checks that every reader turns down a file that ends too early. The first test makes one whole
 * file per format, either with our own writer or by converting a PNG fixture with ImageMagick. It
 * checks that the whole file reads, then reads copies cut to several lengths. Each cut copy must
 * fail with a message, give no picture, and have a status other than CannotOpen. The second test
 * writes hand-made headers followed by only a few bytes, and expects Corrupt with a message that
 * contains "truncated".
 */
#include "codec_test_util.h"

#include <functional>

using TruncatedFiles = CodecTest;

// Every reader of ours, on a file cut short at several points: a clear error, no
// picture, no crash.
TEST_F(TruncatedFiles, GiveAClearErrorForEveryFormat) {
    // Only the ImageMagick cases convert this fixture; each of our own writers draws its own
    // picture.
    const QString png = Path("source.png");
    WriteFixture(png, MakeTestPicture(300, 90, true));
    struct Case {
        const char* Name;
        std::function<bool(const QString& out)> Make;
    };
    // Turns a format record into a maker: each call builds a new 300x90 picture and writes it, and
    // reports success only when the write's result is ok.
    auto ours = [this](TFormatInfo record) {
        return [this, record](const QString& out) {
            TZoWorkImage image = Picture(true, 300, 90);
            return FormatAndWrite(record, image, out).ok();
        };
    };
    // The inner lambda copies png and args by value, so the returned maker still works after
    // magick returns; the extra arguments go between the source and the output path.
    auto magick = [&](QStringList args) {
        return [=](const QString& out) { return RunConvert(QStringList{png} + args + QStringList{out}); };
    };
    const Case cases[] = {
        {"plain.bmp", ours(TBmpFormatInfo{0, 0})},
        {"rle8.bmp", ours(TBmpFormatInfo{1, 1})},
        {"rle4.bmp", ours(TBmpFormatInfo{2, 1})},
        {"raw.tga", ours(TTgaFormatInfo{0, 0, 1.0})},
        {"rle.tga", ours(TTgaFormatInfo{2, 1, 1.0})},
        {"rle.pcx", ours(TPcxFormatInfo{1, 0})},
        {"palette.pcx", ours(TPcxFormatInfo{1, 1})},
        {"page.dcx", magick({})},
        {"layered.psd", ours(TPsdFormatInfo{})},
        {"raw.psd", magick({"-alpha", "off", "-compress", "none"})},
        {"bitmaps.ico", ours(TIcoFormatInfo{true, false, uint8_t(8 | 16)})},
        {"png.ico", magick({"-define", "icon:auto-resize=256"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(QString::fromLatin1(c.Name));
        // The whole file has to be made and read back first, so that a failure below comes from
        // the cut and not from a bad file.
        ASSERT_TRUE(c.Make(path));
        ASSERT_TRUE(ReadBack(path).ok());
        const qint64 size = QFileInfo(path).size();
        // Cut points for a 10000-byte file: 9000, 5000, 600 and 40 bytes, so the reader ends in
        // the pixel data, in the middle of the file and near the header.
        for (qint64 keep : {size * 9 / 10, size / 2, qint64(600), qint64(40)}) {
            SCOPED_TRACE(keep);
            const TReadResult read = ReadBack(Cut(path, keep));
            EXPECT_FALSE(read.ok());
            EXPECT_TRUE(read.Image.isNull());
            EXPECT_FALSE(read.Result.Message.isEmpty());
            // The cut file does exist, so the failure has to come from its content and not from
            // being unable to open it.
            EXPECT_NE(read.Result.Status, TCodecStatus::CannotOpen);
        }
    }
}

// Headers that promise a large picture (within the pixel limit) in a file of a few
// bytes: refused as truncated.
TEST_F(TruncatedFiles, HeadersPromisingMoreThanTheFileHoldsAreRefused) {
    struct Case {
        const char* Name;
        QByteArray Data;
    };
    const Case cases[] = {
        {"big.bmp", QByteArray::fromHex("424d"
                                        "00000000"
                                        "00000000"
                                        "36000000"
                                        "28000000"
                                        "803e0000"
                                        "803e0000"
                                        "0100"
                                        "1800"
                                        "00000000") +
                        QByteArray(20, '\0') + QByteArray(64, '\x7f')},
        {"big.psd", QByteArray::fromHex("38425053"
                                        "0001"
                                        "000000000000"
                                        "0003"
                                        "0bebc200"
                                        "00000001"
                                        "0008"
                                        "0003"
                                        "00000000"
                                        "00000000"
                                        "00000000"
                                        "0001") +
                        QByteArray(64, '\0')},
        {"big.pcx", QByteArray::fromHex("0a050008"
                                        "0000"
                                        "0000"
                                        "ff3e"
                                        "ff3e"
                                        "4800"
                                        "4800") +
                        QByteArray(48, '\0') +
                        QByteArray::fromHex("00"
                                            "03"
                                            "003f"
                                            "0100") +
                        QByteArray(58, '\0') + QByteArray(64, '\x11')},
    };
    // The bytes are written raw and read through the usual reader path, so format detection sees
    // them as it would see any file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Data);
        file.close();
        const TReadResult read = ReadBack(path);
        EXPECT_FALSE(read.ok());
        // Corrupt, rather than any failure at all, shows the reader compared the header with the
        // bytes actually there.
        EXPECT_EQ(read.Result.Status, TCodecStatus::Corrupt);
        EXPECT_TRUE(read.Result.Message.contains(QStringLiteral("truncated")))
            << read.Result.Message.toStdString();
    }
}
