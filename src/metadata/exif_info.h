// The EXIF facts that names, watermark texts and `vantrel-cli info` show, read from a
// raw EXIF block with Exiv2. Missing numbers are -1 and missing texts empty, as the
// wildcards expect.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct TExifInfo {
    QString Make;
    QString Model;
    QString Software;
    QString DateTimeOriginal; // "YYYY:MM:DD HH:MM:SS" as stored
    double ExposureTime = -1; // seconds
    double FNumber = -1;
    double FocalLength = -1; // millimetres
    int IsoSpeed = -1;
    int Orientation = 0; // 1..8; 0 when the block has none
};

// An empty, unreadable or damaged block gives the missing values.
TExifInfo ReadExifInfo(const QByteArray& exif);

// The fields that are present, by name ("Make", "Model", "Software",
// "DateTimeOriginal", "ExposureTime", "FNumber", "ISO", "FocalLength", "Orientation"),
// as text for people, in that order.
QList<QPair<QString, QString>> ExifInfoFields(const TExifInfo& info);
