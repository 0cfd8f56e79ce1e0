// Text that came from a file (a name, an EXIF value, a reader's message) printed on a
// terminal: control characters would move the cursor, recolour the screen or retitle
// the window, so each is shown as an escape instead ("\x1b").
#pragma once

#include <QString>

// `text` with every C0 and C1 control character and DEL written as \xHH (\u0085 for a
// C1 one, so no byte of it is a control byte either).
QString PrintableText(const QString& text);

// Whether `text` holds any character PrintableText would escape.
bool HasControlCharacters(const QString& text);
