// Checking written files with decoders that are not ours (PIL through /usr/bin/python3,
// ImageMagick), making fixtures with them, and driving the format step and writer the
// way the batch does.
#pragma once

#include "batch/conversion_settings.h"
#include "codecs/codec.h"
#include "engine/format_records.h"
#include "engine/work_image.h"

#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

struct TResizeSettings;

// What PIL and a plain header parse (Python's struct) see in a file, as JSON:
//   format, mode, size [w, h], frames, dpi [x, y], compression (PIL's info),
//   pixels: [[r, g, b, a], ...] at `probes`, error (when PIL cannot open it),
//   header: the format's header fields (BMP bits/compression/colors/dpi; TGA type/
//   mapType/mapLength/mapBits/depth/descriptor/footer; PCX version/encoding/bits/planes/
//   bytesPerLine/dpi/palette256; PSD channels/depth/mode/layers/compression/resources;
//   ICO entries [{size, height, bits, png}]),
//   entries (ICO): [{size: [w, h], mode, centre: [r, g, b, a], top: [r, g, b, a]}], every
//   entry decoded by PIL, with its centre pixel and the middle of its top row.
QJsonObject InspectWithPil(const QString& path, const QList<QPoint>& probes = {});

// PIL's decode of the whole (first) picture as ARGB32; null when PIL fails.
QImage DecodeWithPil(const QString& path);

// ImageMagick's decode of the first frame (or of "file[n]") as ARGB32; null when it fails.
QImage DecodeWithMagick(const QString& path);

// ImageMagick's colour of one pixel of the first frame, 8 bits per channel.
QRgb MagickPixel(const QString& path, QPoint at, bool* ok = nullptr);

// Runs a Python snippet (with PIL) with arguments; false and the errors when it fails.
bool RunPython(const QString& script, const QStringList& args, QString* errors = nullptr);

// Runs /usr/bin/convert; false and the errors when it fails.
bool RunConvert(const QStringList& args, QString* errors = nullptr);

// Start settings with `record` as the output format's, and `size` as the resize.
TConversionSettings SettingsWithFormat(const TFormatInfo& record, const TResizeSettings* size = nullptr);

// The format step and the writer, as the batch runs them for one picture.
TCodecResult FormatAndWrite(TFormatInfo record, TZoWorkImage& image, const QString& path,
                            const TResizeSettings* size = nullptr);

// Largest difference of any channel (alpha included) over all pixels; INT_MAX when the
// sizes differ. Fully transparent pixels compare equal whatever their colour.
int MaxChannelDifference(const QImage& a, const QImage& b);
