#include "cli/profile_setup.h"

#include "engine/working_folders.h"
#include "settings/profile_file.h"
#include "settings/program_data.h"

#include <QFileInfo>

QString CliProfileFolder() {
    const QString constData = GetWorkingFolders(QString()).ConstDataFile;
    const auto info = ReadProgramInfo(constData, nullptr);
    return GetWorkingFolders(info ? info->AppName : QString()).ProfileFolder;
}

bool OpenCliProfileStore(TZoProfileStore& store, QString* error) {
    const QString folder = CliProfileFolder();
    if (!store.Init(folder)) {
        if (error)
            *error = QStringLiteral("the profile folder %1 cannot be created").arg(folder);
        return false;
    }
    store.LoadProfiles();
    return true;
}

const TProfile* FindProfileArgument(const QString& value, TZoProfileStore& store, TProfilePtr& owned,
                                    QString* error) {
    const bool isFile = value.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) || value.contains(u'/');
    if (isFile && QFileInfo(value).isFile()) {
        QString why;
        owned = ReadProfileFile(value, &why);
        if (!owned && error)
            *error = QStringLiteral("%1: %2").arg(value, why);
        return owned.get();
    }
    if (const TProfile* profile = store.FindProfile(value))
        return profile;
    if (error)
        *error = isFile ? QStringLiteral("%1: no such profile file").arg(value)
                        : QStringLiteral("no profile named \"%1\"; 'vantrel-cli profiles' lists them").arg(value);
    return nullptr;
}

void ApplyProfileToSetup(const TProfile& profile, TConvertSetup& setup) {
    const TProfileRequest request = RequestFromProfile(profile);
    setup.Format = request.Format;
    setup.FormatInfo = request.FormatInfo;
    setup.FormatFromProfile = true;
    if (request.HasResize) {
        setup.ResizeBySize = request.BySize;
        setup.ResizeByPercent = request.ByPercent;
        setup.Resize.ResizeType = request.Resize.ResizeType;
        setup.Resize.PInfo = request.Resize.ResizeType == rtBySize ? static_cast<void*>(&setup.ResizeBySize)
                                                                   : static_cast<void*>(&setup.ResizeByPercent);
    }
    setup.HasCorrection = request.HasCorrection;
    if (request.HasCorrection)
        setup.Correction = request.Correction;
    if (request.HasBorder)
        setup.Border = request.Border;
    // The setup keeps copies of the records in its own storage: nothing points into the
    // profile once it is applied.
    setup.HasCrop = request.HasCrop;
    if (request.HasCrop) {
        setup.Crop = {};
        if (request.Crop.PCropAuto) {
            setup.CropAuto = *request.Crop.PCropAuto;
            setup.Crop.PCropAuto = &setup.CropAuto;
        }
        if (request.Crop.PCropManual) {
            setup.CropManual = *request.Crop.PCropManual;
            setup.Crop.PCropManual = &setup.CropManual;
        }
    }
    if (request.Watermark) {
        setup.Watermark = {};
        if (const TImageWatermarkInfo* image = request.Watermark->IwmInfo) {
            setup.ImageWatermark = *image;
            setup.ImageWatermark.Shadow = nullptr; // an image watermark never draws a shadow
            setup.Watermark.IwmInfo = &setup.ImageWatermark;
        }
        if (const TTextWatermarkInfo* text = request.Watermark->TwmInfo) {
            setup.TextWatermark = *text;
            if (text->Shadow) {
                setup.TextShadow = *text->Shadow;
                setup.TextWatermark.Shadow = &setup.TextShadow;
            }
            setup.Watermark.TwmInfo = &setup.TextWatermark;
        }
        setup.HasWatermark = setup.Watermark.IwmInfo || setup.Watermark.TwmInfo;
    }
}

TProfileRequest RequestFromSetup(TConvertSetup& setup) {
    TProfileRequest request;
    request.Format = setup.Format;
    request.HasFormat = true;
    request.FormatInfo = setup.FormatInfo;
    if (const TResizeBySizeInfo* bySize = setup.Resize.BySize()) {
        request.HasResize = true;
        request.Resize.ResizeType = rtBySize;
        request.BySize = *bySize;
    } else if (const TResizeByPercentInfo* byPercent = setup.Resize.ByPercent()) {
        request.HasResize = true;
        request.Resize.ResizeType = rtByPercent;
        request.ByPercent = *byPercent;
    }
    request.HasCorrection = setup.HasCorrection;
    request.Correction = setup.Correction;
    request.HasBorder = setup.Border.ApplyBorder;
    request.Border = setup.Border;
    request.HasCrop = setup.HasCrop;
    request.Crop = setup.Crop;
    request.Watermark = setup.HasWatermark ? &setup.Watermark : nullptr;
    return request;
}
