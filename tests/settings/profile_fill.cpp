/*
 * Gives each field in a record's option table a value other than its default, and compares records
 * field by field through each field's Format text. OtherValue picks the value by field type and
 * FillRecord sets it. FillTree and CompareTree follow each record kind's child links, so a whole
 * profile is filled or compared slot by slot.
 */
#include "profile_fill.h"

#include <cmath>

QVariant OtherValue(const TFieldSpec& field, int seed) {
    const QString def = field.Format(field.Default);
    // Values are compared as formatted text, so a QVariant of another type holding the same value
    // still counts as the default.
    auto differs = [&](const QVariant& v) { return field.Format(v) != def; };
    switch (field.Type) {
    case TFieldType::Int: {
        const int lo = int(std::ceil(field.Min)), hi = int(std::floor(field.Max));
        // Candidates start at the top of the whole-number range, then go just above the bottom.
        // For a range of 0 to 100 with seed 1, the first is 99. A range holding only the default
        // gives the default back.
        for (int v : {hi - seed % 3, lo + 1 + seed % 3, hi, lo})
            if (v >= lo && v <= hi && differs(v))
                return v;
        return field.Default;
    }
    case TFieldType::Double: {
        // The first candidate lies 37% into the range plus one percent per seed, so it is 3.7 for
        // a range of 0 to 10 with seed 0.
        for (double v : {field.Min + (field.Max - field.Min) * (0.37 + 0.01 * seed), field.Max, field.Min})
            if (differs(v))
                return v;
        return field.Default;
    }
    case TFieldType::Bool:
        return !field.Default.toBool();
    case TFieldType::Text:
        // The text holds characters that markup must escape, non-ASCII letters, a line break, a
        // tab and spaces at both ends, so a file that loses any of them shows a difference.
        return QStringLiteral(" Text <&> \"q\" 'a' \u00fc \u2713 %1\r\nsecond line\ttab ").arg(seed);
    case TFieldType::Choice: {
        const int n = int(field.Items.size());
        for (int k = 0; k < n; ++k) {
            // The double modulo keeps the index in 0..n-1 for any seed, since C++ % can be
            // negative. With three items and seed 0 it tries 2, then 1, then 0. With no items the
            // loop is skipped and the default is returned.
            const int v = ((n - 1 - seed - k) % n + n) % n;
            if (differs(v))
                return v;
        }
        return field.Default;
    }
    case TFieldType::Color: {
        const uint v = 0x00123456u + uint(seed);
        return differs(v) ? QVariant(v) : QVariant(0x00654321u);
    }
    case TFieldType::Flags: {
        // Each item gets one bit, so three items give mask 7. The first candidate is then 5 for an
        // even seed and 2 for an odd one.
        const uint mask = (1u << field.Items.size()) - 1;
        for (uint v : {0x55u >> (seed % 2), 0x2Au, mask})
            if (differs(v & mask))
                return v & mask;
        return field.Default;
    }
    }
    return field.Default;
}

QStringList FillRecord(const TRecordSpec& spec, void* record, int seed) {
    QStringList unchanged;
    for (const TFieldSpec& field : spec.Fields) {
        const QVariant value = OtherValue(field, seed);
        field.Set(record, value);
        // The value read back after Set is the one compared, not the value offered, so any field
        // that still formats as its default is reported.
        if (field.Format(field.Get(record)) == field.Format(field.Default))
            unchanged << field.Name;
    }
    return unchanged;
}

QStringList CompareRecords(const TRecordSpec& spec, const void* a, const void* b) {
    QStringList differences;
    for (const TFieldSpec& field : spec.Fields) {
        const QString va = field.Format(field.Get(a)), vb = field.Format(field.Get(b));
        if (va != vb)
            differences << QStringLiteral("%1.%2: %3 != %4").arg(spec.Name, field.Name, va, vb);
    }
    return differences;
}

namespace {
void FillTree(const TProfileRecordKind& kind, void* record, int seed) {
    // Kinds without a table are not filled, but their children still are. Null children are
    // skipped.
    if (const TRecordSpec* spec = FindRecordSpec(kind.RecordName))
        FillRecord(*spec, record, seed);
    for (const TProfileRecordLink& link : kind.Children)
        if (void* child = link.Get(record))
            FillTree(*link.Kind, child, seed);
}

void CompareTree(const TProfileRecordKind& kind, const void* a, const void* b, QStringList& differences) {
    if (const TRecordSpec* spec = FindRecordSpec(kind.RecordName))
        differences << CompareRecords(*spec, a, b);
    for (const TProfileRecordLink& link : kind.Children) {
        const void* ca = link.Get(a);
        const void* cb = link.Get(b);
        // A child present on one side only counts as a difference. The walk goes deeper only when
        // both sides have the child.
        if (bool(ca) != bool(cb))
            differences << QStringLiteral("%1.%2 present: %3 != %4").arg(kind.Element, link.Kind->Element).arg(bool(ca)).arg(bool(cb));
        else if (ca)
            CompareTree(*link.Kind, ca, cb, differences);
    }
}
} // namespace

void FillProfile(TProfile& profile, int seed) {
    for (int slot = 0; slot < kProfileSlotCount; ++slot)
        if (void* record = ProfileSlot(profile, slot))
            FillTree(ProfileSlotKind(slot, profile.Format), record, seed);
}

QStringList CompareProfiles(const TProfile& a, const TProfile& b) {
    QStringList differences;
    if (a.Name != b.Name)
        differences << QStringLiteral("Name: %1 != %2").arg(a.Name, b.Name);
    if (a.Format != b.Format)
        differences << QStringLiteral("Format: %1 != %2").arg(a.Format).arg(b.Format);
    if (a.Category != b.Category)
        differences << QStringLiteral("Category: %1 != %2").arg(a.Category, b.Category);
    if (a.Description != b.Description)
        differences << QStringLiteral("Description: %1 != %2").arg(a.Description, b.Description);
    // Slot kinds are looked up by a.Format, so the records are compared only once the headers,
    // format included, agree.
    if (!differences.isEmpty())
        return differences;
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        const TProfileRecordKind& kind = ProfileSlotKind(slot, a.Format);
        const void* ra = ProfileSlot(a, slot);
        const void* rb = ProfileSlot(b, slot);
        if (bool(ra) != bool(rb))
            differences << QStringLiteral("%1 present: %2 != %3").arg(kind.Element).arg(bool(ra)).arg(bool(rb));
        else if (ra)
            CompareTree(kind, ra, rb, differences);
    }
    return differences;
}
