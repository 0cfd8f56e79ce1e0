// Camera raw through LibRaw (reading only): developed with the camera's white balance
// and full-quality (AHD) interpolation at full size, delivered upright as 8-bit RGB.
// EXIF comes from Exiv2, its orientation set to 1 since LibRaw has turned the picture.
//
// Recognition: raw formats with a signature of their own are taken by content. Most
// raw files are TIFF containers, which the TIFF reader must not take; they are told
// apart by the DNGVersion tag or the CR2 marker in the header, and otherwise by the
// name's extension (NEF, ARW, PEF, ...). This codec therefore comes before the TIFF
// codec in the probe order; a TIFF-shaped file that LibRaw does not know after all is
// handed on to the TIFF reader.
#include "codecs/codec_libraries.h"
#include "codecs/codec_library_functions.h"
#include "codecs/codec_list.h"
#include "codecs/exif_orientation.h"
#include "codecs/exiv2_guard.h"

#include <QFile>
#include <QFileInfo>
#include <libraw/libraw.h>

#include <memory>

namespace {

// The functions of LibRaw called here, bound on the first file that needs them.
VANTREL_CODEC_FUNCTION_TABLE(TRawFunctions, VANTREL_RAW_FUNCTIONS)

// Called only once CodecFunctionsReady<TRawFunctions>() has said yes.
const TRawFunctions& Raw() {
    return *CodecFunctions<TRawFunctions>(nullptr);
}

struct TRawClose {
    void operator()(libraw_data_t* raw) const { Raw().libraw_close(raw); }
};

// Extensions of TIFF-based raw formats without a marker of their own in the header.
const QStringList kTiffRawExtensions = {"nef", "nrw", "cr2", "dng", "arw", "srf", "sr2", "pef", "erf",
                                        "3fr", "kdc", "dcr", "mef", "mos", "iiq", "rwl", "srw", "k25"};
// Extensions of raw formats with their own signature, for the list of known names.
const QStringList kOtherRawExtensions = {"crw", "cr3", "raf", "mrw", "orf", "rw2", "x3f"};

bool IsTiffHead(const QByteArray& head) {
    return head.size() >= 8 &&
           (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)));
}

quint32 Read32(const QByteArray& d, int at, bool big) {
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return big ? (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]
               : quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 Read16(const QByteArray& d, int at, bool big) {
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return big ? quint16((p[0] << 8) | p[1]) : quint16(p[0] | (p[1] << 8));
}

// Whether the first directory, as far as the head shows it, carries DNGVersion.
bool HasDngVersion(const QByteArray& head) {
    const bool big = head[0] == 'M';
    const quint32 ifd = Read32(head, 4, big);
    if (ifd < 8 || qint64(ifd) + 2 > head.size())
        return false;
    const int count = Read16(head, int(ifd), big);
    for (int i = 0; i < count; ++i) {
        const qint64 entry = qint64(ifd) + 2 + qint64(i) * 12;
        if (entry + 2 > head.size())
            return false;
        if (Read16(head, int(entry), big) == 0xC612)
            return true;
    }
    return false;
}

bool HasOwnRawSignature(const QByteArray& head) {
    return head.mid(6, 8) == "HEAPCCDR" || head.startsWith("FUJIFILMCCD-RAW") ||
           head.startsWith(QByteArray("\0MRM", 4)) || head.startsWith("IIRO") || head.startsWith("IIRS") ||
           head.startsWith("MMOR") || head.startsWith(QByteArray("IIU\0", 4)) || head.startsWith("FOVb") ||
           head.mid(4, 8) == "ftypcrx ";
}

struct TRawProgress {
    const TProgressFn* Fn = nullptr;
};

int OnRawProgress(void* data, enum LibRaw_progress stage, int, int) {
    auto* progress = static_cast<TRawProgress*>(data);
    if (!progress->Fn || !*progress->Fn)
        return 0;
    // Stages are single bits in processing order; about twenty of them.
    int bit = 0;
    for (unsigned s = unsigned(stage); s > 1; s >>= 1)
        ++bit;
    return (*progress->Fn)(std::min(99, bit * 5)) ? 0 : 1;
}

class TRawCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("raw"); }
    QStringList Extensions() const override { return kTiffRawExtensions + kOtherRawExtensions; }
    bool Probe(const QByteArray& head, const QString& fileName) const override {
        if (HasOwnRawSignature(head))
            return true;
        if (!IsTiffHead(head))
            return false;
        const bool cr2 = head.size() >= 11 && head.mid(8, 2) == "CR" && head[10] == 2;
        return cr2 || HasDngVersion(head) ||
               kTiffRawExtensions.contains(QFileInfo(fileName).suffix().toLower());
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
};

TReadResult TRawCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray head;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
            return out;
        }
        head = file.read(16);
    }
    if (out.Result = CodecFunctionsReady<TRawFunctions>(); !out.ok())
        return out;
    const std::unique_ptr<libraw_data_t, TRawClose> raw(
        Raw().libraw_init(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK));
    if (!raw) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::TooLarge, QStringLiteral("not enough memory for the picture"));
        return out;
    }
    int rc = Raw().libraw_open_file(raw.get(), QFile::encodeName(path).constData());
    if (rc == LIBRAW_FILE_UNSUPPORTED && IsTiffHead(head))
        return CreateTiffCodec()->Read(path, options); // a plain TIFF after all
    if (rc != LIBRAW_SUCCESS) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromLatin1(Raw().libraw_strerror(rc)));
        return out;
    }
    const libraw_image_sizes_t& sizes = raw->sizes;
    const bool swap = sizes.flip & 4;
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = swap ? sizes.height : sizes.width;
    params.OriginalHeight = swap ? sizes.width : sizes.height;
    params.BitsPerSample = 8;
    params.SamplesPerPixel = 3;
    // LibRaw delivers the picture turned already, so the EXIF block must say so.
    params.Exif = WithExifOrientation(ReadExifBlock(path), 1);
    if (options.HeaderOnly)
        return out;
    for (TCodecResult limit :
         {CheckPixelLimit(sizes.raw_width, sizes.raw_height), CheckPixelLimit(sizes.width, sizes.height)})
        if (!limit.ok()) {
            out.Result = limit;
            return out;
        }

    libraw_output_params_t& develop = raw->params;
    develop.use_camera_wb = 1;
    develop.half_size = 0;
    develop.user_qual = 3; // AHD interpolation
    develop.output_bps = 8;
    TRawProgress progress{&options.Progress};
    Raw().libraw_set_progress_handler(raw.get(), OnRawProgress, &progress);
    rc = Raw().libraw_unpack(raw.get());
    if (rc == LIBRAW_SUCCESS)
        rc = Raw().libraw_dcraw_process(raw.get());
    libraw_processed_image_t* developed =
        rc == LIBRAW_SUCCESS ? Raw().libraw_dcraw_make_mem_image(raw.get(), &rc) : nullptr;
    if (rc == LIBRAW_CANCELLED_BY_CALLBACK ||
        (options.Progress && rc == LIBRAW_SUCCESS && !options.Progress(100))) {
        if (developed)
            Raw().libraw_dcraw_clear_mem(developed);
        out.Result = Cancelled();
        return out;
    }
    if (rc != LIBRAW_SUCCESS || !developed) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromLatin1(Raw().libraw_strerror(rc)));
        return out;
    }
    const bool valid =
        developed->type == LIBRAW_IMAGE_BITMAP && developed->bits == 8 &&
        (developed->colors == 3 || developed->colors == 1) &&
        developed->data_size >= unsigned(developed->width) * developed->height * developed->colors;
    if (valid)
        out.Image = QImage(developed->width, developed->height, QImage::Format_RGB32);
    if (!valid || out.Image.isNull()) {
        Raw().libraw_dcraw_clear_mem(developed);
        out.Image = QImage();
        out.Result =
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the developed picture is unusable"));
        return out;
    }
    const int colors = developed->colors;
    for (int y = 0; y < developed->height; ++y) {
        const uchar* src = developed->data + size_t(y) * developed->width * colors;
        auto* dst = reinterpret_cast<QRgb*>(out.Image.scanLine(y));
        for (int x = 0; x < developed->width; ++x, src += colors)
            dst[x] = colors == 3 ? qRgb(src[0], src[1], src[2]) : qRgb(src[0], src[0], src[0]);
    }
    Raw().libraw_dcraw_clear_mem(developed);
    params.OriginalWidth = out.Image.width();
    params.OriginalHeight = out.Image.height();
    return out;
}

} // namespace

std::unique_ptr<TCodec> CreateRawCodec() {
    return std::make_unique<TRawCodec>();
}
