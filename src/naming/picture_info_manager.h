// Wildcards: tokens in braces such as "{Counter}" or "{EXIF_Model}" inside output names
// and watermark texts, replaced by facts about the picture, its file, the output or the
// clock. One manager holds the table of wildcards, a running counter and the choice of
// rendering (names or text drawn on a picture).
#pragma once

#include "engine/image_params.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

struct TResizeSettings;
struct TBorderInfo;

// Rendering of dates, times and exposure times: Rename is safe inside a file name,
// WarterMark is meant for text drawn on a picture.
enum PicFlag : uint8_t { Rename = 0, WarterMark = 1 };

struct TWildcatData {
    int32_t InfoType = 0;   // group code (20..23); places the separators of the insertion menus
    int32_t WildcatId = 0;  // equal to the position in the table
    QString strWildcat;     // the token as typed, e.g. "{Counter}"
    QString strWildcatDesc; // the menu text, e.g. "Counter"
};

// Wildcard ids, the positions in the table.
enum TWildcardId : int {
    wcOriginalName = 0,
    wcCounter = 1,
    wcTimeDate = 2,
    wcTimeYear = 3,
    wcTimeMonth = 4,
    wcTimeDay = 5,
    wcExifModel = 6,
    wcExifSoftware = 7,
    wcExifExposureTime = 8,
    wcExifFNumber = 9,
    wcExifDateOriginal = 10,
    wcExifTimeOriginal = 11,
    wcExifFocalLength = 12,
    wcImageWidth = 13,
    wcImageHeight = 14,
    wcImageBitDepth = 15,
    wcImageDpi = 16,
    wcImageCreateDate = 17,
    wcImageModifiedDate = 18,
    wcImageDstSize = 19,
    wcImageDstWidth = 20,
    wcImageDstHeight = 21,
};
constexpr int kWildcardCount = 22;

class TZoPictureInfoManager {
public:
    TZoPictureInfoManager();

    PicFlag Flag() const { return FFlag; }
    void SetFlag(PicFlag flag) { FFlag = flag; }

    void ResetCounter() { Counter = 0; }
    void SetCounter(int32_t value) { Counter = value; }
    // Advances `I` by one and writes it: 1..9 as 001..009, 10..99 as 010..099,
    // anything else as a plain number.
    static QString ConvertCounter(int32_t& I);

    // Fills the table from the translatable texts.
    void InitWildcatData();

    // Expands every wildcard of `Str` for the source `FileName` whose reader recorded
    // `Params` (null: the text comes back unchanged). Wildcards are taken in id order
    // and a value that contains a later token is expanded again. With the Rename flag
    // a value never holds a path separator or a control character (each becomes "_"),
    // so an expanded name stays one name inside its folder. A date that cannot be read
    // gives an empty value and its reason in `error`.
    QString ReplaceWildCard(const QString& Str, const TImageParams* Params, const TResizeSettings* Prs,
                            const TBorderInfo* Pb, const QString& FileName, QString* error = nullptr);
    // Reduced form without the file and the output records: ids 0 and 17..21 give empty
    // values.
    QString ReplaceWildCard(const QString& Str, const TImageParams* Params, QString* error = nullptr);

    // Each line expanded on its own, first to last; a list without lines gives one empty
    // line.
    QStringList ReplaceWildcardByList(const QStringList& Str, const TImageParams* Params,
                                      const TResizeSettings* Prs, const TBorderInfo* Pb,
                                      const QString& FileName, QString* error = nullptr);
    QStringList ReplaceWildcardByList(const QStringList& Str, const TImageParams* Params,
                                      QString* error = nullptr);

    // The value of one wildcard, made safe for names as above with the Rename flag;
    // empty for an unknown id or without `Params`.
    QString FindStringByWildcard(int WildID, const TImageParams* Params, const TResizeSettings* Prs,
                                 const TBorderInfo* Pb, const QString& FileName, QString* error = nullptr);
    QString FindStringByWildcard(int WildID, const TImageParams* Params, QString* error = nullptr);

    // The token of the entry with this description, or empty.
    QString FindWildCardByDes(const QString& Des) const;
    // Id of the last entry with this description, 0 when none.
    int IndexOf(const QString& Des) const;

    // The insertion menu: wildcard ids in menu order, -1 for a separator.
    std::vector<int> MenuLayout() const;

    int32_t Counter = 0;
    std::array<TWildcatData, kWildcardCount> info;

private:
    struct TContext;
    QString Expand(const QString& Str, const TContext& context, QString* error);
    QString Value(int id, const TContext& context, QString* error);

    PicFlag FFlag = WarterMark;
};
