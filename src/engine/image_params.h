// What the reader recorded about a picture and what the writer is told to do with it.
// Travels with the working image from the reader through the pipeline to the writer.
#pragma once

#include "engine/format_records.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One entry of an icon's table: square size and bits per pixel.
struct TIcoEntry {
    int Size = 0;
    int BitCount = 0;
};

struct TImageParams {
    // ---- recorded by the reader
    QString SourceFormat;  // codec name, e.g. "jpeg"
    int OriginalWidth = 0; // size as stored in the file, before any reduced decode
    int OriginalHeight = 0;
    int PageIndex = 0; // page or frame read
    int PageCount = 1; // pages (TIFF) or frames (GIF) in the file
    double DpiX = 0;   // 0 when the file gives none
    double DpiY = 0;
    int BitsPerSample = 8;
    int SamplesPerPixel = 3;
    int SourceOrientation = 0; // EXIF orientation the file gave (0: none); the picture is upright
    QByteArray Exif;           // raw EXIF block (TIFF structure, without the "Exif\0\0" header)
    QByteArray Iptc;           // raw IPTC-IIM data
    QByteArray Xmp;            // XMP packet
    QByteArray Icc;            // ICC profile
    QString DocumentName;      // TIFF tags cleared by "strip metadata"
    QString ImageDescription;

    // ---- set by the format step for the writer
    // The options record of the output format, when the format step ran.
    bool HasWriteOptions = false;
    TFormatInfo WriteOptions;
    // Depth the writer stores: bits per sample and samples per pixel.
    int WriteBitsPerSample = 8;
    int WriteSamplesPerPixel = 3;
    // ICO: the entry table to write, at most 16 entries.
    std::vector<TIcoEntry> IcoEntries;
    // GIF: disposal method of the frames.
    int GifDisposal = 0;
};
