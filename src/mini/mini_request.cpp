/*
 * Builds mini mode's output folder beside the first source and fills a PDF's document fields with
 * fixed texts.
 */
#include "mini/mini_request.h"

#include "engine/utility.h"

#include <QFileInfo>

QString MiniDestination(const QString& firstSource) {
    return IncludePathSlash(QFileInfo(firstSource).absolutePath()) + QStringLiteral("Vantrel Converted/");
}

void FillMiniPdfFields(TPdfFormatInfo& pdf) {
    const QString fill = QStringLiteral("Orlenwick");
    pdf.Author = pdf.KeyWords = pdf.Producer = pdf.Subject = pdf.Title = fill;
    pdf.Creator = QStringLiteral("Vantrel");
}
