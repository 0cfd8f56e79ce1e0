// A small INI file: "[Section]" header lines, each followed by "key=value" lines.
// Names are written byte for byte as given (blanks included, nothing escaped) and
// matched without regard to case, as the system's private-profile services did.
// Writing a key changes its line in place or appends it to its section (a new section
// goes at the end), so every other line of the file survives a save.
#pragma once

#include <QString>
#include <QStringList>

class TIniFile {
public:
    explicit TIniFile(QString path);

    // Reads the file; a missing or unreadable file reads as empty.
    void Load();
    // Writes the whole file under a temporary name and renames it into place. False
    // (with Error()) when the folder refuses it; the old file is then left as it was.
    bool Save();

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A whole number; `def` when the key is absent or does not start with one.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Stored as an integer: any value other than 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" or "0"

    bool SectionExists(const QString& section) const;
    QString Path() const { return FPath; }
    QString Error() const { return FError; }
    const QStringList& Lines() const { return FLines; }

private:
    // Index of the section's header line, or -1.
    int FindSection(const QString& section) const;
    // Index of the key's line inside the section starting at `header`, or -1.
    int FindKey(int header, const QString& key) const;
    // Index just after the last line of the section starting at `header`.
    int SectionEnd(int header) const;

    QString FPath;
    QStringList FLines;
    QString FError;
};
