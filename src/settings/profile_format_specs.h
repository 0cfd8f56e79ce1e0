// How a profile file stores a format page: one table per format, made from the format's
// own table (the same fields, names, ranges and items) with only the differences
// written here. Their fields read and write a TOutputFormatSettings, the page of that
// format. The differences: list choices are the page's item indexes (as in the format
// tables), PDF keeps the page-size index instead of the size in points and none of the
// document fields, TGA keeps no gamma, the GIF delay is in milliseconds and kept only
// for an animation, ICO sizes only without AutoSize, PSD keeps nothing, and PDF, TIFF
// and GIF keep their one-document switch. These tables name the fields of the profile
// file; they are not command-line options.
#pragma once

#include "engine/data_record.h"
#include "settings/option_table.h"

#include <array>

const std::array<const TRecordSpec*, kImageFormatCount>& ProfileFormatRecordSpecs();
const TRecordSpec& ProfileFormatRecordSpec(int format);
