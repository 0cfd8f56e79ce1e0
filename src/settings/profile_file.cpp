#include "settings/profile_file.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace {
const QString kRoot = QStringLiteral("VantrelProfile");
const QString kField = QStringLiteral("Field");

// A profile is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxProfileBytes = 4 * 1024 * 1024;

// Element text, carriage returns included: a reader turns a bare CR into a line feed,
// so it is written as a character reference.
void WriteText(QXmlStreamWriter& xml, const QString& text) {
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

void WriteRecord(QXmlStreamWriter& xml, const TProfileRecordKind& kind, const void* record) {
    xml.writeStartElement(kind.Element);
    xml.writeAttribute(QStringLiteral("record"), kind.RecordName);
    if (const TRecordSpec* spec = FindRecordSpec(kind.RecordName))
        for (const TFieldSpec& field : spec->Fields) {
            xml.writeStartElement(kField);
            xml.writeAttribute(QStringLiteral("name"), field.Name);
            WriteText(xml, field.Format(field.Get(record)));
            xml.writeEndElement();
        }
    for (const TProfileRecordLink& link : kind.Children)
        if (const void* child = link.Get(record))
            WriteRecord(xml, *link.Kind, child);
    xml.writeEndElement();
}

struct TRecordOwner {
    const TProfileRecordKind& Kind;
    void* Record;
    ~TRecordOwner() { DeleteRecordTree(Kind, Record); }
    void* Release() { return std::exchange(Record, nullptr); }
};

class TProfileReader {
public:
    explicit TProfileReader(const QByteArray& content) : FXml(content) {}

    TProfilePtr Read(QString* error) {
        TProfilePtr profile = ReadProfile();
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
    bool Fail(const QString& why) {
        if (FError.isEmpty())
            FError = QStringLiteral("line %1: %2").arg(FXml.lineNumber()).arg(why);
        return false;
    }

    TProfilePtr ReadProfile() {
        if (!FXml.readNextStartElement() || FXml.name() != kRoot) {
            if (!FXml.hasError())
                Fail(QStringLiteral("not a Vantrel profile (no %1 element)").arg(kRoot));
            return nullptr;
        }
        const auto attributes = FXml.attributes();
        bool ok = false;
        const int version = attributes.value(QStringLiteral("formatVersion")).toInt(&ok);
        if (!ok || version < 1) {
            Fail(QStringLiteral("no valid formatVersion"));
            return nullptr;
        }
        if (version > kProfileFormatVersion) {
            Fail(QStringLiteral("written by a newer Vantrel (format version %1, this one reads up to %2)")
                     .arg(version)
                     .arg(kProfileFormatVersion));
            return nullptr;
        }
        const QString formatText = attributes.value(QStringLiteral("format")).toString();
        int format = -1;
        for (int f = 0; f < kImageFormatCount; ++f)
            if (GetFormatExt(f) == formatText)
                format = f;
        if (format < 0) {
            Fail(QStringLiteral("unknown output format \"%1\"").arg(formatText));
            return nullptr;
        }
        TProfilePtr profile = NewProfile();
        profile->Format = TImageFormat(format);
        while (FXml.readNextStartElement()) {
            const auto name = FXml.name();
            if (name == QLatin1String("Category")) {
                profile->Category = FXml.readElementText();
                continue;
            }
            if (name == QLatin1String("Description")) {
                profile->Description = FXml.readElementText();
                continue;
            }
            int slot = 0;
            while (slot < kProfileSlotCount && ProfileSlotKind(slot, profile->Format).Element != name)
                ++slot;
            if (slot == kProfileSlotCount) {
                FXml.skipCurrentElement(); // written by a later version
                continue;
            }
            if (ProfileSlot(*profile, slot)) {
                Fail(QStringLiteral("%1 appears twice").arg(name));
                return nullptr;
            }
            void* record = ReadRecord(ProfileSlotKind(slot, profile->Format));
            if (!record)
                return nullptr;
            ProfileSlot(*profile, slot) = record;
        }
        return FXml.hasError() ? nullptr : std::move(profile);
    }

    // The current element's record, or null (with the error set).
    void* ReadRecord(const TProfileRecordKind& kind) {
        const QString recordName = FXml.attributes().value(QStringLiteral("record")).toString();
        if (!recordName.isEmpty() && recordName != kind.RecordName) {
            Fail(QStringLiteral("%1 holds a %2 where a %3 belongs").arg(kind.Element, recordName, kind.RecordName));
            return nullptr;
        }
        TRecordOwner owner{kind, kind.Create()};
        const TRecordSpec* spec = FindRecordSpec(kind.RecordName);
        // An embedded child is always there in a new record, so what was read decides
        // whether a child element comes twice.
        std::vector<const TProfileRecordLink*> read;
        while (FXml.readNextStartElement()) {
            const auto name = FXml.name();
            if (name == kField) {
                const QString fieldName = FXml.attributes().value(QStringLiteral("name")).toString();
                const int line = int(FXml.lineNumber());
                const QString text = FXml.readElementText();
                if (FXml.hasError())
                    return nullptr;
                const TFieldSpec* field = spec ? spec->Field(fieldName) : nullptr;
                if (!field)
                    continue; // a field this version does not know
                QVariant value;
                QString why;
                if (!field->Parse(text, value, &why)) {
                    FError = QStringLiteral("line %1: %2.%3: %4").arg(line).arg(kind.Element, fieldName, why);
                    return nullptr;
                }
                field->Set(owner.Record, value);
                continue;
            }
            const TProfileRecordLink* link = nullptr;
            for (const TProfileRecordLink& candidate : kind.Children)
                if (candidate.Kind->Element == name)
                    link = &candidate;
            if (!link) {
                FXml.skipCurrentElement();
                continue;
            }
            if (std::find(read.begin(), read.end(), link) != read.end()) {
                Fail(QStringLiteral("%1 holds more than one record").arg(kind.Element));
                return nullptr;
            }
            read.push_back(link);
            void* child = ReadRecord(*link->Kind);
            if (!child)
                return nullptr;
            link->Attach(owner.Record, child);
        }
        return FXml.hasError() ? nullptr : owner.Release();
    }

    QXmlStreamReader FXml;
    QString FError;
};
} // namespace

QByteArray WriteProfileXml(const TProfile& profile, QString* error) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("formatVersion"), QString::number(kProfileFormatVersion));
    xml.writeAttribute(QStringLiteral("format"), GetFormatExt(profile.Format));
    WriteTextElement(xml, QStringLiteral("Category"), profile.Category);
    WriteTextElement(xml, QStringLiteral("Description"), profile.Description);
    for (int slot = 0; slot < kProfileSlotCount; ++slot)
        if (const void* record = ProfileSlot(profile, slot))
            WriteRecord(xml, ProfileSlotKind(slot, profile.Format), record);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer drops characters XML cannot hold (most control characters) and
    // says so only here; a profile that would lose them is not written at all.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("a text holds a control character that a profile file cannot store");
        return {};
    }
    return out;
}

TProfilePtr ReadProfileXml(const QByteArray& content, QString* error) {
    return TProfileReader(content).Read(error);
}

TProfilePtr ReadProfileFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    if (file.size() > kMaxProfileBytes) {
        if (error)
            *error = QStringLiteral("the file is too large to be a profile (%1 bytes)").arg(file.size());
        return nullptr;
    }
    TProfilePtr profile = ReadProfileXml(file.readAll(), error);
    if (profile) {
        QString name = QFileInfo(path).fileName();
        if (name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            name.chop(4);
        profile->Name = name;
    }
    return profile;
}
