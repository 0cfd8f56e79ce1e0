/*
 * Tests how the profile's stored records convert to and from the records a conversion uses. It
 * covers the scaling of correction values, the single track shared by sharpen and blur, each
 * format's profile record turned into encoder settings and back, and building a profile from a
 * request and a request from a profile. It also checks that copied profiles share no records. The
 * round-trip test fills format records through their option tables, so every field is checked
 * without being named.
 */
#include "profile_fill.h"
#include "settings/format_option_specs.h"
#include "settings/profile_format_records.h"
#include "settings/profile_format_specs.h"
#include "settings/profile_records.h"

#include <gtest/gtest.h>

TEST(ProfileRecords, CorrectionScale) {
    struct TCase {
        int Page;
        int Conversion;
    };
    // Positive brightness and saturation are scaled by 5.12 and rounded; the rest stays.
    const TCase cases[] = {{50, 256}, {-50, -50}, {100, 512}, {1, 5}, {3, 15}, {99, 507}, {0, 0}, {-100, -100}};
    for (const TCase& c : cases) {
        EXPECT_EQ(ScaleCorrectionValue(c.Page), c.Conversion) << c.Page;
        EXPECT_EQ(UnscaleCorrectionValue(c.Conversion), c.Page) << c.Conversion;
    }
    // Unscaling must invert scaling over the whole -100 to 100 range, not only for the table's
    // values.
    for (int v = -100; v <= 100; ++v)
        ASSERT_EQ(UnscaleCorrectionValue(ScaleCorrectionValue(v)), v);

    TCorrectionInfo page;
    page.Brightness = 50;
    page.Contrast = 40;
    page.Saturation = 20;
    page.Sharpen = 30;
    page.IsPre = true;
    const TCorrectionInfo scaled = ScaledCorrection(page);
    // 50 times 5.12 is 256, and saturation 20 gives 102.4, rounded to 102. Contrast and sharpen
    // pass through, and the pre flag is cleared.
    EXPECT_EQ(scaled.Brightness, 256);
    EXPECT_EQ(scaled.Contrast, 40) << "contrast is never scaled";
    EXPECT_EQ(scaled.Saturation, 102);
    EXPECT_EQ(scaled.Sharpen, 30);
    EXPECT_FALSE(scaled.IsPre);
}

TEST(ProfileRecords, SharpenBlurTrack) {
    struct TCase {
        int Track;
        int Blur;
        int Sharpen;
        int Back; // the track after a profile has been applied
    };
    // A negative track sets only Sharpen, to its size. A positive track sets only Blur, to the
    // track over ten, with halves going to the even neighbour (55 to 6, 45 to 4, 25 to 2). Reading
    // back gives Blur times ten, so 55 returns as 60 and 4 as 0.
    const TCase cases[] = {{-40, 0, 40, -40}, {55, 6, 0, 60}, {45, 4, 0, 40}, {25, 2, 0, 20},
                           {0, 0, 0, 0},     {100, 10, 0, 100}, {-100, 0, 100, -100}, {4, 0, 0, 0}};
    for (const TCase& c : cases) {
        TCorrectionInfo correction;
        // Both start at 9, so each case shows that the side not chosen is cleared, and at track 0
        // both are.
        correction.Blur = 9;
        correction.Sharpen = 9;
        SetSharpenBlurTrack(correction, c.Track);
        EXPECT_EQ(correction.Blur, c.Blur) << c.Track;
        EXPECT_EQ(correction.Sharpen, c.Sharpen) << c.Track;
        EXPECT_EQ(SharpenBlurTrack(correction), c.Back) << c.Track;
    }
}

TEST(ProfileRecords, FormatRecordsForTheEncoders) {
    {
        TProfileTgaInfo tga;
        tga.Compression = 1;
        tga.BitDepth = 2;
        const auto info = std::get<TTgaFormatInfo>(ConvertFormatFromProfile(ifTga, &tga, nullptr));
        EXPECT_EQ(info.Compression, 1);
        EXPECT_EQ(info.BitDepth, 2);
        EXPECT_EQ(info.Gamma, 1.0);
    }
    {
        TProfileGifInfo gif{200, true, true};
        bool oneDoc = false;
        const auto info = std::get<TGifFormatInfo>(ConvertFormatFromProfile(ifGif, &gif, &oneDoc));
        // 200 milliseconds become 20 hundredths, and the one-document flag comes back through the
        // out pointer.
        EXPECT_EQ(info.DelayTime, 20) << "milliseconds become hundredths";
        EXPECT_TRUE(info.Interlaced);
        EXPECT_TRUE(oneDoc);
        TProfileGifInfo still{0, false, false};
        // A zero delay, and the 105 in the next case, both come back as 10 hundredths.
        EXPECT_EQ(std::get<TGifFormatInfo>(ConvertFormatFromProfile(ifGif, &still, &oneDoc)).DelayTime, 10);
        EXPECT_FALSE(oneDoc);
        TProfileGifInfo odd{105, true, false};
        EXPECT_EQ(std::get<TGifFormatInfo>(ConvertFormatFromProfile(ifGif, &odd, nullptr)).DelayTime, 10);
    }
    {
        TProfilePdfInfo pdf{8, 5, true};
        bool oneDoc = false;
        const auto info = std::get<TPdfFormatInfo>(ConvertFormatFromProfile(ifPdf, &pdf, &oneDoc));
        // Page size index 8 becomes the width and height the encoder takes, 612 by 792.
        EXPECT_EQ(info.PageW, 612);
        EXPECT_EQ(info.pageH, 792);
        EXPECT_EQ(info.Compression, 5);
        EXPECT_TRUE(oneDoc);
    }
    {
        TProfileTifInfo tif;
        tif.Compression = 7;
        tif.InOneDoc = true;
        tif.JpegQuality = 33;
        bool oneDoc = false;
        const auto info = std::get<TTifFormatInfo>(ConvertFormatFromProfile(ifTiff, &tif, &oneDoc));
        EXPECT_EQ(info.Compression, 7);
        EXPECT_EQ(info.JpegQuality, 33);
        EXPECT_TRUE(oneDoc);
    }
    {
        TProfileIcoInfo ico{true, true, 0x15};
        // While AutoSize is on, the sizes 0x15 drop to 0. With AutoSize off they pass through.
        EXPECT_EQ(std::get<TIcoFormatInfo>(ConvertFormatFromProfile(ifIco, &ico, nullptr)).Sizes, 0)
            << "no size set while the sizes come from the picture";
        ico.AutoSize = false;
        EXPECT_EQ(std::get<TIcoFormatInfo>(ConvertFormatFromProfile(ifIco, &ico, nullptr)).Sizes, 0x15);
    }
}

TEST(ProfileRecords, FormatRecordsGoBothWays) {
    for (int f = 0; f < kImageFormatCount; ++f) {
        const auto format = TImageFormat(f);
        const TRecordSpec& spec = ProfileFormatRecordSpec(f);
        const TProfileRecordKind& kind = ProfileSlotKind(psFormatPointer, format);
        // The kind of the format slot creates the profile record for this format, which is what
        // makes the static_casts below valid.
        void* original = kind.Create();
        FillRecord(spec, original, 0);
        // Sizes only count without automatic sizes; the delay only with animation.
        if (format == ifIco)
            static_cast<TProfileIcoInfo*>(original)->AutoSize = false;
        if (format == ifGif)
            static_cast<TProfileGifInfo*>(original)->Animated = true;
        if (format == ifGif)
            static_cast<TProfileGifInfo*>(original)->DelayTime = 2500;
        bool oneDoc = false;
        const TFormatInfo info = ConvertFormatFromProfile(format, original, &oneDoc);
        // The record built on the way back is freed with the kind's Delete, like the original.
        void* back = ProfileFormatFromConvert(format, info, oneDoc);
        const QStringList differences = CompareRecords(spec, original, back);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        kind.Delete(original);
        kind.Delete(back);
    }
}

TEST(ProfileRecords, ProfileFromRequestLeavesOutPagesThatAreOff) {
    TProfileRequest request;
    request.Format = ifPng;
    request.HasFormat = true;
    // The four values land in BitDepth, Compression, PngFilter and Interlaced, as the checks below
    // show.
    request.FormatInfo = TPngFormatInfo{1, 9, 5, true};
    request.HasCorrection = true;
    request.Correction.Brightness = 256;
    request.Correction.Saturation = -20;
    request.HasBorder = true;        // pointed at, but its switch is off
    request.Border.ApplyBorder = false;
    request.Rename.Pattern = QStringLiteral("<name>_web");

    TProfilePtr off = ProfileFromRequest(request, QStringLiteral("Off"));
    EXPECT_EQ(off->Name, QStringLiteral("Off"));
    // Records whose Has flag is off, or whose own switch is off as with the border, are left out
    // as null pointers. The watermark and rename records are created either way.
    EXPECT_FALSE(off->SizePointer);
    EXPECT_FALSE(off->BorderPointer);
    EXPECT_FALSE(off->CropPointer);
    ASSERT_TRUE(off->WatermarkPointer) << "the watermark record is always there";
    ASSERT_TRUE(off->RenamePointer);
    EXPECT_EQ(static_cast<TRenameInfo*>(off->RenamePointer)->Pattern, QStringLiteral("<name>_web"));
    ASSERT_TRUE(off->CorrectionPointer);
    const auto* correction = static_cast<TCorrectionInfo*>(off->CorrectionPointer);
    // 256 is unscaled back to 50, since 256 / 5.12 = 50. Saturation is negative and so stays -20.
    EXPECT_EQ(correction->Brightness, 50) << "a profile keeps the page's value";
    EXPECT_EQ(correction->Saturation, -20);
    const auto* png = static_cast<TProfilePngInfo*>(off->FormatPointer);
    EXPECT_EQ(png->BitDepth, 1);
    EXPECT_EQ(png->Compression, 9);
    EXPECT_EQ(png->PngFilter, 5);
    EXPECT_TRUE(png->Interlaced);

    request.HasResize = true;
    request.Resize.ResizeType = rtBySize;
    request.BySize.Width = 800.6f;
    request.BySize.Height = 600.5f;
    request.BySize.Unit = 2;
    request.Border.ApplyBorder = true;
    request.Border.Left = 7;
    request.HasCrop = true;
    TCropManualInfo manual;
    manual.Width = 50;
    request.Crop.PCropManual = &manual;
    TProfilePtr on = ProfileFromRequest(request, QStringLiteral("On"));
    const auto* resize = static_cast<TResizeInfo*>(on->SizePointer);
    ASSERT_TRUE(resize && resize->BySize());
    // Sizes are rounded to whole numbers with halves going to even: 800.6 gives 801 and 600.5
    // gives 600.
    EXPECT_EQ(resize->BySize()->Width, 801.0f) << "whole numbers in a profile";
    EXPECT_EQ(resize->BySize()->Height, 600.0f) << "ties to even";
    EXPECT_EQ(resize->BySize()->Unit, 2);
    ASSERT_TRUE(on->BorderPointer);
    EXPECT_EQ(static_cast<TBorderInfo*>(on->BorderPointer)->Left, 7);
    ASSERT_TRUE(on->CropPointer);
    const TCropManualInfo* storedCrop = static_cast<TCropInfo*>(on->CropPointer)->PCropManual;
    ASSERT_TRUE(storedCrop);
    EXPECT_EQ(storedCrop->Width, 50);
    // Different addresses show that the profile holds its own crop and size records, not the
    // request's.
    EXPECT_NE(storedCrop, &manual) << "the profile owns copies";
    EXPECT_NE(resize->PInfo, static_cast<void*>(&request.BySize)) << "the profile owns copies";

    // And back: the request scales again and points at its own records.
    TProfileRequest again = RequestFromProfile(*on);
    EXPECT_TRUE(again.HasResize);
    // The request's Resize.PInfo points at its own BySize member. A copy of the request points at
    // the copy's member, not the source's.
    EXPECT_EQ(again.Resize.PInfo, static_cast<void*>(&again.BySize));
    EXPECT_EQ(again.BySize.Width, 801.0f);
    EXPECT_EQ(again.Correction.Brightness, 256);
    const TProfileRequest copy = again;
    EXPECT_EQ(copy.Resize.PInfo, static_cast<const void*>(&copy.BySize));
    TConvertInfo info;
    // FillRequest fills info with pointers into again, so again must outlive any use of info.
    again.FillRequest(info);
    EXPECT_EQ(info.Format, ifPng);
    EXPECT_EQ(info.PSizeInfo, &again.Resize);
    EXPECT_EQ(info.PBorder, &again.Border);
    EXPECT_EQ(info.PCrop, &again.Crop);
    EXPECT_EQ(info.PCorrect, &again.Correction);
    EXPECT_EQ(std::get<TPngFormatInfo>(*info.PFormatInfo).Compression, 9);
}

TEST(ProfileRecords, CopiesShareNothing) {
    TProfileRequest request;
    request.HasResize = true;
    request.Resize.ResizeType = rtByPercent;
    request.ByPercent.Percent = 40;
    TProfilePtr profile = ProfileFromRequest(request, QStringLiteral("P"));
    TProfilePtr copy = CopyProfile(*profile);
    auto* original = static_cast<TResizeInfo*>(profile->SizePointer);
    auto* copied = static_cast<TResizeInfo*>(copy->SizePointer);
    ASSERT_TRUE(copied && copied->ByPercent());
    EXPECT_NE(copied, original);
    // The size record's inner PInfo is copied too, so changing the copy's percent leaves the
    // original at 40.
    EXPECT_NE(copied->PInfo, original->PInfo);
    static_cast<TResizeByPercentInfo*>(copied->PInfo)->Percent = 75;
    EXPECT_EQ(original->ByPercent()->Percent, 40);
    EXPECT_TRUE(CompareProfiles(*profile, *CopyProfile(*profile)).isEmpty());
}
