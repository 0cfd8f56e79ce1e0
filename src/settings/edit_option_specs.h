// The tables of the edit records: resize by size, resize by percent, border and
// correction. Values are those a page (and so a profile) holds: the correction's
// brightness and saturation are the page's -100..100, scaled for a conversion by
// CorrectionForConversion.
#pragma once

#include "settings/option_table.h"

const TRecordSpec& ResizeBySizeSpec();
const TRecordSpec& ResizeByPercentSpec();
const TRecordSpec& BorderSpec();
const TRecordSpec& CorrectionSpec();

// The four tables in the order the manual lists them.
const std::vector<const TRecordSpec*>& EditRecordSpecs();
