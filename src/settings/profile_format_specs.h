// The tables of the ten profile format records, in TImageFormat order. They name each
// field in the profile file; they are not command-line options.
#pragma once

#include "settings/option_table.h"

#include <array>

const std::array<const TRecordSpec*, 10>& ProfileFormatRecordSpecs();
const TRecordSpec& ProfileFormatRecordSpec(int format);
