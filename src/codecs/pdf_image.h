// One picture as a PDF image XObject: its samples in the colour space and depth the
// compression allows, coded with the compression's filter.
#pragma once

#include "codecs/codec.h"

#include <QByteArray>
#include <QImage>

// Compression index of the PDF record.
enum TPdfCompression : int {
    pcNone = 0,
    pcRunLength = 1,
    pcCcittG4 = 2,
    pcCcittG3TwoD = 3,
    pcDct = 4,
    pcLzw = 5,
};

struct TPdfImageStream {
    TCodecResult Result;
    int Width = 0;
    int Height = 0;
    // The dictionary entries apart from /Type, /Subtype and /Length, e.g.
    // "/ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode ...".
    QByteArray Entries;
    QByteArray Data;
};

// Codes `image` for a PDF page. Pictures with transparency are blended onto white.
// CCITT schemes reduce the picture to one bit with ordered dithering; DCT codes colour
// pictures as RGB and grey (or one-bit) ones as grey; the others keep one-bit pictures
// at one bit, grey ones at 8-bit grey and the rest at 8-bit RGB. An unknown index
// codes without compression. `progress` is asked now and then; false cancels.
TPdfImageStream MakePdfImageStream(const QImage& image, int compression, const TProgressFn& progress);
