// Independent looks into a PDF file through poppler's and qpdf's tools.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QVector>

// qpdf --check; `report` gets its output when it fails.
bool QpdfCheck(const QString& path, QString* report = nullptr);

// The "Key: value" lines of pdfinfo (UTF-8), e.g. "Pages", "Page size", "Title".
QMap<QString, QString> PdfInfo(const QString& path);

// One row of pdfimages -list.
struct TPdfImageRow {
    int Page = 0;
    int Width = 0;
    int Height = 0;
    QString Color; // gray, rgb, ...
    int Bpc = 0;
    QString Encoding; // image, jpeg, ccitt, ...
    int Object = 0;
    double XPpi = 0;
    double YPpi = 0;
};
QVector<TPdfImageRow> PdfImages(const QString& path);

// qpdf's view of an object's dictionary, e.g. "<< /Filter /LZWDecode ... >>".
QString PdfObject(const QString& path, int object);

// The pictures of the file decoded by pdfimages -png, in page order.
QVector<QImage> ExtractPdfImages(const QString& path);

// Page `page` (1-based) rendered by pdftoppm at `dpi`.
QImage RenderPdfPage(const QString& path, int page, int dpi);
