// Layers with real bitmaps for the watermark tests: a solid picture written as a PNG
// and loaded by an image layer, so sizes and ratios are exact.
#pragma once

#include "watermark/image_layer.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

class TLayerFiles {
public:
    // Writes a solid w x h picture (alpha kept) and returns its path.
    QString Solid(int w, int h, const QColor& colour) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = FDir.filePath(QStringLiteral("solid-%1.png").arg(++FCount));
        image.save(path);
        return path;
    }

    // An image layer holding a solid w x h picture.
    std::unique_ptr<TZoImageLayer> Layer(int w, int h, const QColor& colour = Qt::red) {
        auto layer = std::make_unique<TZoImageLayer>();
        layer->UpdateSrcFile(Solid(w, h, colour));
        return layer;
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
    int FCount = 0;
};

// Readable failure messages for the one-byte enumerations.
inline void PrintTo(TTrackerNode node, std::ostream* os) {
    *os << "node " << int(node);
}
inline void PrintTo(TTrackerCursor cursor, std::ostream* os) {
    *os << "cursor " << int(cursor);
}
