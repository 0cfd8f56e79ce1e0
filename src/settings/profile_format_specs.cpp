/*
 * Builds the per-format field tables that a profile file uses to write and read a format page.
 * Most fields come from the format's own option table through Same, which keeps the name, type,
 * range and items but moves Get and Set onto the record held in a TOutputFormatSettings page. The
 * fields that differ (PDF page size, GIF delay, the one-document switch, ICO sizes) are built by
 * hand. MakeSpecs lists the tables in format order, and ProfileFormatRecordSpecs keeps them in
 * static storage and hands out pointers to them.
 */
#include "settings/profile_format_specs.h"

#include "batch/conversion_settings.h"
#include "settings/format_option_specs.h"

namespace {
using F = TFieldType;

// Each field receives the page as an untyped record; these overloads only restore its type, so the
// record given must be a TOutputFormatSettings.
const TOutputFormatSettings& Page(const void* record) {
    return *static_cast<const TOutputFormatSettings*>(record);
}
TOutputFormatSettings& Page(void* record) {
    return *static_cast<TOutputFormatSettings*>(record);
}

// A field of the format's own table, reading and writing the page's record.
TFieldSpec Same(int format, const char* name) {
    // The name must be a field of the format's table, because the lookup's result is dereferenced
    // directly. The original Get and Set are captured by value, so the copies act on the record
    // that FormatRecordData picks out of the page's Options.
    TFieldSpec field = *FormatRecordSpec(format).Field(QLatin1String(name));
    field.Get = [get = field.Get](const void* record) { return get(FormatRecordData(Page(record).Options)); };
    field.Set = [set = field.Set](void* record, const QVariant& value) {
        set(FormatRecordData(Page(record).Options), value);
    };
    return field;
}

// The same field, written as `write` gives it (the value the page shows).
TFieldSpec SameWritten(int format, const char* name,
                       std::function<QVariant(const TOutputFormatSettings&)> write) {
    TFieldSpec field = Same(format, name);
    // Only Get is replaced; Set stays as Same made it, so reading a file still stores the value
    // into the format record.
    field.Get = [write = std::move(write)](const void* record) { return write(Page(record)); };
    return field;
}

TFieldSpec OneDocument(const QString& name, const QString& help) {
    TFieldSpec field;
    field.Name = name;
    field.Type = F::Bool;
    field.Default = false;
    field.Max = 1;
    field.Help = help;
    // Bound to the page's InOneDoc rather than to the format record; the GIF table reuses this
    // field as Animated, so for GIF that switch is the page's one-document flag.
    field.Get = [](const void* record) { return QVariant(Page(record).InOneDoc); };
    field.Set = [](void* record, const QVariant& value) { Page(record).InOneDoc = value.toBool(); };
    return field;
}

TFieldSpec PdfPageSize() {
    static const char* const kKeys[] = {"a0", "a1",     "a2",    "a3",     "a4",      "a5",           "a6",
                                        "b5", "letter", "legal", "ledger", "tabloid", "tabloid-17x22"};
    TFieldSpec field;
    field.Name = QStringLiteral("PageSize");
    field.Type = F::Choice;
    const TPdfFormatInfo start;
    field.Default = PdfPageSizeIndex(start.PageW, start.pageH);
    field.Max = double(PdfPaperSizes().size() - 1);
    field.Help = QStringLiteral("page size");
    // Each item pairs the key at the same position of kKeys with the list's text, so kKeys must
    // follow the order of PdfPaperSizes.
    for (size_t i = 0; i < PdfPaperSizes().size(); ++i)
        field.Items.push_back({QString::fromLatin1(kKeys[i]), QString::fromLatin1(PdfPaperSizes()[i].Text)});
    // A size that is none of the list gives -1, which the profile store refuses to keep
    // rather than change the size.
    field.Get = [](const void* record) {
        const auto& pdf = std::get<TPdfFormatInfo>(Page(record).Options);
        return QVariant(PdfPageSizeIndex(pdf.PageW, pdf.pageH));
    };
    field.Set = [](void* record, const QVariant& value) {
        auto& pdf = std::get<TPdfFormatInfo>(Page(record).Options);
        // An index outside the list makes GetPdfPageSize return false without touching PageW and
        // pageH, so the previous size stays.
        GetPdfPageSize(value.toInt(), pdf.PageW, pdf.pageH);
    };
    return field;
}

// The frame delay in milliseconds, written only for an animation (0 otherwise); read
// back it becomes hundredths of a second.
TFieldSpec GifDelay() {
    TFieldSpec field;
    field.Name = QStringLiteral("DelayTime");
    field.Type = F::Int;
    field.Default = 0;
    field.Max = 60000;
    field.Help = QStringLiteral("frame delay in ms (animated only)");
    field.Get = [](const void* record) {
        const TOutputFormatSettings& page = Page(record);
        // The page holds hundredths of a second, so a DelayTime of 50 is written as 500 ms; while
        // InOneDoc, the animation switch, is off, 0 is written.
        return QVariant(page.InOneDoc ? std::get<TGifFormatInfo>(page.Options).DelayTime * 10 : 0);
    };
    field.Set = [](void* record, const QVariant& value) {
        // Integer division: 500 becomes 50, and 505 also becomes 50. The value is stored whether
        // or not the animation switch is on.
        std::get<TGifFormatInfo>(Page(record).Options).DelayTime = value.toInt() / 10;
    };
    return field;
}

TRecordSpec Spec(const char* name, int format, std::vector<TFieldSpec> fields) {
    return TRecordSpec{QString::fromLatin1(name), QString(), FormatRecordSpec(format).Title,
                       std::move(fields)};
}

// Every field of the format's table, in its order.
TRecordSpec AllSame(const char* name, int format) {
    std::vector<TFieldSpec> fields;
    for (const TFieldSpec& field : FormatRecordSpec(format).Fields)
        fields.push_back(Same(format, field.Name.toLatin1().constData()));
    return Spec(name, format, std::move(fields));
}

std::array<TRecordSpec, kImageFormatCount> MakeSpecs() {
    const QString oneDocument = QStringLiteral("all images in one document");
    // Keep this list in the order of the format numbers, because ProfileFormatRecordSpec uses the
    // format as the index into it.
    return {
        AllSame("TProfileJpgInfo", ifJpg),
        AllSame("TProfileBmpInfo", ifBmp),
        AllSame("TProfilePngInfo", ifPng),
        Spec("TProfilePdfInfo", ifPdf,
             {PdfPageSize(), Same(ifPdf, "Compression"),
              OneDocument(QStringLiteral("InOneDoc"), oneDocument)}),
        Spec("TProfileTgaInfo", ifTga, {Same(ifTga, "Compression"), Same(ifTga, "BitDepth")}),
        Spec("TProfileTifInfo", ifTiff,
             {Same(ifTiff, "Compression"), OneDocument(QStringLiteral("InOneDoc"), oneDocument),
              Same(ifTiff, "BitDepth"), Same(ifTiff, "JpegQuality"), Same(ifTiff, "ZipLevel"),
              Same(ifTiff, "KeepExif"), Same(ifTiff, "KeepIptc")}),
        Spec("TProfileGifInfo", ifGif,
             {GifDelay(), OneDocument(QStringLiteral("Animated"), QStringLiteral("one animated GIF")),
              Same(ifGif, "Interlaced")}),
        Spec("TProfilePsdInfo", ifPsd, {}),
        AllSame("TProfilePcxInfo", ifPcx),
        Spec("TProfileIcoInfo", ifIco,
             {Same(ifIco, "Colors256"), Same(ifIco, "AutoSize"),
              SameWritten(ifIco, "Sizes",
                          [](const TOutputFormatSettings& page) {
                              const auto& ico = std::get<TIcoFormatInfo>(page.Options);
                              return QVariant(uint(ico.AutoSize ? 0 : ico.Sizes));
                          })}),
        AllSame("TProfileWebpInfo", ifWebp),
        AllSame("TProfileAvifInfo", ifAvif),
        AllSame("TProfileJxlInfo", ifJxl),
    };
}
} // namespace

const std::array<const TRecordSpec*, kImageFormatCount>& ProfileFormatRecordSpecs() {
    // Built on first use: the item texts are translated, which needs the application.
    static const std::array<TRecordSpec, kImageFormatCount> specs = MakeSpecs();
    static const std::array<const TRecordSpec*, kImageFormatCount> pointers = [] {
        std::array<const TRecordSpec*, kImageFormatCount> all{};
        for (size_t i = 0; i < specs.size(); ++i)
            all[i] = &specs[i];
        return all;
    }();
    return pointers;
}

const TRecordSpec& ProfileFormatRecordSpec(int format) {
    // at() throws std::out_of_range for a format below 0 or at or above kImageFormatCount.
    return *ProfileFormatRecordSpecs().at(size_t(format));
}
