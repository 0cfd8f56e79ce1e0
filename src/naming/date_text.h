// Date and time texts of the wildcards: the small format language their patterns are
// written in, and the reading of EXIF-style date texts "YYYY:MM:DD HH:MM:SS".
#pragma once

#include <QDateTime>
#include <QString>

// Formats `moment` with `pattern`. Letters are not case-sensitive: YYYY (YY) year,
// MM month, DD day, HH hour of a 24-hour clock, MM right after an hour (other
// characters between them do not count) minute, SS second; a single letter writes
// the number without a leading zero. Text between single quotes is copied as it is,
// an unquoted ":" becomes `timeSeparator`, and every other character is copied.
QString FormatDateTimePattern(const QDateTime& moment, const QString& pattern, QChar timeSeparator);

// The time separator of the user's time format (GetLocaleDateFormats); ':' when the
// format shows none.
QChar UserTimeSeparator();

// Reads an EXIF-style text by position: year in the first four characters, month and
// day (separated by a colon) in characters 6 to 10, a blank and the time
// (H:MM:SS) in the last nine. Independent of the user's regional settings.
// False when the text is not in that form or names no real date and time.
bool ParseExifDateTime(const QString& text, QDateTime& moment);

// The date text formatted with `pattern`; an empty text stands for the current moment.
// False (with a reason in `error`) when the text cannot be read.
bool TimeDeal(const QString& dateText, const QString& pattern, QString& result, QString* error = nullptr);
