// Between a profile and the records of a conversion request. A profile keeps the
// values the pages show (list indexes, the GIF delay in milliseconds, unscaled
// brightness and saturation); a request carries what the engine applies. Records of
// pages that were off are absent from a profile.
#pragma once

#include "engine/correction_info.h"
#include "engine/data_record.h"
#include "naming/rename_info.h"
#include "operations/border_info.h"
#include "operations/crop_info.h"
#include "operations/resize_info.h"
#include "settings/profile_slots.h"
#include "watermark/watermark_info.h"

// The settings of one conversion, owned together, as the engine reads them.
struct TProfileRequest {
    TImageFormat Format = ifJpg;
    bool HasFormat = false;
    TFormatInfo FormatInfo;
    bool InOneDoc = false; // PDF or TIFF in one document, animated GIF

    bool HasResize = false;
    TResizeInfo Resize; // PInfo points at BySize or ByPercent below
    TResizeBySizeInfo BySize;
    TResizeByPercentInfo ByPercent;

    bool HasCorrection = false;
    TCorrectionInfo Correction; // brightness and saturation scaled for a conversion

    bool HasBorder = false;
    TBorderInfo Border;

    bool HasCrop = false;
    TCropInfo Crop;

    // The profile's own watermark record (its members are owned by the profile, which
    // must outlive the request); null without one.
    TWatermarkInfo* Watermark = nullptr;

    TRenameInfo Rename;

    TProfileRequest() = default;
    // Copies keep pointing at their own resize settings.
    TProfileRequest(const TProfileRequest& other);
    TProfileRequest& operator=(const TProfileRequest& other);

    // Points the request's option records at this one's; absent ones stay null.
    void FillRequest(TConvertInfo& info);
};

// The conversion records of a profile.
TProfileRequest RequestFromProfile(const TProfile& profile);

// A profile holding the records of `request` (deep copies), named `name`. Pages that
// were off (no resize, no border, no crop) give absent records; correction, rename
// and watermark records are always present.
TProfilePtr ProfileFromRequest(const TProfileRequest& request, const QString& name);

// The encoder record for a profile format record, and back. `inOneDoc` carries the
// one-document switch of PDF and TIFF and the GIF "animated" switch.
TFormatInfo ConvertFormatFromProfile(TImageFormat format, const void* profileRecord, bool* inOneDoc);
void* ProfileFormatFromConvert(TImageFormat format, const TFormatInfo& info, bool inOneDoc);

// Brightness and saturation: the page's -100..100 against the conversion's scale
// (a positive value times 5.12, rounded).
int32_t ScaleCorrectionValue(int32_t pageValue);
int32_t UnscaleCorrectionValue(int32_t conversionValue);
TCorrectionInfo ScaledCorrection(const TCorrectionInfo& pageValues);
TCorrectionInfo UnscaledCorrection(const TCorrectionInfo& conversionValues);

// The correction page's one sharpen/blur track (-100..100) in a correction record:
// v < 0 sharpens with -v, v >= 0 blurs with v / 10 rounded half to even. And back:
// Blur x 10 when blurring, else -Sharpen (so 55 comes back as 60).
void SetSharpenBlurTrack(TCorrectionInfo& correction, int track);
int SharpenBlurTrack(const TCorrectionInfo& correction);

// Page size in points of a PDF page-size index; false outside the list.
bool GetPdfPageSize(int index, int& width, int& height);
// The page-size index of a size in points; -1 when it is none of the list.
int PdfPageSizeIndex(int width, int height);
