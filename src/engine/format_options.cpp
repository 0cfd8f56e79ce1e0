/*
 * Applies the output format's record to the working image as the pipeline's last step. A
 * resolution set by a resize by size becomes the output DPI, and the record is copied into the
 * params for the writer. JPEG flattens alpha onto the background and clears the metadata it was
 * told not to keep. PNG's BitDepth index picks ARGB, RGB or dithered indexed pixels. The other
 * formats only carry their record.
 */
#include "engine/format_options.h"

#include "operations/resize_info.h"

#include <QPainter>

namespace {

// Blends the alpha channel onto the working image's background.
void Flatten(TZoWorkImage& image) {
    // Images without alpha are left alone. Otherwise the picture is painted over a fill of the
    // background colour, and the dots per metre are copied so the resolution survives.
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

void EnsureAlpha(TZoWorkImage& image) {
    if (!image.Bitmap.hasAlphaChannel())
        image.Bitmap = image.Bitmap.convertToFormat(QImage::Format_ARGB32);
}

void DropAlpha(TZoWorkImage& image) {
    // Reinterpreting ARGB as RGB keeps the colour stored under transparent pixels.
    if (image.Bitmap.format() == QImage::Format_ARGB32_Premultiplied)
        image.Bitmap = image.Bitmap.convertToFormat(QImage::Format_ARGB32);
    if (image.Bitmap.format() == QImage::Format_ARGB32)
        image.Bitmap.reinterpretAsFormat(QImage::Format_RGB32);
    else if (image.Bitmap.hasAlphaChannel())
        image.Bitmap = image.Bitmap.convertToFormat(QImage::Format_RGB32);
}

// Records the depth the writer should use; the pixels are not touched.
void SetDepth(TZoWorkImage& image, int bits, int samples) {
    image.Params.WriteBitsPerSample = bits;
    image.Params.WriteSamplesPerPixel = samples;
}

} // namespace

void ApplyFormatOptions(const TConvertInfo& info, TZoWorkImage& image) {
    // Without a record nothing changes, not even the resolution.
    if (!info.PFormatInfo)
        return;
    if (info.PSizeInfo) {
        if (const TResizeBySizeInfo* bySize = info.PSizeInfo->BySize(); bySize && bySize->Resolution > 0) {
            image.Params.DpiX = bySize->Resolution;
            image.Params.DpiY = bySize->Resolution;
        }
    }
    image.Params.HasWriteOptions = true;
    image.Params.WriteOptions = *info.PFormatInfo;

    if (const auto* jpg = std::get_if<TJpgFormatInfo>(info.PFormatInfo)) {
        Flatten(image);
        // A Grayscale8 picture is written with one sample; any other picture is written with
        // three.
        SetDepth(image, 8, image.Bitmap.format() == QImage::Format_Grayscale8 ? 1 : 3);
        if (!jpg->KeepIptc)
            image.Params.Iptc.clear();
        // Turning EXIF off also drops the XMP, the document name and the description.
        if (!jpg->KeepExif) {
            image.Params.Exif.clear();
            image.Params.Xmp.clear();
            image.Params.DocumentName.clear();
            image.Params.ImageDescription.clear();
        }
    } else if (const auto* png = std::get_if<TPngFormatInfo>(info.PFormatInfo)) {
        switch (png->BitDepth) {
        case 0:
            EnsureAlpha(image);
            SetDepth(image, 8, 4);
            break;
        case 1:
            DropAlpha(image);
            // DropAlpha leaves formats without alpha as they were (grayscale or indexed ones, for
            // example), so they are converted here to give three samples.
            if (image.Bitmap.format() != QImage::Format_RGB32)
                image.Bitmap = image.Bitmap.convertToFormat(QImage::Format_RGB32);
            SetDepth(image, 8, 3);
            break;
        case 2:
            image.Bitmap = image.Bitmap.convertToFormat(QImage::Format_Indexed8, Qt::OrderedDither);
            SetDepth(image, 8, 1);
            break;
        default:
            break;
        }
    }
}
