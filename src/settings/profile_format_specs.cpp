#include "settings/profile_format_specs.h"

#include "engine/data_record.h"
#include "settings/format_option_specs.h"
#include "settings/profile_format_records.h"

namespace {
using F = TFieldType;

// The page lists are the encoder records' lists; their items are shared.
std::vector<TChoiceItem> ItemsOf(int format, const char* field) {
    return FormatRecordSpec(format).Field(QString::fromLatin1(field))->Items;
}

std::vector<TChoiceItem> PageSizeItems() {
    static const char* const kKeys[] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6",
                                        "b5", "letter", "legal", "ledger", "tabloid", "tabloid-17x22"};
    std::vector<TChoiceItem> items;
    for (size_t i = 0; i < PdfPaperSizes().size(); ++i)
        items.push_back({QString::fromLatin1(kKeys[i]), QString::fromLatin1(PdfPaperSizes()[i].Text)});
    return items;
}

const TRecordSpec& Jpeg() {
    static const TRecordSpec spec{
        "TProfileJpgInfo", "", "JPEG",
        {MakeField(&TProfileJpgInfo::Quality, "Quality", F::Int, 80, 0, 100, "quality factor"),
         MakeField(&TProfileJpgInfo::Smooth, "Smooth", F::Int, 0, 0, 100, "smoothing strength"),
         MakeField(&TProfileJpgInfo::OptimalHuffman, "OptimalHuffman", F::Bool, false, 0, 1, "optimise Huffman codes"),
         MakeField(&TProfileJpgInfo::Progressive, "Progressive", F::Bool, false, 0, 1, "progressive"),
         MakeField(&TProfileJpgInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF"),
         MakeField(&TProfileJpgInfo::KeepIptc, "KeepIptc", F::Bool, true, 0, 1, "save IPTC")}};
    return spec;
}

const TRecordSpec& Bmp() {
    static const TRecordSpec spec{
        "TProfileBmpInfo", "", "BMP",
        {MakeField(&TProfileBmpInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 3, "colour depth", ItemsOf(ifBmp, "BitDepth")),
         MakeField(&TProfileBmpInfo::Compression, "Compression", F::Choice, 0, 0, 1, "compression",
                   ItemsOf(ifBmp, "Compression"))}};
    return spec;
}

const TRecordSpec& Png() {
    static const TRecordSpec spec{
        "TProfilePngInfo", "", "PNG",
        {MakeField(&TProfilePngInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 2, "colour depth", ItemsOf(ifPng, "BitDepth")),
         MakeField(&TProfilePngInfo::Compression, "Compression", F::Int, 6, 0, 9, "zlib level"),
         MakeField(&TProfilePngInfo::PngFilter, "PngFilter", F::Choice, 0, 0, 5, "row filter", ItemsOf(ifPng, "PngFilter")),
         MakeField(&TProfilePngInfo::Interlaced, "Interlaced", F::Bool, false, 0, 1, "interlaced")}};
    return spec;
}

const TRecordSpec& Pdf() {
    static const TRecordSpec spec{
        "TProfilePdfInfo", "", "PDF",
        {MakeField(&TProfilePdfInfo::PageSize, "PageSize", F::Choice, 4, 0, 12, "page size", PageSizeItems()),
         MakeField(&TProfilePdfInfo::Compression, "Compression", F::Choice, 0, 0, 5, "image compression",
                   ItemsOf(ifPdf, "Compression")),
         MakeField(&TProfilePdfInfo::InOneDoc, "InOneDoc", F::Bool, false, 0, 1, "all images in one document")}};
    return spec;
}

const TRecordSpec& Tga() {
    static const TRecordSpec spec{
        "TProfileTgaInfo", "", "TGA",
        {MakeField(&TProfileTgaInfo::Compression, "Compression", F::Choice, 0, 0, 1, "compression",
                   ItemsOf(ifTga, "Compression")),
         MakeField(&TProfileTgaInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 2, "colour depth", ItemsOf(ifTga, "BitDepth"))}};
    return spec;
}

const TRecordSpec& Tiff() {
    static const TRecordSpec spec{
        "TProfileTifInfo", "", "TIFF",
        {MakeField(&TProfileTifInfo::Compression, "Compression", F::Choice, 1, 0, 10, "compression scheme",
                   ItemsOf(ifTiff, "Compression")),
         MakeField(&TProfileTifInfo::InOneDoc, "InOneDoc", F::Bool, false, 0, 1, "all images in one document"),
         MakeField(&TProfileTifInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 3, "colour depth", ItemsOf(ifTiff, "BitDepth")),
         MakeField(&TProfileTifInfo::JpegQuality, "JpegQuality", F::Int, 80, 0, 100, "JPEG quality"),
         MakeField(&TProfileTifInfo::ZipLevel, "ZipLevel", F::Choice, 0, 0, 2, "Deflate level", ItemsOf(ifTiff, "ZipLevel")),
         MakeField(&TProfileTifInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF"),
         MakeField(&TProfileTifInfo::KeepIptc, "KeepIptc", F::Bool, true, 0, 1, "save IPTC")}};
    return spec;
}

const TRecordSpec& Gif() {
    static const TRecordSpec spec{
        "TProfileGifInfo", "", "GIF",
        {MakeField(&TProfileGifInfo::DelayTime, "DelayTime", F::Int, 0, 0, 60000, "frame delay in ms (animated only)"),
         MakeField(&TProfileGifInfo::Animated, "Animated", F::Bool, false, 0, 1, "one animated GIF"),
         MakeField(&TProfileGifInfo::Interlaced, "Interlaced", F::Bool, false, 0, 1, "interlaced")}};
    return spec;
}

const TRecordSpec& Psd() {
    static const TRecordSpec spec{"TProfilePsdInfo", "", "PSD", {}};
    return spec;
}

const TRecordSpec& Pcx() {
    static const TRecordSpec spec{
        "TProfilePcxInfo", "", "PCX",
        {MakeField(&TProfilePcxInfo::Compression, "Compression", F::Choice, 1, 0, 1, "compression",
                   ItemsOf(ifPcx, "Compression")),
         MakeField(&TProfilePcxInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 3, "colour depth", ItemsOf(ifPcx, "BitDepth"))}};
    return spec;
}

const TRecordSpec& Ico() {
    static const TRecordSpec spec{
        "TProfileIcoInfo", "", "ICO",
        {MakeField(&TProfileIcoInfo::Colors256, "Colors256", F::Bool, false, 0, 1, "also 256-colour entries"),
         MakeField(&TProfileIcoInfo::AutoSize, "AutoSize", F::Bool, true, 0, 1, "sizes from the picture"),
         MakeField(&TProfileIcoInfo::Sizes, "Sizes", F::Flags, 0, 0, 127, "icon sizes", ItemsOf(ifIco, "Sizes"))}};
    return spec;
}
} // namespace

const std::array<const TRecordSpec*, 10>& ProfileFormatRecordSpecs() {
    static const std::array<const TRecordSpec*, 10> specs = {&Jpeg(), &Bmp(),  &Png(), &Pdf(), &Tga(),
                                                             &Tiff(), &Gif(), &Psd(), &Pcx(), &Ico()};
    return specs;
}

const TRecordSpec& ProfileFormatRecordSpec(int format) { return *ProfileFormatRecordSpecs().at(size_t(format)); }
