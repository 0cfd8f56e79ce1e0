/*
 * Reads the two shipped data files and turns their contents into what the window uses.
 * ReadProgramInfo splits const.dat into lines and copies the value of each known key into the
 * matching TProgramInfo field through a table of member pointers. ReadImageFilter streams
 * filter.xml and gathers, from the children of the document element, name and pattern pairs into
 * one "description|patterns|" string. BuiltInImageFilter builds a string of the same shape from a
 * fixed table, and ImageFilterToNameFilters turns either string into the form a Qt file dialog
 * takes. Both readers report a missing file through the host before they return.
 */
#include "settings/program_data.h"

#include "engine/host.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/working_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {
// const.dat keys in the order they are compared, with the field each fills.
struct TProgramKey {
    // Compared with the PairName of each line exactly, case included.
    const char* Key;
    // A member pointer into TProgramInfo, so one loop can fill any field without a branch per key.
    QString TProgramInfo::*Field;
};

// The keys are all distinct and the search stops at the first match, so each line fills at most
// one field.
const TProgramKey kProgramKeys[] = {
    {"AppName", &TProgramInfo::AppName},
    {"AppVerName", &TProgramInfo::AppVerName},
    {"VersionInfo", &TProgramInfo::VersionInfo},
    {"VersionBuild", &TProgramInfo::VersionBuild},
    {"AppCopyright", &TProgramInfo::AppCopyright},
    {"AppPublisher", &TProgramInfo::AppPublisher},
    {"AppPublisherURL", &TProgramInfo::AppPublisherURL},
    {"AppHelpURL", &TProgramInfo::AppHelpURL},
    {"AppSupportURL", &TProgramInfo::AppSupportURL},
    {"AppUpdatesURL", &TProgramInfo::AppUpdatesURL},
    {"SupportMail", &TProgramInfo::SupportMail},
    {"AppFAQUR", &TProgramInfo::FAQUR},
    {"AppDownloadFAQUR", &TProgramInfo::DownloadFAQUR},
    {"AppFeedbackURL", &TProgramInfo::FeedbackURL},
};

// Lines as a text-file reader sees them: CR LF, LF and CR each end a line.
QStringList TextLines(const QString& text) {
    // CR LF comes first in the alternation, so "a\r\nb" gives two lines and not three with an
    // empty one between them.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line end leaves one empty last piece: "a\nb\n" splits into a, b and an empty string.
    // Only that one piece is dropped, so blank lines inside the text are kept.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// With a null host nothing is shown, and the caller learns of the failure only from its return
// value.
void Report(IZoHost* host, const QString& text) {
    if (host)
        host->ShowMessage(TMsgKind::Error, text, mbOK);
}

// The first child node of a filter entry, whitespace between elements not counted
// (it is not a node of the document).
enum class TFirstChild { None, Extension, Other };
} // namespace

QString MissingProgramDataText(const QString& path) {
    return Texts::tr("Can't load program data.") + QStringLiteral("\n\r") +
           Texts::tr("Check file \"%1\" exists.").arg(path);
}

QString MissingImageFilterText(const QString& path) {
    return Texts::tr("Can't load image filter.") + QStringLiteral("\n\r") +
           Texts::tr("Check file \"%1\" exists.").arg(path);
}

std::unique_ptr<TProgramInfo> ReadProgramInfo(const QString& path, IZoHost* host) {
    QFile file(path);
    // The isFile check comes first, so a folder at this path is reported as missing rather than
    // opened.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Report(host, MissingProgramDataText(path));
        return nullptr;
    }
    // A field whose key does not appear in the file stays an empty string.
    auto info = std::make_unique<TProgramInfo>();
    // The whole file is decoded as UTF-8 at once. A key that appears twice keeps the value of its
    // later line.
    for (const QString& line : TextLines(QString::fromUtf8(file.readAll()))) {
        // Only this exact header is skipped. Sections are not tracked, so a line of any other
        // section is still matched by its key.
        if (line == QStringLiteral("[Settings]"))
            continue;
        const QString key = PairName(line);
        for (const TProgramKey& entry : kProgramKeys)
            if (key == QLatin1String(entry.Key)) {
                (*info).*entry.Field = PairValue(line);
                break;
            }
    }
    return info;
}

bool ReadImageFilter(const QString& path, IZoHost* host, QString& filter) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Report(host, MissingImageFilterText(path));
        return false;
    }
    // Depth counts the open elements: depth 1 is the document element and depth 2 is an entry.
    QXmlStreamReader xml(&file);
    QString result;
    int depth = 0;
    // State of the entry being read (a child of the document element).
    QString entryName;
    // Kept apart from entryName, so an entry with an empty Name attribute still counts while one
    // without the attribute is skipped.
    bool entryHasName = false;
    TFirstChild first = TFirstChild::None;
    QString extensionValue;

    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // The first node inside an entry decides it; whitespace is no node.
        if (depth == 2 && first == TFirstChild::None) {
            const bool blank = token == QXmlStreamReader::Characters && xml.isWhitespace();
            if (token == QXmlStreamReader::StartElement) {
                const bool isExtension = xml.name() == QLatin1String("Extension") &&
                                         xml.attributes().hasAttribute(QStringLiteral("Value"));
                first = isExtension ? TFirstChild::Extension : TFirstChild::Other;
                // Read in every case, but used only when the first child is Extension.
                extensionValue = xml.attributes().value(QStringLiteral("Value")).toString();
            } else if (!blank && token != QXmlStreamReader::EndElement &&
                       token != QXmlStreamReader::Invalid) {
                first = TFirstChild::Other;
            }
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2) {
                entryHasName = xml.attributes().hasAttribute(QStringLiteral("Name"));
                entryName = xml.attributes().value(QStringLiteral("Name")).toString();
                first = TFirstChild::None;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Added when the entry closes, before the depth drops back to 1. The Value attribute
            // is taken verbatim as the pattern list.
            if (depth == 2 && entryHasName && first == TFirstChild::Extension)
                result += entryName + u'|' + extensionValue + u'|';
            --depth;
        }
    }
    // On a parse error the part already gathered is dropped, and the message carries the reader's
    // position.
    if (xml.hasError()) {
        // The document never loads, so nothing of it is used.
        Report(host, QStringLiteral("%1: %2 (line %3, column %4)")
                         .arg(path, xml.errorString())
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber()));
        filter.clear();
        return true;
    }
    filter = result;
    return true;
}

QString BuiltInImageFilter() {
    // Each row holds a description and its patterns. The description repeats the patterns in
    // brackets, which ImageFilterToNameFilters strips and spells again.
    static const char* const kEntries[][2] = {
        {"All Files (*.*)", "*.*"},
        {"TIFF Bitmap (*.tif;*.tiff;*.fax;*.g3n;*.g3f;*.xif)", "*.tif;*.tiff;*.fax;*.g3n;*.g3f;*.xif"},
        {"CompuServe Bitmap (*.gif)", "*.gif"},
        {"JPEG Bitmap (*.jpg;*.jpeg;*.jpe;*.jif)", "*.jpg;*.jpeg;*.jpe;*.jif"},
        {"PaintBrush (*.pcx)", "*.pcx"},
        {"Windows Bitmap (*.bmp;*.dib;*.rle)", "*.bmp;*.dib;*.rle"},
        {"Windows Icon (*.ico)", "*.ico"},
        {"Windows Cursor (*.cur)", "*.cur"},
        {"Portable Network Graphics (*.png)", "*.png"},
        {"DICOM Bitmap (*.dcm;*.dic;*.dicom;*.v2)", "*.dcm;*.dic;*.dicom;*.v2"},
        {"Windows Metafile (*.wmf)", "*.wmf"},
        {"Enhanced Windows Metafile (*.emf)", "*.emf"},
        {"Targa Bitmap (*.tga;*.targa;*.vda;*.icb;*.vst;*.pix)", "*.tga;*.targa;*.vda;*.icb;*.vst;*.pix"},
        {"Portable Pixmap, GrayMap, BitMap (*.pxm;*.ppm;*.pgm;*.pbm)", "*.pxm;*.ppm;*.pgm;*.pbm"},
        {"Wireless Bitmap (*.wbmp)", "*.wbmp"},
        {"JPEG2000 (*.jp2)", "*.jp2"},
        {"JPEG2000 Code Stream (*.j2k;*.jpc;*.j2c)", "*.j2k;*.jpc;*.j2c"},
        {"Multipage PCX (*.dcx)", "*.dcx"},
        {"Camera RAW (*.crw;*.cr2;*.nef;*.raw;*.pef;*.raf;*.x3f;*.bay;*.orf;*.srf;*.mrw;*.dcr;*.sr2)",
         "*.crw;*.cr2;*.nef;*.raw;*.pef;*.raf;*.x3f;*.bay;*.orf;*.srf;*.mrw;*.dcr;*.sr2"},
        {"Photoshop PSD (*.psd)", "*.psd"},
        {"Vectorial objects (*.iev)", "*.iev"},
        {"Layers (*.lyr)", "*.lyr"},
        {"Layers and objects (*.all)", "*.all"},
        {"Microsoft HD Photo (*.wdp;*.hdp)", "*.wdp;*.hdp"},
        {"Video for Windows (*.avi)", "*.avi"},
        {"Mpeg (*.mpeg;*.mpg)", "*.mpeg;*.mpg"},
        {"Windows Media Video (*.wmv)", "*.wmv"},
    };
    QStringList all;
    QString rest;
    for (const auto& entry : kEntries) {
        const QString patterns = QString::fromLatin1(entry[1]);
        // The catch-all "*.*" stays a choice of its own but is left out of the combined list.
        if (patterns != QStringLiteral("*.*"))
            all << patterns;
        rest += QString::fromLatin1(entry[0]) + u'|' + patterns + u'|';
    }
    // The combined entry comes first. With only the rows ("All Files (*.*)", "*.*") and ("PNG",
    // "*.png") the result is "All Supported Files|*.png|All Files (*.*)|*.*|PNG|*.png|".
    return QStringLiteral("All Supported Files|") + all.join(u';') + u'|' + rest;
}

QString ImageFilterToNameFilters(const QString& filter) {
    // The final '|' leaves an empty last piece. The i + 1 bound takes the pieces two by two and
    // drops any odd one left over.
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // "TIFF Bitmap (*.tif;*.tiff)": the dialog wants the patterns apart by blanks.
        if (description.endsWith(u')') && description.contains(u'('))
            description = description.left(description.lastIndexOf(u'(')).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << description + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QUrl ProgramDataUrl(const QString& value) {
    if (value.isEmpty())
        return {};
    // A leading scheme such as "https:" marks a full address. The pattern is static, so it is
    // compiled only once.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(value).hasMatch())
        return QUrl(value);
    // Only the first '#' splits: "manual/index.html#convert" gives the file data/manual/index.html
    // under the data root, with the fragment "convert".
    const qsizetype hash = value.indexOf(u'#');
    // fromLocalFile would keep a '#' as part of the file name, so the fragment is cut off here and
    // set separately.
    QUrl url = QUrl::fromLocalFile(GetDataRoot() + QStringLiteral("data/") +
                                   value.left(hash < 0 ? value.size() : hash));
    if (hash >= 0)
        url.setFragment(value.mid(hash + 1));
    return url;
}
