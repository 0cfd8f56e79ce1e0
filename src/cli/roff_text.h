// Text for a manual page in the man macros: what roff would read as a request, an
// escape or a hyphen is written so it prints as it stands.
#pragma once

#include <QString>

// One piece of running text: backslashes, minus signs (so flags stay typeable when
// copied) and characters beyond ASCII escaped; a long list "a|b|c" may break after a bar.
QString RoffEscape(const QString& text);

// A line of filled text: escaped, and kept from starting with a control character.
QString RoffLine(const QString& text);

// Bold and italic runs inside a line, already escaped.
QString RoffBold(const QString& text);
QString RoffItalic(const QString& text);
