/*
 * Builds settings for profile round trips. OtherValue picks a value unlike the field's default,
 * and FillRecord writes it into a record through its table and reads it back. FullProfileSettings
 * applies this to the records that ProfileRecords lists for the settings. CompareSettings pairs
 * the same lists for two settings and compares the switches, then each record field by its
 * formatted text, and finally the whole settings with ==.
 */
#include "support/profile_fill.h"

#include "settings/edit_option_specs.h"
#include "settings/metadata_option_specs.h"
#include "settings/naming_option_specs.h"
#include "settings/profile_format_specs.h"
#include "settings/watermark_option_specs.h"

#include <cmath>

QVariant OtherValue(const TFieldSpec& field, int seed) {
    const QString def = field.Format(field.Default);
    // Values are compared as formatted text, so a value that formats like the default counts as
    // the default.
    auto differs = [&](const QVariant& v) { return field.Format(v) != def; };
    switch (field.Type) {
    case TFieldType::Int: {
        const int lo = int(std::ceil(field.Min)), hi = int(std::floor(field.Max));
        // Candidates are tried in order, and the seed shifts the first two: with Min 0, Max 100
        // and seed 1 they are 99, 2, 100, 0. Those outside a narrow range are skipped. If all of
        // them format like the default, the default comes back.
        for (int v : {hi - seed % 3, lo + 1 + seed % 3, hi, lo})
            if (v >= lo && v <= hi && differs(v))
                return v;
        return field.Default;
    }
    case TFieldType::Double: {
        // The first candidate lies 37 percent into the range plus one percent per seed: Min 0, Max
        // 1 and seed 2 give 0.39. The two ends follow.
        for (double v : {field.Min + (field.Max - field.Min) * (0.37 + 0.01 * seed), field.Max, field.Min})
            if (differs(v))
                return v;
        return field.Default;
    }
    case TFieldType::Bool:
        return !field.Default.toBool();
    case TFieldType::Text:
        // The text carries markup characters, both kinds of quote, non-ASCII letters, a CRLF line
        // break, a tab and spaces at both ends, with the seed inside so that different seeds give
        // different text.
        return QStringLiteral(" Text <&> \"q\" 'a' \u00fc \u2713 %1\r\nsecond line\ttab ").arg(seed);
    case TFieldType::Choice: {
        const int n = int(field.Items.size());
        for (int k = 0; k < n; ++k) {
            // Counts down from the last item, offset by the seed and wrapped into 0..n-1: with 4
            // items and seed 1 it tries 2, then 1, 0, 3. With no items the loop does not run and
            // the default is kept.
            const int v = ((n - 1 - seed - k) % n + n) % n;
            if (differs(v))
                return v;
        }
        return field.Default;
    }
    case TFieldType::Color: {
        const uint v = 0x00123456u + uint(seed);
        // If the first color equals the default, the second one is used without a further check.
        return differs(v) ? QVariant(v) : QVariant(0x00654321u);
    }
    case TFieldType::Flags: {
        // One bit per item: 3 items give mask 7, so seed 0 tries 0x55 & 7 = 5 and seed 1 tries
        // 0x2A & 7 = 2.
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
        // Reading back through Get catches a setter that clamps or ignores the value; such a field
        // is reported as unchanged.
        field.Set(record, value);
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

std::vector<TProfileRecord> ProfileRecords(TConversionSettings& s) {
    TWatermarkSettings& w = s.Watermark;
    // The pointers point into `s`, so the list is valid only while `s` lives. The order is fixed,
    // which lets CompareSettings pair two lists by index. The shadow and alignment tables each
    // describe two records.
    return {{&ProfileFormatRecordSpec(s.Format), &s.Output()},
            {&ResizeBySizeSpec(), &s.Resize.BySize},
            {&ResizeByPercentSpec(), &s.Resize.ByPercent},
            {&ImageWatermarkInfoSpec(), &w.Image},
            {&AlignInfoSpec(), &w.Image.Align},
            {&ShadowInfoSpec(), &w.Image.Shadow},
            {&TextWatermarkInfoSpec(), &w.Text},
            {&TextInfoSpec(), &w.Text.TextInfo},
            {&ShadowInfoSpec(), &w.Text.Shadow},
            {&AlignInfoSpec(), &w.Text.Align},
            {&CorrectionSpec(), &s.Correction},
            {&RenameRecordSpec(), &s.Rename},
            {&MetadataRecordSpec(), &s.Metadata},
            {&BorderSpec(), &s.Border},
            {&CropAutoInfoSpec(), &s.Crop.Auto},
            {&CropManualInfoSpec(), &s.Crop.Rect}};
}

TConversionSettings FullProfileSettings(TImageFormat format, int seed) {
    TConversionSettings s;
    s.Format = format;
    const bool odd = seed % 2 != 0;
    s.Resize.Enabled = true;
    s.Resize.Kind = odd ? rtBySize : rtByPercent;
    s.Watermark.ImageEnabled = s.Watermark.TextEnabled = true;
    s.Watermark.Image.HasShadow = s.Watermark.Text.HasShadow = true;
    s.Crop.Enabled = true;
    s.Crop.Manual = !odd;
    for (const TProfileRecord& record : ProfileRecords(s)) {
        // Only the kind of resize and crop in use is kept.
        if ((record.Record == &s.Resize.ByPercent && odd) || (record.Record == &s.Resize.BySize && !odd) ||
            (record.Record == &s.Crop.Rect && odd) || (record.Record == &s.Crop.Auto && !odd))
            continue;
        // The list of fields that kept their default is not used here.
        FillRecord(*record.Spec, record.Record, seed);
    }
    // A profile keeps whole pixels, a GIF delay only for an animation and icon sizes
    // only without AutoSize; the border is on.
    s.Resize.BySize.Width = float(std::round(s.Resize.BySize.Width));
    s.Resize.BySize.Height = float(std::round(s.Resize.BySize.Height));
    s.Output().InOneDoc = CanBeOneDocument(format);
    if (auto* gif = std::get_if<TGifFormatInfo>(&s.FormatInfo()))
        gif->DelayTime = 250;
    if (auto* ico = std::get_if<TIcoFormatInfo>(&s.FormatInfo()))
        ico->AutoSize = false;
    s.Border.ApplyBorder = true;
    return s;
}

QStringList CompareSettings(const TConversionSettings& a, const TConversionSettings& b) {
    QStringList differences;
    auto flag = [&](const char* name, auto x, auto y) {
        if (x != y)
            differences << QStringLiteral("%1: %2 != %3").arg(QLatin1String(name)).arg(int(x)).arg(int(y));
    };
    flag("Format", a.Format, b.Format);
    flag("InOneDoc", a.Output().InOneDoc, b.Output().InOneDoc);
    flag("Resize.Enabled", a.Resize.Enabled, b.Resize.Enabled);
    flag("Resize.Kind", a.Resize.Kind, b.Resize.Kind);
    flag("Watermark.ImageEnabled", a.Watermark.ImageEnabled, b.Watermark.ImageEnabled);
    flag("Watermark.TextEnabled", a.Watermark.TextEnabled, b.Watermark.TextEnabled);
    flag("Image.HasShadow", a.Watermark.Image.HasShadow, b.Watermark.Image.HasShadow);
    flag("Text.HasShadow", a.Watermark.Text.HasShadow, b.Watermark.Text.HasShadow);
    flag("Crop.Enabled", a.Crop.Enabled, b.Crop.Enabled);
    flag("Crop.Manual", a.Crop.Manual, b.Crop.Manual);
    // With different formats the format records come from different tables, so pairing the lists
    // by index would compare unrelated fields.
    if (a.Format != b.Format)
        return differences;
    // Copies are made because ProfileRecords takes non-const settings to point into.
    TConversionSettings ca = a, cb = b;
    const std::vector<TProfileRecord> ra = ProfileRecords(ca), rb = ProfileRecords(cb);
    for (size_t i = 0; i < ra.size(); ++i)
        differences << CompareRecords(*ra[i].Spec, ra[i].Record, rb[i].Record);
    // The final == catches a difference that none of the switches or tables above lists.
    if (differences.isEmpty() && !(a == b))
        differences << QStringLiteral("a field outside the profile's tables differs");
    return differences;
}
