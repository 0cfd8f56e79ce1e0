// Command-line flags generated from the option tables: one flag per record field,
// named <record group>-<field> (--jpeg-quality, --size-unit), with a --help line that
// lists the values the field takes and its start value.
#pragma once

#include "settings/option_table.h"

QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field);
QString CliFieldHelp(const TFieldSpec& field);
