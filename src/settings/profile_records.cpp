/*
 * Converts between a stored profile, whose edit records sit behind untyped pointers, and
 * TProfileRequest, the flat form the conversion uses. RequestFromProfile copies each present
 * record into the request, turning format records into encoder records and correction values into
 * conversion units. FillRequest then points a TConvertInfo at the request's own members.
 * ProfileFromRequest goes the other way and builds a new profile from fresh record trees. Because
 * TResizeInfo reaches its by-size or by-percent data through PInfo, every copy of a request
 * re-points PInfo at its own members.
 */
#include "settings/profile_records.h"

#include "operations/size_math.h"
#include "settings/format_option_specs.h"
#include "settings/profile_format_records.h"


namespace {
template <class R>
const R& As(const void* record) {
    return *static_cast<const R*>(record);
}

// PInfo must point into this request, not into the object it was copied from. For rtBySize it
// points to BySize, for rtByPercent to ByPercent, and for any other type it is null.
void RelinkResize(TProfileRequest& request) {
    request.Resize.PInfo = request.Resize.ResizeType == rtBySize      ? static_cast<void*>(&request.BySize)
                           : request.Resize.ResizeType == rtByPercent ? static_cast<void*>(&request.ByPercent)
                                                                       : nullptr;
}
} // namespace

// Delegates to operator=, so a copied request also gets a relinked PInfo. Because a copy
// constructor is declared, returning a request by value re-points PInfo too.
TProfileRequest::TProfileRequest(const TProfileRequest& other) { *this = other; }

TProfileRequest& TProfileRequest::operator=(const TProfileRequest& other) {
    if (this == &other)
        return *this;
    Format = other.Format;
    HasFormat = other.HasFormat;
    FormatInfo = other.FormatInfo;
    InOneDoc = other.InOneDoc;
    HasResize = other.HasResize;
    Resize = other.Resize;
    BySize = other.BySize;
    ByPercent = other.ByPercent;
    HasCorrection = other.HasCorrection;
    Correction = other.Correction;
    HasBorder = other.HasBorder;
    Border = other.Border;
    HasCrop = other.HasCrop;
    Crop = other.Crop;
    Watermark = other.Watermark;
    Rename = other.Rename;
    // Resize was copied with the other request's PInfo, which points into that object, so it is
    // re-pointed here after all members are copied.
    RelinkResize(*this);
    return *this;
}

void TProfileRequest::FillRequest(TConvertInfo& info) {
    // Relinked again in case ResizeType changed since the last copy.
    RelinkResize(*this);
    // Without a resize edit the request's Resize is replaced by a default record; this stays in
    // the request after the call. PSizeInfo is therefore never null.
    if (!HasResize)
        Resize = TResizeInfo{};
    // Every pointer stored in info points into this request, so the request must outlive any use
    // of info.
    info.Format = Format;
    info.PFormatInfo = HasFormat ? &FormatInfo : nullptr;
    info.InOneDoc = InOneDoc;
    info.PSizeInfo = &Resize;
    info.PCorrect = HasCorrection ? &Correction : nullptr;
    info.PBorder = HasBorder ? &Border : nullptr;
    info.PCrop = HasCrop ? &Crop : nullptr;
    info.PWMInfo = Watermark;
}

int32_t ScaleCorrectionValue(int32_t pageValue) {
    // Only positive values are scaled, by 512/100 with half-even rounding: 50 becomes 256 and 10
    // (51.2) becomes 51. Zero and negative values pass through unchanged.
    return pageValue > 0 ? RoundHalfEven(static_cast<long double>(pageValue) * 512 / 100) : pageValue;
}

int32_t UnscaleCorrectionValue(int32_t conversionValue) {
    // This is the inverse for positive values: 256 becomes 50 and 51 (9.96) becomes 10. Negative
    // values again pass through.
    return conversionValue > 0 ? RoundHalfEven(static_cast<long double>(conversionValue) * 100 / 512) : conversionValue;
}

TCorrectionInfo ScaledCorrection(const TCorrectionInfo& pageValues) {
    TCorrectionInfo scaled = pageValues;
    scaled.Brightness = ScaleCorrectionValue(pageValues.Brightness);
    scaled.Saturation = ScaleCorrectionValue(pageValues.Saturation);
    // Only Brightness and Saturation change scale; the other fields are copied as they are, and
    // IsPre is always cleared.
    scaled.IsPre = false;
    return scaled;
}

TCorrectionInfo UnscaledCorrection(const TCorrectionInfo& conversionValues) {
    TCorrectionInfo page = conversionValues;
    page.Brightness = UnscaleCorrectionValue(conversionValues.Brightness);
    page.Saturation = UnscaleCorrectionValue(conversionValues.Saturation);
    page.IsPre = false;
    return page;
}

void SetSharpenBlurTrack(TCorrectionInfo& correction, int track) {
    // One track carries both settings. A negative track is a sharpen amount (-7 gives Sharpen 7,
    // Blur 0). Zero or more is blur in tenths rounded half-even: 35 gives 4, 25 gives 2.
    correction.Sharpen = track < 0 ? -track : 0;
    correction.Blur = track < 0 ? 0 : RoundHalfEven(static_cast<long double>(track) / 10);
}

int SharpenBlurTrack(const TCorrectionInfo& correction) {
    // Blur takes precedence. The result is Blur times 10, so a track of 35 stored as Blur 4 reads
    // back as 40.
    return correction.Blur > 0 ? correction.Blur * 10 : -correction.Sharpen;
}

bool GetPdfPageSize(int index, int& width, int& height) {
    // An index out of range, including the -1 that PdfPageSizeIndex gives for an unknown size,
    // leaves width and height untouched.
    if (index < 0 || index >= int(PdfPaperSizes().size()))
        return false;
    width = PdfPaperSizes()[size_t(index)].Width;
    height = PdfPaperSizes()[size_t(index)].Height;
    return true;
}

int PdfPageSizeIndex(int width, int height) {
    // The first entry whose width and height both match exactly wins; any other size gives -1.
    for (size_t i = 0; i < PdfPaperSizes().size(); ++i)
        if (PdfPaperSizes()[i].Width == width && PdfPaperSizes()[i].Height == height)
            return int(i);
    return -1;
}

TFormatInfo ConvertFormatFromProfile(TImageFormat format, const void* profileRecord, bool* inOneDoc) {
    bool oneDoc = false;
    // The result starts from the format's defaults. Formats without a case below, such as PSD,
    // keep them, and PDF keeps the default values of the fields the profile does not hold.
    TFormatInfo info = DefaultFormatInfo(format);
    switch (format) {
    case ifJpg: {
        const auto& p = As<TProfileJpgInfo>(profileRecord);
        info = TJpgFormatInfo{p.Quality, p.Smooth, p.OptimalHuffman, p.Progressive, p.KeepExif, p.KeepIptc};
        break;
    }
    case ifBmp: {
        const auto& p = As<TProfileBmpInfo>(profileRecord);
        info = TBmpFormatInfo{p.BitDepth, p.Compression};
        break;
    }
    case ifPng: {
        const auto& p = As<TProfilePngInfo>(profileRecord);
        info = TPngFormatInfo{p.BitDepth, p.Compression, p.PngFilter, p.Interlaced};
        break;
    }
    case ifPdf: {
        const auto& p = As<TProfilePdfInfo>(profileRecord);
        auto& pdf = std::get<TPdfFormatInfo>(info);
        pdf.Compression = p.Compression;
        // A PageSize of -1 or out of range leaves the default page size.
        GetPdfPageSize(p.PageSize, pdf.PageW, pdf.pageH);
        oneDoc = p.InOneDoc;
        break;
    }
    case ifTga: {
        const auto& p = As<TProfileTgaInfo>(profileRecord);
        // The profile holds no third member, so it is always 1.0.
        info = TTgaFormatInfo{p.BitDepth, p.Compression, 1.0};
        break;
    }
    case ifTiff: {
        const auto& p = As<TProfileTifInfo>(profileRecord);
        info = TTifFormatInfo{p.Compression, p.BitDepth, p.JpegQuality, p.ZipLevel, p.KeepExif, p.KeepIptc};
        oneDoc = p.InOneDoc;
        break;
    }
    case ifGif: {
        const auto& p = As<TProfileGifInfo>(profileRecord);
        // Without animation the profile holds no delay; the page's 100 ms stands then.
        info = TGifFormatInfo{p.Animated ? p.DelayTime / 10 : 10, p.Interlaced};
        oneDoc = p.Animated;
        break;
    }
    case ifPsd:
        break; // nothing is kept for PSD
    case ifPcx: {
        const auto& p = As<TProfilePcxInfo>(profileRecord);
        info = TPcxFormatInfo{p.Compression, p.BitDepth};
        break;
    }
    case ifIco: {
        const auto& p = As<TProfileIcoInfo>(profileRecord);
        info = TIcoFormatInfo{p.Colors256, p.AutoSize, p.AutoSize ? uint8_t(0) : p.Sizes};
        break;
    }
    }
    // inOneDoc is optional; when it is given, it is false for every format except PDF, TIFF and
    // GIF.
    if (inOneDoc)
        *inOneDoc = oneDoc;
    return info;
}

// Returns a record made with new for the caller to own, or null for a format without a case.
// std::get throws std::bad_variant_access if info does not hold the alternative that belongs to
// format.
void* ProfileFormatFromConvert(TImageFormat format, const TFormatInfo& info, bool inOneDoc) {
    switch (format) {
    case ifJpg: {
        const auto& c = std::get<TJpgFormatInfo>(info);
        auto* p = new TProfileJpgInfo;
        p->Quality = c.Quality;
        p->Smooth = c.Smooth;
        p->OptimalHuffman = c.OptimalHuffman;
        p->Progressive = c.Progressive;
        p->KeepExif = c.KeepExif;
        p->KeepIptc = c.KeepIptc;
        return p;
    }
    case ifBmp: {
        const auto& c = std::get<TBmpFormatInfo>(info);
        return new TProfileBmpInfo{c.BitDepth, c.Compression};
    }
    case ifPng: {
        const auto& c = std::get<TPngFormatInfo>(info);
        return new TProfilePngInfo{c.BitDepth, c.Compression, c.PngFilter, c.Interlaced};
    }
    case ifPdf: {
        const auto& c = std::get<TPdfFormatInfo>(info);
        // A page size outside the list has no index; it stays -1 and the profile
        // store refuses to keep it rather than change the size.
        return new TProfilePdfInfo{PdfPageSizeIndex(c.PageW, c.pageH), c.Compression, inOneDoc};
    }
    case ifTga: {
        const auto& c = std::get<TTgaFormatInfo>(info);
        auto* p = new TProfileTgaInfo;
        p->Compression = c.Compression;
        p->BitDepth = c.BitDepth;
        return p;
    }
    case ifTiff: {
        const auto& c = std::get<TTifFormatInfo>(info);
        auto* p = new TProfileTifInfo;
        p->Compression = c.Compression;
        p->InOneDoc = inOneDoc;
        p->BitDepth = c.BitDepth;
        p->JpegQuality = c.JpegQuality;
        p->ZipLevel = c.ZipLevel;
        p->KeepExif = c.KeepExif;
        p->KeepIptc = c.KeepIptc;
        return p;
    }
    case ifGif: {
        const auto& c = std::get<TGifFormatInfo>(info);
        // The GIF delay is stored in milliseconds (50 hundredths become 500) only while the
        // one-document flag means animation; otherwise it is 0.
        return new TProfileGifInfo{inOneDoc ? c.DelayTime * 10 : 0, inOneDoc, c.Interlaced};
    }
    case ifPsd:
        return new TProfilePsdInfo;
    case ifPcx: {
        const auto& c = std::get<TPcxFormatInfo>(info);
        return new TProfilePcxInfo{c.Compression, c.BitDepth};
    }
    case ifIco: {
        const auto& c = std::get<TIcoFormatInfo>(info);
        return new TProfileIcoInfo{c.Colors256, c.AutoSize, c.AutoSize ? uint8_t(0) : c.Sizes};
    }
    }
    return nullptr;
}

TProfileRequest RequestFromProfile(const TProfile& profile) {
    TProfileRequest request;
    request.Format = profile.Format;
    if (profile.FormatPointer) {
        request.HasFormat = true;
        // Without a format record, HasFormat stays false and the request carries the format's
        // defaults instead.
        request.FormatInfo = ConvertFormatFromProfile(profile.Format, profile.FormatPointer, &request.InOneDoc);
    } else {
        request.FormatInfo = DefaultFormatInfo(profile.Format);
    }
    if (const auto* resize = static_cast<const TResizeInfo*>(profile.SizePointer)) {
        request.Resize = *resize;
        if (const TResizeBySizeInfo* bySize = resize->BySize())
            request.BySize = *bySize;
        if (const TResizeByPercentInfo* byPercent = resize->ByPercent())
            request.ByPercent = *byPercent;
        // The sub-record is copied even when the type is rtNone, but only a real resize type turns
        // HasResize on.
        request.HasResize = resize->ResizeType != rtNone;
    }
    if (const auto* correction = static_cast<const TCorrectionInfo*>(profile.CorrectionPointer)) {
        request.HasCorrection = true;
        request.Correction = ScaledCorrection(*correction);
    }
    if (const auto* border = static_cast<const TBorderInfo*>(profile.BorderPointer)) {
        request.HasBorder = true;
        request.Border = *border;
    }
    if (const auto* crop = static_cast<const TCropInfo*>(profile.CropPointer)) {
        request.HasCrop = true;
        request.Crop = *crop;
    }
    // The request refers to the profile's own watermark record, so the profile must stay alive
    // while the request is used.
    request.Watermark = static_cast<TWatermarkInfo*>(profile.WatermarkPointer);
    if (const auto* rename = static_cast<const TRenameInfo*>(profile.RenamePointer))
        request.Rename = *rename;
    // Resize was copied from the profile's record, so its PInfo still points into the profile
    // until it is relinked here.
    RelinkResize(request);
    return request;
}

TProfilePtr ProfileFromRequest(const TProfileRequest& request, const QString& name) {
    TProfilePtr profile = NewProfile();
    profile->Format = request.Format;
    profile->Name = name;
    // Looks up the record kind of a profile slot for the request's format; Create makes a fresh
    // record of that kind, and CopyRecordTree copies a whole record tree.
    auto kind = [&](int slot) -> const TProfileRecordKind& { return ProfileSlotKind(slot, request.Format); };

    profile->FormatPointer = request.HasFormat
                                 ? ProfileFormatFromConvert(request.Format, request.FormatInfo, request.InOneDoc)
                                 : kind(psFormatPointer).Create();

    // A resize record is made only for a real resize type; otherwise SizePointer stays as
    // NewProfile left it.
    if (request.HasResize && request.Resize.ResizeType != rtNone) {
        // The page keeps whole pixels (or whole units) in a profile.
        TResizeBySizeInfo bySize = request.BySize;
        // Rounding is half-even: 640.5 becomes 640 and 641.5 becomes 642.
        bySize.Width = float(RoundHalfEven(bySize.Width));
        bySize.Height = float(RoundHalfEven(bySize.Height));
        TResizeByPercentInfo byPercent = request.ByPercent;
        TResizeInfo resize;
        resize.ResizeType = request.Resize.ResizeType;
        // PInfo points at these locals, which is enough because CopyRecordTree copies the tree
        // before they go out of scope. Any type other than rtBySize takes the percent record.
        resize.PInfo = resize.ResizeType == rtBySize ? static_cast<void*>(&bySize) : static_cast<void*>(&byPercent);
        profile->SizePointer = CopyRecordTree(kind(psSizePointer), &resize);
    }

    if (request.Watermark)
        profile->WatermarkPointer = CopyRecordTree(kind(psWatermarkPointer), request.Watermark);
    else
        profile->WatermarkPointer = kind(psWatermarkPointer).Create();

    // A correction record is always stored. Without a correction edit the default record is
    // unscaled and stored, so CorrectionPointer is set in every case.
    const TCorrectionInfo page = UnscaledCorrection(request.HasCorrection ? request.Correction : TCorrectionInfo{});
    profile->CorrectionPointer = CopyRecordTree(kind(psCorrectionPointer), &page);
    profile->RenamePointer = CopyRecordTree(kind(psRenamePointer), &request.Rename);

    // A border record is stored only when the edit is on and ApplyBorder is set.
    if (request.HasBorder && request.Border.ApplyBorder)
        profile->BorderPointer = CopyRecordTree(kind(psBorderPointer), &request.Border);
    if (request.HasCrop)
        profile->CropPointer = CopyRecordTree(kind(psCropPointer), &request.Crop);
    return profile;
}
