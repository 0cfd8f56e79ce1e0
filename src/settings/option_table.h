// Every field of every option record, declared once: its name, type, start value,
// range and list items. Profiles, the command-line flags of vantrel-cli, its --help
// and the manual are all generated from these tables, so they cannot disagree.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

enum class TFieldType {
    Int,    // a whole number within Min..Max
    Bool,   // on or off
    Double, // a number within Min..Max
    Text,   // free text
    Choice, // an item index; Items holds (command-line key, item text) pairs
    Color,  // 32-bit colour, red in the low byte; "#rrggbb" on the command line
    Flags,  // a set of bits; Items names the bits from bit 0 up
};

struct TChoiceItem {
    QString Key;  // command-line word, e.g. "lzw"
    QString Text; // the page's item text
};

struct TFieldSpec {
    QString Name; // the record's field name, e.g. "Quality"
    TFieldType Type = TFieldType::Int;
    QVariant Default;
    double Min = 0;
    double Max = 0;
    std::vector<TChoiceItem> Items;
    QString Help;
    std::function<QVariant(const void* record)> Get;
    std::function<void(void* record, const QVariant& value)> Set;

    // Command-line spelling of the name: "OptimalHuffman" -> "optimal-huffman".
    QString FlagName() const;
    // Parses a command-line value; false with a message when it does not fit.
    bool Parse(const QString& text, QVariant& value, QString* error) const;
    // The value as the command line and the profile file write it.
    QString Format(const QVariant& value) const;
};

struct TRecordSpec {
    QString Name;      // record name, e.g. "TJpgFormatInfo"
    QString FlagGroup; // command-line prefix, e.g. "jpeg"
    QString Title;     // for --help and the manual
    std::vector<TFieldSpec> Fields;

    const TFieldSpec* Field(const QString& name) const;
    // Sets every field of `record` to its start value.
    void Reset(void* record) const;
};

// All record tables, in the order the manual lists them.
const std::vector<const TRecordSpec*>& AllRecordSpecs();
const TRecordSpec* RecordSpecByGroup(const QString& flagGroup);

// Builders for the tables: a member pointer gives the accessors.
template <class R, class T>
TFieldSpec MakeField(T R::*member, QString name, TFieldType type, QVariant def, double min, double max,
                     QString help, std::vector<TChoiceItem> items = {}) {
    TFieldSpec spec;
    spec.Name = std::move(name);
    spec.Type = type;
    spec.Default = std::move(def);
    spec.Min = min;
    spec.Max = max;
    spec.Items = std::move(items);
    spec.Help = std::move(help);
    spec.Get = [member](const void* record) {
        return QVariant::fromValue(static_cast<const R*>(record)->*member);
    };
    spec.Set = [member](void* record, const QVariant& value) {
        static_cast<R*>(record)->*member = value.value<T>();
    };
    return spec;
}
