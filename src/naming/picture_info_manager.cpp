/*
 * Expands brace tokens in a text into facts about one picture, its file, its planned output size
 * and the clock. The token table is built from kWildcards, whose row positions match TWildcardId.
 * Expand walks that table in id order and asks Value for each token present in the text. Value
 * reads its inputs from a TContext, which the public entry points fill either fully or without the
 * file and output records. The Rename or WarterMark flag picks the date patterns and exposure
 * notation, and Rename also strips separators from values. The counter is shared state that every
 * expansion of {Counter} advances.
 */
#include "naming/picture_info_manager.h"

#include "engine/utility.h"
#include "metadata/exif_info.h"
#include "naming/date_text.h"
#include "naming/output_names.h"
#include "operations/size_math.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSize>
#include <cmath>
#include <optional>

namespace {

// One row of the built-in table: the group code that MenuLayout uses to place separators, plus the
// token and the menu text, both as source texts still to be translated.
struct TWildcardText {
    // The table uses 20..23. MenuLayout looks for the last id carrying each of 22, 21 and 20.
    int Group;
    const char* Token;
    const char* Description;
};

// The built-in table; QT_TRANSLATE_NOOP marks the texts for translation.
const TWildcardText kWildcards[kWildcardCount] = {
    {22, QT_TRANSLATE_NOOP("Vantrel", "{Original_Name}"), QT_TRANSLATE_NOOP("Vantrel", "Original Name")},
    {22, QT_TRANSLATE_NOOP("Vantrel", "{Counter}"), QT_TRANSLATE_NOOP("Vantrel", "Counter")},
    {22, QT_TRANSLATE_NOOP("Vantrel", "{TIME_Date}"), QT_TRANSLATE_NOOP("Vantrel", "Date(MM-DD-YY)")},
    {22, QT_TRANSLATE_NOOP("Vantrel", "{TIME_Year}"), QT_TRANSLATE_NOOP("Vantrel", "Year")},
    {22, QT_TRANSLATE_NOOP("Vantrel", "{TIME_Month}"), QT_TRANSLATE_NOOP("Vantrel", "Month")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{TIME_Day}"), QT_TRANSLATE_NOOP("Vantrel", "Day")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_Model}"), QT_TRANSLATE_NOOP("Vantrel", "EXIF Model")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_Software}"), QT_TRANSLATE_NOOP("Vantrel", "EXIF Software")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_ExposureTime}"),
     QT_TRANSLATE_NOOP("Vantrel", "EXIF ExposureTime")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_FNumber}"), QT_TRANSLATE_NOOP("Vantrel", "EXIF FNumber")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_DateOriginal}"),
     QT_TRANSLATE_NOOP("Vantrel", "EXIF DateOriginal")},
    {21, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_TimeOriginal}"),
     QT_TRANSLATE_NOOP("Vantrel", "EXIF TimeOriginal")},
    {20, QT_TRANSLATE_NOOP("Vantrel", "{EXIF_FocalLength}"),
     QT_TRANSLATE_NOOP("Vantrel", "EXIF FocalLength")},
    {20, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_Width}"), QT_TRANSLATE_NOOP("Vantrel", "Source Image Width")},
    {20, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_Height}"), QT_TRANSLATE_NOOP("Vantrel", "Source Image Height")},
    {20, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_BitDepth}"),
     QT_TRANSLATE_NOOP("Vantrel", "Source Image BitDepth")},
    {20, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_DPI}"), QT_TRANSLATE_NOOP("Vantrel", "Source Image DPI")},
    {23, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_CreateDate}"),
     QT_TRANSLATE_NOOP("Vantrel", "Source Image CreateDate")},
    {23, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_ModifiedDate}"),
     QT_TRANSLATE_NOOP("Vantrel", "Source Image ModifiedDate")},
    {23, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_DstSize}"),
     QT_TRANSLATE_NOOP("Vantrel", "Destionation Image Size")},
    {23, QT_TRANSLATE_NOOP("Vantrel", "{IMAGE_DstWidth}"),
     QT_TRANSLATE_NOOP("Vantrel", "Destionation Image Width")},
    {23, QT_TRANSLATE_NOOP("Vantrel", "{IMage_DstHeight}"),
     QT_TRANSLATE_NOOP("Vantrel", "Destionation Image Height")},
};

// The date and time patterns of each rendering.
struct TDatePatterns {
    // The pattern for the EXIF date, applied by TimeDeal to the EXIF date-time text.
    const char* ExifDate;
    const char* ExifTime;
    const char* FileTime;
};
// The name form uses dashes where the watermark form uses '/' and ':', which file names cannot
// hold on every platform.
const TDatePatterns kRenamePatterns{"MM'-'DD'-'YYYY", "HH-MM-SS", "MM-DD-YYYY- hh-mm-ss"};
const TDatePatterns kWatermarkPatterns{"MM'/'DD'/'YYYY", "HH:MM:SS", "MM'/'DD'/'YYYY hh:mm:ss"};

// Shortest general form with up to 15 significant digits and the user's decimal mark.
QString GeneralNumber(double value) {
    // Example: 2.8 gives "2.8", or "2,8" where the locale's decimal mark is a comma.
    // QString::number itself always writes a point.
    QString text = QString::number(value, 'g', 15);
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(u'.', point);
    return text;
}

QString DealExposureTime(double t, PicFlag flag) {
    // -1 is passed through unchanged as the text "-1".
    if (t == -1)
        return QStringLiteral("-1");
    // No reciprocal for a zero exposure: the value is written as it stands.
    if (t == 0)
        return QStringLiteral("0");
    // The reciprocal is clamped to ±9.2e18 so that the conversion to qint64, whose limit is about
    // 9.22e18, cannot overflow; otherwise it is rounded to an integer. Example: 0.004 s gives 250,
    // written "1/250", or "1-250" in Rename form because '/' cannot sit in a name.
    const long double reciprocal = 1.0L / static_cast<long double>(t);
    const long double limit = 9.2e18L;
    const qint64 n = reciprocal > limit    ? qint64(limit)
                     : reciprocal < -limit ? -qint64(limit)
                                           : qint64(std::nearbyintl(reciprocal));
    return (flag == Rename ? QStringLiteral("1-") : QStringLiteral("1/")) + QString::number(n);
}

// A value inside a name never holds a folder separator or a control character.
QString SafeForName(QString value) {
    // Characters are replaced in place, so the length stays the same.
    for (QChar& c : value)
        if (IsPathSlash(c) || c.category() == QChar::Other_Control)
            c = u'_';
    return value;
}

QDateTime FileTimeOrZero(const QDateTime& time) {
    // An invalid time maps to a fixed zero date-time rather than to an empty value, so the pattern
    // always has something to format.
    return time.isValid() ? time : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace

// The inputs of one expansion. The pointers are borrowed from the caller for the duration of the
// call.
struct TZoPictureInfoManager::TContext {
    const TImageParams* Params = nullptr;
    const TResizeSettings* Resize = nullptr;
    const TBorderInfo* Border = nullptr;
    QString FileName;
    bool Full = false; // the form that knows the file and the output records
    mutable std::optional<TExifInfo> Exif;

    // Reads the EXIF block of Params on first use and caches it. A text with several EXIF tokens
    // therefore parses the block once, and a text with none never parses it. Exif is mutable so
    // the cache works through the const context that Value receives.
    const TExifInfo& ExifFields() const {
        if (!Exif)
            Exif = ReadExifInfo(Params->Exif);
        return *Exif;
    }
};

TZoPictureInfoManager::TZoPictureInfoManager() {
    InitWildcatData();
    Counter = 0;
    FFlag = WarterMark;
}

void TZoPictureInfoManager::InitWildcatData() {
    // Ids are the row positions, so TWildcardId values index both kWildcards and info.
    for (int id = 0; id < kWildcardCount; ++id) {
        TWildcatData& entry = info[size_t(id)];
        entry.InfoType = kWildcards[id].Group;
        entry.WildcatId = id;
        // The tokens are translated too, so the token matched in texts follows the translation in
        // force when this runs.
        entry.strWildcat = QCoreApplication::translate("Vantrel", kWildcards[id].Token);
        entry.strWildcatDesc = QCoreApplication::translate("Vantrel", kWildcards[id].Description);
    }
}

QString TZoPictureInfoManager::ConvertCounter(int32_t& I) {
    // INT32_MAX wraps explicitly to INT32_MIN instead of overflowing a signed int. Example: 41
    // becomes 42 and is written "042"; values below 1, such as -5, come out unpadded.
    I = I == INT32_MAX ? INT32_MIN : I + 1;
    if (I >= 1 && I <= 99)
        return QStringLiteral("%1").arg(I, 3, 10, QLatin1Char('0'));
    return QString::number(I);
}

QString TZoPictureInfoManager::ReplaceWildCard(const QString& Str, const TImageParams* Params,
                                               const TResizeSettings* Prs, const TBorderInfo* Pb,
                                               const QString& FileName, QString* error) {
    // In the full context the file and output records are present, so every id can give a value.
    TContext context{Params, Prs, Pb, FileName, true, {}};
    return Expand(Str, context, error);
}

QString TZoPictureInfoManager::ReplaceWildCard(const QString& Str, const TImageParams* Params,
                                               QString* error) {
    TContext context{Params, nullptr, nullptr, {}, false, {}};
    return Expand(Str, context, error);
}

QStringList TZoPictureInfoManager::ReplaceWildcardByList(const QStringList& Str, const TImageParams* Params,
                                                         const TResizeSettings* Prs, const TBorderInfo* Pb,
                                                         const QString& FileName, QString* error) {
    if (Str.isEmpty())
        return {QString()};
    QStringList lines;
    // All lines share one error slot, so `error` keeps the first reason from any line. Each line
    // that contains {Counter} advances the counter once.
    for (const QString& line : Str)
        lines << ReplaceWildCard(line, Params, Prs, Pb, FileName, error);
    return lines;
}

QStringList TZoPictureInfoManager::ReplaceWildcardByList(const QStringList& Str, const TImageParams* Params,
                                                         QString* error) {
    if (Str.isEmpty())
        return {QString()};
    QStringList lines;
    for (const QString& line : Str)
        lines << ReplaceWildCard(line, Params, error);
    return lines;
}

QString TZoPictureInfoManager::FindStringByWildcard(int WildID, const TImageParams* Params,
                                                    const TResizeSettings* Prs, const TBorderInfo* Pb,
                                                    const QString& FileName, QString* error) {
    if (!Params)
        return {};
    TContext context{Params, Prs, Pb, FileName, true, {}};
    // Asking for wcCounter advances the shared counter on every call.
    const QString value = Value(WildID, context, error);
    return FFlag == Rename ? SafeForName(value) : value;
}

QString TZoPictureInfoManager::FindStringByWildcard(int WildID, const TImageParams* Params, QString* error) {
    if (!Params)
        return {};
    TContext context{Params, nullptr, nullptr, {}, false, {}};
    const QString value = Value(WildID, context, error);
    return FFlag == Rename ? SafeForName(value) : value;
}

QString TZoPictureInfoManager::FindWildCardByDes(const QString& Des) const {
    // The first match wins. Descriptions are the translated menu texts, so a lookup must use the
    // same translation.
    for (const TWildcatData& entry : info)
        if (entry.strWildcatDesc == Des)
            return entry.strWildcat;
    return {};
}

int TZoPictureInfoManager::IndexOf(const QString& Des) const {
    int found = 0;
    // The scan runs to the end, so a later duplicate overrides an earlier one.
    for (const TWildcatData& entry : info)
        if (entry.strWildcatDesc == Des)
            found = entry.WildcatId;
    return found;
}

std::vector<int> TZoPictureInfoManager::MenuLayout() const {
    std::vector<int> items;
    for (const TWildcatData& entry : info)
        items.push_back(entry.WildcatId);
    auto lastOfGroup = [this](int group) {
        int last = -1;
        for (const TWildcatData& entry : info)
            if (entry.InfoType == group)
                last = entry.WildcatId;
        return last;
    };
    // Separator positions count the separators inserted before them.
    const int positions[] = {2, lastOfGroup(22) + 3, lastOfGroup(21) + 4, lastOfGroup(20) + 6};
    for (int position : positions)
        if (position >= 0 && position <= int(items.size()))
            items.insert(items.begin() + position, -1);
    return items;
}

QString TZoPictureInfoManager::Expand(const QString& Str, const TContext& context, QString* error) {
    if (!context.Params)
        return Str;
    QString text = Str;
    for (const TWildcatData& entry : info) {
        // The presence test makes Value run only for tokens in use, so the counter steps and the
        // EXIF block is read only when the text needs them.
        if (!text.contains(entry.strWildcat, Qt::CaseInsensitive))
            continue;
        QString value = Value(entry.WildcatId, context, error);
        if (FFlag == Rename)
            value = SafeForName(value);
        // Every occurrence in this text gets the same value, so "{Counter}-{Counter}" repeats one
        // number.
        text.replace(entry.strWildcat, value, Qt::CaseInsensitive);
    }
    return text;
}

QString TZoPictureInfoManager::Value(int id, const TContext& context, QString* error) {
    const TImageParams& params = *context.Params;
    const TDatePatterns& patterns = FFlag == WarterMark ? kWatermarkPatterns : kRenamePatterns;
    const QChar timeSeparator = UserTimeSeparator();
    auto dateValue = [&](const QString& text, const char* pattern) {
        QString result, why;
        if (!TimeDeal(text, QString::fromLatin1(pattern), result, &why)) {
            // Only the first failing date reports its reason; later failures in the same call or
            // list keep it.
            if (error && error->isEmpty())
                *error = why;
            return QString();
        }
        return result;
    };
    auto fileTime = [&](const QDateTime& time) {
        return FormatDateTimePattern(FileTimeOrZero(time), QString::fromLatin1(patterns.FileTime),
                                     timeSeparator);
    };
    auto targetSize = [&] {
        int width = 0, height = 0;
        // A missing resize or border record falls back to default-constructed settings.
        GetTargetSizeFor(params.OriginalWidth, params.OriginalHeight,
                         context.Resize ? *context.Resize : TResizeSettings(),
                         context.Border ? *context.Border : TBorderInfo(), width, height);
        return QSize(width, height);
    };

    // The reduced form has no file name or output records, so it stops before any id that needs
    // them.
    if (!context.Full && (id == wcOriginalName || id >= wcImageCreateDate))
        return {};
    switch (id) {
    case wcOriginalName:
        return ExtractBaseName(context.FileName);
    case wcCounter:
        return ConvertCounter(Counter);
    case wcTimeDate:
        // Each TIME_* value reads the clock on its own, so values within one text can differ if a
        // boundary passes between them.
        return FormatDateTimePattern(QDateTime::currentDateTime(), QStringLiteral("MM-DD-YYYY"),
                                     timeSeparator);
    case wcTimeYear:
        return FormatDateTimePattern(QDateTime::currentDateTime(), QStringLiteral("YYYY"), timeSeparator);
    case wcTimeMonth:
        return FormatDateTimePattern(QDateTime::currentDateTime(), QStringLiteral("MM"), timeSeparator);
    case wcTimeDay:
        return FormatDateTimePattern(QDateTime::currentDateTime(), QStringLiteral("dd"), timeSeparator);
    case wcExifModel:
        return context.ExifFields().Model;
    case wcExifSoftware:
        return context.ExifFields().Software;
    case wcExifExposureTime:
        return DealExposureTime(context.ExifFields().ExposureTime, FFlag);
    case wcExifFNumber:
        return GeneralNumber(context.ExifFields().FNumber);
    case wcExifDateOriginal:
        // The date and the time both come from the one EXIF DateTimeOriginal text, split apart by
        // pattern.
        return dateValue(context.ExifFields().DateTimeOriginal, patterns.ExifDate);
    case wcExifTimeOriginal:
        return dateValue(context.ExifFields().DateTimeOriginal, patterns.ExifTime);
    case wcExifFocalLength:
        return GeneralNumber(context.ExifFields().FocalLength);
    case wcImageWidth:
        return QString::number(params.OriginalWidth);
    case wcImageHeight:
        return QString::number(params.OriginalHeight);
    case wcImageBitDepth:
        // Example: 8 bits per sample and 3 samples give 24.
        return QString::number(params.BitsPerSample * params.SamplesPerPixel);
    case wcImageDpi:
        return QString::number(RoundHalfEven(params.DpiX));
    case wcImageCreateDate:
        return fileTime(GetFileCreatedTime(context.FileName));
    case wcImageModifiedDate:
        return fileTime(GetFileModifiedTime(context.FileName));
    case wcImageDstSize: {
        const QSize size = targetSize();
        return QString::number(size.width()) + u'x' + QString::number(size.height());
    }
    case wcImageDstWidth:
        return QString::number(targetSize().width());
    case wcImageDstHeight:
        return QString::number(targetSize().height());
    // Ids outside the table give an empty value.
    default:
        return {};
    }
}
