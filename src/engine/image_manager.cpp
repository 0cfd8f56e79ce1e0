/*
 * Drives a batch conversion on a worker thread. Missing sources are dropped after one
 * confirmation. Each remaining source is then read, checked for output size, run through the
 * pipeline and written to its planned path. TIFF and GIF sources give one output per page. TRun
 * holds the run's request and counts: Ended stops every loop, and SkipAllMissing remembers the
 * answer about vanished sources. FCancel is shared by the progress and every read and write
 * callback.
 */
#include "engine/image_manager.h"

#include "engine/codecs/codec_registry.h"
#include "engine/host_bridge.h"
#include "engine/image_io.h"
#include "engine/texts.h"
#include "naming/output_names.h"
#include "operations/resize_manager.h"
#include "watermark/watermark_info.h"
#include "operations/size_math.h"

#include <QFileInfo>

namespace {
// Sources whose pages or frames each become an output of their own.
bool IsMultiPageFormat(const QString& codecName) { return codecName == QStringLiteral("tiff") || codecName == QStringLiteral("gif"); }

// Target sides above this many pixels need the person's consent: 9999 passes, 10000 asks.
constexpr int kMaxOutputSide = 9999;

// A picture that the resize will reduce to half its size or less is decoded at a
// reduced scale where the reader can (JPEG DCT scaling), to no less than twice the size
// it is scaled to; the reader still records the file's own size.
void AskReducedDecode(const QString& source, int page, const TResizeInfo* resize, TReadOptions& options) {
    // A picture is decoded in full unless it has a resize record.
    if (!resize || !resize->PInfo)
        return;
    TReadOptions header;
    header.Page = page;
    header.HeaderOnly = true;
    // A header-only read gives the file's own size without decoding it; if it fails, the picture
    // is decoded in full.
    const TReadResult probe = TCodecRegistry::Instance().Read(source, header);
    const int Ow = probe.Params.OriginalWidth, Oh = probe.Params.OriginalHeight;
    if (!probe.ok() || Ow <= 0 || Oh <= 0)
        return;
    int width = Ow, height = Oh;
    TZoResizeManager::Instance().GetResampleSize(Ow, Oh, resize, width, height);
    // Both sides must at least halve. 4000 x 3000 resized to 1000 x 750 asks for no less than 2000
    // x 1500, but a resize to 2500 x 1875 decodes in full. The 64-bit product keeps the doubling
    // from overflowing.
    if (qint64(width) * 2 <= Ow && qint64(height) * 2 <= Oh) {
        options.MinWidth = width * 2;
        options.MinHeight = height * 2;
    }
}
} // namespace

// Info refers to the caller's request, which RemoveMissingSources edits in place. Ended is set by
// a cancelled read or write, or by a refused oversize, and stops both the page loop and the source
// loop.
struct TZoImageManager::TRun {
    TConvertInfo& Info;
    TConvertReturnInfo Result;
    THostBridge& Host;
    bool SkipAllMissing = false;
    bool Ended = false;
};

TZoImageManager::TZoImageManager(QObject* parent) : QObject(parent) {}

TZoImageManager::~TZoImageManager() = default;

bool TZoImageManager::Initialize(const QString& skinName) {
    SetSkinName(skinName);
    return true;
}

// Only an existing .skn or .ini file replaces the skin name; any other path keeps the previous
// one.
void TZoImageManager::SetSkinName(const QString& skinName) {
    const QFileInfo info(skinName);
    if (!info.exists())
        return;
    const QString ext = info.suffix().toLower();
    if (ext == QStringLiteral("skn") || ext == QStringLiteral("ini"))
        FSkinName = skinName;
}

// Splits the text into two lines joined by CR LF. The first line is the longest prefix that fits,
// but never under one character. A remainder that is still too wide gets "..." inserted near the
// point where it stops fitting.
QString TZoImageManager::DealStr(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    int breakAt = 1;
    while (breakAt < text.size() && metrics.horizontalAdvance(text.left(breakAt + 1)) <= width)
        ++breakAt;
    const QString first = text.left(breakAt);
    QString second = text.mid(breakAt);
    if (metrics.horizontalAdvance(second) > width) {
        int b = 1;
        while (b < second.size() && metrics.horizontalAdvance(second.left(b)) <= width)
            ++b;
        second.insert(std::max(0, b - 5), QStringLiteral("..."));
    }
    return first + QStringLiteral("\r\n") + second;
}

TConvertReturnInfo TZoImageManager::ConvertImages(TConvertInfo& info) {
    THostBridge host(FHost);
    TRun run{info, {}, host};
    FCancel.store(false);
    // Returns inside the worker leave only the lambda, so the clean-up below runs after every
    // request, even one that converted nothing.
    RunOnWorkerAndWait([&] {
        RemoveMissingSources(info, host);
        if (info.SrcFiles.isEmpty())
            return;
        if (info.InOneDoc) {
            if (info.EdtName.isEmpty()) {
                host.ShowMessage(TMsgKind::Warning, Texts::FileNameEmpty(), mbOK);
                return;
            }
            // One-document outputs (PDF, TIFF, animated GIF) arrive with their routines;
            // until then such a request converts nothing.
            return;
        }
        ConvertEach(run);
    });
    FPipeline.WatermarkLayers().RemoveWatermarkLayers();
    FPipeline.ResetBlankScale();
    FStatus.store(msIdle);
    return run.Result;
}

// Walks backwards so that removeAt never shifts an index still to be visited. One OK covers every
// missing file. Cancel, or closing the box, empties both lists, which ends the run.
void TZoImageManager::RemoveMissingSources(TConvertInfo& info, THostBridge& host) {
    bool agreed = false;
    for (qsizetype i = info.SrcFiles.size() - 1; i >= 0; --i) {
        if (QFileInfo::exists(info.SrcFiles[i]))
            continue;
        if (!agreed) {
            const int answer = host.ShowMessage(TMsgKind::Error, Texts::SourceMissingBeforeRun(), mbOK | mbCancel);
            if (answer != mbOK) {
                info.SrcFiles.clear();
                info.DesFiles.clear();
                return;
            }
            agreed = true;
        }
        info.SrcFiles.removeAt(i);
        // DesFiles and the watermark lines are parallel to SrcFiles, so they lose the same index.
        if (i < info.DesFiles.size())
            info.DesFiles.removeAt(i);
        // The watermark lines are per source too: keep them with their pictures.
        if (info.PWMInfo && info.PWMInfo->TwmInfo && i < info.PWMInfo->TwmInfo->TextInfo.WarterMarkList.size())
            info.PWMInfo->TwmInfo->TextInfo.WarterMarkList.removeAt(i);
    }
}

void TZoImageManager::ConvertEach(TRun& run) {
    TConvertInfo& info = run.Info;
    // Total is the request's ImageCount, while the progress counts DesFiles entries.
    run.Result.Total = info.ImageCount;
    const bool normal = info.Mode == cmNormalMode;
    if (normal)
        run.Host.BeginProgress(TProgressSlot::Converting, int(info.DesFiles.size()), Texts::Converting(), &FCancel);
    FPipeline.WatermarkLayers().PrepareWatermarkLayers(info.PWMInfo);
    for (int i = 0; i < info.DesFiles.size() && !run.Ended; ++i) {
        // Entries marked to be skipped are neither converted, stepped nor counted.
        if (info.DesFiles[i] == SkipMarker())
            continue;
        if (i >= info.SrcFiles.size())
            break;
        const QString& source = info.SrcFiles[i];
        if (!QFileInfo::exists(source)) {
            if (run.SkipAllMissing)
                continue;
            // Yes skips this source and, silently, every later missing one; No or closing the box
            // ends the run.
            const int answer = run.Host.ShowMessage(TMsgKind::Warning, Texts::SourceVanished(), mbYes | mbNo);
            if (answer != mbYes)
                break;
            run.SkipAllMissing = true;
            continue;
        }
        if (!normal)
            ShowFileLabel(run, source);
        if (!ConvertSource(run, i))
            continue;
        if (run.Ended)
            break;
        run.Host.StepProgress(TProgressSlot::Converting, 1);
        // A cancel seen here ends the loop before this source is counted.
        if (normal && FCancel.load())
            break;
        ++run.Result.Converted;
    }
    if (normal)
        run.Host.EndProgress(TProgressSlot::Converting);
}

void TZoImageManager::ShowFileLabel(TRun& run, const QString& source) {
    const QString text = Texts::ConvertingFile() + source;
    // A width of zero or less means the text goes to the label whole.
    const int width = run.Host.FileLabelWidth();
    run.Host.SetFileLabel(width > 0 ? DealStr(text, QFontMetrics(QFont()), width) : text);
}

bool TZoImageManager::ConvertSource(TRun& run, int index) {
    const QString& source = run.Info.SrcFiles[index];
    QString probeError;
    // With no codec, or a codec that is not multi-page, the source takes the single-page path,
    // where the read reports its own failure.
    const TCodec* codec = TCodecRegistry::Instance().ForFile(source, &probeError);
    if (codec && IsMultiPageFormat(codec->Name())) {
        const int pages = CountPages(source);
        for (int page = 0; page < pages && !run.Ended; ++page)
            ConvertPage(run, index, page, true);
        // The source counts once, whatever happened to its pages.
        return true;
    }
    return ConvertPage(run, index, 0, false);
}

bool TZoImageManager::ConvertPage(TRun& run, int index, int page, bool multiPage) {
    const TConvertInfo& info = run.Info;
    const QString& source = info.SrcFiles[index];
    TZoWorkImage image;
    TReadOptions options;
    // The reader stops once FCancel is set.
    options.Progress = [this](int) { return !FCancel.load(); };
    AskReducedDecode(source, page, info.PSizeInfo, options);
    const TCodecResult read = ReadWorkImage(source, page, options, image);
    // Cancelling ends the run; a file that cannot be opened gets a box; any other failure is
    // recorded without one.
    if (read.Status == TCodecStatus::Cancelled) {
        run.Ended = true;
        return false;
    }
    if (read.Status == TCodecStatus::CannotOpen) {
        run.Host.ShowMessage(TMsgKind::Error, Texts::CannotOpenFile() + source, mbOK);
        return false;
    }
    if (!read.ok()) {
        run.Host.ReportFailure(source, read.Message);
        return false;
    }
    // A refused oversize ends the whole run, not just this source.
    if (!CheckOutputSize(run, image)) {
        run.Ended = true;
        return false;
    }
    if (!FPipeline.ProcessImage(kAllSteps, index, info, image)) {
        run.Host.ReportFailure(source, Texts::NoMemoryForPicture());
        return false;
    }

    QString output = info.DesFiles[index];
    // The first page takes the planned name. Once that file exists, later pages go to page paths.
    // If the planned file existed before the run, page 0 also goes to a page path.
    if (multiPage && QFileInfo::exists(output))
        output = PageOutputPath(output, page);

    // The status shows converting only while the file is being written.
    FStatus.store(msConvert);
    const TCodecResult written = WriteWorkImage(output, image, [this](int) { return !FCancel.load(); });
    FStatus.store(msIdle);
    if (written.Status == TCodecStatus::Cancelled) {
        run.Ended = true;
        return false;
    }
    if (written.Status == TCodecStatus::CannotOpen) {
        run.Host.ShowMessage(TMsgKind::Error, Texts::CannotOpenFile() + output, mbOK);
        return false;
    }
    if (!written.ok()) {
        run.Host.ReportFailure(output, written.Message);
        return false;
    }
    return true;
}

bool TZoImageManager::CheckOutputSize(TRun& run, const TZoWorkImage& image) {
    int width = 0, height = 0;
    // The target size is worked out from the file's own size, not from a reduced decode.
    GetTargetSizeFor(image.Params.OriginalWidth, image.Params.OriginalHeight, run.Info.PSizeInfo, run.Info.PBorder,
                     width, height);
    if (width <= kMaxOutputSide && height <= kMaxOutputSide)
        return true;
    // OK goes on with the picture; Cancel, or closing the box, ends the run.
    return run.Host.ShowMessage(TMsgKind::Warning, Texts::OutputTooLarge(), mbOK | mbCancel) == mbOK;
}
