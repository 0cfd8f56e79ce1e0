#include "engine/printable_text.h"

namespace {
bool IsControl(char16_t c) {
    // Works on UTF-16 code units, so surrogate halves are never taken for controls.
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f);
}
} // namespace

QString PrintableText(const QString& text) {
    if (!HasControlCharacters(text))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 && IsControl(u))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (IsControl(u))
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

bool HasControlCharacters(const QString& text) {
    for (const QChar c : text)
        if (IsControl(c.unicode()))
            return true;
    return false;
}
