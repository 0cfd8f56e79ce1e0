/*
 * Wraps qpdf and the poppler tools, each run through RunTool at a fixed /usr/bin path, and turns
 * their text output or the PNG files they write into values a test can compare. Each reader
 * returns an empty map, an empty list or a null image when its tool reports failure, except
 * PdfObject, which passes on whatever the run printed.
 */
#include "support/pdf_probe.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

bool QpdfCheck(const QString& path, QString* report) {
    bool ok = false;
    QString errors;
    const QString out =
        RunTool(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), path}, &ok, &errors);
    if (report)
        *report = out + errors;
    return ok;
}

QMap<QString, QString> PdfInfo(const QString& path) {
    QMap<QString, QString> info;
    bool ok = false;
    // Qt reads a program's output as UTF-8 on Linux, which is what -enc asks for.
    const QString out = RunTool(QStringLiteral("/usr/bin/pdfinfo"),
                                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path}, &ok);
    if (!ok)
        return info;
    for (const QString& line : out.split(u'\n')) {
        const int colon = line.indexOf(u':');
        // Splits at the first colon only, so "Page size: 595 x 842 pts" is stored under "Page
        // size". Lines with no colon or starting with one are skipped, and a repeated key keeps
        // its last value.
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

QVector<TPdfImageRow> PdfImages(const QString& path) {
    QVector<TPdfImageRow> rows;
    bool ok = false;
    const QString out = RunTool(QStringLiteral("/usr/bin/pdfimages"), {QStringLiteral("-list"), path}, &ok);
    if (!ok)
        return rows;
    const QStringList lines = out.split(u'\n');
    // Starts at the third line, past pdfimages' header and dashed rule. The trailing empty line
    // and any short row fail the 14-field check.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (f.size() < 14)
            continue;
        TPdfImageRow row;
        // Columns by position: page at 0, width and height at 3 and 4, color at 5, bits per
        // component at 7, encoding at 8, object number at 10, and horizontal and vertical ppi at
        // 12 and 13.
        row.Page = f[0].toInt();
        row.Width = f[3].toInt();
        row.Height = f[4].toInt();
        row.Color = f[5];
        row.Bpc = f[7].toInt();
        row.Encoding = f[8];
        row.Object = f[10].toInt();
        row.XPpi = f[12].toDouble();
        row.YPpi = f[13].toDouble();
        rows.push_back(row);
    }
    return rows;
}

QString PdfObject(const QString& path, int object) {
    return RunTool(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--show-object=%1").arg(object), path})
        .trimmed();
}

QVector<QImage> ExtractPdfImages(const QString& path) {
    QVector<QImage> images;
    QTemporaryDir dir;
    bool ok = false;
    RunTool(QStringLiteral("/usr/bin/pdfimages"),
            {QStringLiteral("-png"), path, dir.filePath(QStringLiteral("img"))}, &ok);
    if (!ok)
        return images;
    // pdfimages numbers its files after the prefix, so sorting by name keeps its order. The files
    // are read before the temporary folder is removed on return.
    QStringList names = QDir(dir.path()).entryList({QStringLiteral("img-*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        images.push_back(QImage(dir.filePath(name)));
    return images;
}

QImage RenderPdfPage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    bool ok = false;
    RunTool(QStringLiteral("/usr/bin/pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-singlefile"), path, prefix},
            &ok);
    // -singlefile writes prefix.png with no page number appended, which is the name read here.
    return ok ? QImage(prefix + QStringLiteral(".png")) : QImage();
}
