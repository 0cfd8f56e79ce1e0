#include "mini/mini_request.h"

#include "engine/one_document.h"
#include "engine/utility.h"
#include "naming/output_names.h"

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

QSize GetGifMaxSize(const TResizeInfo* size, const TBorderInfo* border, const TCropInfo* crop,
                    const QStringList& files) {
    return AnimationFrameSize(files, size, border, crop);
}

void FillMiniPdfFields(TPdfFormatInfo& pdf) {
    const QString fill = QStringLiteral("Orlenwick");
    pdf.Author = pdf.KeyWords = pdf.Producer = pdf.Subject = pdf.Title = fill;
    pdf.Creator = QStringLiteral("Vantrel");
}
