// What mini mode adds to a stored profile's settings: the output folder beside the
// first source and the document fields it fills in a PDF.
#pragma once

#include "engine/format_records.h"

#include <QString>

// The output folder: the first source's folder + "/Vantrel Converted/".
QString MiniDestination(const QString& firstSource);

// The encoder record mini mode gives a profile's PDF: its page and compression, with
// the document fields mini mode fills.
void FillMiniPdfFields(TPdfFormatInfo& pdf);
