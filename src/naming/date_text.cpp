/*
 * Implements the wildcards' date language. FormatDateTimePattern walks a pattern run by run, and
 * TimeDeal reads an EXIF date text (or takes the current moment) and formats it with the separator
 * UserTimeSeparator finds. ParseExifDateTime checks positions and digits itself, so no
 * locale-dependent parser is involved.
 */
#include "naming/date_text.h"

#include "engine/utility.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Zero-padded to at least `digits`; a wider number is not cut, so Number(2024, 2) gives "2024".
QString Number(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// Only the ASCII digits '0' to '9' count, so signs, blanks and other scripts' digits fail; the
// text must have 1 to maxDigits characters.
bool ReadNumber(const QString& text, int maxDigits, int& value) {
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    value = text.toInt();
    return true;
}

} // namespace

QString FormatDateTimePattern(const QDateTime& moment, const QString& pattern, QChar timeSeparator) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // An unclosed quote copies the rest of the pattern, and two adjacent quotes write nothing:
        // close is i + 1 and the copied part is empty.
        if (c == u'\'') {
            const qsizetype close = pattern.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u':') {
            out += timeSeparator;
            ++i;
            continue;
        }
        const QChar letter = c.toLower();
        if (letter != u'y' && letter != u'm' && letter != u'd' && letter != u'h' && letter != u's') {
            out += c;
            ++i;
            continue;
        }
        // A run mixes cases freely: "yyYY" is one run of 4 y's.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter)
            ++run;
        i += run;
        // Every run of two or more gives two digits, so "mmm" is a two-digit number, not a month
        // name.
        const int digits = run >= 2 ? 2 : 1;
        switch (letter.unicode()) {
        case u'y':
            // A run of 3 or more gives four digits and anything shorter gives the last two: for
            // 2024, "y" and "yy" give "24" and "yyy" gives "2024".
            out += run >= 3 ? Number(date.year(), 4) : Number(date.year() % 100, 2);
            break;
        case u'm':
            // Literal characters, quoted text and ':' skip the update of afterHour, so "hh:mm" and
            // "hh'h'mm" give minutes, while "mm-dd" gives the month.
            out += Number(afterHour ? time.minute() : date.month(), digits);
            break;
        case u'd':
            out += Number(date.day(), digits);
            break;
        case u'h':
            out += Number(time.hour(), digits);
            break;
        case u's':
            out += Number(time.second(), digits);
            break;
        }
        // Set after each letter run, so a y, m, d or s run between the hour and m turns m back
        // into the month.
        afterHour = letter == u'h';
    }
    return out;
}

QChar UserTimeSeparator() {
    // Takes the character right after the first run of h's in the user's time format, so "HH.mm"
    // gives '.'; a letter, digit, quote or blank there, or a format with no h, gives ':'.
    const QString format = GetLocaleDateFormats().Time;
    const qsizetype hour = format.indexOf(u'h', 0, Qt::CaseInsensitive);
    if (hour >= 0) {
        qsizetype i = hour;
        while (i < format.size() && format[i].toLower() == u'h')
            ++i;
        if (i < format.size() && !format[i].isLetterOrNumber() && format[i] != u'\'' && !format[i].isSpace())
            return format[i];
    }
    return u':';
}

bool ParseExifDateTime(const QString& text, QDateTime& moment) {
    // 19 is the length of "YYYY:MM:DD HH:MM:SS"; longer texts pass this check and their time is
    // read from the last nine characters.
    if (text.size() < 19)
        return false;
    const QString year = text.left(4);
    // Characters 5 to 9 must split into exactly two parts on ':'; the character at position 4 is
    // skipped unread.
    const QStringList monthDay = text.mid(5, 5).split(u':');
    const QString clock = text.right(9);
    if (monthDay.size() != 2 || clock[0] != u' ')
        return false;
    const QStringList hms = clock.mid(1).split(u':');
    if (hms.size() != 3)
        return false;
    int y, mo, d, h, mi, s;
    // Month and day are trimmed, so " 5" reads as 5; year, hour, minute and second must be digits
    // only.
    if (!ReadNumber(year, 4, y) || !ReadNumber(monthDay[0].trimmed(), 2, mo) ||
        !ReadNumber(monthDay[1].trimmed(), 2, d) || !ReadNumber(hms[0], 2, h) || !ReadNumber(hms[1], 2, mi) ||
        !ReadNumber(hms[2], 2, s))
        return false;
    // QDate and QTime reject readings such as month 13, 31 April or 25:00, and those give false
    // here.
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return false;
    // Kept as a plain wall-clock reading: a local time zone could shift a moment that
    // falls into a daylight-saving gap.
    moment = QDateTime(date, time, Qt::UTC);
    return true;
}

bool TimeDeal(const QString& dateText, const QString& pattern, QString& result, QString* error) {
    QDateTime moment;
    if (dateText.isEmpty()) {
        // An empty text stands for the current local time, not for a failure.
        moment = QDateTime::currentDateTime();
    } else if (!ParseExifDateTime(dateText, moment)) {
        if (error)
            *error =
                QCoreApplication::translate("Vantrel", "\"%1\" is not a valid date and time").arg(dateText);
        return false;
    }
    // The separator is looked up on every call, so a change to the user's time format shows on the
    // next call.
    result = FormatDateTimePattern(moment, pattern, UserTimeSeparator());
    return true;
}
