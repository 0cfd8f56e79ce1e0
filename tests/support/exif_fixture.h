// JPEG fixtures carrying EXIF tags, written by exiftool (an independent writer).
#pragma once

#include <QString>
#include <QStringList>

bool HaveExifTool();

// Writes a width x height JPEG and then sets the tags with exiftool, e.g.
// {"-Model=TestCam", "-ExposureTime=0.004"}. False (with exiftool's complaint in
// `error`) when either step fails.
bool WriteJpegWithExif(const QString& path, int width, int height, const QStringList& tagArguments,
                       QString* error = nullptr);
