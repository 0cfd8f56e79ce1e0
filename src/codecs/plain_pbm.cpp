/*
 * Reads plain "P1" PBM files. TPbmScanner walks the bytes after the magic, skipping whitespace and
 * comments, first for the two header numbers and then one character per pixel. PlainPbmSize checks
 * the header. ReadPlainPbm rescans it with a fresh scanner and sets a bit for each '1'.
 */
#include "codecs/plain_pbm.h"

#include "codecs/codec_list.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Reads the file from a position on, skipping whitespace and comments ("#" to the end
// of the line), which may stand anywhere in the header and between the bits.
class TPbmScanner {
public:
    // Starts after "P1"; callers check the magic first.
    explicit TPbmScanner(const QByteArray& data) : FData(data), FPos(2) {}

    // The next character that is neither whitespace nor in a comment; 0 at the end.
    char Next() {
        while (FPos < FData.size()) {
            const char c = FData[FPos];
            if (IsSpace(c)) {
                ++FPos;
            } else if (c == '#') {
                // A comment ends before CR or LF, and that character is then consumed as
                // whitespace.
                while (FPos < FData.size() && FData[FPos] != '\n' && FData[FPos] != '\r')
                    ++FPos;
            } else {
                ++FPos;
                return c;
            }
        }
        return 0;
    }

    // A decimal number of the header; -1 when there is none.
    qint64 Number() {
        char c = Next();
        if (c < '0' || c > '9')
            return -1;
        qint64 value = 0;
        for (;;) {
            value = value * 10 + (c - '0');
            // Stops once the value passes 2^31, so value * 10 cannot overflow.
            if (value > (qint64(1) << 31))
                return -1;
            if (FPos >= FData.size() || FData[FPos] < '0' || FData[FPos] > '9')
                return value;
            c = FData[FPos++];
        }
    }

private:
    // A reference: the scanner must not outlive the data it reads.
    const QByteArray& FData;
    qsizetype FPos;
};

} // namespace

bool IsPlainPbm(const QByteArray& head) {
    return head.size() >= 3 && head.startsWith("P1") && (IsSpace(head[2]) || head[2] == '#');
}

bool PlainPbmSize(const QByteArray& data, int& width, int& height) {
    if (!IsPlainPbm(data))
        return false;
    TPbmScanner scan(data);
    const qint64 w = scan.Number(), h = scan.Number();
    // 2147483648 (2^31) passes Number but is refused here.
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

TCodecResult ReadPlainPbm(const QByteArray& data, QImage& image) {
    int width = 0, height = 0;
    if (!PlainPbmSize(data, width, height))
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the header gives no picture size"));
    if (TCodecResult limit = CheckPixelLimit(width, height); !limit.ok())
        return limit;
    image = QImage(width, height, QImage::Format_Mono);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Index 0 is white, so only '1' bits need setting.
    image.fill(0);
    TPbmScanner scan(data);
    // The header is parsed again to reach the pixels; it was already validated.
    scan.Number();
    scan.Number();
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Next skips whitespace and comments, so "0110" and "0 1 1 0" read the same. Bytes
            // after the last pixel are ignored.
            const char c = scan.Next();
            if (c != '0' && c != '1')
                return TCodecResult::Fail(
                    TCodecStatus::Corrupt,
                    c ? QStringLiteral("row %1 holds a character that is no bit").arg(y + 1)
                      : QStringLiteral("the file ends before row %1 is complete").arg(y + 1));
            // Bits go MSB first: x = 10 sets byte 1 with mask 0x20.
            if (c == '1')
                line[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return TCodecResult::Success();
}
