// The conversion request, its answer, the profile record and the add request,
// with the enumerations they share. The option records they point to live with
// the code that owns their operation (see the includes below).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "engine/format_records.h"
#include "engine/metadata_info.h"
#include "engine/source_outcome.h"

struct TResizeInfo;
struct TRotateInfoList;
struct TWatermarkInfo;
struct TCorrectionInfo;
struct TBorderInfo;
struct TCropInfo;

// The ten formats of the format page's first two rows of buttons, then the web formats of
// the row below them.
enum TImageFormat : uint8_t {
    ifJpg,
    ifBmp,
    ifPng,
    ifPdf,
    ifTga,
    ifTiff,
    ifGif,
    ifPsd,
    ifPcx,
    ifIco,
    ifWebp,
    ifAvif,
    ifJxl
};
constexpr int kImageFormatCount = 13;

enum ConvertMode : uint8_t { cmMiniMode, cmNormalMode };
enum TManagerStatus : uint8_t { msIdle, msLoad, msConvert };
enum TAddImagesMode : uint8_t { mdAddSelected, mdAddFolder };
enum TRemoveImagesMode : uint8_t { mdRemoveSelected, mdRemoveAll };
enum TSortMode : uint8_t { smByName, smByDateModified, smByType, smBySize };
enum TSortType : uint8_t { stAscend, stDescend };

// The text that, as a DesFiles entry, means "do not convert the source at this index".
// Translatable, but every producer and consumer compares against this one function.
QString SkipMarker();

// The caller's progress bar and label in mini mode. The engine reaches them only through
// its host, so these are opaque handles the host may use to find its widgets.
struct TMiniProgressTarget;

struct TConvertInfo {
    QString ProgramName;
    QString DesFolder;
    QString EdtName;
    int32_t ImageCount = 0;
    TImageFormat Format = ifJpg;
    QStringList SrcFiles;
    QStringList DesFiles;
    // The option records, owned by whoever built the request; a run only reads them.
    const TFormatInfo* PFormatInfo = nullptr;
    const TResizeInfo* PSizeInfo = nullptr;
    const TRotateInfoList* PRotate = nullptr;
    const TWatermarkInfo* PWMInfo = nullptr;
    const TCorrectionInfo* PCorrect = nullptr;
    const TBorderInfo* PBorder = nullptr;
    const TCropInfo* PCrop = nullptr;
    int32_t PreNameIdx = 0;
    int32_t sufNameIdx = 0;
    bool InOneDoc = false;
    // What the outputs keep of their sources' metadata (a TMetadataChoice).
    int32_t Metadata = mcKeepAll;
    ConvertMode Mode = cmNormalMode; // the record's ConvertMode field
    // The outputs the person chose to overwrite: only these may replace a file. Any
    // other name that is taken when its picture is done moves on to the next free one.
    QStringList OverwriteFiles;
};

struct TConvertReturnInfo {
    int32_t Converted = 0;
    int32_t Total = 0;
    // Beyond the counts the dialogs show (which count a multi-page source once, whatever
    // became of its pages): the sources of which at least one file was written (the one
    // document: 1 once it is written), and the sources, pages and frames that produced
    // nothing because they could not be read or written. Each of those was reported.
    int32_t Written = 0;
    int32_t Failed = 0;
    // A per-image run: one entry per source of the request's SrcFiles (as the run left
    // the list), in list order.
    QList<TSourceOutcome> Outcomes;
};

struct TAddImageInfo {
    TAddImagesMode Mode = mdAddSelected;
    QStringList ImageFiles;
    QString Dir;
    bool Recursive = false;
};

// Lower-case output extension without the dot; empty for a value outside the enumeration.
QString GetFormatExt(int format);

// Whether the format can gather a whole list into one output file.
bool CanBeOneDocument(TImageFormat format);
