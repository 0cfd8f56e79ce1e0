// The watermark records: an image watermark and a text watermark with their placement,
// size, rotation, opacity, tiling and shadow, and a conversion's pair of them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Anchor of a watermark on the 3 x 3 grid of the picture.
enum TAlignMode : uint8_t {
    amTopLeft = 0,
    amTopCenter = 1,
    amTopRight = 2,
    amCenterLeft = 3,
    amCenter = 4,
    amCenterRight = 5,
    amButtomLeft = 6,
    amButtomCenter = 7,
    amButtomRight = 8,
};

// One copy placed by its alignment, or the copy repeated over the whole picture.
enum TWrapMode : uint8_t { wmManual = 0, wmTile = 1 };

// Alignment of the lines inside a text block.
enum TStringAlign : uint8_t { saLeft = 0, saCenter = 1, saRight = 2 };

// Bits of TTextInfo::FontStyle.
enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TAlignInfo {
    TAlignMode ModeIdx = amCenter;
    int32_t OffsetX = 0; // percent of the picture's width; positive moves right
    int32_t OffsetY = 0; // percent of the picture's height; positive moves down

    bool operator==(const TAlignInfo&) const = default;
};

struct TShadowInfo {
    int32_t Angle = 45;   // degrees 0..360 from +x towards +y (y grows downwards: 90 is below)
    int32_t Distance = 5; // percent of the layer's smaller side
    int32_t Opacity = 85; // percent
    float Blur = 4.0f;    // blur radius in pixels of the small shadow silhouette
    uint32_t Color = 0;   // red in the low byte

    bool operator==(const TShadowInfo&) const = default;
};

// Text settings of a text watermark. Colours here are ARGB (alpha in the top byte).
struct TTextInfo {
    QStringList Text{QStringLiteral("Text")}; // the lines as typed, wildcards unexpanded
    bool EdgeEnable = true;
    float EdgeThickness = 40;        // outline width in percent of the edge unit
    uint32_t EdgeColor = 0xFFFFFFFF; // ARGB
    QString FontName = QStringLiteral("Tahoma");
    uint32_t FontColor = 0xFF000000; // ARGB
    uint8_t FontStyle = 0;           // TFontStyleBit set
    TStringAlign FontAlign = saLeft;

    bool operator==(const TTextInfo&) const = default;
};

// HasShadow says whether Shadow is drawn; the values stay while it is off. An image
// watermark never draws one (its shadow is only carried).
struct TImageWatermarkInfo {
    QString ImageFileName;
    bool HasShadow = false;
    TShadowInfo Shadow;
    TAlignInfo Align;
    TWrapMode Mode = wmManual;
    float Scale = 50; // percent of the picture (100: the watermark just fits)
    float rotate = 0; // degrees, clockwise on screen
    int32_t Gap = 0;  // tile gap in percent of the tile size
    int32_t Opacity = 85;

    bool operator==(const TImageWatermarkInfo&) const = default;
};

struct TTextWatermarkInfo {
    TTextInfo TextInfo;
    bool HasShadow = false;
    TShadowInfo Shadow;
    TAlignInfo Align;
    TWrapMode Mode = wmManual;
    float Scale = 50;
    float Rotate = 0;
    int32_t Gap = 0;
    int32_t Opacity = 85;

    bool operator==(const TTextWatermarkInfo&) const = default;
};

// Each watermark keeps its values while it is switched off.
struct TWatermarkSettings {
    bool ImageEnabled = false;
    TImageWatermarkInfo Image;
    bool TextEnabled = false;
    TTextWatermarkInfo Text; // lines as typed, wildcards unexpanded

    bool operator==(const TWatermarkSettings&) const = default;
};
