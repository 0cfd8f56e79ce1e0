/*
 * Reduces conversion settings to what a profile keeps, and applies a profile back onto the
 * settings of a window or a command. ProfileSettings starts from default-constructed settings and
 * copies in only the chosen format's page, trimmed by KeptFormatPage, and each edit that is
 * switched on. The result therefore matches what reading the profile file again gives.
 * ApplyProfileSettings writes the profile's values into an existing target, but for an edit that
 * is off it changes only the switch, so that page keeps the values it showed. KeptFormatPage and
 * KeptText reset fields that a page does not show, or that are hidden while their switch is off.
 */
#include "settings/profile_settings.h"

#include "engine/rounding.h"

namespace {

// The format page as a profile keeps it.
TOutputFormatSettings KeptFormatPage(TImageFormat format, const TOutputFormatSettings& page) {
    // Starts from the format's default page, so every field not copied or reset below keeps its
    // start value; the default table is indexed by size_t(format).
    TOutputFormatSettings kept = TConversionSettings::DefaultOutputFormats()[size_t(format)];
    kept.Options = page.Options;
    // Only formats that can form one document keep the switch; for any other format it is false,
    // whatever the page had.
    kept.InOneDoc = CanBeOneDocument(format) && page.InOneDoc;
    if (auto* pdf = std::get_if<TPdfFormatInfo>(&kept.Options)) {
        // The page's compression and size only; the document fields are not the page's.
        const TPdfFormatInfo start;
        pdf->Author = start.Author;
        pdf->Creator = start.Creator;
        pdf->KeyWords = start.KeyWords;
        pdf->Producer = start.Producer;
        pdf->Subject = start.Subject;
        pdf->Title = start.Title;
    } else if (auto* tga = std::get_if<TTgaFormatInfo>(&kept.Options)) {
        // The TGA gamma is not on the page, so its start value replaces whatever the settings
        // carried.
        tga->Gamma = TTgaFormatInfo().Gamma;
    } else if (auto* gif = std::get_if<TGifFormatInfo>(&kept.Options)) {
        // Without animation the frame box reads "None", which the record carries as 100 ms.
        if (!kept.InOneDoc)
            gif->DelayTime = TGifFormatInfo().DelayTime;
    } else if (auto* psd = std::get_if<TPsdFormatInfo>(&kept.Options)) {
        *psd = TPsdFormatInfo();
    } else if (auto* ico = std::get_if<TIcoFormatInfo>(&kept.Options)) {
        // With AutoSize on, the size boxes play no part, so the profile stores no sizes;
        // ApplyProfileSettings then leaves the target's own boxes as they were.
        if (ico->AutoSize)
            ico->Sizes = 0;
    }
    return kept;
}

// A shadow that is switched off is stored with its start values; when applying,
// ApplyProfileSettings puts the target's own shadow values back in that case.
TTextWatermarkInfo KeptText(const TTextWatermarkInfo& text) {
    TTextWatermarkInfo kept = text;
    if (!kept.HasShadow)
        kept.Shadow = TShadowInfo();
    return kept;
}

} // namespace

TConversionSettings ProfileSettings(const TConversionSettings& settings) {
    TConversionSettings kept;
    kept.Format = settings.Format;
    kept.Output() = KeptFormatPage(settings.Format, settings.Output());

    if (settings.Resize.Enabled) {
        kept.Resize.Enabled = true;
        // Any kind other than by-percent is stored as by-size, so a profile holds exactly one of
        // the two records.
        kept.Resize.Kind = settings.Resize.Kind == rtByPercent ? rtByPercent : rtBySize;
        if (kept.Resize.Kind == rtByPercent) {
            kept.Resize.ByPercent = settings.Resize.ByPercent;
        } else {
            // A profile keeps whole pixels (or whole units).
            kept.Resize.BySize = settings.Resize.BySize;
            // Rounds half to even: a width of 640.5 becomes 640, and 641.5 becomes 642.
            kept.Resize.BySize.Width = float(RoundHalfEven(kept.Resize.BySize.Width));
            kept.Resize.BySize.Height = float(RoundHalfEven(kept.Resize.BySize.Height));
        }
    }
    if (settings.Watermark.ImageEnabled) {
        kept.Watermark.ImageEnabled = true;
        kept.Watermark.Image = settings.Watermark.Image;
    }
    if (settings.Watermark.TextEnabled) {
        kept.Watermark.TextEnabled = true;
        kept.Watermark.Text = KeptText(settings.Watermark.Text);
    }
    kept.Correction = settings.Correction;
    // A profile never keeps IsPre set, and ApplyProfileSettings copies that false value into the
    // target.
    kept.Correction.IsPre = false;
    kept.Rename = settings.Rename;
    kept.Metadata = settings.Metadata;
    // A border that is off leaves the default-constructed record in the profile.
    if (settings.Border.ApplyBorder)
        kept.Border = settings.Border;
    if (settings.Crop.Enabled) {
        kept.Crop.Enabled = true;
        kept.Crop.Manual = settings.Crop.Manual;
        // Only the crop mode in use is copied; the record of the other mode stays at its start
        // values.
        if (kept.Crop.Manual)
            kept.Crop.Rect = settings.Crop.Rect;
        else
            kept.Crop.Auto = settings.Crop.Auto;
    }
    return kept;
}

void ApplyProfileSettings(const TConversionSettings& profile, TConversionSettings& target) {
    target.Format = profile.Format;
    TOutputFormatSettings& page = target.Output();
    const TOutputFormatSettings& kept = profile.Output();
    // Without "AutoSize" an icon profile sets the size boxes; with it they stay.
    const auto* keptIco = std::get_if<TIcoFormatInfo>(&kept.Options);
    const auto* pageIco = std::get_if<TIcoFormatInfo>(&page.Options);
    // Reads the target's icon sizes before page.Options is overwritten; sizes stays 0 when the
    // profile is not AutoSize or the target page is not an icon page.
    const uint8_t sizes = keptIco && keptIco->AutoSize && pageIco ? pageIco->Sizes : 0;
    page.Options = kept.Options;
    if (keptIco && keptIco->AutoSize)
        std::get<TIcoFormatInfo>(page.Options).Sizes = sizes;
    page.InOneDoc = kept.InOneDoc;

    // Enabled is always copied, but the kind and values are copied only when it is on, so an off
    // page keeps what it showed.
    target.Resize.Enabled = profile.Resize.Enabled;
    if (profile.Resize.Enabled) {
        target.Resize.Kind = profile.Resize.Kind;
        if (profile.Resize.Kind == rtByPercent)
            target.Resize.ByPercent = profile.Resize.ByPercent;
        else
            target.Resize.BySize = profile.Resize.BySize;
    }

    target.Watermark.ImageEnabled = profile.Watermark.ImageEnabled;
    if (profile.Watermark.ImageEnabled)
        target.Watermark.Image = profile.Watermark.Image;
    target.Watermark.TextEnabled = profile.Watermark.TextEnabled;
    if (profile.Watermark.TextEnabled) {
        // Without a shadow the shadow box goes off and keeps its values.
        const TShadowInfo shadow = target.Watermark.Text.Shadow;
        target.Watermark.Text = profile.Watermark.Text;
        if (!profile.Watermark.Text.HasShadow)
            target.Watermark.Text.Shadow = shadow;
    }

    target.Correction = profile.Correction;
    target.Rename = profile.Rename;
    target.Metadata = profile.Metadata;

    // Turning the border off touches only the switch; the target's border values stay.
    if (profile.Border.ApplyBorder)
        target.Border = profile.Border;
    else
        target.Border.ApplyBorder = false;

    // As with the border, a crop that is off keeps the target's mode and values.
    target.Crop.Enabled = profile.Crop.Enabled;
    if (profile.Crop.Enabled) {
        target.Crop.Manual = profile.Crop.Manual;
        if (profile.Crop.Manual)
            target.Crop.Rect = profile.Crop.Rect;
        else
            target.Crop.Auto = profile.Crop.Auto;
    }
}
