// Fills every field of a record from its option table with a value other than its
// start value, and compares records field for field, so a field that a profile loses
// on its way through a file shows up whichever record it belongs to.
#pragma once

#include "settings/option_table.h"
#include "settings/profile_slots.h"

#include <QStringList>

// A value of the field's type that differs from its default (`seed` varies it).
QVariant OtherValue(const TFieldSpec& field, int seed);

// Fills every field of `record`; the names of fields that kept their default (only
// when the table leaves no other value) are returned.
QStringList FillRecord(const TRecordSpec& spec, void* record, int seed);

// Differences between two records, one line per field ("Quality: 80 != 95").
QStringList CompareRecords(const TRecordSpec& spec, const void* a, const void* b);

// Every record of the profile, filled through its table, children included.
void FillProfile(TProfile& profile, int seed);

// Differences between two whole profiles: names, format, which records exist, and
// every field of every record with a table.
QStringList CompareProfiles(const TProfile& a, const TProfile& b);
