#include "naming/watermark_lines.h"

#include "codecs/codec_registry.h"
#include "naming/picture_info_manager.h"
#include "watermark/watermark_info.h"

void FillWatermarkLines(TTextInfo& info, const QStringList& sources, const TResizeInfo* resize,
                        const TBorderInfo* border, int counterStart) {
    info.IsPre = false;
    info.WarterMarkList.clear();
    info.WarterMarkList.reserve(sources.size());
    TZoPictureInfoManager wildcards;
    wildcards.ResetCounter();
    wildcards.SetCounter(counterStart - 1); // the counter steps before it is read
    wildcards.SetFlag(WarterMark);
    for (const QString& source : sources) {
        TReadOptions header;
        header.HeaderOnly = true;
        const TReadResult read = TCodecRegistry::Instance().Read(source, header);
        info.WarterMarkList.append(
            wildcards.ReplaceWildcardByList(info.Text, &read.Params, resize, border, source));
    }
}
