// The two PDF stream coders we write ourselves: run-length (RunLengthDecode) and LZW
// (LZWDecode with the default EarlyChange 1). The CCITT and DCT streams come from
// libtiff and libjpeg.
#pragma once

#include <QByteArray>

// PackBits-style runs: a length byte 0..127 copies the next 1..128 bytes, 129..255
// repeats the next byte 128..2 times; the stream ends with 128.
QByteArray RunLengthEncode(const QByteArray& data);

// Variable-width codes of 9 to 12 bits, most significant bit first; starts with a
// clear-table code, clears again when the table fills, ends with end-of-data.
QByteArray LzwEncode(const QByteArray& data);
