// JPEG through libjpeg-turbo: reduced-size decoding by DCT scaling, the marker
// blocks that carry EXIF, XMP, ICC and IPTC, and every encoder setting of the record.
#include "codecs/codec_list.h"
#include "codecs/exif_orientation.h"
#include "codecs/exif_output.h"
#include "codecs/file_handle.h"
#include "codecs/icc_fit.h"
#include "codecs/jpeg_file_source.h"
#include "metadata/exif_info.h"

#include <QFile>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>

namespace {

const char kExifHeader[] = "Exif\0\0";                    // 6 bytes
const char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/"; // + NUL, 29 bytes
const char kPhotoshopHeader[] = "Photoshop 3.0";          // + NUL, 14 bytes

struct TJpegError {
    jpeg_error_mgr Mgr;
    jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX] = {};
    bool Cancelled = false;
};

void OnJpegError(j_common_ptr cinfo) {
    const int systemError = errno; // the failed fwrite's, before anything else runs
    auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
    // libjpeg only guesses why the file could not be written; the system knows.
    if (cinfo->err->msg_code == JERR_FILE_WRITE && systemError != 0)
        std::snprintf(err->Message, sizeof(err->Message), "%s", std::strerror(systemError));
    else
        (*cinfo->err->format_message)(cinfo, err->Message);
    longjmp(err->Jump, 1);
}

// Corrupt-data warnings are what a truncated file produces: treat the first one
// as an error so a damaged picture is reported rather than written half grey.
void OnJpegWarning(j_common_ptr cinfo, int level) {
    if (level < 0)
        OnJpegError(cinfo);
}

struct TJpegProgress {
    jpeg_progress_mgr Mgr;
    const TProgressFn* Fn = nullptr;
    int LastPercent = -1;
};

void OnJpegProgress(j_common_ptr cinfo) {
    auto* progress = reinterpret_cast<TJpegProgress*>(cinfo->progress);
    if (!progress->Fn || !*progress->Fn)
        return;
    const auto& mgr = progress->Mgr;
    const double passShare = mgr.pass_limit > 0 ? double(mgr.pass_counter) / mgr.pass_limit : 0;
    const int total = std::max(1, mgr.total_passes);
    const int percent = int(100.0 * (mgr.completed_passes + passShare) / total);
    if (percent == progress->LastPercent)
        return;
    progress->LastPercent = percent;
    if (!(*progress->Fn)(percent)) {
        auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
        err->Cancelled = true;
        longjmp(err->Jump, 1);
    }
}

// The IPTC block inside a Photoshop image-resource segment (resource 0x0404).
QByteArray ExtractIptc(const QByteArray& app13) {
    int pos = int(sizeof(kPhotoshopHeader));
    while (pos + 12 <= app13.size()) {
        if (memcmp(app13.constData() + pos, "8BIM", 4) != 0)
            break;
        const int id = (uchar(app13[pos + 4]) << 8) | uchar(app13[pos + 5]);
        int nameLen = uchar(app13[pos + 6]);
        int p = pos + 6 + ((nameLen + 2) & ~1); // Pascal string padded to even length
        if (p + 4 > app13.size())
            break;
        const quint32 size = (uchar(app13[p]) << 24) | (uchar(app13[p + 1]) << 16) |
                             (uchar(app13[p + 2]) << 8) | uchar(app13[p + 3]);
        p += 4;
        if (size > quint32(app13.size() - p))
            break;
        if (id == 0x0404)
            return app13.mid(p, int(size));
        pos = p + int((size + 1) & ~1u);
    }
    return {};
}

QByteArray MakeIptcSegment(const QByteArray& iptc) {
    QByteArray seg(kPhotoshopHeader, sizeof(kPhotoshopHeader));
    seg += "8BIM";
    seg += char(0x04);
    seg += char(0x04);
    seg += char(0);
    seg += char(0); // empty name, padded
    const quint32 size = quint32(iptc.size());
    seg += char(size >> 24);
    seg += char(size >> 16);
    seg += char(size >> 8);
    seg += char(size);
    seg += iptc;
    if (iptc.size() & 1)
        seg += char(0);
    return seg;
}

class TJpegCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("jpeg"); }
    QStringList Extensions() const override { return {"jpg", "jpeg", "jpe", "jfif"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
    }
    bool CanWrite() const override { return true; }

    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TJpegCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    TFileHandle file(path, "rb");
    if (!file) {
        out.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, file.Error());
        return out;
    }
    // Reads of the source's buffer size go past stdio's buffer, straight to the system.
    TJpegFileSource source(file.Get());

    jpeg_decompress_struct cinfo;
    TJpegError err;
    TJpegProgress progress;
    cinfo.err = jpeg_std_error(&err.Mgr);
    err.Mgr.error_exit = OnJpegError;
    err.Mgr.emit_message = OnJpegWarning;
    // Declared before setjmp so that a longjmp never skips a constructor or destructor.
    QImage image;
    std::vector<uchar> cmykRow;

    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.Image = QImage();
        out.Result = err.Cancelled
                         ? Cancelled()
                         : TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromLocal8Bit(err.Message));
        return out;
    }
    jpeg_create_decompress(&cinfo);
    progress.Mgr.progress_monitor = OnJpegProgress;
    progress.Fn = &options.Progress;
    cinfo.progress = &progress.Mgr;
    source.Attach(&cinfo);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 13, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);

    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = int(cinfo.image_width);
    params.OriginalHeight = int(cinfo.image_height);
    params.BitsPerSample = cinfo.data_precision;
    params.SamplesPerPixel = cinfo.num_components;
    if (cinfo.saw_JFIF_marker && cinfo.density_unit != 0 && cinfo.X_density && cinfo.Y_density) {
        const double perInch = cinfo.density_unit == 2 ? 2.54 : 1.0;
        params.DpiX = cinfo.X_density * perInch;
        params.DpiY = cinfo.Y_density * perInch;
    }
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        const QByteArray data(reinterpret_cast<const char*>(m->data), int(m->data_length));
        if (m->marker == JPEG_APP0 + 1 && data.startsWith(QByteArray(kExifHeader, 6)) &&
            params.Exif.isEmpty())
            params.Exif = data.mid(6);
        else if (m->marker == JPEG_APP0 + 1 && data.startsWith(QByteArray(kXmpHeader, sizeof(kXmpHeader))))
            params.Xmp = data.mid(int(sizeof(kXmpHeader)));
        else if (m->marker == JPEG_APP0 + 13 &&
                 data.startsWith(QByteArray(kPhotoshopHeader, sizeof(kPhotoshopHeader))))
            params.Iptc = ExtractIptc(data);
    }
    // The picture is delivered upright; its recorded size is the upright one too.
    const int orientation = ReadExifInfo(params.Exif).Orientation;
    const QSize upright = UprightSize(QSize(params.OriginalWidth, params.OriginalHeight), orientation);
    params.OriginalWidth = upright.width();
    params.OriginalHeight = upright.height();
    if (OrientationSwapsSides(orientation))
        std::swap(params.DpiX, params.DpiY);
    // Every reader hands on a block that says 1, so no writer turns the picture again.
    params.SourceOrientation = orientation;
    if (orientation > 1)
        params.Exif = WithExifOrientation(params.Exif, 1);
    JOCTET* icc = nullptr;
    unsigned int iccLen = 0;
    if (jpeg_read_icc_profile(&cinfo, &icc, &iccLen) && icc) {
        params.Icc = QByteArray(reinterpret_cast<const char*>(icc), int(iccLen));
        free(icc);
    }

    if (options.HeaderOnly) {
        jpeg_destroy_decompress(&cinfo);
        return out;
    }
    if (TCodecResult limit = CheckPixelLimit(cinfo.image_width, cinfo.image_height); !limit.ok()) {
        jpeg_destroy_decompress(&cinfo);
        out.Result = limit;
        return out;
    }

    // DCT scaling: the smallest of 1/8, 1/4 and 1/2 whose result still covers the asked
    // size. libjpeg-turbo has vector code for these (the 1/8 scale keeps only the DC
    // coefficient); the other eighths run its plain C transforms. Where the chosen scale
    // falls short of the preferred size, the next eighth up is taken (1/2 -> 5/8,
    // 1/4 -> 3/8): on detailed photos, a reduction of less than 1.75 after the scaled
    // decode lost up to 0.003 SSIM against a reduction of the full decode. The next
    // eighth made such a photo a quarter slower to convert; the next vector scale would
    // double the pixels every later step handles.
    if (options.MinWidth > 0 || options.MinHeight > 0) {
        const QSize minimum = UprightSize(QSize(options.MinWidth, options.MinHeight), orientation);
        const QSize preferred =
            UprightSize(QSize(options.PreferredWidth, options.PreferredHeight), orientation);
        const auto scaled = [&](unsigned int num, unsigned int denom) {
            return QSize(int((qint64(cinfo.image_width) * num + denom - 1) / denom),
                         int((qint64(cinfo.image_height) * num + denom - 1) / denom));
        };
        const auto covers = [](QSize size, QSize wanted) {
            return size.width() >= wanted.width() && size.height() >= wanted.height();
        };
        unsigned int num = 1, denom = 1;
        for (unsigned int d : {8u, 4u, 2u}) {
            if (covers(scaled(1, d), minimum)) {
                denom = d;
                break;
            }
        }
        if (denom > 1 && !covers(scaled(1, denom), preferred)) {
            num = 8 / denom + 1; // in eighths, 1/denom is 8/denom of them
            denom = 8;
        }
        cinfo.scale_num = num;
        cinfo.scale_denom = denom;
    }

    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);

    image = QImage(int(cinfo.output_width), int(cinfo.output_height),
                   gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(err.Message, sizeof(err.Message), "not enough memory for the picture");
        longjmp(err.Jump, 1);
    }
    cmykRow.resize(cmyk ? cinfo.output_width * 4 : 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar* line = image.scanLine(int(cinfo.output_scanline));
        JSAMPROW row = cmyk ? cmykRow.data() : line;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) {
            // Adobe writes CMYK inverted; the saved values are then plain products.
            const bool inverted = cinfo.saw_Adobe_marker;
            auto* px = reinterpret_cast<QRgb*>(line);
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                int c = cmykRow[x * 4], m = cmykRow[x * 4 + 1], y = cmykRow[x * 4 + 2],
                    k = cmykRow[x * 4 + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                px[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (cmyk)
        params.SamplesPerPixel = 3;
    out.Image = ApplyOrientation(image, orientation);
    return out;
}

TCodecResult TJpegCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                               const TProgressFn& progressFn) const {
    TJpgFormatInfo options;
    if (params.HasWriteOptions && std::holds_alternative<TJpgFormatInfo>(params.WriteOptions))
        options = std::get<TJpgFormatInfo>(params.WriteOptions);

    const bool gray = source.format() == QImage::Format_Grayscale8 ||
                      (source.format() == QImage::Format_Indexed8 && source.allGray());
    QImage image =
        gray ? source.convertToFormat(QImage::Format_Grayscale8)
             : (source.format() == QImage::Format_RGB32 ? source
                                                        : source.convertToFormat(QImage::Format_RGB32));

    // The EXIF block describes this picture: orientation 1, its size, its thumbnail.
    // Made before setjmp so that a longjmp never skips its destructor.
    const QByteArray refreshedExif = ExifForPicture(params.Exif, image, TExifThumbnail::Refresh);
    const QByteArray exif =
        refreshedExif.isEmpty() ? QByteArray() : QByteArray(kExifHeader, 6) + refreshedExif;
    const QByteArray icc = IccForPixels(params.Icc, gray ? TIccPixels::Grey : TIccPixels::Rgb);

    jpeg_compress_struct cinfo;
    TJpegError err;
    TJpegProgress progress;
    cinfo.err = jpeg_std_error(&err.Mgr);
    err.Mgr.error_exit = OnJpegError;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        return err.Cancelled
                   ? Cancelled()
                   : TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLocal8Bit(err.Message));
    }
    jpeg_create_compress(&cinfo);
    progress.Mgr.progress_monitor = OnJpegProgress;
    progress.Fn = &progressFn;
    cinfo.progress = &progress.Mgr;
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = gray ? 1 : 4;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(options.Quality, 1, 100), TRUE);
    cinfo.smoothing_factor = std::clamp(options.Smooth, 0, 100);
    cinfo.optimize_coding = options.OptimalHuffman ? TRUE : FALSE;
    if (options.Progressive)
        jpeg_simple_progression(&cinfo);
    if (params.DpiX > 0 && params.DpiY > 0) {
        cinfo.write_JFIF_header = TRUE;
        cinfo.density_unit = 1;
        cinfo.X_density = UINT16(std::clamp(qRound(params.DpiX), 1, 65535));
        cinfo.Y_density = UINT16(std::clamp(qRound(params.DpiY), 1, 65535));
    }
    jpeg_start_compress(&cinfo, TRUE);
    if (!exif.isEmpty() && exif.size() <= 65533) {
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()),
                          unsigned(exif.size()));
    }
    if (!params.Xmp.isEmpty() && params.Xmp.size() + int(sizeof(kXmpHeader)) <= 65533) {
        const QByteArray xmp = QByteArray(kXmpHeader, sizeof(kXmpHeader)) + params.Xmp;
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(xmp.constData()),
                          unsigned(xmp.size()));
    }
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&cinfo, reinterpret_cast<const JOCTET*>(icc.constData()),
                               unsigned(icc.size()));
    if (!params.Iptc.isEmpty() && params.Iptc.size() < 65000) {
        const QByteArray seg = MakeIptcSegment(params.Iptc);
        jpeg_write_marker(&cinfo, JPEG_APP0 + 13, reinterpret_cast<const JOCTET*>(seg.constData()),
                          unsigned(seg.size()));
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return TCodecResult::Success();
}

} // namespace

std::unique_ptr<TCodec> CreateJpegCodec() {
    return std::make_unique<TJpegCodec>();
}
