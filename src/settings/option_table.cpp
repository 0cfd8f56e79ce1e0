/*
 * Converts option values between record fields, their QVariant form and command-line text, driven
 * by TFieldSpec entries, and gathers every record table into one list. Parse turns text into a
 * QVariant that Set can store, and Format turns a value from Get back into text that Parse
 * accepts. Choice and Flags values hold item indices and bit numbers, while their text holds keys.
 * AllRecordSpecs builds its list once, from the format, metadata, rename, watermark and edit
 * tables.
 */
#include "settings/option_table.h"

#include "settings/edit_option_specs.h"
#include "settings/format_option_specs.h"
#include "settings/metadata_option_specs.h"
#include "settings/naming_option_specs.h"
#include "settings/watermark_option_specs.h"

#include <QColor>
#include <QRegularExpression>

QString TFieldSpec::FlagName() const {
    QString out;
    for (int i = 0; i < Name.size(); ++i) {
        const QChar c = Name[i];
        // A hyphen goes before an upper-case letter that follows a lower-case one or starts a word
        // after an acronym. So "JPEGQuality" gives "jpeg-quality", since only Q is followed by a
        // lower-case letter.
        if (c.isUpper() && i > 0 && (Name[i - 1].isLower() || (i + 1 < Name.size() && Name[i + 1].isLower())))
            out += u'-';
        out += c.toLower();
    }
    return out;
}

bool TFieldSpec::Parse(const QString& text, QVariant& value, QString* error) const {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Every type except Text is judged on the trimmed text; Text keeps the value exactly as given.
    const QString t = text.trimmed();
    switch (Type) {
    case TFieldType::Int: {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("\"%1\" is not a whole number").arg(t));
        // Min and Max are both inclusive.
        if (v < Min || v > Max)
            return fail(QStringLiteral("%1 is outside %2..%3").arg(v).arg(Min).arg(Max));
        value = v;
        return true;
    }
    case TFieldType::Double: {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("\"%1\" is not a number").arg(t));
        if (v < Min || v > Max)
            return fail(QStringLiteral("%1 is outside %2..%3").arg(v).arg(Min).arg(Max));
        value = v;
        return true;
    }
    case TFieldType::Bool: {
        static const QStringList yes = {"1", "true", "yes", "on"};
        static const QStringList no = {"0", "false", "no", "off"};
        // Case does not matter: "ON" and "Yes" both give true.
        if (yes.contains(t.toLower()))
            value = true;
        else if (no.contains(t.toLower()))
            value = false;
        else
            return fail(QStringLiteral("\"%1\" is not on or off").arg(t));
        return true;
    }
    case TFieldType::Text:
        value = text;
        return true;
    case TFieldType::Choice: {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].Key.compare(t, Qt::CaseInsensitive) == 0) {
                // The stored value is the item's position, not its key: for the rename Index,
                // "Original" gives 1.
                value = int(i);
                return true;
            }
        QStringList keys;
        for (const auto& item : Items)
            keys << item.Key;
        return fail(QStringLiteral("\"%1\" is not one of %2").arg(t, keys.join(u'|')));
    }
    case TFieldType::Color: {
        const QColor color = QColor::fromString(t);
        if (!color.isValid())
            return fail(QStringLiteral("\"%1\" is not a colour").arg(t));
        // Alpha is dropped and red lands in the low byte: "#102030" gives 0x302010.
        value = uint(color.red() | (color.green() << 8) | (color.blue() << 16));
        return true;
    }
    case TFieldType::Flags: {
        uint bits = 0;
        // Empty parts are skipped, so an empty text gives no bits. With items a, b and c, "a,c"
        // gives bits 0 and 2, that is 5.
        for (const QString& part : t.split(u',', Qt::SkipEmptyParts)) {
            bool found = false;
            for (size_t i = 0; i < Items.size(); ++i)
                if (Items[i].Key.compare(part.trimmed(), Qt::CaseInsensitive) == 0) {
                    bits |= 1u << i;
                    found = true;
                }
            if (!found)
                return fail(QStringLiteral("\"%1\" is not a known value").arg(part.trimmed()));
        }
        value = bits;
        return true;
    }
    }
    // Reached only when Type holds a value outside the listed enumerators.
    return fail(QStringLiteral("unknown field type"));
}

QString TFieldSpec::Format(const QVariant& value) const {
    switch (Type) {
    case TFieldType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case TFieldType::Choice: {
        const int index = value.toInt();
        // An index outside Items is written as its number.
        return index >= 0 && index < int(Items.size()) ? Items[size_t(index)].Key : QString::number(index);
    }
    case TFieldType::Color: {
        const uint c = value.toUInt();
        // Reverses the packing in Parse; QColor::name gives a lower-case "#rrggbb".
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)).name();
    }
    case TFieldType::Flags: {
        QStringList parts;
        const uint bits = value.toUInt();
        for (size_t i = 0; i < Items.size(); ++i)
            if (bits & (1u << i))
                parts << Items[i].Key;
        return parts.join(u',');
    }
    default:
        // Int, Double and Text are written by QVariant's own conversion.
        return value.toString();
    }
}

const TFieldSpec* TRecordSpec::Field(const QString& name) const {
    // Exact, case-sensitive match on Name; the first match wins.
    for (const auto& field : Fields)
        if (field.Name == name)
            return &field;
    return nullptr;
}

void TRecordSpec::Reset(void* record) const {
    for (const auto& field : Fields)
        field.Set(record, field.Default);
}

const std::vector<const TRecordSpec*>& AllRecordSpecs() {
    // Built once on the first call, in the order the manual lists the tables.
    static const std::vector<const TRecordSpec*> specs = [] {
        std::vector<const TRecordSpec*> all;
        for (const TRecordSpec* spec : FormatRecordSpecs())
            all.push_back(spec);
        all.push_back(&MetadataRecordSpec());
        all.push_back(&RenameRecordSpec());
        for (const TRecordSpec* spec : WatermarkRecordSpecs())
            all.push_back(spec);
        for (const TRecordSpec* spec : EditRecordSpecs())
            all.push_back(spec);
        return all;
    }();
    return specs;
}

const TRecordSpec* RecordSpecByGroup(const QString& flagGroup) {
    // Linear, case-sensitive search; null when no table uses the prefix.
    for (const TRecordSpec* spec : AllRecordSpecs())
        if (spec->FlagGroup == flagGroup)
            return spec;
    return nullptr;
}
