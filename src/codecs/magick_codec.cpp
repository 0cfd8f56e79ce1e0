// The fallback reader for the rarer formats of the folder-scan list, through
// ImageMagick's MagickCore. It is restricted to a fixed list of ImageMagick coders that
// decode in-process: our probe picks the coder from the file's signature (or, for the
// formats without one, its extension), the data is handed over as a memory blob with
// that coder named and affirmed, so ImageMagick never guesses another coder from the
// content or the file name and never starts a delegate program (Ghostscript, ffmpeg,
// ...); the decoded image must then carry the coder's name. Formats of the list that
// need a delegate (PCL, AVI, MPG, WMV, WDP) or that this ImageMagick lacks (FPX, HDF,
// EMF) are not read.
#include "codecs/codec_libraries.h"
#include "codecs/codec_library_functions.h"
#include "codecs/codec_list.h"
#include "codecs/codec_registry.h"
#include "codecs/whole_file.h"

#include <QFileInfo>
#include <magick/MagickCore.h>

#include <cstring>
#include <mutex>

namespace {

// The functions of MagickCore called here, bound on the first file that needs them.
VANTREL_CODEC_FUNCTION_TABLE(TMagickFunctions, VANTREL_MAGICK_FUNCTIONS)

// Called only once CodecFunctionsReady<TMagickFunctions>() has said yes.
const TMagickFunctions& Magick() {
    return *CodecFunctions<TMagickFunctions>(nullptr);
}

struct TMagickCoder {
    const char* Coder;                         // ImageMagick's name, forced for decoding
    QStringList Extensions;                    // for the signature-less formats the only clue
    bool (*Signature)(const QByteArray& head); // null: recognised by extension only
    QStringList Results;                       // names the decoded image may carry
};

bool At(const QByteArray& head, int offset, const QByteArray& bytes) {
    return head.mid(offset, bytes.size()) == bytes;
}

const TMagickCoder kCoders[] = {
    {"DCM", {"dcm", "dicom"}, [](const QByteArray& h) { return At(h, 128, "DICM"); }, {"DCM"}},
    {"FITS", {"fits", "fit", "fts"}, [](const QByteArray& h) { return h.startsWith("SIMPLE  ="); }, {"FITS"}},
    {"MIFF", {"miff"}, [](const QByteArray& h) { return h.startsWith("id=ImageMagick"); }, {"MIFF"}},
    {"SGI",
     {"sgi", "rgb", "rgba", "bw"},
     [](const QByteArray& h) { return At(h, 0, QByteArray("\x01\xda", 2)); },
     {"SGI"}},
    {"SUN",
     {"sun", "ras"},
     [](const QByteArray& h) { return At(h, 0, QByteArray("\x59\xa6\x6a\x95", 4)); },
     {"SUN", "RAS"}},
    {"XCF", {"xcf"}, [](const QByteArray& h) { return h.startsWith("gimp xcf"); }, {"XCF"}},
    {"VIFF",
     {"viff", "xv"},
     [](const QByteArray& h) { return At(h, 0, QByteArray("\xab\x01", 2)); },
     {"VIFF"}},
    {"DPX",
     {"dpx"},
     [](const QByteArray& h) { return h.startsWith("SDPX") || h.startsWith("XPDS"); },
     {"DPX"}},
    {"MAT", {"mat"}, [](const QByteArray& h) { return h.startsWith("MATLAB 5.0 MAT-file"); }, {"MAT"}},
    {"PWP", {"pwp"}, [](const QByteArray& h) { return h.startsWith("SFW95"); }, {"PWP", "SFW"}},
    {"WMF",
     {"wmf"},
     [](const QByteArray& h) { return At(h, 0, QByteArray("\xd7\xcd\xc6\x9a", 4)); },
     {"WMF"}},
    {"CUR",
     {"cur"},
     [](const QByteArray& h) { return At(h, 0, QByteArray("\0\0\2\0", 4)); },
     {"CUR", "ICO", "ICON"}},
    {"TTF", {"ttf"}, nullptr, {"TTF"}},
    {"PICT", {"pict", "pct"}, nullptr, {"PICT"}},
    {"MTV", {"mtv"}, nullptr, {"MTV"}},
    {"PALM", {"palm"}, nullptr, {"PALM"}},
    {"PIX", {"pix"}, nullptr, {"PIX"}},
    {"RLA", {"rla"}, nullptr, {"RLA"}},
    {"WBMP", {"wbmp"}, nullptr, {"WBMP"}},
};

const TMagickCoder* CoderFor(const QByteArray& head, const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    for (const TMagickCoder& coder : kCoders)
        if (coder.Signature && coder.Signature(head))
            return &coder;
    for (const TMagickCoder& coder : kCoders)
        if (!coder.Signature && coder.Extensions.contains(ext))
            return &coder;
    return nullptr;
}

void StartMagick() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick().MagickCoreGenesis(nullptr, MagickFalse);
        // A file that claims thousands of frames is refused rather than loaded.
        Magick().SetMagickResourceLimit(ListLengthResource, 256);
    });
}

QString ExceptionText(const ExceptionInfo* exception, const char* fallback) {
    if (exception->severity < ErrorException)
        return QString::fromLatin1(fallback);
    QString text = QString::fromLocal8Bit(exception->reason ? exception->reason : fallback);
    if (exception->description)
        text += QStringLiteral(" (") + QString::fromLocal8Bit(exception->description) + u')';
    return text;
}

struct TMonitor {
    const TProgressFn* Progress = nullptr;
    bool Cancelled = false;
};

MagickBooleanType OnProgress(const char*, const MagickOffsetType offset, const MagickSizeType span,
                             void* user) {
    auto* monitor = static_cast<TMonitor*>(user);
    if (monitor->Progress && *monitor->Progress) {
        const int percent = span > 0 ? int(100.0 * double(offset) / double(span)) : 0;
        if (!(*monitor->Progress)(std::clamp(percent, 0, 100)))
            monitor->Cancelled = true;
    }
    return monitor->Cancelled ? MagickFalse : MagickTrue;
}

// Owns what MagickCore hands out for one read.
struct TMagickRead {
    ImageInfo* Info = Magick().AcquireImageInfo();
    ExceptionInfo* Exception = Magick().AcquireExceptionInfo();
    Image* Images = nullptr;
    ~TMagickRead() {
        if (Images)
            Magick().DestroyImageList(Images);
        Magick().DestroyImageInfo(Info);
        Magick().DestroyExceptionInfo(Exception);
    }
};

class TMagickCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("magick"); }
    QStringList Extensions() const override {
        QStringList all;
        for (const TMagickCoder& coder : kCoders)
            all += coder.Extensions;
        return all;
    }
    bool Probe(const QByteArray& head, const QString& fileName) const override {
        return CoderFor(head, fileName) != nullptr;
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
};

TReadResult TMagickCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    if (out.Result = CodecFunctionsReady<TMagickFunctions>(); !out.ok())
        return out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, kMaxWholeFileBytes, data); !out.ok())
        return out;
    const TMagickCoder* coder = CoderFor(data.left(kProbeBytes), QFileInfo(path).fileName());
    if (!coder) {
        out.Result = TCodecResult::Fail(TCodecStatus::Unsupported, QStringLiteral("unknown image format"));
        return out;
    }
    StartMagick();
    TMagickRead read;
    // The coder is named and affirmed: ImageMagick decodes with it or fails.
    std::snprintf(read.Info->magick, MaxTextExtent, "%s", coder->Coder);
    std::snprintf(read.Info->filename, MaxTextExtent, "%s:", coder->Coder);
    read.Info->affirm = MagickTrue;
    const MagickInfo* info = Magick().GetMagickInfo(coder->Coder, read.Exception);
    if (!info || !Magick().GetImageDecoder(info)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Unsupported,
                                        QStringLiteral("this system's ImageMagick cannot read %1")
                                            .arg(QString::fromLatin1(coder->Coder)));
        return out;
    }

    TImageParams& params = out.Params;
    params.SourceFormat = QString::fromLatin1(coder->Coder).toLower();
    read.Images = Magick().PingBlob(read.Info, data.constData(), size_t(data.size()), read.Exception);
    if (!read.Images) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                        ExceptionText(read.Exception, "the file cannot be read"));
        return out;
    }
    params.OriginalWidth = int(std::min<size_t>(read.Images->columns, INT32_MAX));
    params.OriginalHeight = int(std::min<size_t>(read.Images->rows, INT32_MAX));
    params.BitsPerSample = int(std::min<size_t>(read.Images->depth, 8));
    params.SamplesPerPixel = read.Images->matte ? 4 : 3;
    Magick().DestroyImageList(read.Images);
    read.Images = nullptr;
    if (options.HeaderOnly)
        return out;
    if (out.Result = CheckPixelLimit(params.OriginalWidth, params.OriginalHeight); !out.ok())
        return out;

    // Not every coder reports progress, so the read is also checked before it starts.
    TMonitor monitor{&options.Progress};
    if (OnProgress(nullptr, 0, 100, &monitor) == MagickFalse) {
        out.Result = Cancelled();
        return out;
    }
    Magick().SetImageInfoProgressMonitor(read.Info, OnProgress, &monitor);
    Magick().ClearMagickException(read.Exception);
    read.Images = Magick().BlobToImage(read.Info, data.constData(), size_t(data.size()), read.Exception);
    if (monitor.Cancelled) {
        out.Result = Cancelled();
        return out;
    }
    // Several coders fill a cut-off file with black and only warn about it.
    const ExceptionType severity = read.Exception->severity;
    const bool damaged =
        severity == CorruptImageWarning || severity == BlobWarning || severity == StreamWarning;
    if (!read.Images || severity >= ErrorException || damaged) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                        damaged ? QString::fromLocal8Bit(read.Exception->reason
                                                                             ? read.Exception->reason
                                                                             : "the file is damaged")
                                                : ExceptionText(read.Exception, "the file cannot be read"));
        return out;
    }
    if (!coder->Results.contains(QString::fromLatin1(read.Images->magick).toUpper())) {
        out.Result = TCodecResult::Fail(
            TCodecStatus::Unsupported,
            QStringLiteral("the file was not read as %1").arg(QString::fromLatin1(coder->Coder)));
        return out;
    }
    Image* picture = read.Images;
    if (std::strcmp(coder->Coder, "XCF") == 0 && Magick().GetNextImageInList(picture)) {
        // A GIMP file arrives as its layers; the picture is their composite.
        for (Image* layer = picture; layer; layer = Magick().GetNextImageInList(layer))
            layer->background_color.opacity = TransparentOpacity;
        Image* flat = Magick().MergeImageLayers(picture, FlattenLayer, read.Exception);
        if (!flat) {
            out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                            ExceptionText(read.Exception, "the layers cannot be merged"));
            return out;
        }
        Magick().DestroyImageList(read.Images);
        read.Images = picture = flat;
    }
    // Pixels leave in sRGB whatever the file's own colour space (CMYK, log, grey).
    if (picture->colorspace != sRGBColorspace &&
        !Magick().TransformImageColorspace(picture, sRGBColorspace)) {
        out.Result = TCodecResult::Fail(
            TCodecStatus::Corrupt, ExceptionText(&picture->exception, "the colours cannot be converted"));
        return out;
    }
    const size_t width = picture->columns, height = picture->rows;
    if (TCodecResult limit = CheckPixelLimit(qint64(width), qint64(height)); !limit.ok()) {
        out.Result = limit;
        return out;
    }
    const bool alpha = picture->matte != MagickFalse;
    out.Image = QImage(int(width), int(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.Image.isNull() || out.Image.bytesPerLine() != qsizetype(width) * 4) {
        out.Image = QImage();
        out.Result =
            TCodecResult::Fail(TCodecStatus::TooLarge, QStringLiteral("not enough memory for the picture"));
        return out;
    }
    if (!Magick().ExportImagePixels(picture, 0, 0, width, height, alpha ? "BGRA" : "BGRP", CharPixel,
                                    out.Image.bits(), read.Exception)) {
        out.Image = QImage();
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                        ExceptionText(read.Exception, "the pixels cannot be read"));
        return out;
    }
    if (!alpha) // "P" leaves the pad byte alone; RGB32 wants it opaque
        for (int y = 0; y < out.Image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.Image.scanLine(y));
            for (int x = 0; x < out.Image.width(); ++x)
                line[x] |= 0xff000000u;
        }
    params.OriginalWidth = int(width);
    params.OriginalHeight = int(height);
    params.SamplesPerPixel = alpha ? 4 : 3;
    if (picture->x_resolution > 0 && picture->y_resolution > 0 && picture->units != UndefinedResolution) {
        const double perInch = picture->units == PixelsPerCentimeterResolution ? 2.54 : 1.0;
        params.DpiX = picture->x_resolution * perInch;
        params.DpiY = picture->y_resolution * perInch;
    }
    return out;
}

} // namespace

std::unique_ptr<TCodec> CreateMagickCodec() {
    return std::make_unique<TMagickCodec>();
}
