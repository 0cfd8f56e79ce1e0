// Command-line flags generated from the option tables: one flag per record field,
// named <record group>-<field> (--jpeg-quality, --size-unit), with a --help line that
// lists the values the field takes and its start value.
#pragma once

#include "cli/cli_option.h"
#include "settings/option_table.h"

QString CliRecordFlag(const TRecordSpec& record, const TFieldSpec& field);
QString CliFieldHelp(const TFieldSpec& field);
// The flag of a field as the convert verb takes it.
TCliOption CliRecordOption(const TRecordSpec& record, const TFieldSpec& field);

// The values a field takes and its start value, from its table: "(a|b|c, default b)",
// "(0..100, default 80)"; for the help of options written by hand.
QString CliFieldValues(const TFieldSpec& field);
// The same for the field `name` of a record's table.
QString CliFieldValues(const TRecordSpec& record, const char* name);

// The values a field takes and its start value as a person reads them, for the
// option lists of `vantrel-cli options`, the manual and the manual pages.
QString CliFieldValueText(const TFieldSpec& field);
QString CliFieldStartText(const TFieldSpec& field);

// The words a shell offers for a field's value: the items of a list (one at a time for
// a set of flags), on and off for a switch; none for numbers, colours and text.
QStringList CliFieldChoices(const TFieldSpec& field);
QStringList CliFieldChoices(const TRecordSpec& record, const char* name);
