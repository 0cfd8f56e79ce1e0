#include "cli/convert_setup.h"

void TConvertSetup::FillRequest(TConvertInfo& info) {
    info.Format = Format;
    info.PFormatInfo = &FormatInfo;
    info.DesFolder = OutputDir;
    info.PSizeInfo = &Resize;
    info.PBorder = &Border;
    info.PRotate = &Rotations;
    info.PCorrect = HasCorrection ? &Correction : nullptr;
    info.PCrop = HasCrop ? &Crop : nullptr;
    info.PWMInfo = HasWatermark ? &Watermark : nullptr;
}

void TConvertSetup::RotateSources(const QStringList& sources) {
    if (Rotate == 0)
        return;
    for (const QString& source : sources)
        AddRotation(Rotations, source, Rotate);
}
