// Device-independent bitmaps: the pixel store of BMP files and of the non-PNG entries of
// icons. Reading covers 1, 2, 4, 8, 16, 24 and 32 bits, RLE8 and RLE4, top-down rows,
// bit-field masks and the OS/2 core header; writing covers 1, 4, 8, 24 and 32 bits with
// RLE8 and RLE4.
#pragma once

#include "codecs/byte_io.h"

#include <QImage>
#include <array>

enum TDibCompression : uint32_t {
    dcRgb = 0,
    dcRle8 = 1,
    dcRle4 = 2,
    dcBitfields = 3,
    dcJpeg = 4,
    dcPng = 5,
    dcAlphaBitfields = 6,
};

struct TDibHeader {
    uint32_t HeaderSize = 0;
    int Width = 0;
    int Height = 0; // rows of the picture; for an icon entry, without the AND mask
    bool TopDown = false;
    int BitCount = 0;
    uint32_t Compression = dcRgb;
    uint32_t ColorsUsed = 0;
    double DpiX = 0;
    double DpiY = 0;
    std::array<uint32_t, 4> Masks{}; // red, green, blue, alpha for 16 and 32 bits
    bool CoreHeader = false;         // OS/2 1.x: 16-bit sizes, 3-byte palette entries
    size_t PaletteOffset = 0;        // where the palette (or the pixels) start

    int PaletteEntries() const;
    bool HasAlpha() const { return Masks[3] != 0; }
};

// Reads the info header at `offset` of `data`. For an icon entry the stored height
// counts the AND mask too and is halved.
TCodecResult ReadDibHeader(const QByteArray& data, size_t offset, bool icon, TDibHeader& header);

// Decodes the pixels: palette pictures come out as Indexed8, the others as RGB32 or
// ARGB32; an icon entry comes out as ARGB32 with its AND mask applied. `pixelOffset` 0
// means right after the palette.
TCodecResult ReadDibPixels(const QByteArray& data, const TDibHeader& header, size_t pixelOffset, bool icon,
                           const TProgressFn& progress, QImage& image);

struct TDibImage {
    QByteArray Data;     // info header, palette, pixels (and the AND mask of an icon)
    int PixelOffset = 0; // where the pixels start within Data
};

// Encodes `image` with `bitCount` bits per pixel: 1, 4 and 8 need an Indexed8 picture
// whose palette fits; 24 and 32 take any colour picture (32 keeps alpha). `rle` asks for
// RLE8 or RLE4 and is honoured for 8 and 4 bits only. With `iconAlpha` the result is an
// icon entry: a doubled height and an AND mask set where `iconAlpha` is below half opaque.
TCodecResult WriteDib(const QImage& image, int bitCount, bool rle, double dpiX, double dpiY,
                      const QImage* iconAlpha, const TProgressFn& progress, TDibImage& out);
