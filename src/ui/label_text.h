// Fitting a file name into a two-line label (the mini window, the name-collision question).
#pragma once

#include <QFontMetrics>
#include <QString>

// `text` as it fits into a two-line label `width` pixels wide: unchanged when it fits on
// one line, else broken after the last character that fits, with "..." put into the
// second line where it would run over. The two lines are joined by CR LF.
QString DealStr(const QString& text, const QFontMetrics& metrics, int width);
