#include "batch/format_options.h"

#include "codecs/ico_sizes.h"
#include "imaging/quantize.h"
#include "metadata/metadata_choice.h"

#include <QPainter>

namespace {

// Blends the alpha channel onto the working image's background.
void Flatten(TZoWorkImage& image) {
    if (!image.Bitmap.hasAlphaChannel())
        return;
    QImage flat(image.Bitmap.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(image.Bitmap.dotsPerMeterX());
    flat.setDotsPerMeterY(image.Bitmap.dotsPerMeterY());
    flat.fill(image.Background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image.Bitmap);
    painter.end();
    image.Bitmap = std::move(flat);
}

// The conversions below hand over the working image (std::move) so that Qt converts in
// place where it can (RGB32 -> ARGB32, premultiplied -> straight) instead of holding a
// second full-size copy next to the first.
void EnsureAlpha(TZoWorkImage& image) {
    if (!image.Bitmap.hasAlphaChannel())
        image.Bitmap = std::move(image.Bitmap).convertToFormat(QImage::Format_ARGB32);
}

void DropAlpha(TZoWorkImage& image) {
    // Reinterpreting ARGB as RGB keeps the colour stored under transparent pixels.
    if (image.Bitmap.format() == QImage::Format_ARGB32_Premultiplied)
        image.Bitmap = std::move(image.Bitmap).convertToFormat(QImage::Format_ARGB32);
    if (image.Bitmap.format() == QImage::Format_ARGB32)
        image.Bitmap.reinterpretAsFormat(QImage::Format_RGB32);
    else if (image.Bitmap.hasAlphaChannel())
        image.Bitmap = std::move(image.Bitmap).convertToFormat(QImage::Format_RGB32);
}

void To24Bit(TZoWorkImage& image) {
    if (image.Bitmap.format() != QImage::Format_RGB32)
        image.Bitmap = std::move(image.Bitmap).convertToFormat(QImage::Format_RGB32);
}

void ReduceTo(TZoWorkImage& image, int colors) {
    image.Bitmap = ReduceColors(image.Bitmap, colors, true);
}

void SetDepth(TZoWorkImage& image, int bits, int samples) {
    image.Params.WriteBitsPerSample = bits;
    image.Params.WriteSamplesPerPixel = samples;
}

void StripMetadata(TZoWorkImage& image) {
    image.Params.Exif.clear();
    image.Params.DocumentName.clear();
    image.Params.ImageDescription.clear();
    image.Params.Xmp.clear();
}

// JPEG and TIFF: IPTC goes unless kept; EXIF is kept as it is (the writer renews its
// thumbnail from the picture it writes) or goes with the other descriptive fields.
void KeepOrStrip(TZoWorkImage& image, bool keepExif, bool keepIptc) {
    if (!keepIptc)
        image.Params.Iptc.clear();
    if (!keepExif)
        StripMetadata(image);
}

// The colour-depth list shared by BMP, TIFF and PCX: 24-bit, 8, 4 or 1 bit indexed.
// Another index leaves the pixels and the recorded depth as they are.
void IndexedDepth(TZoWorkImage& image, int index) {
    switch (index) {
    case 0:
        DropAlpha(image);
        To24Bit(image);
        SetDepth(image, 8, 3);
        break;
    case 1:
        ReduceTo(image, 256);
        SetDepth(image, 8, 1);
        break;
    case 2:
        ReduceTo(image, 16);
        SetDepth(image, 4, 1);
        break;
    case 3:
        ReduceTo(image, 2);
        SetDepth(image, 1, 1);
        break;
    default:
        break;
    }
}

// The colour-depth list shared by PNG and TGA: 32-bit with alpha, 24-bit, 8-bit indexed.
void AlphaDepth(TZoWorkImage& image, int index) {
    switch (index) {
    case 0:
        EnsureAlpha(image);
        SetDepth(image, 8, 4);
        break;
    case 1:
        DropAlpha(image);
        To24Bit(image);
        SetDepth(image, 8, 3);
        break;
    case 2:
        ReduceTo(image, 256);
        SetDepth(image, 8, 1);
        break;
    default:
        break;
    }
}

template <class... Ts> struct TOverloaded : Ts... { using Ts::operator()...; };
template <class... Ts> TOverloaded(Ts...) -> TOverloaded<Ts...>;

} // namespace

void ApplyFormatOptions(const TConversionSettings& settings, TZoWorkImage& image) {
    if (const TResizeBySizeInfo* bySize = settings.Resize.ActiveBySize(); bySize && bySize->Resolution > 0) {
        image.Params.DpiX = bySize->Resolution;
        image.Params.DpiY = bySize->Resolution;
    }
    // This image's own copy of the record: automatic ICO sizes are worked out for this
    // picture and kept on it; the settings themselves are only read.
    image.Params.WriteOptions = settings.FormatInfo();
    if (auto* ico = std::get_if<TIcoFormatInfo>(&image.Params.WriteOptions); ico && ico->AutoSize)
        ico->Sizes = AutoIcoSizes(image.Bitmap.width(), image.Bitmap.height());
    image.Params.HasWriteOptions = true;

    std::visit(TOverloaded{
                   [&](const TJpgFormatInfo& jpg) {
                       Flatten(image);
                       SetDepth(image, 8, image.Bitmap.format() == QImage::Format_Grayscale8 ? 1 : 3);
                       KeepOrStrip(image, jpg.KeepExif, jpg.KeepIptc);
                   },
                   [&](const TBmpFormatInfo& bmp) {
                       Flatten(image);
                       IndexedDepth(image, bmp.BitDepth);
                   },
                   [&](const TPngFormatInfo& png) { AlphaDepth(image, png.BitDepth); },
                   [&](const TPdfFormatInfo&) { Flatten(image); },
                   [&](const TTgaFormatInfo& tga) { AlphaDepth(image, tga.BitDepth); },
                   [&](const TTifFormatInfo& tif) {
                       Flatten(image);
                       IndexedDepth(image, tif.BitDepth);
                       KeepOrStrip(image, tif.KeepExif, tif.KeepIptc);
                   },
                   [&](const TGifFormatInfo&) { image.Params.GifDisposal = 3; },
                   [&](const TPsdFormatInfo&) {},
                   [&](const TPcxFormatInfo& pcx) {
                       Flatten(image);
                       IndexedDepth(image, pcx.BitDepth);
                   },
                   [&](const TIcoFormatInfo& ico) {
                       image.Params.IcoEntries = IcoEntryTable(ico.Sizes, ico.Colors256);
                   },
                   // The web formats keep alpha; they carry no IPTC.
                   [&](const TWebpFormatInfo& webp) { KeepOrStrip(image, webp.KeepExif, false); },
                   [&](const TAvifFormatInfo& avif) { KeepOrStrip(image, avif.KeepExif, false); },
                   [&](const TJxlFormatInfo& jxl) { KeepOrStrip(image, jxl.KeepExif, false); },
               },
               image.Params.WriteOptions); // this image's copy of the record
    // After the format's own boxes: "keep" leaves what they kept.
    ApplyMetadataChoice(settings.Metadata.Metadata, image.Params);
}
