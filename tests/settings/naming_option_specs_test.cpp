// The rename record's table: its start values are the record's, and profiles and the
// command line find it among all records.
#include "naming/rename_info.h"
#include "settings/naming_option_specs.h"

#include <gtest/gtest.h>

TEST(RenameRecordSpec, StartValuesAndLookup) {
    const TRecordSpec* spec = RecordSpecByGroup(QStringLiteral("rename"));
    ASSERT_EQ(spec, &RenameRecordSpec());

    TRenameInfo changed;
    changed.Index = 0;
    changed.Wild = QStringLiteral("{Counter}");
    changed.IsAdvance = true;
    spec->Reset(&changed);
    const TRenameInfo fresh;
    EXPECT_EQ(changed.Index, fresh.Index);
    EXPECT_EQ(changed.Wild, fresh.Wild);
    EXPECT_EQ(changed.IsAdvance, fresh.IsAdvance);
    EXPECT_EQ(fresh.Index, 1);
    EXPECT_EQ(fresh.Wild, QStringLiteral("{Original_Name}"));

    // The three presets by their command-line keys, and nothing else.
    const TFieldSpec* index = spec->Field(QStringLiteral("Index"));
    ASSERT_NE(index, nullptr);
    QVariant value;
    for (const auto& [key, expected] : {std::pair{"custom", 0}, {"original", 1}, {"original-counter", 2}}) {
        ASSERT_TRUE(index->Parse(QString::fromLatin1(key), value, nullptr)) << key;
        EXPECT_EQ(value.toInt(), expected);
    }
    EXPECT_FALSE(index->Parse(QStringLiteral("counter"), value, nullptr));
}
