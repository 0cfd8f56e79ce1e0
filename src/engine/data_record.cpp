#include "engine/data_record.h"

#include <QCoreApplication>

QString SkipMarker() { return QCoreApplication::translate("Vantrel", "Skip"); }

void InitProfile(TProfile& profile) {
    profile.FormatPointer = nullptr;
    profile.SizePointer = nullptr;
    profile.WatermarkPointer = nullptr;
    profile.CorrectionPointer = nullptr;
    profile.RenamePointer = nullptr;
    profile.BorderPointer = nullptr;
    profile.CropPointer = nullptr;
}

QString GetFormatExt(int format) {
    static const char* const kExt[kImageFormatCount] = {"jpg", "bmp", "png", "pdf", "tga",
                                                         "tif", "gif", "psd", "pcx", "ico"};
    if (format < 0 || format >= kImageFormatCount)
        return {};
    return QString::fromLatin1(kExt[format]);
}

bool CanBeOneDocument(TImageFormat format) { return format == ifPdf || format == ifTiff || format == ifGif; }
