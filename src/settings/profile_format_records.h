// The format records a profile holds (its FormatPointer), one per output format.
// They differ from the conversion records of the encoders: list choices are item
// indexes of the format page, the GIF delay is in milliseconds, PDF keeps the
// page-size index and TIFF, PDF and GIF keep their one-document switch. Their
// layout is fixed (little-endian, offsets checked below) because other programs that
// handle profiles rely on it; "Reserved" bytes are never written.
#pragma once

#include <cstddef>
#include <cstdint>

struct TProfileJpgInfo {
    int32_t Quality = 80;
    int32_t Reserved = 0;
    int32_t Smooth = 0;
    bool OptimalHuffman = false;
    bool Progressive = false;
    bool KeepExif = true;
    bool KeepIptc = true;
};

struct TProfileBmpInfo {
    int32_t BitDepth = 0;    // 0 24-bit, 1 8-bit, 2 4-bit, 3 1-bit
    int32_t Compression = 0; // 0 none, 1 run-length
};

struct TProfilePngInfo {
    int32_t BitDepth = 0;    // 0 32-bit RGBA, 1 24-bit, 2 8-bit indexed
    int32_t Compression = 6; // item index of "0" .. "9": the zlib level
    int32_t PngFilter = 0;   // 0 None, 1 Sub, 2 Paeth, 3 Up, 4 Avg, 5 All
    bool Interlaced = false;
};

struct TProfilePdfInfo {
    int32_t PageSize = 4;    // index of the page-size list (4: A4)
    int32_t Compression = 0; // as TPdfFormatInfo
    bool InOneDoc = false;
};

// Compression first: the encoder's TGA record puts the colour depth first.
struct TProfileTgaInfo {
    int32_t Compression = 0;
    int32_t BitDepth = 0;
    uint8_t Reserved[8] = {};
};

struct TProfileTifInfo {
    int32_t Compression = 1;
    bool InOneDoc = false;
    int32_t BitDepth = 0;
    int32_t JpegQuality = 80;
    int32_t ZipLevel = 0;
    bool KeepExif = true;
    bool KeepIptc = true;
};

// DelayTime in milliseconds, kept only while Animated is on (0 otherwise).
struct TProfileGifInfo {
    int32_t DelayTime = 0;
    bool Animated = false;
    bool Interlaced = false;
};

struct TProfilePsdInfo {
    int32_t Reserved = 0;
};

struct TProfilePcxInfo {
    int32_t Compression = 1;
    int32_t BitDepth = 0;
};

// Sizes: bit 0 256, 1 128, 2 64, 3 48, 4 32, 5 24, 6 16; 0 while AutoSize is on.
struct TProfileIcoInfo {
    bool Colors256 = false;
    bool AutoSize = true;
    uint8_t Sizes = 0;
};

static_assert(sizeof(bool) == 1);
static_assert(sizeof(TProfileJpgInfo) == 16 && offsetof(TProfileJpgInfo, Smooth) == 8 &&
              offsetof(TProfileJpgInfo, OptimalHuffman) == 12 && offsetof(TProfileJpgInfo, KeepIptc) == 15);
static_assert(sizeof(TProfileBmpInfo) == 8 && offsetof(TProfileBmpInfo, Compression) == 4);
static_assert(sizeof(TProfilePngInfo) == 16 && offsetof(TProfilePngInfo, PngFilter) == 8 &&
              offsetof(TProfilePngInfo, Interlaced) == 12);
static_assert(sizeof(TProfilePdfInfo) == 12 && offsetof(TProfilePdfInfo, Compression) == 4 &&
              offsetof(TProfilePdfInfo, InOneDoc) == 8);
static_assert(sizeof(TProfileTgaInfo) == 16 && offsetof(TProfileTgaInfo, BitDepth) == 4);
static_assert(sizeof(TProfileTifInfo) == 24 && offsetof(TProfileTifInfo, InOneDoc) == 4 &&
              offsetof(TProfileTifInfo, BitDepth) == 8 && offsetof(TProfileTifInfo, JpegQuality) == 12 &&
              offsetof(TProfileTifInfo, ZipLevel) == 16 && offsetof(TProfileTifInfo, KeepExif) == 20 &&
              offsetof(TProfileTifInfo, KeepIptc) == 21);
static_assert(sizeof(TProfileGifInfo) == 8 && offsetof(TProfileGifInfo, Animated) == 4 &&
              offsetof(TProfileGifInfo, Interlaced) == 5);
static_assert(sizeof(TProfilePsdInfo) == 4);
static_assert(sizeof(TProfilePcxInfo) == 8 && offsetof(TProfilePcxInfo, BitDepth) == 4);
static_assert(sizeof(TProfileIcoInfo) == 3 && offsetof(TProfileIcoInfo, AutoSize) == 1 &&
              offsetof(TProfileIcoInfo, Sizes) == 2);
