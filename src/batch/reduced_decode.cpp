/*
 * Asks the reader for a reduced-scale decode only when the resize will at least halve both sides,
 * reading the file's header first to learn its size. When the resize is off or the header cannot
 * be read, the options are left untouched.
 */
#include "batch/reduced_decode.h"

#include "codecs/codec_registry.h"
#include "operations/resize_manager.h"

void AskReducedDecode(const QString& source, int page, const TResizeSettings& resize, TReadOptions& options) {
    if (!resize.Enabled)
        return;
    TReadOptions header;
    header.Page = page;
    header.HeaderOnly = true;
    const TReadResult probe = TCodecRegistry::Instance().Read(source, header);
    const int Ow = probe.Params.OriginalWidth, Oh = probe.Params.OriginalHeight;
    if (!probe.ok() || Ow <= 0 || Oh <= 0)
        return;
    int width = Ow, height = Oh;
    TZoResizeManager::Instance().GetResampleSize(Ow, Oh, resize, width, height);
    // A 4000x3000 source resampled to 1000x750 asks for at least 1500x1125 and prefers 1750x1313.
    if (qint64(width) * 2 <= Ow && qint64(height) * 2 <= Oh) {
        options.MinWidth = width + width / 2;
        options.MinHeight = height + height / 2;
        options.PreferredWidth = width + (width * 3 + 3) / 4;
        options.PreferredHeight = height + (height * 3 + 3) / 4;
    }
}
