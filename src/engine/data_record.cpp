/*
 * Maps format values to output extensions and names the formats that can gather a whole list into
 * one file.
 */
#include "engine/data_record.h"

QString GetFormatExt(int format) {
    // Indexed by TImageFormat value, so the order must follow the enumeration.
    static const char* const kExt[kImageFormatCount] = {"jpg", "bmp", "png", "pdf",  "tga",  "tif", "gif",
                                                        "psd", "pcx", "ico", "webp", "avif", "jxl"};
    if (format < 0 || format >= kImageFormatCount)
        return {};
    return QString::fromLatin1(kExt[format]);
}

bool CanBeOneDocument(TImageFormat format) {
    return format == ifPdf || format == ifTiff || format == ifGif;
}
