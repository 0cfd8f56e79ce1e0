// Fills every field of a record from its option table with a value other than its
// start value, and compares settings field for field, so a field that a profile loses
// on its way through a file shows up whichever record it belongs to.
#pragma once

#include "batch/conversion_settings.h"
#include "settings/option_table.h"

#include <QStringList>
#include <vector>

// A value of the field's type that differs from its default (`seed` varies it).
QVariant OtherValue(const TFieldSpec& field, int seed);

// Fills every field of `record`; the names of fields that kept their default (only
// when the table leaves no other value) are returned.
QStringList FillRecord(const TRecordSpec& spec, void* record, int seed);

// Differences between two records, one line per field ("Quality: 80 != 95").
QStringList CompareRecords(const TRecordSpec& spec, const void* a, const void* b);

// Every record a profile of the settings' format keeps, with the table a profile file
// stores it by: the format page, both resize records, the watermarks with their
// alignment, text and shadows, correction, rename, metadata, border and both crop records.
struct TProfileRecord {
    const TRecordSpec* Spec;
    void* Record;
};
std::vector<TProfileRecord> ProfileRecords(TConversionSettings& settings);

// Settings of `format` with every edit a profile keeps switched on and every field of
// the records in use off its start value. Odd seeds resize by size and crop by a ratio,
// even ones by percent and by a rectangle, so every record goes through a file.
TConversionSettings FullProfileSettings(TImageFormat format, int seed);

// Differences between two settings: the switches and every field of every record a
// profile keeps; empty when they are equal.
QStringList CompareSettings(const TConversionSettings& a, const TConversionSettings& b);
