// Command-line flags generated from the option tables: one flag per record field,
// named <record group>-<field> (--jpeg-quality, --size-unit), with a --help line that
// lists the values the field takes and its start value.
#pragma once

#include "settings/option_table.h"

QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field);
QString CliFieldHelp(const TFieldSpec& field);

// The values a field takes and its start value, from its table: "(a|b|c, default b)",
// "(0..100, default 80)"; for the help of options written by hand.
QString CliFieldValues(const TFieldSpec& field);
// The same for the field `name` of a record's table.
QString CliFieldValues(const TRecordSpec& record, const char* name);
