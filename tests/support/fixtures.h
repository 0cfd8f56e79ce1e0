// Small image files made by the tests, and independent decoders to check outputs.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// A picture with a gradient and a few shapes, so a wrong decode is visible.
QImage MakeTestPicture(int width, int height, bool withAlpha = false);

// Writes `image` with Qt's own writers (not ours) in the format of the extension.
QString WriteFixture(const QString& path, const QImage& image, int quality = 90);

// Runs a program and returns its standard output; `ok` false when it failed.
QString RunTool(const QString& program, const QStringList& args, bool* ok = nullptr,
                QString* errors = nullptr);

// ImageMagick's description of a file: "FORMAT WIDTHxHEIGHT" for the first frame,
// from /usr/bin/identify; empty when identify cannot read it.
QString IdentifyFile(const QString& path);

bool HaveTool(const QString& path);

// A small camera raw file (a DNG of 32 x 32 Bayer samples, red lit) written by Python;
// the path, or empty when it could not be made.
QString WriteDngFixture(const QString& path);

// Path of the vantrel-cli built beside the tests.
QString CliPath();

// An 8-bit grey TIFF of `size` with one page per value, each page filled with it; a
// negative value makes that page's data noise that cannot be decoded. False when it
// could not be written.
bool WriteGreyTiffPages(const QString& path, QSize size, const QList<int>& values);
