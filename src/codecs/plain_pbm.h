// Plain (ASCII) PBM, "P1": the bits are the characters 0 and 1, and whitespace between
// them is optional ("0110" is four pixels). Qt's reader takes each run of digits for
// one number, so these are read here.
#pragma once

#include "codecs/codec.h"

#include <QByteArray>
#include <QImage>

bool IsPlainPbm(const QByteArray& head);

// The size from the header; false when the header is damaged.
bool PlainPbmSize(const QByteArray& data, int& width, int& height);

// The picture as Format_Mono, 1 black and 0 white. Checks the pixel limit.
TCodecResult ReadPlainPbm(const QByteArray& data, QImage& image);
