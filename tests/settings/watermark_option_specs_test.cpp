// The watermark and crop option tables: every field's accessors carry its value into
// the record and back, colours keep the records' own conventions, and the tables are
// reachable with the others.
#include "settings/watermark_option_specs.h"

#include <gtest/gtest.h>

namespace {

// Storage for one record of any of the tables.
struct TAnyRecord {
    // One member per table that For can hand out; each case makes a fresh TAnyRecord, so values
    // never carry over from one table to the next.
    TAlignInfo Align;
    TShadowInfo Shadow;
    TTextInfo Text;
    TTextWatermarkInfo Twm;
    TImageWatermarkInfo Iwm;
    TCropAutoInfo CropAuto;
    TCropManualInfo CropManual;

    // Maps a table to the member of its record type by comparing the table's address with each
    // accessor's; any other table gives null, which the test asserts against.
    void* For(const TRecordSpec* spec) {
        if (spec == &AlignInfoSpec())
            return &Align;
        if (spec == &ShadowInfoSpec())
            return &Shadow;
        if (spec == &TextInfoSpec())
            return &Text;
        if (spec == &TextWatermarkInfoSpec())
            return &Twm;
        if (spec == &ImageWatermarkInfoSpec())
            return &Iwm;
        if (spec == &CropAutoInfoSpec())
            return &CropAuto;
        if (spec == &CropManualInfoSpec())
            return &CropManual;
        return nullptr;
    }
};

TEST(WatermarkOptionSpecs, EveryFieldRoundTripsItsDefaultAndACommandLineValue) {
    // Seven tables are expected, matching the seven members of TAnyRecord, so a new table fails
    // here before For returns null for it.
    ASSERT_EQ(WatermarkRecordSpecs().size(), 7u);
    for (const TRecordSpec* spec : WatermarkRecordSpecs()) {
        TAnyRecord records;
        void* record = records.For(spec);
        ASSERT_NE(record, nullptr) << spec->Name.toStdString();
        // Each table must also be found by its flag group, as the group lookup finds the others.
        EXPECT_EQ(RecordSpecByGroup(spec->FlagGroup), spec);
        for (const TFieldSpec& field : spec->Fields) {
            // Setting the default first shows that setter and getter agree; formatting both sides
            // compares the values as text, whatever their QVariant type.
            field.Set(record, field.Default);
            EXPECT_EQ(field.Format(field.Get(record)), field.Format(field.Default))
                << spec->Name.toStdString() << "." << field.Name.toStdString();
            // A value other than the default, as typed on the command line.
            QString text;
            switch (field.Type) {
            case TFieldType::Int:
                // Numbers use the field's maximum, cast to int for Int fields.
                text = QString::number(int(field.Max));
                break;
            case TFieldType::Double:
                text = QString::number(field.Max);
                break;
            case TFieldType::Bool:
                // Bool flips the default, written as the word "on" or "off".
                text = field.Default.toBool() ? QStringLiteral("off") : QStringLiteral("on");
                break;
            case TFieldType::Text:
                text = QStringLiteral("other");
                break;
            case TFieldType::Choice:
                // Choice takes the last item's key, and Flags below joins the first and last keys
                // with a comma, so both need a non-empty item list.
                text = field.Items.back().Key;
                break;
            case TFieldType::Color:
                text = QStringLiteral("#123456");
                break;
            case TFieldType::Flags:
                text = field.Items.front().Key + u',' + field.Items.back().Key;
                break;
            }
            QVariant value;
            QString error;
            // A parse failure ends the whole test, printing Parse's message.
            ASSERT_TRUE(field.Parse(text, value, &error)) << error.toStdString();
            field.Set(record, value);
            // Compared with the parsed value, not the typed text, because Format may write a value
            // differently from how it was typed.
            EXPECT_EQ(field.Format(field.Get(record)), field.Format(value))
                << spec->Name.toStdString() << "." << field.Name.toStdString();
        }
    }
}

TEST(WatermarkOptionSpecs, TextColoursAreOpaqueArgbInTheRecord) {
    TTextInfo info;
    const TFieldSpec* font = TextInfoSpec().Field(QStringLiteral("FontColor"));
    const TFieldSpec* edge = TextInfoSpec().Field(QStringLiteral("EdgeColor"));
    ASSERT_TRUE(font && edge);
    QVariant value;
    ASSERT_TRUE(font->Parse(QStringLiteral("#ff8000"), value, nullptr));
    font->Set(&info, value);
    // "#ff8000" becomes 0xAARRGGBB with full alpha: FF, then FF 80 00.
    EXPECT_EQ(info.FontColor, 0xFFFF8000u);
    ASSERT_TRUE(edge->Parse(QStringLiteral("#0000ff"), value, nullptr));
    edge->Set(&info, value);
    EXPECT_EQ(info.EdgeColor, 0xFF0000FFu);
    // The shadow colour keeps red in the low byte.
    TShadowInfo shadow;
    const TFieldSpec* colour = ShadowInfoSpec().Field(QStringLiteral("Color"));
    ASSERT_TRUE(colour->Parse(QStringLiteral("#ff8000"), value, nullptr));
    colour->Set(&shadow, value);
    // Here "#ff8000" lands as 0x000080FF: red FF in bits 0-7, green 80 in bits 8-15, blue 00 in
    // bits 16-23, and no alpha byte.
    EXPECT_EQ(shadow.Color, 0x000080FFu);
}

TEST(WatermarkOptionSpecs, StartValuesOfThePages) {
    TTextWatermarkInfo twm;
    // Reset puts a table's defaults into its record; the nested text and align parts have their
    // own tables and are reset separately.
    TextWatermarkInfoSpec().Reset(&twm);
    TextInfoSpec().Reset(&twm.TextInfo);
    AlignInfoSpec().Reset(&twm.Align);
    EXPECT_EQ(twm.TextInfo.Text, QStringList{"Text"});
    EXPECT_EQ(twm.TextInfo.EdgeColor, 0xFFFFFFFFu);
    EXPECT_EQ(twm.TextInfo.FontColor, 0xFF000000u);
    EXPECT_TRUE(twm.TextInfo.EdgeEnable);
    EXPECT_EQ(twm.Align.ModeIdx, amCenter);
    EXPECT_EQ(twm.Opacity, 85);
    // Non-default start values, so the checks below show that Reset overwrote them rather than
    // found them already set.
    TCropManualInfo manual{1, 2, 3, 4};
    CropManualInfoSpec().Reset(&manual);
    EXPECT_EQ(manual.Width, 100);
    EXPECT_EQ(manual.Left, 0);
    const TFieldSpec* style = TextInfoSpec().Field(QStringLiteral("FontStyle"));
    QVariant value;
    ASSERT_TRUE(style->Parse(QStringLiteral("bold,underline"), value, nullptr));
    style->Set(&twm.TextInfo, value);
    EXPECT_EQ(twm.TextInfo.FontStyle, fsBold | fsUnderline);
}

} // namespace
