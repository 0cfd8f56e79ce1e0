/*
 * Tests profiles held as settings values. It checks that correction values scale for a conversion
 * while a profile keeps the page's values, and it checks the sharpen-blur track and that the
 * profile and format option tables agree. It also covers which parts of the settings
 * ProfileSettings keeps and how ApplyProfileSettings merges a profile into a window's settings.
 * Last, a stored profile file must load to known values and write back byte for byte. ThroughFile
 * writes settings as profile XML and reads them back, so several tests check that the file keeps
 * just what ProfileSettings keeps.
 */
#include "imaging/correction.h"
#include "settings/correction_track.h"
#include "settings/format_option_specs.h"
#include "settings/profile_file.h"
#include "settings/profile_format_specs.h"
#include "settings/profile_settings.h"
#include "support/profile_fill.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {
TConversionSettings ThroughFile(const TConversionSettings& settings) {
    TProfile profile;
    profile.Settings = settings;
    QString error;
    const QByteArray xml = WriteProfileXml(profile, &error);
    EXPECT_FALSE(xml.isEmpty()) << error.toStdString();
    const TProfilePtr back = ReadProfileXml(xml, &error);
    EXPECT_TRUE(back) << error.toStdString();
    // A failed write or read is recorded as a test failure with its error text. Default settings
    // then come back, so the caller's comparison fails as well instead of dereferencing a null
    // profile.
    return back ? back->Settings : TConversionSettings();
}
} // namespace

TEST(ProfileSettings, CorrectionValuesAreThePagesAndScaleForAConversion) {
    struct TCase {
        int Page;
        int Conversion;
    };
    // Positive brightness and saturation are scaled by 5.12 and rounded; the rest stays.
    const TCase cases[] = {{50, 256}, {-50, -50}, {100, 512}, {1, 5},
                           {3, 15},   {99, 507},  {0, 0},     {-100, -100}};
    for (const TCase& c : cases) {
        TCorrectionInfo page;
        // All three fields take the same value, so one case shows that brightness and saturation
        // scale while contrast does not.
        page.Brightness = page.Saturation = page.Contrast = c.Page;
        page.IsPre = true;
        const TCorrectionInfo scaled = CorrectionForConversion(page);
        // For example, 3 gives 15.36, rounded to 15, while -50 is negative and stays as it is.
        EXPECT_EQ(scaled.Brightness, c.Conversion) << c.Page;
        EXPECT_EQ(scaled.Saturation, c.Conversion) << c.Page;
        EXPECT_EQ(scaled.Contrast, c.Page) << "contrast is never scaled";
        EXPECT_FALSE(scaled.IsPre);
        // A profile keeps the page's value, not the scaled one.
        TConversionSettings settings;
        settings.Correction = page;
        // Through the file the page's value comes back, not the scaled one.
        EXPECT_EQ(ThroughFile(settings).Correction.Brightness, c.Page);
    }
}

TEST(ProfileSettings, SharpenBlurTrack) {
    struct TCase {
        int Track;
        int Blur;
        int Sharpen;
        int Back; // the track after a profile has been applied
    };
    // 45 and 25 go to 4 and 2, the even neighbours of the halves, and 55 goes to 6. Reading back
    // multiplies Blur by ten.
    const TCase cases[] = {{-40, 0, 40, -40}, {55, 6, 0, 60},    {45, 4, 0, 40},       {25, 2, 0, 20},
                           {0, 0, 0, 0},      {100, 10, 0, 100}, {-100, 0, 100, -100}, {4, 0, 0, 0}};
    for (const TCase& c : cases) {
        TCorrectionInfo correction;
        correction.Blur = 9;
        correction.Sharpen = 9;
        SetSharpenBlurTrack(correction, c.Track);
        EXPECT_EQ(correction.Blur, c.Blur) << c.Track;
        EXPECT_EQ(correction.Sharpen, c.Sharpen) << c.Track;
        EXPECT_EQ(SharpenBlurTrack(correction), c.Back) << c.Track;
    }
}

TEST(ProfileSettings, ProfileTablesRepeatNothingOfTheFormatTables) {
    // A field a profile stores under the format table's name is that field: same type,
    // range, items and start value, so the two can never disagree.
    for (int f = 0; f < kImageFormatCount; ++f) {
        const TRecordSpec& profile = ProfileFormatRecordSpec(f);
        const TRecordSpec& format = FormatRecordSpec(f);
        for (const TFieldSpec& field : profile.Fields) {
            const TFieldSpec* same = format.Field(field.Name);
            // DelayTime shares the name, but the profile keeps it in milliseconds and the format
            // record in hundredths, as the GIF cases show.
            if (!same || field.Name == QLatin1String("DelayTime"))
                continue; // a field of the profile's own (page size, one document, the delay in ms)
            SCOPED_TRACE(profile.Name.toStdString() + "." + field.Name.toStdString());
            EXPECT_EQ(field.Type, same->Type);
            EXPECT_EQ(field.Min, same->Min);
            EXPECT_EQ(field.Max, same->Max);
            EXPECT_EQ(field.Default, same->Default);
            // ASSERT stops at a size mismatch before the loop indexes past the shorter list,
            // though it also ends the whole test.
            ASSERT_EQ(field.Items.size(), same->Items.size());
            for (size_t i = 0; i < field.Items.size(); ++i)
                EXPECT_EQ(field.Items[i].Key, same->Items[i].Key);
        }
    }
}

TEST(ProfileSettings, WhatAFormatPageKeepsInAProfile) {
    struct TCase {
        const char* Name;
        TImageFormat Format;
        std::function<void(TOutputFormatSettings&)> Set;
        std::function<void(const TOutputFormatSettings&)> Check;
    };
    // For GIF, InOneDoc marks an animation. A still GIF's delay of 50 goes back to 10 hundredths,
    // while an animation keeps its 50.
    const TCase cases[] = {
        {"a still GIF keeps no delay: the page's 100 ms", ifGif,
         [](TOutputFormatSettings& p) { std::get<TGifFormatInfo>(p.Options).DelayTime = 50; },
         [](const TOutputFormatSettings& p) {
             EXPECT_EQ(std::get<TGifFormatInfo>(p.Options).DelayTime, 10);
         }},
        {"an animation keeps its delay", ifGif,
         [](TOutputFormatSettings& p) {
             p.InOneDoc = true;
             std::get<TGifFormatInfo>(p.Options).DelayTime = 50;
         },
         [](const TOutputFormatSettings& p) {
             EXPECT_TRUE(p.InOneDoc);
             EXPECT_EQ(std::get<TGifFormatInfo>(p.Options).DelayTime, 50);
         }},
        {"PDF keeps compression and page size, not the document fields", ifPdf,
         [](TOutputFormatSettings& p) {
             auto& pdf = std::get<TPdfFormatInfo>(p.Options);
             pdf.Compression = 5;
             // GetPdfPageSize writes the width and height for page index 8, and PdfPageSizeIndex
             // maps them back.
             GetPdfPageSize(8, pdf.PageW, pdf.pageH);
             pdf.Author = pdf.Title = pdf.Creator = QStringLiteral("someone");
             p.InOneDoc = true;
             p.DocumentName = QStringLiteral("Book");
         },
         [](const TOutputFormatSettings& p) {
             const auto& pdf = std::get<TPdfFormatInfo>(p.Options);
             EXPECT_EQ(pdf.Compression, 5);
             EXPECT_EQ(PdfPageSizeIndex(pdf.PageW, pdf.pageH), 8);
             EXPECT_TRUE(pdf.Author.isEmpty() && pdf.Title.isEmpty() && pdf.Creator.isEmpty());
             EXPECT_TRUE(p.InOneDoc);
             // The document fields are cleared and the document name goes back to its start value,
             // while InOneDoc is kept.
             EXPECT_EQ(p.DocumentName, QStringLiteral("Untitled")) << "the name is not the profile's";
         }},
        {"TGA keeps no gamma", ifTga,
         [](TOutputFormatSettings& p) {
             auto& tga = std::get<TTgaFormatInfo>(p.Options);
             tga.Gamma = 2.2;
             tga.Compression = 1;
         },
         [](const TOutputFormatSettings& p) {
             EXPECT_EQ(std::get<TTgaFormatInfo>(p.Options).Gamma, 1.0);
             EXPECT_EQ(std::get<TTgaFormatInfo>(p.Options).Compression, 1);
         }},
        {"icon sizes only without AutoSize", ifIco,
         [](TOutputFormatSettings& p) { std::get<TIcoFormatInfo>(p.Options).Sizes = 0x21; },
         [](const TOutputFormatSettings& p) { EXPECT_EQ(std::get<TIcoFormatInfo>(p.Options).Sizes, 0); }},
        {"JPEG alone cannot be one document", ifJpg, [](TOutputFormatSettings& p) { p.InOneDoc = true; },
         [](const TOutputFormatSettings& p) { EXPECT_FALSE(p.InOneDoc); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TConversionSettings settings;
        settings.Format = c.Format;
        c.Set(settings.Output());
        const TConversionSettings kept = ProfileSettings(settings);
        c.Check(kept.Output());
        // The file is given the unfiltered settings, so writing and reading must drop exactly what
        // ProfileSettings drops.
        EXPECT_EQ(ThroughFile(settings), kept) << "the file gives back what the profile keeps";
    }
}

TEST(ProfileSettings, AProfileKeepsNoRunAndNoOtherFormat) {
    TConversionSettings settings = FullProfileSettings(ifPng, 1);
    settings.Destination = QStringLiteral("/somewhere");
    settings.SameFolderAsSource = true;
    AddRotation(settings.Rotations, QStringLiteral("/a.jpg"), 90);
    std::get<TJpgFormatInfo>(settings.Formats[ifJpg].Options).Quality = 12;
    settings.Resize.BySize.Width = 800.5f; // ties to even
    settings.Resize.BySize.Height = 600.6f;
    // The run's own fields (destination, the same-folder flag, rotations) are dropped. Pages of
    // formats other than the chosen one go back to their start values, such as JPEG quality 80.
    // Sizes round halves to even, so 800.5 gives 800 and 600.6 gives 601.
    const TConversionSettings kept = ProfileSettings(settings);
    EXPECT_TRUE(kept.Destination.isEmpty());
    EXPECT_FALSE(kept.SameFolderAsSource);
    EXPECT_TRUE(kept.Rotations.InfoList.empty());
    EXPECT_EQ(std::get<TJpgFormatInfo>(kept.Formats[ifJpg].Options).Quality, 80);
    EXPECT_EQ(kept.Resize.BySize.Width, 800.0f);
    EXPECT_EQ(kept.Resize.BySize.Height, 601.0f);
    // The chosen format's page and the watermark image are kept as they were.
    EXPECT_EQ(kept.Output(), settings.Output());
    EXPECT_EQ(kept.Watermark.Image, settings.Watermark.Image);
}

TEST(ProfileSettings, ApplyingKeepsTheValuesOfEditsTheProfileHasOff) {
    // The window's settings: a resize, a border, a crop and a shadow, all with values.
    TConversionSettings window = FullProfileSettings(ifJpg, 1);
    window.Destination = QStringLiteral("/out");
    AddRotation(window.Rotations, QStringLiteral("/a.jpg"), 90);
    std::get<TPngFormatInfo>(window.Formats[ifPng].Options).Compression = 2;
    std::get<TIcoFormatInfo>(window.Formats[ifIco].Options).Sizes = 0x41;
    const TConversionSettings before = window;

    // A profile with nothing switched on but a text watermark without shadow.
    TConversionSettings profile;
    profile.Format = ifIco;
    profile.Watermark.TextEnabled = true;
    profile.Watermark.Text.TextInfo.Text = {QStringLiteral("From the profile")};
    // The profile is applied in the form ProfileSettings gives, so the window sees only what a
    // saved profile would hold.
    ApplyProfileSettings(ProfileSettings(profile), window);

    EXPECT_EQ(window.Format, ifIco);
    // The profile's ICO page has AutoSize on, so its sizes are not applied and the window's 0x41
    // stays.
    EXPECT_EQ(std::get<TIcoFormatInfo>(window.FormatInfo()).Sizes, 0x41) << "AutoSize: the size boxes stay";
    EXPECT_FALSE(window.Resize.Enabled);
    // Edits the profile has off are switched off in the window but keep their values, so switching
    // them on again brings those values back.
    EXPECT_EQ(window.Resize.BySize, before.Resize.BySize) << "a page keeps its values while off";
    EXPECT_FALSE(window.Border.ApplyBorder);
    EXPECT_EQ(window.Border.Left, before.Border.Left);
    EXPECT_FALSE(window.Crop.Enabled);
    EXPECT_EQ(window.Crop.Auto, before.Crop.Auto);
    EXPECT_FALSE(window.Watermark.ImageEnabled);
    EXPECT_EQ(window.Watermark.Image, before.Watermark.Image);
    EXPECT_TRUE(window.Watermark.TextEnabled);
    EXPECT_EQ(window.Watermark.Text.TextInfo.Text, QStringList{"From the profile"});
    EXPECT_FALSE(window.Watermark.Text.HasShadow);
    EXPECT_EQ(window.Watermark.Text.Shadow, before.Watermark.Text.Shadow)
        << "the shadow box keeps its values";
    // Correction is taken from the profile even at its start values, unlike the pages that have a
    // switch.
    EXPECT_EQ(window.Correction, TCorrectionInfo()) << "the profile's correction is applied";
    EXPECT_EQ(window.Formats[ifPng], before.Formats[ifPng]) << "other formats' pages stay";
    EXPECT_EQ(window.Destination, before.Destination);
    // The destination and rotations are not part of a profile, so applying one leaves them alone.
    EXPECT_EQ(window.Rotations, before.Rotations);

    // A profile with everything on gives back exactly what it keeps.
    TConversionSettings fresh;
    const TConversionSettings full = ProfileSettings(FullProfileSettings(ifTiff, 2));
    ApplyProfileSettings(full, fresh);
    // Applying a full profile to empty settings and filtering again gives the same profile, so
    // nothing the profile keeps is lost on the way in.
    EXPECT_EQ(ProfileSettings(fresh), full);
}

TEST(ProfileSettings, AProfileFileWrittenBeforeLoadsTheSame) {
    // Written by vantrel-cli 'profile save' before profiles were settings values.
    QFile file(QStringLiteral(VANTREL_SOURCE_DIR "/tests/data/profiles/Everything.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    QString error;
    const TProfilePtr profile = ReadProfileXml(old, &error);
    ASSERT_TRUE(profile) << error.toStdString();

    TConversionSettings expected;
    expected.Format = ifTiff;
    auto& tif = std::get<TTifFormatInfo>(expected.FormatInfo());
    tif.Compression = 7;
    tif.JpegQuality = 70;
    expected.Output().InOneDoc = true;
    TResizeSettings& resize = expected.Resize;
    resize.Enabled = true;
    resize.Kind = rtBySize;
    // Aggregate initialisers follow each struct's member order, so reordering a member changes
    // which field a value lands in.
    resize.BySize = {800, 600, 2, 150, rrCenter, true, rpOnlyReduce, 2, 0x302010};
    TWatermarkSettings& w = expected.Watermark;
    w.ImageEnabled = true;
    w.Image.ImageFileName = QStringLiteral("/tmp/logo.png");
    w.Image.Mode = wmTile;
    w.Image.Scale = 20;
    w.Image.Gap = 5;
    w.Image.Align = {amTopLeft, 0, 0};
    w.TextEnabled = true;
    w.Text.Scale = 35;
    w.Text.Rotate = 15;
    w.Text.Opacity = 66;
    w.Text.TextInfo.Text = {QStringLiteral("Line one"), QStringLiteral("{Original_Name}")};
    w.Text.TextInfo.EdgeThickness = 30;
    w.Text.TextInfo.EdgeColor = 0xFF445566;
    w.Text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
    w.Text.TextInfo.FontColor = 0xFF112233;
    w.Text.TextInfo.FontStyle = fsBold | fsItalic;
    w.Text.TextInfo.FontAlign = saCenter;
    w.Text.HasShadow = true;
    w.Text.Shadow = {90, 7, 60, 3.0f, 0x998877};
    w.Text.Align = {amButtomRight, 3, -4};
    expected.Correction = {30, -20, 40, 0, 25, true, false};
    expected.Rename = {0, QStringLiteral("pre_{Counter}"), false};
    expected.Border = {1, 3, 2, 4, 0xccbbaa, byPixel, true, true};
    expected.Crop.Enabled = true;
    expected.Crop.Auto = {8, 16, 9, coVertical};

    // CompareSettings lists every differing field, so a failure names all of them at once.
    const QStringList differences = CompareSettings(expected, profile->Settings);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    // And it is written again as it was.
    TProfile again;
    again.Settings = profile->Settings;
    // The rewrite must match the file byte for byte, so any change in the writer's element order,
    // names or formatting fails here.
    EXPECT_EQ(WriteProfileXml(again), old);
}
