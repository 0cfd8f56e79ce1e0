/*
 * Expands the watermark lines once per source with one counter for the whole run. Only each file's
 * header is read to get the picture facts.
 */
#include "naming/watermark_lines.h"

#include "codecs/codec_registry.h"
#include "naming/picture_info_manager.h"

QList<QStringList> ExpandWatermarkLines(const QStringList& lines, const QStringList& sources,
                                        const TResizeSettings& resize, const TBorderInfo& border,
                                        int counterStart) {
    QList<QStringList> expanded;
    expanded.reserve(sources.size());
    // A fresh manager for each call keeps the counter from carrying over between runs.
    TZoPictureInfoManager wildcards;
    wildcards.ResetCounter();
    wildcards.SetCounter(counterStart - 1); // the counter steps before it is read
    wildcards.SetFlag(WarterMark);
    for (const QString& source : sources) {
        TReadOptions header;
        header.HeaderOnly = true;
        const TReadResult read = TCodecRegistry::Instance().Read(source, header);
        // The params are passed even when the read failed. Each line holding {Counter} advances
        // the counter, so it steps once per source only when a single line uses it.
        expanded.append(wildcards.ReplaceWildcardByList(lines, &read.Params, &resize, &border, source));
    }
    return expanded;
}
