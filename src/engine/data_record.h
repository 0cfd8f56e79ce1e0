// The answer of a conversion, the add request and the enumerations the engine shares
// with its callers. The settings a conversion is asked for are one value
// (batch/conversion_settings.h); its records live with the code that owns their
// operation.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "engine/format_records.h"
#include "engine/source_outcome.h"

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

struct TConvertReturnInfo {
    int32_t Converted = 0;
    int32_t Total = 0;
    // Beyond the counts the dialogs show (which count a multi-page source once, whatever
    // became of its pages): the sources of which at least one file was written (the one
    // document: 1 once it is written), and the sources, pages and frames that produced
    // nothing because they could not be read or written. Each of those was reported.
    int32_t Written = 0;
    int32_t Failed = 0;
    // A per-image run: one entry per source of the plan (as the run left the list), in
    // list order.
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
