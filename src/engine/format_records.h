// The conversion format records (the ten of the format page's first row, then WebP,
// AVIF and JPEG XL): what the format page (or a profile in mini mode)
// asks of each encoder. Index fields hold the item index of the page's list; the
// meaning of each index is given beside the field. Defaults are the page's start values.
#pragma once

#include <QString>
#include <cstdint>
#include <variant>

struct TJpgFormatInfo {
    int32_t Quality = 80;
    int32_t Smooth = 0;
    bool OptimalHuffman = false;
    bool Progressive = false;
    bool KeepExif = true;
    bool KeepIptc = true;

    bool operator==(const TJpgFormatInfo&) const = default;
};

// BitDepth index: 0 24-bit, 1 8-bit indexed, 2 4-bit indexed, 3 1-bit indexed.
// Compression index: 0 none, 1 run-length (4 and 8 bit only).
struct TBmpFormatInfo {
    int32_t BitDepth = 0;
    int32_t Compression = 0;

    bool operator==(const TBmpFormatInfo&) const = default;
};

// BitDepth index: 0 32-bit with alpha, 1 24-bit, 2 8-bit indexed.
// PngFilter index: 0 None, 1 Sub, 2 Paeth, 3 Up, 4 Avg, 5 All (adaptive).
struct TPngFormatInfo {
    int32_t BitDepth = 0;
    int32_t Compression = 6;
    int32_t PngFilter = 0;
    bool Interlaced = false;

    bool operator==(const TPngFormatInfo&) const = default;
};

// Compression index: 0 none, 1 run-length, 2 CCITT G4, 3 CCITT G3 2-D, 4 DCT, 5 LZW.
// Page size in points (1/72 inch); A4 by default.
struct TPdfFormatInfo {
    int32_t Compression = 0;
    int32_t PageW = 595;
    int32_t pageH = 842;
    QString Author;
    QString Creator;
    QString KeyWords;
    QString Producer;
    QString Subject;
    QString Title;

    bool operator==(const TPdfFormatInfo&) const = default;
};

// BitDepth index as for PNG; Compression index: 0 none, 1 run-length.
// Gamma is carried for profiles and never applied.
struct TTgaFormatInfo {
    int32_t BitDepth = 0;
    int32_t Compression = 0;
    double Gamma = 1.0;

    bool operator==(const TTgaFormatInfo&) const = default;
};

// Compression: the scheme index (0 none, 1 CCITT 1-D, 2 G3 1-D, 3 G3 2-D, 4 G4, 5 LZW,
// 6 old JPEG, 7 JPEG, 8 PackBits, 9 Deflate, 10 old Deflate). BitDepth index as for BMP.
// ZipLevel index: 0 Faster, 1 Normal, 2 Max.
struct TTifFormatInfo {
    int32_t Compression = 5; // the page starts on "LZW": a colour picture stays in colour
    int32_t BitDepth = 0;
    int32_t JpegQuality = 80;
    int32_t ZipLevel = 0;
    bool KeepExif = true;
    bool KeepIptc = true;

    bool operator==(const TTifFormatInfo&) const = default;
};

// DelayTime in hundredths of a second.
struct TGifFormatInfo {
    int32_t DelayTime = 10;
    bool Interlaced = false;

    bool operator==(const TGifFormatInfo&) const = default;
};

// BitDepth index: 0 32-bit with alpha, 1 24-bit; carried, not applied.
struct TPsdFormatInfo {
    int32_t BitDepth = -1; // the page's hidden list has nothing selected

    bool operator==(const TPsdFormatInfo&) const = default;
};

// Compression is always 1 (run-length) from the window. BitDepth index as for BMP.
struct TPcxFormatInfo {
    int32_t Compression = 1;
    int32_t BitDepth = 0;

    bool operator==(const TPcxFormatInfo&) const = default;
};

// Sizes bits: 0 256, 1 128, 2 64, 3 48, 4 32, 5 24, 6 16 (pixels square): the size boxes
// that are on (48, 32 and 16 at start). While AutoSize is on the engine works the sizes
// out for each picture and a request carries 0.
struct TIcoFormatInfo {
    bool Colors256 = false;
    bool AutoSize = true;
    uint8_t Sizes = (1 << 3) | (1 << 4) | (1 << 6);

    bool operator==(const TIcoFormatInfo&) const = default;
};

// Quality 0..100 applies to lossy pictures; Effort is libwebp's method, 0 (fastest) to 6
// (smallest file). KeepExif keeps EXIF and XMP as for JPEG; the ICC profile is always kept.
struct TWebpFormatInfo {
    int32_t Quality = 80;
    bool Lossless = false;
    int32_t Effort = 4;
    bool KeepExif = true;

    bool operator==(const TWebpFormatInfo&) const = default;
};

// Quality 0..100 (100: the finest quantiser); Speed is libavif's, 0 (slowest, smallest
// file) to 10 (fastest).
struct TAvifFormatInfo {
    int32_t Quality = 60;
    int32_t Speed = 6;
    bool KeepExif = true;

    bool operator==(const TAvifFormatInfo&) const = default;
};

// Target index: 0 the quality (0..100, worked out into a distance as cjxl does), 1 the
// Butteraugli distance itself (0.1 visually lossless .. 25). Effort 1 (fastest) to 9.
// Lossless overrides both.
struct TJxlFormatInfo {
    int32_t Target = 0;
    int32_t Quality = 90;
    double Distance = 1.0;
    int32_t Effort = 7;
    bool Lossless = false;
    bool KeepExif = true;

    bool operator==(const TJxlFormatInfo&) const = default;
};

// One record per TImageFormat; the alternative's index is the format's value.
using TFormatInfo =
    std::variant<TJpgFormatInfo, TBmpFormatInfo, TPngFormatInfo, TPdfFormatInfo, TTgaFormatInfo,
                 TTifFormatInfo, TGifFormatInfo, TPsdFormatInfo, TPcxFormatInfo, TIcoFormatInfo,
                 TWebpFormatInfo, TAvifFormatInfo, TJxlFormatInfo>;
