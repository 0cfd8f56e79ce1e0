/*
 * Breaks a name too wide for one label line into two CR LF-joined lines, putting "..." into a
 * second line that still overflows.
 */
#include "ui/label_text.h"

#include <algorithm>

QString DealStr(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Starting at 1 keeps at least one character on the first line even when none fits.
    int breakAt = 1;
    while (breakAt < text.size() && metrics.horizontalAdvance(text.left(breakAt + 1)) <= width)
        ++breakAt;
    const QString first = text.left(breakAt);
    QString second = text.mid(breakAt);
    if (metrics.horizontalAdvance(second) > width) {
        int b = 1;
        while (b < second.size() && metrics.horizontalAdvance(second.left(b)) <= width)
            ++b;
        second.insert(std::max(0, b - 5), QStringLiteral("..."));
    }
    return first + QStringLiteral("\r\n") + second;
}
