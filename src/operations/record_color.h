// Colours of the settings records (32-bit, red in the low byte, top byte 0) and the
// ARGB values of the drawing code.
#pragma once

#include <QColor>
#include <cstdint>

inline QRgb RecordColorToRgb(uint32_t color) {
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline uint32_t RgbToRecordColor(QRgb rgb) {
    return uint32_t(qRed(rgb)) | (uint32_t(qGreen(rgb)) << 8) | (uint32_t(qBlue(rgb)) << 16);
}
