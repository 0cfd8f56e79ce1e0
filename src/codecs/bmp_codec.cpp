// Windows BMP: every common variant in (1 to 32 bits, RLE8/RLE4, top-down, bit fields,
// OS/2 core headers), and out as 24-bit, or 8, 4 or 1 bit with a palette, RLE8 or RLE4
// where the format allows it, with the resolution in pixels per metre.
#include "codecs/codec_list.h"
#include "codecs/dib.h"
#include "codecs/pixel_depth.h"

namespace {

constexpr size_t kFileHeaderSize = 14;

class TBmpCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("bmp"); }
    QStringList Extensions() const override { return {"bmp", "dib"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        if (head.size() < 18 || !head.startsWith("BM"))
            return false;
        TByteReader r(head);
        r.Seek(14);
        const uint32_t headerSize = r.U32LE();
        return headerSize == 12 || (headerSize >= 16 && headerSize <= 1024);
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TBmpCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, data); !out.ok())
        return out;
    if (size_t(data.size()) < kFileHeaderSize + 4 || !data.startsWith("BM")) {
        out.Result = data.startsWith("BM")
                         ? Truncated()
                         : TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not a BMP file"));
        return out;
    }
    TByteReader r(data);
    r.Seek(10);
    const uint32_t pixelOffset = r.U32LE();
    TDibHeader header;
    if (out.Result = ReadDibHeader(data, kFileHeaderSize, false, header); !out.ok())
        return out;
    TImageParams& p = out.Params;
    p.SourceFormat = Name();
    p.OriginalWidth = header.Width;
    p.OriginalHeight = header.Height;
    p.DpiX = header.DpiX;
    p.DpiY = header.DpiY;
    if (header.BitCount <= 8) {
        p.BitsPerSample = header.BitCount;
        p.SamplesPerPixel = 1;
    } else {
        p.BitsPerSample = header.BitCount == 16 ? 5 : 8;
        p.SamplesPerPixel = header.HasAlpha() ? 4 : 3;
    }
    if (options.HeaderOnly)
        return out;
    // An offset that points into the headers is a common fault; fall back to the
    // position right after the palette.
    const size_t after = header.PaletteOffset + size_t(header.PaletteEntries()) * (header.CoreHeader ? 3 : 4);
    const size_t start = pixelOffset >= after ? pixelOffset : 0;
    out.Result = ReadDibPixels(data, header, start, false, options.Progress, out.Image);
    if (!out.ok())
        out.Image = QImage();
    return out;
}

TCodecResult TBmpCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progress) const {
    TBmpFormatInfo options;
    if (params.HasWriteOptions && std::holds_alternative<TBmpFormatInfo>(params.WriteOptions))
        options = std::get<TBmpFormatInfo>(params.WriteOptions);

    // The format step chose the depth; without it the picture's own form decides.
    int bits = RequestedBitsPerPixel(params);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        const bool palette =
            source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Mono ||
            source.format() == QImage::Format_MonoLSB || source.format() == QImage::Format_Grayscale8;
        bits = palette ? 8 : 24;
    }
    const QImage image = bits <= 8 ? ToIndexed(source, bits) : source;
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    // Run-length encoding exists for 8 and 4 bits only; other depths are stored plain.
    const bool rle = options.Compression == 1 && (bits == 8 || bits == 4);
    TDibImage dib;
    if (TCodecResult written = WriteDib(image, bits, rle, params.DpiX, params.DpiY, nullptr, progress, dib);
        !written.ok())
        return written;

    QByteArray bytes;
    TByteWriter w(bytes);
    w.Bytes("BM", 2);
    w.U32LE(uint32_t(kFileHeaderSize + size_t(dib.Data.size())));
    w.U32LE(0);
    w.U32LE(uint32_t(kFileHeaderSize + size_t(dib.PixelOffset)));
    w.Bytes(dib.Data);
    return WriteAll(file, bytes);
}

} // namespace

std::unique_ptr<TCodec> CreateBmpCodec() {
    return std::make_unique<TBmpCodec>();
}
