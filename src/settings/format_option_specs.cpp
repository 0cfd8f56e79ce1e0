/*
 * Holds one static TRecordSpec per output format, an array of pointers to them indexed by format
 * number, and a table of PDF paper sizes in points. FormatRecordSpec picks a table by that index.
 * DefaultFormatInfo copies a default-constructed record out of a TFormatInfo variant table and has
 * the matching spec reset it. FormatRecordData exposes the address of whichever alternative the
 * variant holds, which is how a spec's accessors reach a record's members. The paper table is
 * searched both ways: from index to size in GetPdfPageSize and from size to index in
 * PdfPageSizeIndex.
 */
#include "settings/format_option_specs.h"

#include <QCoreApplication>

namespace {
using F = TFieldType;

QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}

// Shared by the BMP, TIFF and PCX tables, whose BitDepth starts at 0 in each, so a fresh record of
// any of the three is 24-bit. Each key is the depth as text, and each label joins the untranslated
// number to a translated hint.
std::vector<TChoiceItem> BmpDepthItems() {
    return {{"24", "24" + tr("(True color, RGB)")},
            {"8", "8" + tr("(Indexed)")},
            {"4", "4" + tr("(Indexed)")},
            {"1", "1" + tr("(Indexed)")}};
}

// Also used by TGA, so the BitDepth indexes of PNG and TGA mean the same depths: 0 is 32, 1 is 24
// and 2 is 8.
std::vector<TChoiceItem> PngDepthItems() {
    return {{"32", "32" + tr("(True color, RGBA)")},
            {"24", "24" + tr("(True color, RGB)")},
            {"8", "8" + tr("(Indexed)")}};
}

// Quality starts at 80 of 0..100. KeepExif and KeepIptc start true, so a fresh record keeps any
// metadata the source has.
const TRecordSpec kJpeg{
    "TJpgFormatInfo",
    "jpeg",
    "JPEG",
    {MakeField(&TJpgFormatInfo::Quality, "Quality", F::Int, 80, 0, 100, "quality factor"),
     MakeField(&TJpgFormatInfo::Smooth, "Smooth", F::Int, 0, 0, 100, "smoothing strength"),
     MakeField(&TJpgFormatInfo::OptimalHuffman, "OptimalHuffman", F::Bool, false, 0, 1,
               "optimise Huffman codes"),
     MakeField(&TJpgFormatInfo::Progressive, "Progressive", F::Bool, false, 0, 1, "write a progressive JPEG"),
     MakeField(&TJpgFormatInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF, if it exists"),
     MakeField(&TJpgFormatInfo::KeepIptc, "KeepIptc", F::Bool, true, 0, 1, "save IPTC, if it exists")}};

// Both fields are Choices whose start 0 selects the first item, so a fresh record is 24-bit and
// uncompressed. The RLE label carries its own depth limit as a translated hint.
const TRecordSpec kBmp{
    "TBmpFormatInfo",
    "bmp",
    "BMP",
    {MakeField(&TBmpFormatInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 3, "colour depth", BmpDepthItems()),
     MakeField(&TBmpFormatInfo::Compression, "Compression", F::Choice, 0, 0, 1, "compression",
               {{"none", tr("Uncompressed")}, {"rle", "RLE" + tr("(Only 16 or 256 color bitmap)")}})}};

// Compression here is an Int level 0..9 starting at 6, not a Choice. PngFilter's labels are the
// filter names themselves and do not pass through tr.
const TRecordSpec kPng{
    "TPngFormatInfo",
    "png",
    "PNG",
    {MakeField(&TPngFormatInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 2, "colour depth", PngDepthItems()),
     MakeField(&TPngFormatInfo::Compression, "Compression", F::Int, 6, 0, 9, "zlib level"),
     MakeField(&TPngFormatInfo::PngFilter, "PngFilter", F::Choice, 0, 0, 5, "row filter",
               {{"none", "None"},
                {"sub", "Sub"},
                {"paeth", "Paeth"},
                {"up", "Up"},
                {"avg", "Avg"},
                {"all", "All"}}),
     MakeField(&TPngFormatInfo::Interlaced, "Interlaced", F::Bool, false, 0, 1, "Adam7 interlacing")}};

// PageW and pageH start at 595 x 842, the A4 entry of kPaper, so PdfPageSizeIndex(595, 842)
// returns 4 for a fresh record. The six Text fields start empty with a range of 0, 0.
const TRecordSpec kPdf{
    "TPdfFormatInfo",
    "pdf",
    "PDF",
    {MakeField(&TPdfFormatInfo::Compression, "Compression", F::Choice, 0, 0, 5, "image compression",
               {{"none", tr("Uncompressed")},
                {"rle", "RLE"},
                {"g4", "G4Fax" + tr("(Only black/white images)")},
                {"g3", "G3Fax" + tr("(Only black/white images)")},
                {"dct", "DCT-jpeg" + tr("(Only color images)")},
                {"lzw", "LZW"}}),
     MakeField(&TPdfFormatInfo::PageW, "PageW", F::Int, 595, 1, 14400, "page width in points"),
     MakeField(&TPdfFormatInfo::pageH, "pageH", F::Int, 842, 1, 14400, "page height in points"),
     MakeField(&TPdfFormatInfo::Author, "Author", F::Text, QString(), 0, 0, "document author"),
     MakeField(&TPdfFormatInfo::Creator, "Creator", F::Text, QString(), 0, 0, "creating program"),
     MakeField(&TPdfFormatInfo::KeyWords, "KeyWords", F::Text, QString(), 0, 0, "keywords"),
     MakeField(&TPdfFormatInfo::Producer, "Producer", F::Text, QString(), 0, 0, "producer"),
     MakeField(&TPdfFormatInfo::Subject, "Subject", F::Text, QString(), 0, 0, "subject"),
     MakeField(&TPdfFormatInfo::Title, "Title", F::Text, QString(), 0, 0, "title")}};

// Reuses PngDepthItems, so start 0 is 32-bit. Gamma is a Double in 0.1..5.0 starting at 1.0.
const TRecordSpec kTga{
    "TTgaFormatInfo",
    "tga",
    "TGA",
    {MakeField(&TTgaFormatInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 2, "colour depth", PngDepthItems()),
     MakeField(&TTgaFormatInfo::Compression, "Compression", F::Choice, 0, 0, 1, "compression",
               {{"none", tr("Uncompressed")}, {"rle", "RLE " + tr("compression")}}),
     MakeField(&TTgaFormatInfo::Gamma, "Gamma", F::Double, 1.0, 0.1, 5.0, "gamma (stored, not applied)")}};

// Compression has eleven items, indexes 0..10, and starts at 5, which is LZW. JpegQuality and
// ZipLevel each name in their description the scheme they go with.
const TRecordSpec kTiff{
    "TTifFormatInfo",
    "tiff",
    "TIFF",
    {MakeField(&TTifFormatInfo::Compression, "Compression", F::Choice, 5, 0, 10, "compression scheme",
               {{"none", tr("Uncompressed")},
                {"ccitt1d", "CCITT1D" + tr("(Black/white)")},
                {"g3fax1d", "G3FAX1D" + tr("(Black/white)")},
                {"g3fax2d", "G3FAX2D" + tr("(Black/white)")},
                {"g4fax", "G4FAX" + tr("(Black/white)")},
                {"lzw", "LZW"},
                {"oldjpeg", "OLDJPEG" + tr("(True color)")},
                {"jpeg", "JPEG" + tr("(True color)")},
                {"packbits", "PACKBITS"},
                {"zip", "ZIP"},
                {"deflate", "DEFLATE)"}}),
     MakeField(&TTifFormatInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 3, "colour depth", BmpDepthItems()),
     MakeField(&TTifFormatInfo::JpegQuality, "JpegQuality", F::Int, 80, 0, 100, "JPEG quality (scheme jpeg)"),
     MakeField(&TTifFormatInfo::ZipLevel, "ZipLevel", F::Choice, 0, 0, 2, "Deflate level (scheme zip)",
               {{"faster", tr("Faster")}, {"normal", tr("Normal")}, {"max", tr("Max")}}),
     MakeField(&TTifFormatInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF, if it exists"),
     MakeField(&TTifFormatInfo::KeepIptc, "KeepIptc", F::Bool, true, 0, 1, "save IPTC, if it exists")}};

// DelayTime is in hundredths of a second: the start of 10 is 0.1 s, and the range 10..6000 spans
// 0.1 s to 60 s.
const TRecordSpec kGif{
    "TGifFormatInfo",
    "gif",
    "GIF",
    {MakeField(&TGifFormatInfo::DelayTime, "DelayTime", F::Int, 10, 10, 6000, "frame delay in 1/100 s"),
     MakeField(&TGifFormatInfo::Interlaced, "Interlaced", F::Bool, false, 0, 1, "interlaced")}};

// The page's hidden list has nothing selected (-1); the writer chooses RGB or RGBA itself.
const TRecordSpec kPsd{
    "TPsdFormatInfo",
    "psd",
    "PSD",
    {MakeField(&TPsdFormatInfo::BitDepth, "BitDepth", F::Choice, -1, -1, 1,
               "colour depth (stored, not applied)",
               {{"32", "32" + tr("(True color, RGBA)")}, {"24", "24" + tr("(True color, RGB)")}})}};

// Compression starts at 1, RLE, where BMP and TGA start uncompressed. BitDepth shares the BMP
// items.
const TRecordSpec kPcx{
    "TPcxFormatInfo",
    "pcx",
    "PCX",
    {MakeField(&TPcxFormatInfo::Compression, "Compression", F::Choice, 1, 0, 1, "compression",
               {{"none", tr("Uncompressed")}, {"rle", "RLE"}}),
     MakeField(&TPcxFormatInfo::BitDepth, "BitDepth", F::Choice, 0, 0, 3, "colour depth", BmpDepthItems())}};

// Sizes is a Flags field whose start value is 8 + 16 + 64 = 88. That lies inside the 0..127 range
// that seven bits span, matching the seven listed sizes. AutoSize starts true, so Sizes applies
// only once AutoSize is switched off.
const TRecordSpec kIco{
    "TIcoFormatInfo",
    "ico",
    "ICO",
    {MakeField(&TIcoFormatInfo::Colors256, "Colors256", F::Bool, false, 0, 1,
               "also store 256-colour entries"),
     MakeField(&TIcoFormatInfo::AutoSize, "AutoSize", F::Bool, true, 0, 1,
               "choose the sizes from the picture"),
     MakeField(&TIcoFormatInfo::Sizes, "Sizes", F::Flags, uint((1 << 3) | (1 << 4) | (1 << 6)), 0, 127,
               "icon sizes when AutoSize is off",
               {{"256", "256 x 256"},
                {"128", "128 x 128"},
                {"64", "64 x 64"},
                {"48", "48 x 48"},
                {"32", "32 x 32"},
                {"24", "24 x 24"},
                {"16", "16 x 16"}})}};

// Effort runs 0..6 and starts at 4. Quality is described as applying to lossy output.
const TRecordSpec kWebp{
    "TWebpFormatInfo",
    "webp",
    "WebP",
    {MakeField(&TWebpFormatInfo::Quality, "Quality", F::Int, 80, 0, 100, "quality factor (lossy)"),
     MakeField(&TWebpFormatInfo::Lossless, "Lossless", F::Bool, false, 0, 1, "lossless compression"),
     MakeField(&TWebpFormatInfo::Effort, "Effort", F::Int, 4, 0, 6,
               "compression effort (0 fastest, 6 smallest)"),
     MakeField(&TWebpFormatInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF, if it exists")}};

// Quality starts at 60 and Speed at 6 of 0..10.
const TRecordSpec kAvif{
    "TAvifFormatInfo",
    "avif",
    "AVIF",
    {MakeField(&TAvifFormatInfo::Quality, "Quality", F::Int, 60, 0, 100, "quality factor"),
     MakeField(&TAvifFormatInfo::Speed, "Speed", F::Int, 6, 0, 10,
               "encoder speed (0 slowest and smallest, 10 fastest)"),
     MakeField(&TAvifFormatInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF, if it exists")}};

// Target, starting at 0, chooses whether Quality or Distance sets the loss; each keeps its own
// start value (90 and 1.0). Effort runs 1..9 rather than from 0.
const TRecordSpec kJxl{
    "TJxlFormatInfo",
    "jxl",
    "JPEG XL",
    {MakeField(&TJxlFormatInfo::Target, "Target", F::Choice, 0, 0, 1, "what sets the loss",
               {{"quality", tr("Quality")}, {"distance", tr("Distance")}}),
     MakeField(&TJxlFormatInfo::Quality, "Quality", F::Int, 90, 0, 100, "quality factor (target quality)"),
     MakeField(&TJxlFormatInfo::Distance, "Distance", F::Double, 1.0, 0.1, 25.0,
               "Butteraugli distance (target distance; 1 is visually lossless)"),
     MakeField(&TJxlFormatInfo::Effort, "Effort", F::Int, 7, 1, 9,
               "compression effort (1 fastest, 9 smallest)"),
     MakeField(&TJxlFormatInfo::Lossless, "Lossless", F::Bool, false, 0, 1, "lossless compression"),
     MakeField(&TJxlFormatInfo::KeepExif, "KeepExif", F::Bool, true, 0, 1, "save EXIF, if it exists")}};

// Indexed by format number, so this order must match TImageFormat and the defaults table in
// DefaultFormatInfo. An initialiser longer than kImageFormatCount does not compile, while a
// shorter one leaves null pointers at the end.
const std::array<const TRecordSpec*, kImageFormatCount> kSpecs = {
    &kJpeg, &kBmp, &kPng, &kPdf, &kTga, &kTiff, &kGif, &kPsd, &kPcx, &kIco, &kWebp, &kAvif, &kJxl};

// Width and height in points. PdfPageSizeIndex matches both numbers exactly, so a page turned
// sideways (842 x 595) returns -1. The exception is where the turned size is itself an entry: 792
// x 1224 and 1224 x 792 are the first Tabloid and Ledger.
const std::array<TPaperSize, 13> kPaper = {{
    {"A0 840 x 1189 mm", 2380, 3360},
    {"A1 594 x 840 mm", 1684, 2380},
    {"A2 420 x 594 mm", 1190, 1684},
    {"A3 279 x 420 mm", 842, 1190},
    {"A4 210 x 279 mm", 595, 842},
    {"A5 148 x 210 mm", 421, 595},
    {"A6 105 x 148 mm", 297, 421},
    {"B5 177 x 250 mm", 501, 709},
    {"Letter 8.5 x 11 inch", 612, 792},
    {"Legal 8.5 x 14 inch", 612, 1008},
    {"Ledger 17 x 11 inch", 1224, 792},
    {"Tabloid 11 x 17 inch", 792, 1224},
    {"Tabloid 17 x 22 inch", 1224, 1728},
}};
} // namespace

const std::array<const TRecordSpec*, kImageFormatCount>& FormatRecordSpecs() {
    return kSpecs;
}

// at() throws std::out_of_range for an index outside 0..kImageFormatCount-1. A negative int
// converts to a huge size_t, so negatives throw as well.
const TRecordSpec& FormatRecordSpec(int format) {
    return *kSpecs.at(size_t(format));
}

TFormatInfo DefaultFormatInfo(int format) {
    // Each variant holds its alternative default-constructed, in the same order as kSpecs, so
    // index n gives the record type that spec n describes.
    static const std::array<TFormatInfo, kImageFormatCount> defaults = {
        TJpgFormatInfo{},  TBmpFormatInfo{},  TPngFormatInfo{}, TPdfFormatInfo{}, TTgaFormatInfo{},
        TTifFormatInfo{},  TGifFormatInfo{},  TPsdFormatInfo{}, TPcxFormatInfo{}, TIcoFormatInfo{},
        TWebpFormatInfo{}, TAvifFormatInfo{}, TJxlFormatInfo{}};
    TFormatInfo info = defaults.at(size_t(format));
    // The spec then sets its start values in the copy, so the result follows the table rather than
    // the record's own member initialisers.
    FormatRecordSpec(format).Reset(FormatRecordData(info));
    return info;
}

void* FormatRecordData(TFormatInfo& info) {
    // std::visit calls the generic lambda with the alternative the variant holds and returns its
    // address. The pointer is good only while info lives and keeps that alternative.
    return std::visit([](auto& record) -> void* { return &record; }, info);
}

const void* FormatRecordData(const TFormatInfo& info) {
    return std::visit([](const auto& record) -> const void* { return &record; }, info);
}

const std::array<TPaperSize, 13>& PdfPaperSizes() {
    return kPaper;
}

bool GetPdfPageSize(int index, int& width, int& height) {
    // A negative or too-large index returns false and leaves width and height untouched.
    if (index < 0 || index >= int(kPaper.size()))
        return false;
    width = kPaper[size_t(index)].Width;
    height = kPaper[size_t(index)].Height;
    return true;
}

int PdfPageSizeIndex(int width, int height) {
    // Linear search in table order; the first exact match on both numbers wins.
    for (size_t i = 0; i < kPaper.size(); ++i)
        if (kPaper[i].Width == width && kPaper[i].Height == height)
            return int(i);
    return -1;
}
