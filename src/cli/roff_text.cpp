/*
 * Turns plain text into man-macro text: RoffEscape rewrites each code point, and the other three
 * functions wrap its result in a line guard or font escapes.
 */
#include "cli/roff_text.h"

#include <QList>

QString RoffEscape(const QString& text) {
    QString out;
    // toUcs4 joins surrogate pairs, so a code point above 126 becomes one escape of at least four
    // upper-case hex digits: é gives \[u00E9], U+1F600 gives \[u1F600].
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\\')
            out += QStringLiteral("\\e");
        else if (c == U'-')
            out += QStringLiteral("\\-");
        else if (c == U'\n')
            out += u' ';
        else if (c == U'|')
            out += QStringLiteral("|\\:"); // lists of values may break after each bar
        else if (c > 126)
            out +=
                QStringLiteral("\\[u%1]").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
        else
            out += QChar(char16_t(c));
    }
    return out;
}

QString RoffLine(const QString& text) {
    const QString line = RoffEscape(text);
    // \& prints nothing but keeps a leading dot or apostrophe from being read as a request.
    return line.startsWith(u'.') || line.startsWith(u'\'') ? QStringLiteral("\\&") + line : line;
}

QString RoffBold(const QString& text) {
    return QStringLiteral("\\fB") + RoffEscape(text) + QStringLiteral("\\fR");
}

QString RoffItalic(const QString& text) {
    return QStringLiteral("\\fI") + RoffEscape(text) + QStringLiteral("\\fR");
}
