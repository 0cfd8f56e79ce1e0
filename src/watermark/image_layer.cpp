/*
 * Loads a picture file into the layer's bitmap, converted to premultiplied ARGB and scaled down to
 * the thumb size when needed, then records its pixel size and width-to-height ratio for the base
 * layer's geometry.
 */
#include "watermark/image_layer.h"

#include "codecs/image_io.h"
#include "engine/fit_size.h"

#include <QFileInfo>

void TZoImageLayer::Init() {
    FBmp = QImage();
}

bool TZoImageLayer::UpdateSrcFile(const QString& fileName) {
    if (QFileInfo(fileName).isFile()) {
        FSrcFile = fileName;
        Load();
    }
    return !FBmp.isNull();
}

void TZoImageLayer::Load() {
    TZoWorkImage picture;
    // A failed read or an empty picture leaves the layer without a bitmap; FWidth, FHeight and the
    // ratio keep their earlier values.
    if (!ReadWorkImage(FSrcFile, 0, {}, picture).ok() || picture.Bitmap.isNull()) {
        FBmp = QImage();
        return;
    }
    // Drawing wants one alpha-aware format whatever the file held (grey, indexed, mono).
    QImage bitmap = picture.Bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A picture at or above either thumb limit goes through FitSize, which writes the target size
    // into w and h before the smooth rescale.
    if (bitmap.width() >= FThumbWidth || bitmap.height() >= FThumbHeight) {
        int w = bitmap.width(), h = bitmap.height();
        FitSize(bitmap.width(), bitmap.height(), FThumbWidth, FThumbHeight, w, h);
        bitmap = bitmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FBmp = bitmap;
    FWidth = float(FBmp.width());
    FHeight = float(FBmp.height());
    SetRatio(FWidth / FHeight);
}
