// The start value of every setting is declared in its option table; the records' own
// member initialisers (what a default-made value holds) must say the same, or the
// window, the command line and profiles would start from different settings.
#include "batch/conversion_settings.h"
#include "settings/edit_option_specs.h"
#include "settings/format_option_specs.h"
#include "settings/metadata_option_specs.h"
#include "settings/naming_option_specs.h"
#include "settings/option_table.h"
#include "settings/watermark_option_specs.h"

#include <gtest/gtest.h>

TEST(StartValues, RecordsStartAsTheirTablesSay) {
    TConversionSettings settings;
    std::vector<std::pair<const TRecordSpec*, const void*>> records;
    for (int f = 0; f < kImageFormatCount; ++f)
        records.push_back({&FormatRecordSpec(f), FormatRecordData(settings.Formats[size_t(f)].Options)});
    const TWatermarkSettings& w = settings.Watermark;
    records.insert(records.end(), {{&ResizeBySizeSpec(), &settings.Resize.BySize},
                                   {&ResizeByPercentSpec(), &settings.Resize.ByPercent},
                                   {&BorderSpec(), &settings.Border},
                                   {&CorrectionSpec(), &settings.Correction},
                                   {&RenameRecordSpec(), &settings.Rename},
                                   {&MetadataRecordSpec(), &settings.Metadata},
                                   {&ImageWatermarkInfoSpec(), &w.Image},
                                   {&TextWatermarkInfoSpec(), &w.Text},
                                   {&TextInfoSpec(), &w.Text.TextInfo},
                                   {&ShadowInfoSpec(), &w.Text.Shadow},
                                   {&AlignInfoSpec(), &w.Text.Align},
                                   {&CropAutoInfoSpec(), &settings.Crop.Auto},
                                   {&CropManualInfoSpec(), &settings.Crop.Rect}});
    // Every table of the settings is looked at.
    for (const TRecordSpec* spec : AllRecordSpecs())
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const auto& r) {
            return r.first == spec;
        })) << spec->Name.toStdString();
    for (const auto& [spec, record] : records)
        for (const TFieldSpec& field : spec->Fields)
            EXPECT_EQ(field.Format(field.Get(record)), field.Format(field.Default))
                << spec->Name.toStdString() << "." << field.Name.toStdString();
}
