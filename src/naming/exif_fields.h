// The few EXIF values the wildcards name, read from the raw EXIF block a reader
// recorded. A missing number is -1 and a missing text is empty, the convention the
// wildcards are specified against.
#pragma once

#include <QByteArray>
#include <QString>

struct TExifFields {
    QString Model;
    QString Software;
    double ExposureTime = -1; // seconds
    double FNumber = -1;
    double FocalLength = -1; // millimetres
    QString DateTimeOriginal; // "YYYY:MM:DD HH:MM:SS" as stored
};

// `exif` is a TIFF structure without the "Exif\0\0" header (TImageParams::Exif).
// Malformed data gives what could be read before the fault, or nothing.
TExifFields ReadExifFields(const QByteArray& exif);
