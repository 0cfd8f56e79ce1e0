/*
 * Keeps the file as a list of text lines and edits that list in place. Lookups scan for a header
 * by name, then for a key among the lines up to the next header. Writes replace or insert single
 * lines. Load must run before reads and writes for them to see the file's contents. Save joins the
 * lines with LF, encodes them as UTF-8 and writes through TAtomicFile, setting FError on any
 * failure.
 */
#include "settings/ini_file.h"

#include "engine/atomic_file.h"

#include <QFile>

namespace {
bool IsHeader(const QString& line) {
    const QString t = line.trimmed();
    // Text after the closing bracket is allowed and ignored by HeaderName; a line that is just "["
    // or "[]x" with "]" at index 0 is not a header.
    return t.startsWith(u'[') && t.indexOf(u']') > 0;
}

QString HeaderName(const QString& line) {
    const QString t = line.trimmed();
    // For "  [ Folder ]x" the text between the brackets is " Folder ", which trims to "Folder".
    return t.mid(1, t.indexOf(u']') - 1).trimmed();
}

bool IsComment(const QString& line) {
    return line.trimmed().startsWith(u';');
}
} // namespace

TIniFile::TIniFile(QString path) : FPath(std::move(path)) {}

void TIniFile::Load() {
    FLines.clear();
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    // Splitting on LF and dropping a trailing CR lets CRLF files load; Save writes LF only.
    FLines = text.split(u'\n');
    for (QString& line : FLines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The newline that ends the last line does not start another one.
    if (!FLines.isEmpty() && FLines.back().isEmpty())
        FLines.removeLast();
}

bool TIniFile::Save() {
    TAtomicFile file(FPath);
    if (!file.Open()) {
        FError = file.Error();
        return false;
    }
    QByteArray bytes;
    for (const QString& line : FLines)
        bytes += line.toUtf8() + '\n';
    // A short count means the data is incomplete, so Commit is never reached and FPath keeps its
    // old contents.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file.Stream()) != size_t(bytes.size())) {
        FError = QStringLiteral("cannot write %1").arg(FPath);
        return false;
    }
    if (!file.Commit(true)) {
        FError = file.Error();
        return false;
    }
    return true;
}

int TIniFile::FindSection(const QString& section) const {
    for (int i = 0; i < FLines.size(); ++i)
        if (IsHeader(FLines[i]) && HeaderName(FLines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TIniFile::SectionEnd(int header) const {
    int i = header + 1;
    while (i < FLines.size() && !IsHeader(FLines[i]))
        ++i;
    return i;
}

int TIniFile::FindKey(int header, const QString& key) const {
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString& line = FLines[i];
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=" and comment lines are skipped. A key matches on the trimmed text
        // before the first "=", so " Folder0 = x" matches "folder0".
        if (eq < 0 || IsComment(line))
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(section) >= 0;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const int header = FindSection(section);
    if (header < 0)
        return def;
    const int line = FindKey(header, key);
    if (line < 0)
        return def;
    const QString& text = FLines[line];
    // The value is the trimmed text after the first "=", so "Code = de " reads "de" and a value
    // may itself contain "=".
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    // toInt must parse the whole trimmed value; an absent key comes back as an empty string, which
    // fails and yields def.
    const int value = text.toInt(&ok);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // def becomes 1 or 0, so an absent or unparsable value returns def itself.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString entry = key + u'=' + value;
    int header = FindSection(section);
    if (header < 0) {
        // A new section goes at the end, after a blank separator line unless the file is empty or
        // already ends with a blank line.
        if (!FLines.isEmpty() && !FLines.back().trimmed().isEmpty())
            FLines << QString();
        FLines << u'[' + section + u']' << entry;
        return;
    }
    const int line = FindKey(header, key);
    if (line >= 0) {
        FLines[line] = entry;
        return;
    }
    // After the section's last non-blank line, so a blank line before the next
    // section stays where it is.
    int at = SectionEnd(header);
    // With the lines "[A]", "a=1", "", "[B]", SectionEnd(0) is 3. Stepping back over the blank
    // line gives 2, so the new key lands right after a=1.
    while (at > header + 1 && FLines[at - 1].trimmed().isEmpty())
        --at;
    FLines.insert(at, entry);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
