// A watermark that carries a picture file. The bitmap it keeps is limited to the thumb
// size (1000 x 1000 on the preview, 6000 x 6000 in a conversion).
#pragma once

#include "watermark/layer.h"

#include <QString>

class TZoImageLayer : public TZoLayer {
public:
    TZoImageLayer() = default;

    // Releases the bitmap.
    void Init() override;

    // Loads `fileName` when it exists. True when the layer has a bitmap afterwards, which
    // may be the earlier file's when this one does not exist; an existing file that cannot
    // be read leaves the layer without a bitmap.
    bool UpdateSrcFile(const QString& fileName);

    const QString& SrcFile() const { return FSrcFile; }

private:
    void Load();

    QString FSrcFile;
};
