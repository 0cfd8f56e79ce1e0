// Everything one conversion is asked to do, as one value: the output format with the
// options of every format page, the edits (resize, crop, rotation, watermarks,
// correction, border), the naming and the destination. The window, vantrel-cli, profile
// files and mini mode all produce and consume this value; a run is planned from it in
// one place (run_preparation.h), and every step of the run reads its own record of it.
//
// Each edit keeps its values while it is switched off, as its page does: turning a
// resize off and on again brings back the box that was set.
#pragma once

#include "engine/correction_info.h"
#include "engine/data_record.h"
#include "engine/metadata_info.h"
#include "engine/rotation_list.h"
#include "naming/rename_info.h"
#include "operations/border_info.h"
#include "operations/crop_info.h"
#include "operations/resize_info.h"
#include "watermark/watermark_info.h"

#include <QString>
#include <array>

// One output format's options page: its encoder record and, for PDF, TIFF and GIF,
// whether the whole list goes into one file ("In one document", "Animated Gif") and
// that file's name without extension.
struct TOutputFormatSettings {
    TFormatInfo Options;
    bool InOneDoc = false;
    QString DocumentName = QStringLiteral("Untitled");

    bool operator==(const TOutputFormatSettings&) const = default;
};

struct TConversionSettings {
    TImageFormat Format = ifJpg;
    // Every format's page, at the start values of the format tables; the pages of the
    // formats not chosen keep their values for when they are chosen again.
    std::array<TOutputFormatSettings, kImageFormatCount> Formats = DefaultOutputFormats();
    TResizeSettings Resize;
    TCropSettings Crop;
    TWatermarkSettings Watermark;
    // The values the correction page shows: brightness and saturation -100..100 as
    // they are (the conversion scales them), blur and sharpen as the track gives them.
    TCorrectionInfo Correction;
    TBorderInfo Border; // ApplyBorder: the border is switched on
    TRenameInfo Rename;
    TMetadataInfo Metadata; // for every format that carries metadata

    // ---- what belongs to one run and no profile keeps
    TRotateInfoList Rotations;
    QString Destination;
    bool SameFolderAsSource = false;
    // The outputs of a folder added with its sub-folders go into the same sub-folders
    // under the destination (not with SameFolderAsSource, which keeps them anyway).
    bool KeepFolders = false;

    bool operator==(const TConversionSettings&) const = default;

    TOutputFormatSettings& Output() { return Formats[size_t(Format)]; }
    const TOutputFormatSettings& Output() const { return Formats[size_t(Format)]; }
    const TFormatInfo& FormatInfo() const { return Output().Options; }
    TFormatInfo& FormatInfo() { return Output().Options; }
    // One output file for the whole list: PDF or TIFF in one document, animated GIF.
    bool InOneDoc() const { return CanBeOneDocument(Format) && Output().InOneDoc; }

    static std::array<TOutputFormatSettings, kImageFormatCount> DefaultOutputFormats();
};

// Whether the window offers a resize for the format: every format but PDF (the page
// decides) and ICO (the icon sizes do).
bool CanResizeFormat(TImageFormat format);

// Whether the format's writer stores any of a source's metadata (EXIF, IPTC, XMP or
// the ICC profile), so that the metadata choice means something for it.
bool FormatCarriesMetadata(TImageFormat format);
