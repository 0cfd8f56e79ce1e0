/*
 * Writes a TProfile as XML and reads it back, driven by a per-format tree of TProfileElement
 * entries. The tree maps each XML element to a record in TConversionSettings and to the field
 * table that formats and parses its values. Writing normalizes the settings through
 * ProfileSettings, then walks the tree and emits an element wherever its Written test holds, with
 * one Field element per table entry. TProfileReader walks the same tree: it calls Found on each
 * element it meets, parses fields into the record and skips unknown elements and fields. It then
 * normalizes the result the same way, and on any error the read yields null with the first
 * message.
 */
#include "settings/profile_file.h"

#include "settings/edit_option_specs.h"
#include "settings/metadata_option_specs.h"
#include "settings/naming_option_specs.h"
#include "settings/profile_format_specs.h"
#include "settings/profile_settings.h"
#include "settings/watermark_option_specs.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {
// Name of the root element, which the reader requires and the writer emits.
const QString kRoot = QStringLiteral("VantrelProfile");
// Tag of each field value; the field's table name goes in its name attribute.
const QString kField = QStringLiteral("Field");

// A profile is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxProfileBytes = 4 * 1024 * 1024;

// One record element of a profile file and where its record lives in the settings.
struct TProfileElement {
    // Tag of the element, matched against the XML element name when reading.
    QString Element;
    // Written as the record attribute; the reader accepts it when missing but rejects a different
    // name.
    QString RecordName;
    const TRecordSpec* Fields = nullptr; // none: the element only holds other records
    // The record the fields are read into and written from.
    std::function<void*(TConversionSettings&)> Record;
    // Whether the element is written.
    std::function<bool(const TConversionSettings&)> Written;
    // Reading met the element: what its presence switches on.
    std::function<void(TConversionSettings&)> Found;
    // Nested elements: searched only while the parent element is being read, and written after the
    // parent's fields.
    std::vector<TProfileElement> Children;
};

// Written test for elements that every profile holds.
bool Always(const TConversionSettings&) {
    return true;
}
// Found for elements whose presence switches nothing on.
void Nothing(TConversionSettings&) {}

// Shared by both watermarks; the accessor chooses which watermark's alignment the element stands
// for.
TProfileElement Align(std::function<TAlignInfo*(TConversionSettings&)> align) {
    return {"Align",
            "TAlignInfo",
            &AlignInfoSpec(),
            [align](TConversionSettings& s) -> void* { return align(s); },
            Always,
            Nothing,
            {}};
}

// Written only while the flag from `has` is set, and reading the element sets that flag. The
// const_cast only lets the non-const accessor be reused, since the flag is merely read there.
TProfileElement Shadow(std::function<bool*(TConversionSettings&)> has,
                       std::function<TShadowInfo*(TConversionSettings&)> shadow) {
    return {"Shadow",
            "TShadowInfo",
            &ShadowInfoSpec(),
            [shadow](TConversionSettings& s) -> void* { return shadow(s); },
            [has](const TConversionSettings& s) { return *has(const_cast<TConversionSettings&>(s)); },
            [has](TConversionSettings& s) { *has(s) = true; },
            {}};
}

// The records of a profile of `format`, in file order.
std::vector<TProfileElement> MakeElements(TImageFormat format) {
    // Each format has its own output table; the Format element's record is whatever s.Output()
    // returns for these settings.
    const TRecordSpec& formatSpec = ProfileFormatRecordSpec(format);
    TProfileElement formatPage{
        "Format", formatSpec.Name, &formatSpec, [](TConversionSettings& s) -> void* { return &s.Output(); },
        Always,   Nothing,         {}};

    // A container without fields, written while resizing is enabled. Its presence alone switches
    // nothing; the child read inside it does.
    TProfileElement size{"Size",
                         "TResizeInfo",
                         nullptr,
                         nullptr,
                         [](const TConversionSettings& s) { return s.Resize.Enabled; },
                         Nothing,
                         {}};
    // A file that names both kinds keeps the later one.
    size.Children.push_back({"BySize",
                             "TResizeBySizeInfo",
                             &ResizeBySizeSpec(),
                             [](TConversionSettings& s) -> void* { return &s.Resize.BySize; },
                             [](const TConversionSettings& s) { return s.Resize.Kind != rtByPercent; },
                             [](TConversionSettings& s) {
                                 s.Resize.Enabled = true;
                                 s.Resize.Kind = rtBySize;
                             },
                             {}});
    // Exactly one of the two children is written: BySize for any kind other than rtByPercent,
    // ByPercent for rtByPercent.
    size.Children.push_back({"ByPercent",
                             "TResizeByPercentInfo",
                             &ResizeByPercentSpec(),
                             [](TConversionSettings& s) -> void* { return &s.Resize.ByPercent; },
                             [](const TConversionSettings& s) { return s.Resize.Kind == rtByPercent; },
                             [](TConversionSettings& s) {
                                 s.Resize.Enabled = true;
                                 s.Resize.Kind = rtByPercent;
                             },
                             {}});

    // Written while the image watermark is enabled, and enables it when read; its shadow and
    // alignment are nested inside.
    TProfileElement image{"ImageWatermark",
                          "TImageWatermarkInfo",
                          &ImageWatermarkInfoSpec(),
                          [](TConversionSettings& s) -> void* { return &s.Watermark.Image; },
                          [](const TConversionSettings& s) { return s.Watermark.ImageEnabled; },
                          [](TConversionSettings& s) { s.Watermark.ImageEnabled = true; },
                          {Shadow([](TConversionSettings& s) { return &s.Watermark.Image.HasShadow; },
                                  [](TConversionSettings& s) { return &s.Watermark.Image.Shadow; }),
                           Align([](TConversionSettings& s) { return &s.Watermark.Image.Align; })}};
    // Same pattern for the text watermark, whose Text record is always written inside it.
    TProfileElement text{"TextWatermark",
                         "TTextWatermarkInfo",
                         &TextWatermarkInfoSpec(),
                         [](TConversionSettings& s) -> void* { return &s.Watermark.Text; },
                         [](const TConversionSettings& s) { return s.Watermark.TextEnabled; },
                         [](TConversionSettings& s) { s.Watermark.TextEnabled = true; },
                         {{"Text",
                           "TTextInfo",
                           &TextInfoSpec(),
                           [](TConversionSettings& s) -> void* { return &s.Watermark.Text.TextInfo; },
                           Always,
                           Nothing,
                           {}},
                          Shadow([](TConversionSettings& s) { return &s.Watermark.Text.HasShadow; },
                                 [](TConversionSettings& s) { return &s.Watermark.Text.Shadow; }),
                          Align([](TConversionSettings& s) { return &s.Watermark.Text.Align; })}};
    // Always written, so a profile with neither watermark still holds an empty Watermark element.
    TProfileElement watermark{"Watermark", "TWatermarkInfo", nullptr,      nullptr,
                              Always,      Nothing,          {image, text}};

    // Correction and Rename are written in every profile.
    TProfileElement correction{"Correction",
                               "TCorrectionInfo",
                               &CorrectionSpec(),
                               [](TConversionSettings& s) -> void* { return &s.Correction; },
                               Always,
                               Nothing,
                               {}};
    TProfileElement rename{"Rename",
                           "TRenameInfo",
                           &RenameRecordSpec(),
                           [](TConversionSettings& s) -> void* { return &s.Rename; },
                           Always,
                           Nothing,
                           {}};
    // Written only when it removes something: profiles that keep everything read as
    // they did before the choice existed.
    TProfileElement metadata{"Metadata",
                             "TMetadataInfo",
                             &MetadataRecordSpec(),
                             [](TConversionSettings& s) -> void* { return &s.Metadata; },
                             [](const TConversionSettings& s) { return s.Metadata != TMetadataInfo(); },
                             Nothing,
                             {}};
    // Written only while ApplyBorder is set. Reading the element switches nothing itself, so the
    // Border record's state comes from its Field elements.
    TProfileElement border{"Border",
                           "TBorderInfo",
                           &BorderSpec(),
                           [](TConversionSettings& s) -> void* { return &s.Border; },
                           [](const TConversionSettings& s) { return s.Border.ApplyBorder; },
                           Nothing,
                           {}};

    // An automatic crop wins over a manual one when a file holds both.
    TProfileElement crop{
        "Crop",  "TCropInfo", nullptr, nullptr, [](const TConversionSettings& s) { return s.Crop.Enabled; },
        Nothing, {}};
    // As with resizing, exactly one child is written: Auto while Manual is false, Manual while it
    // is true.
    crop.Children.push_back({"Auto",
                             "TCropAutoInfo",
                             &CropAutoInfoSpec(),
                             [](TConversionSettings& s) -> void* { return &s.Crop.Auto; },
                             [](const TConversionSettings& s) { return !s.Crop.Manual; },
                             [](TConversionSettings& s) {
                                 s.Crop.Enabled = true;
                                 s.Crop.Manual = false;
                             },
                             {}});
    crop.Children.push_back({"Manual",
                             "TCropManualInfo",
                             &CropManualInfoSpec(),
                             [](TConversionSettings& s) -> void* { return &s.Crop.Rect; },
                             [](const TConversionSettings& s) { return s.Crop.Manual; },
                             [](TConversionSettings& s) {
                                 // Manual switches to manual only when no crop was enabled yet,
                                 // while Auto always switches to automatic. Auto then Manual stays
                                 // automatic, and Manual then Auto ends automatic, so Auto wins in
                                 // either order.
                                 if (!s.Crop.Enabled) {
                                     s.Crop.Enabled = true;
                                     s.Crop.Manual = true;
                                 }
                             },
                             {}});
    // This order is the file order on writing; reading finds elements by name in any order.
    return {formatPage, metadata, size, watermark, correction, rename, border, crop};
}

const std::vector<TProfileElement>& ProfileElements(TImageFormat format) {
    // Built once, for all formats, on the first call; at() throws for a format outside 0 to
    // kImageFormatCount - 1.
    static const std::array<std::vector<TProfileElement>, kImageFormatCount> elements = [] {
        std::array<std::vector<TProfileElement>, kImageFormatCount> all;
        for (int f = 0; f < kImageFormatCount; ++f)
            all[size_t(f)] = MakeElements(TImageFormat(f));
        return all;
    }();
    return elements.at(size_t(format));
}

// Element text, carriage returns included: a reader turns a bare CR into a line feed,
// so it is written as a character reference.
void WriteText(QXmlStreamWriter& xml, const QString& text) {
    // "a\rb" splits into a and b, written with &#13; between them. A lone "\r" gives two empty
    // parts and so only the reference. Empty text writes nothing, leaving an empty element.
    const QStringList parts = text.split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            xml.writeCharacters(parts[i]);
    }
}

void WriteTextElement(QXmlStreamWriter& xml, const QString& name, const QString& text) {
    xml.writeStartElement(name);
    WriteText(xml, text);
    xml.writeEndElement();
}

// The record attribute comes first, then one Field per table entry in table order, then each child
// whose Written test holds, recursively.
void WriteRecord(QXmlStreamWriter& xml, const TProfileElement& element, TConversionSettings& settings) {
    xml.writeStartElement(element.Element);
    xml.writeAttribute(QStringLiteral("record"), element.RecordName);
    if (element.Fields) {
        // Asked once per element; containers without a table never call Record, which is null for
        // them.
        const void* record = element.Record(settings);
        for (const TFieldSpec& field : element.Fields->Fields) {
            xml.writeStartElement(kField);
            xml.writeAttribute(QStringLiteral("name"), field.Name);
            // The text Format produces is what Parse reads back.
            WriteText(xml, field.Format(field.Get(record)));
            xml.writeEndElement();
        }
    }
    for (const TProfileElement& child : element.Children)
        if (child.Written(settings))
            WriteRecord(xml, child, settings);
    xml.writeEndElement();
}

// Used for one read: FError keeps the first message and FXml its position in the document.
class TProfileReader {
public:
    explicit TProfileReader(const QByteArray& content) : FXml(content) {}

    TProfilePtr Read(QString* error) {
        TProfilePtr profile = ReadProfile();
        // An XML syntax error is reported only when no message of this class came before it.
        if (FXml.hasError() && FError.isEmpty())
            Fail(FXml.errorString());
        if (!FError.isEmpty()) {
            if (error)
                *error = FError;
            return nullptr;
        }
        return profile;
    }

private:
    // Only the first failure is kept. It returns false so callers can write return Fail(...).
    bool Fail(const QString& why) {
        if (FError.isEmpty())
            FError = QStringLiteral("line %1: %2").arg(FXml.lineNumber()).arg(why);
        return false;
    }

    TProfilePtr ReadProfile() {
        // The first start element must be the root. An empty or malformed document stops here, and
        // Read then reports the XML error.
        if (!FXml.readNextStartElement() || FXml.name() != kRoot) {
            if (!FXml.hasError())
                Fail(QStringLiteral("not a Vantrel profile (no %1 element)").arg(kRoot));
            return nullptr;
        }
        const auto attributes = FXml.attributes();
        bool ok = false;
        // A missing or non-numeric attribute leaves ok false.
        const int version = attributes.value(QStringLiteral("formatVersion")).toInt(&ok);
        if (!ok || version < 1) {
            Fail(QStringLiteral("no valid formatVersion"));
            return nullptr;
        }
        // Older versions are accepted; newer ones are refused, with both version numbers named.
        if (version > kProfileFormatVersion) {
            Fail(QStringLiteral("written by a newer Vantrel (format version %1, this one reads up to %2)")
                     .arg(version)
                     .arg(kProfileFormatVersion));
            return nullptr;
        }
        const QString formatText = attributes.value(QStringLiteral("format")).toString();
        int format = -1;
        // The format attribute must equal, exactly, one of the extensions GetFormatExt returns;
        // the writer writes the same text.
        for (int f = 0; f < kImageFormatCount; ++f)
            if (GetFormatExt(f) == formatText)
                format = f;
        if (format < 0) {
            Fail(QStringLiteral("unknown output format \"%1\"").arg(formatText));
            return nullptr;
        }
        auto profile = std::make_unique<TProfile>();
        TConversionSettings& settings = profile->Settings;
        settings.Format = TImageFormat(format);
        // The element tree of this profile's format; `read` remembers which top-level elements
        // have been met.
        const std::vector<TProfileElement>& elements = ProfileElements(settings.Format);
        std::vector<const TProfileElement*> read;
        // Returns false at the root's end tag or on an error, which is checked after the loop.
        while (FXml.readNextStartElement()) {
            const auto name = FXml.name();
            // Category and Description may appear anywhere among the records.
            if (name == QLatin1String("Category")) {
                profile->Category = FXml.readElementText();
                continue;
            }
            if (name == QLatin1String("Description")) {
                profile->Description = FXml.readElementText();
                continue;
            }
            const auto element = std::find_if(elements.begin(), elements.end(),
                                              [&](const TProfileElement& e) { return e.Element == name; });
            if (element == elements.end()) {
                FXml.skipCurrentElement(); // written by a later version
                continue;
            }
            // A top-level element met twice fails the whole read.
            if (std::find(read.begin(), read.end(), &*element) != read.end()) {
                Fail(QStringLiteral("%1 appears twice").arg(name));
                return nullptr;
            }
            read.push_back(&*element);
            if (!ReadRecord(*element, settings))
                return nullptr;
        }
        // Read turns the XML error into the message.
        if (FXml.hasError())
            return nullptr;
        // What a profile keeps, as a profile made from these settings would keep it.
        settings = ProfileSettings(settings);
        return profile;
    }

    // The current element's record into `settings`; false with the error set.
    bool ReadRecord(const TProfileElement& element, TConversionSettings& settings) {
        // Optional; when present it must name this element's record.
        const QString recordName = FXml.attributes().value(QStringLiteral("record")).toString();
        if (!recordName.isEmpty() && recordName != element.RecordName)
            return Fail(QStringLiteral("%1 holds a %2 where a %3 belongs")
                            .arg(element.Element, recordName, element.RecordName));
        // Found runs before any field is read, so an element with no Field children still switches
        // its record on.
        element.Found(settings);
        std::vector<const TProfileElement*> read;
        while (FXml.readNextStartElement()) {
            const auto name = FXml.name();
            if (name == kField) {
                const QString fieldName = FXml.attributes().value(QStringLiteral("name")).toString();
                // Taken before readElementText, which moves past the element, so the message
                // points at the Field's start.
                const int line = int(FXml.lineNumber());
                const QString text = FXml.readElementText();
                // readElementText fails on a Field that holds a child element.
                if (FXml.hasError())
                    return false;
                // Container elements have no table, so every Field inside them is skipped like an
                // unknown one.
                const TFieldSpec* field = element.Fields ? element.Fields->Field(fieldName) : nullptr;
                if (!field)
                    continue; // a field this version does not know
                QVariant value;
                QString why;
                if (!field->Parse(text, value, &why)) {
                    FError =
                        QStringLiteral("line %1: %2.%3: %4").arg(line).arg(element.Element, fieldName, why);
                    return false;
                }
                // Set converts the parsed QVariant to the member's type.
                field->Set(element.Record(settings), value);
                continue;
            }
            const auto child = std::find_if(element.Children.begin(), element.Children.end(),
                                            [&](const TProfileElement& e) { return e.Element == name; });
            // An unknown child element is skipped along with everything it holds.
            if (child == element.Children.end()) {
                FXml.skipCurrentElement();
                continue;
            }
            // The same child met twice fails; two different children, such as BySize and
            // ByPercent, are both read.
            if (std::find(read.begin(), read.end(), &*child) != read.end())
                return Fail(QStringLiteral("%1 holds more than one record").arg(element.Element));
            read.push_back(&*child);
            if (!ReadRecord(*child, settings))
                return false;
        }
        // True at this element's end tag unless the XML was malformed.
        return !FXml.hasError();
    }

    QXmlStreamReader FXml;
    QString FError;
};
} // namespace

// Builds the document in memory. Name is not written, since ReadProfileFile takes it from the file
// name.
QByteArray WriteProfileXml(const TProfile& profile, QString* error) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    // The reader refuses files whose version is above its own kProfileFormatVersion.
    xml.writeAttribute(QStringLiteral("formatVersion"), QString::number(kProfileFormatVersion));
    xml.writeAttribute(QStringLiteral("format"), GetFormatExt(profile.Format()));
    WriteTextElement(xml, QStringLiteral("Category"), profile.Category);
    WriteTextElement(xml, QStringLiteral("Description"), profile.Description);
    // Normalized the same way a read normalizes; copied because the element accessors take
    // non-const settings.
    TConversionSettings settings = ProfileSettings(profile.Settings);
    for (const TProfileElement& element : ProfileElements(profile.Format()))
        if (element.Written(settings))
            WriteRecord(xml, element, settings);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer drops characters XML cannot hold (most control characters) and
    // says so only here; a profile that would lose them is not written at all.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("a text holds a control character that a profile file cannot store");
        // An empty array stands for failure.
        return {};
    }
    return out;
}

TProfilePtr ReadProfileXml(const QByteArray& content, QString* error) {
    // A fresh reader per call, so no error or position carries over between reads.
    return TProfileReader(content).Read(error);
}

TProfilePtr ReadProfileFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    // Checked before readAll, so an oversized file is never loaded.
    if (file.size() > kMaxProfileBytes) {
        if (error)
            *error = QStringLiteral("the file is too large to be a profile (%1 bytes)").arg(file.size());
        return nullptr;
    }
    TProfilePtr profile = ReadProfileXml(file.readAll(), error);
    if (profile) {
        // The name is the file name with a trailing .xml removed in any case: "Web.XML" gives
        // "Web", while other extensions stay.
        QString name = QFileInfo(path).fileName();
        if (name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            name.chop(4);
        profile->Name = name;
    }
    return profile;
}
