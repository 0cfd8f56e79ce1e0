// Helpers of the codec tests: fixtures made by independent programs (ImageMagick, PIL,
// libtiff's tools, exiftool), independent decodes to compare with, and pixel measures.
#pragma once

#include "codecs/codec.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A folder for one test's files, removed afterwards.
class TTestFolder {
public:
    TTestFolder();
    QString Path(const QString& name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
};

// Runs /usr/bin/convert (ImageMagick 6); false when it failed.
bool Magick(const QStringList& args, QString* errors = nullptr);
// Runs /usr/bin/python3 with a script; its standard output.
QString Python(const QString& script, bool* ok = nullptr);

// ImageMagick's decode of one page or frame, as ARGB32 through a PNG read by Qt. Null
// when it failed.
QImage MagickDecode(const QString& path, int page = 0);
// Every frame of an animation as ImageMagick shows it (coalesced).
QList<QImage> MagickCoalesced(const QString& path);

// A picture of the given size with gradients, a few shapes and, when asked, alpha.
QImage SamplePicture(int width, int height, bool alpha = false);

// Largest difference of any channel between two pictures of the same size, compared
// as ARGB32; alpha is compared, colour only where both pixels are visible. -1 when the
// sizes differ.
int MaxDifference(const QImage& a, const QImage& b);
// Peak signal-to-noise ratio of the colour channels in dB (99 for identical pictures).
double Psnr(const QImage& a, const QImage& b);

// Reads through the registry (the codec chosen from the content).
TReadResult ReadImage(const QString& path, int page = 0, bool headerOnly = false,
                      const TProgressFn& progress = {});

// Writes with a codec of the registry through a temporary file and rename.
TCodecResult WriteImage(const QString& path, const QImage& image, const TImageParams& params,
                        const TProgressFn& progress = {});

// Cuts a copy of `from` to `bytes` bytes (negative: that many bytes fewer).
QString Truncated(const QString& from, const QString& to, qint64 bytes);

// Sets the registry's pixel limit for the lifetime of the guard.
class TPixelLimitGuard {
public:
    explicit TPixelLimitGuard(qint64 pixels);
    ~TPixelLimitGuard();

private:
    qint64 FSaved;
};

// Output of a tool that must succeed (the test fails otherwise).
QString ToolOutput(const QString& program, const QStringList& args);
