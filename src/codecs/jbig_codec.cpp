// JBIG (JBIG1, ITU T.82) through jbigkit (reading only). A bi-level image entity has no
// signature, so the probe wants a JBIG extension (.jbg, .jbig, .bie) and a plausible
// 20-byte header. One plane gives a black-and-white picture (1 is black), several
// planes a grey picture (merged with Gray code, as jbigkit's tools write them).
#include "codecs/codec_list.h"
#include "codecs/whole_file.h"

#include <QFileInfo>
extern "C" { // jbig.h has no C++ guard
#include <jbig.h>
}

#include <cstring>

namespace {

// The header is 20 bytes: three 1-byte counts, a zero byte, three 32-bit big-endian fields, then
// option bytes. The width is at 4 and the height at 8.
constexpr int kHeaderSize = 20;

quint32 Big32(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

bool PlausibleHeader(const QByteArray& head) {
    if (head.size() < kHeaderSize)
        return false;
    const auto* d = reinterpret_cast<const uchar*>(head.constData());
    const int dl = d[0], layers = d[1], planes = d[2];
    // Since no signature exists, only ranges are checked. The first count may not exceed the
    // second, the second must stay below 32, there must be at least one plane, byte 3 must be zero
    // and the three 32-bit fields must be non-zero.
    return dl <= layers && layers < 32 && planes >= 1 && d[3] == 0 && Big32(d + 4) > 0 && Big32(d + 8) > 0 &&
           Big32(d + 12) > 0 && d[16] <= 127 && (d[18] & 0xf0) == 0 && (d[19] & 0x80) == 0;
}

// The state shared with TakeMerged across callbacks: the target picture and the running pixel
// index.
struct TMergedGrey {
    QImage* Image = nullptr;
    qsizetype Position = 0;
};

// jbigkit hands the merged grey rows over in pieces of any length.
void TakeMerged(unsigned char* start, size_t length, void* user) {
    auto* merged = static_cast<TMergedGrey*>(user);
    QImage& image = *merged->Image;
    const qsizetype width = image.width(), total = width * image.height();
    // The index runs on across calls, so a piece may start mid-row. With width 10, index 23 is row
    // 2, column 3. Bytes beyond the last pixel are dropped.
    for (size_t i = 0; i < length && merged->Position < total; ++i, ++merged->Position)
        image.scanLine(int(merged->Position / width))[merged->Position % width] = start[i];
}

class TJbigCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("jbig"); }
    QStringList Extensions() const override { return {"jbg", "jbig", "bie"}; }
    bool Probe(const QByteArray& head, const QString& fileName) const override {
        // Both the extension and the header ranges must match, because the header alone is too
        // weak a signature.
        return Extensions().contains(QFileInfo(fileName).suffix().toLower()) && PlausibleHeader(head);
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
};

TReadResult TJbigCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, kMaxWholeFileBytes, data); !out.ok())
        return out;
    if (!PlausibleHeader(data)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not a JBIG file"));
        return out;
    }
    const auto* header = reinterpret_cast<const uchar*>(data.constData());
    const quint32 width = Big32(header + 4), height = Big32(header + 8);
    const int planes = header[2];
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = int(std::min<quint32>(width, INT32_MAX));
    params.OriginalHeight = int(std::min<quint32>(height, INT32_MAX));
    // The plane count is reported as the bit depth, one grey sample per pixel.
    params.BitsPerSample = planes;
    params.SamplesPerPixel = 1;
    if (options.HeaderOnly)
        return out;
    // The pixel limit and the 8-plane limit come after the header-only return, so a header read
    // still reports such files.
    if (out.Result = CheckPixelLimit(width, height); !out.ok())
        return out;
    // Merged grey values are stored in 8-bit pixels, so more than 8 planes cannot be held.
    if (planes > 8) {
        out.Result = TCodecResult::Fail(TCodecStatus::Unsupported, QStringLiteral("more than 8 bit planes"));
        return out;
    }

    jbg_dec_state state;
    jbg_dec_init(&state);
    // The decoder may not produce a larger picture than the header declared.
    jbg_dec_maxsize(&state, width, height);
    int status = JBG_EAGAIN;
    constexpr qsizetype kPiece = 64 * 1024;
    qsizetype at = 0;
    bool cancelled = false;
    // Data is fed in 64 KiB pieces. `used` says how much the decoder consumed, and JBG_EAGAIN asks
    // for more.
    while (at < data.size() && status == JBG_EAGAIN) {
        size_t used = 0;
        const qsizetype n = std::min(kPiece, data.size() - at);
        status = jbg_dec_in(&state, reinterpret_cast<unsigned char*>(data.data() + at), size_t(n), &used);
        at += qsizetype(used);
        if (status == JBG_EAGAIN && used == 0)
            break; // no progress: should not happen, but never loop for ever
        // Progress is the share of bytes consumed, so cancelling takes effect between pieces.
        if (!ProgressGoesOn(options.Progress, int(100 * at / data.size()))) {
            cancelled = true;
            break;
        }
    }
    if (cancelled || status != JBG_EOK) {
        jbg_dec_free(&state);
        // JBG_EAGAIN after all the data means the decoder still wanted more, so the file ended
        // early.
        out.Result =
            cancelled ? Cancelled()
            : status == JBG_EAGAIN
                ? TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the JBIG file is cut short"))
                : TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromLatin1(jbg_strerror(status)));
        return out;
    }
    const unsigned long w = jbg_dec_getwidth(&state), h = jbg_dec_getheight(&state);
    const int decodedPlanes = jbg_dec_getplanes(&state);
    // The decoded size may not exceed the header's, which the pixel limit already passed, and the
    // plane count must agree.
    if (w == 0 || h == 0 || w > width || h > height || decodedPlanes != planes) {
        jbg_dec_free(&state);
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                        QStringLiteral("the JBIG data does not match its header"));
        return out;
    }
    if (planes == 1) {
        out.Image = QImage(int(w), int(h), QImage::Format_Mono);
        const unsigned char* bits = jbg_dec_getimage(&state, 0);
        // Rows are packed to whole bytes, so a width of 10 takes 2 bytes per row. The size check
        // ensures the buffer holds all h rows before copying.
        const size_t rowBytes = (w + 7) / 8;
        if (!out.Image.isNull() && bits && jbg_dec_getsize(&state) >= rowBytes * h) {
            // Index 0 is white and index 1 black, so a set bit shows black.
            out.Image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            for (unsigned long y = 0; y < h; ++y)
                std::memcpy(out.Image.scanLine(int(y)), bits + y * rowBytes, rowBytes);
        } else {
            out.Image = QImage();
        }
    } else {
        out.Image = QImage(int(w), int(h), QImage::Format_Grayscale8);
        if (!out.Image.isNull()) {
            TMergedGrey merged{&out.Image, 0};
            // The second argument asks jbigkit to undo Gray code while merging, giving plain grey
            // levels.
            jbg_dec_merge_planes(&state, 1, TakeMerged, &merged);
            // Scale the plane count's range to 0..255.
            const int max = (1 << planes) - 1;
            for (unsigned long y = 0; y < h; ++y) {
                uchar* line = out.Image.scanLine(int(y));
                for (unsigned long x = 0; x < w; ++x)
                    line[x] = uchar(std::min(int(line[x]), max) * 255 / max);
            }
        }
    }
    // The decoder state is freed on every path after its setup, before the result is set.
    jbg_dec_free(&state);
    // A null picture is reported as a memory shortage. In the one-plane case this includes a
    // missing or short buffer.
    if (out.Image.isNull())
        out.Result =
            TCodecResult::Fail(TCodecStatus::TooLarge, QStringLiteral("not enough memory for the picture"));
    return out;
}

} // namespace

std::unique_ptr<TCodec> CreateJbigCodec() {
    return std::make_unique<TJbigCodec>();
}
