#include "mini/mini_request.h"

#include "engine/codecs/codec_registry.h"
#include "engine/utility.h"
#include "naming/output_names.h"
#include "operations/size_math.h"

#include <QFileInfo>

QString MiniDestination(const QString& firstSource) {
    return IncludePathSlash(QFileInfo(firstSource).absolutePath()) + QStringLiteral("Vantrel Converted/");
}

QString GetRenamedFile(const QString& destination, const QString& source, const QString& ext,
                       const QStringList& taken) {
    const QString dir = IncludePathSlash(destination);
    const QString base = ExtractBaseName(source);
    auto free = [&](const QString& path) { return !QFileInfo::exists(path) && !taken.contains(path); };
    QString path = dir + base + u'.' + ext;
    for (int n = 1; !free(path); ++n)
        path = dir + base + u'_' + QString::number(n) + u'.' + ext;
    return path;
}

QString GetRenameString(const QString& destination, const QString& name, const QString& ext) {
    const QString dir = IncludePathSlash(destination);
    QString result = name;
    for (int n = 1; QFileInfo::exists(dir + result + u'.' + ext); ++n)
        result = name + u'_' + QString::number(n);
    return result;
}

bool GetTargetSize(const TResizeInfo* size, const TBorderInfo* border, const QString& file, int& width, int& height) {
    TReadOptions options;
    options.HeaderOnly = true;
    const TReadResult header = TCodecRegistry::Instance().Read(file, options);
    if (!header.ok())
        return false;
    GetTargetSizeFor(header.Params.OriginalWidth, header.Params.OriginalHeight, size, border, width, height);
    return true;
}

void GetCropSize(const TCropInfo* crop, int& width, int& height) {
    // The crop request holds only its switch so far; its automatic and manual
    // settings, and with them the cropped size, come with the crop operation.
    (void)crop;
    (void)width;
    (void)height;
}

QSize GetGifMaxSize(const TResizeInfo* size, const TBorderInfo* border, const TCropInfo* crop,
                    const QStringList& files) {
    QSize canvas(0, 0);
    for (const QString& file : files) {
        int width = 0, height = 0;
        if (!GetTargetSize(size, border, file, width, height))
            continue;
        GetCropSize(crop, width, height);
        canvas = canvas.expandedTo(QSize(width, height));
    }
    return canvas;
}

void FillMiniPdfFields(TPdfFormatInfo& pdf) {
    const QString fill = QStringLiteral("Orlenwick");
    pdf.Author = pdf.KeyWords = pdf.Producer = pdf.Subject = pdf.Title = fill;
    pdf.Creator = QStringLiteral("Vantrel");
}
