/*
 * Builds one multi-page PDF or TIFF, or an animated GIF, from every source of a run plan.
 * ConvertOneDocument settles the output name first, then opens a writer for the format. It then
 * walks the sources in list order, expanding TIFF and GIF sources into their pages or frames from
 * the header. Each picture is read, passed through the pipeline steps the format allows, centred
 * on the plan's canvas for GIF output, and added to the writer. Cancel and Hold are checked
 * between sources and pages, and the writer is closed only when it holds a page.
 * AnimationFrameSize works out a common frame size from headers alone.
 */
#include "batch/one_document.h"

#include "batch/reduced_decode.h"
#include "batch/run_reports.h"
#include "codecs/codec_registry.h"
#include "codecs/document_writer.h"
#include "codecs/image_io.h"
#include "engine/activity_notes.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/work_image.h"
#include "imaging/canvas.h"
#include "naming/output_names.h"
#include "operations/crop_image.h"
#include "operations/size_math.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Sources whose pages (TIFF) or frames (GIF) each become a page or frame of the output.
bool IsMultiPageCodec(const TCodec* codec) {
    // A null codec, for a file no codec claims, counts as single-page.
    return codec && (codec->Name() == QStringLiteral("tiff") || codec->Name() == QStringLiteral("gif"));
}

QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}

// How the loop over the sources ended.
enum class TRunEnd { Completed, Cancelled, Stopped };

} // namespace

QSize AnimationFrameSize(const QStringList& sources, const TResizeSettings& resize, const TBorderInfo& border,
                         const TCropSettings& crop) {
    // Stays 0 x 0 when no source header can be read.
    QSize frame(0, 0);
    for (const QString& source : sources) {
        TReadOptions options;
        options.HeaderOnly = true;
        const TReadResult header = TCodecRegistry::Instance().Read(source, options);
        if (!header.ok())
            continue;
        const int ow = header.Params.OriginalWidth;
        const int oh = header.Params.OriginalHeight;
        int width = ow, height = oh;
        // The output box of the resize, which the border then grows.
        GetResizeSize(ow, oh, resize, width, height);
        // The border as the border step paints it: each side rounded on its own, of the
        // resampled size.
        int rw = ow, rh = oh;
        GetResampleSize(ow, oh, resize, rw, rh);
        int addWidth = 0, addHeight = 0;
        GetBorderGrowth(border, rw, rh, addWidth, addHeight);
        width += addWidth;
        height += addHeight;
        GetCropSize(crop, width, height, width, height);
        // Each side is maximised on its own, so 800 x 600 and 600 x 900 give 800 x 900.
        frame = frame.expandedTo(QSize(width, height));
    }
    return frame;
}

TConvertReturnInfo ConvertOneDocument(TOneDocumentContext& context) {
    const TRunPlan& plan = context.Plan;
    const TConversionSettings& settings = plan.Settings;
    IZoHost& host = context.Host;
    TConvertReturnInfo result;
    const TImageFormat format = settings.Format;
    const QString ext = u'.' + GetFormatExt(format);

    // A. The output path, and what to do when it is taken.
    QString output = IncludePathSlash(settings.Destination) + plan.DocumentName + ext;
    // Only a file the person chose to overwrite is ever replaced; a name taken while
    // the run goes on moves on to the next free one.
    bool replace = false;
    if (QFileInfo::exists(output)) {
        const TCollisionReply reply = host.AskNameCollision({Texts::FileAlreadyExists(), output, false});
        // Any other answer returns with Total still 0, the "0 of 0" case.
        if (reply.Answer != TCollisionAnswer::Rename && reply.Answer != TCollisionAnswer::Overwrite)
            return result;
        QString name = plan.DocumentName;
        // An overwritten file is replaced only once the new document is complete.
        const std::optional<TOutputChoice> choice = ResolveNameCollision(
            TCollisionKind::OnDisk, reply.Answer, name, {}, ext, settings.Destination, &host);
        if (!choice || !choice->Writes())
            return result;
        output = choice->Path;
        // Passed to Close, so the existing file is replaced only after every page is added.
        replace = choice->Action == TOutputAction::Overwrite;
    }

    // B. Start.
    result.Total = 1;
    const bool normal = plan.Mode == cmNormalMode;
    if (normal)
        host.BeginProgress(TProgressSlot::Converting, int(plan.Sources.size()), Texts::Converting(),
                           {&context.Cancel, &context.Hold});
    // A false result means the run was cancelled while held.
    auto waitWhileHeld = [&context] { return WaitWhileHeld(context.Hold, context.Cancel); };
    auto failed = [&](const QString& name, const QString& reason) {
        ReportFailedPicture(host, result, name, reason);
    };
    auto cannotOpen = [&](const QString& path, const QString& reason) {
        ReportUnopenedFile(host, result, path, reason);
    };
    auto endProgress = [&] {
        waitWhileHeld(); // a stop question still open is answered first
        if (normal)
            host.EndProgress(TProgressSlot::Converting);
    };
    std::unique_ptr<TDocumentWriter> writer = CreateDocumentWriter(format, output, &settings.FormatInfo());
    if (!writer) {
        host.ReportFailure(output, tr("this build cannot write %1 documents").arg(GetFormatExt(format)));
        endProgress();
        return result;
    }
    // Only the PDF writer is created before the first page, so an output that cannot be opened is
    // reported before any source is read.
    if (format == ifPdf) {
        const TCodecResult created = writer->Create();
        if (!created.ok()) {
            cannotOpen(output, created.Message);
            endProgress();
            return result;
        }
    }
    context.Pipeline.WatermarkLayers().PrepareWatermarkLayers(settings.Watermark);
    // 246 is 255 less psResample (1) and psCanvas (8).
    const uint8_t mask = format == ifPdf ? kPdfDocumentSteps : kAllSteps;
    // The callback answers false once Cancel is set; a read or write that then reports Cancelled
    // ends the run.
    const TProgressFn progress = [&context](int) { return !context.Cancel.load(); };
    const QSize canvas = plan.AnimationCanvas;
    // Frames are centred only for GIF output with a canvas of nonzero size.
    const bool centreFrames = format == ifGif && canvas.width() > 0 && canvas.height() > 0;

    // C. The sources, in list order; each page or frame of a source in its own order.
    // Returns false when the run ends at this picture.
    auto addPicture = [&](int index, int page, const QString& pageName, TRunEnd& end) -> bool {
        const TPlannedSource& planned = plan.Sources[index];
        const QString& source = planned.File;
        TZoWorkImage image;
        TReadOptions options;
        options.Progress = progress;
        // Only where the resize step runs: a PDF page keeps the picture at its own size.
        if (mask & psResample)
            AskReducedDecode(source, page, settings.Resize, options);
        const TCodecResult read = ReadWorkImage(source, page, options, image);
        // Cancelled ends the run. CannotOpen and other read failures are reported, and the run
        // moves on to the next picture.
        if (read.Status == TCodecStatus::Cancelled) {
            end = TRunEnd::Cancelled;
            return false;
        }
        if (read.Status == TCodecStatus::CannotOpen) {
            cannotOpen(source, read.Message);
            return true;
        }
        if (!read.ok()) {
            failed(pageName, read.Message);
            return true;
        }
        // A refused output size stops the run; the result then carries no conversion.
        if (!context.CheckOutputSize(image)) {
            end = TRunEnd::Stopped;
            return false;
        }
        // A failed step is reported as lack of memory, and the picture is left out of the
        // document.
        if (!context.Pipeline.ProcessImage(mask, settings, source, planned.WatermarkLines, image)) {
            failed(pageName, Texts::NoMemoryForPicture());
            return true;
        }
        if (centreFrames) {
            // The canvas margin is filled with opaque white to match.
            image.Background = Qt::white;
            QImage framed =
                Imaging::Canvas(image.Bitmap, canvas.width(), canvas.height(), Imaging::TCanvasAnchor::Centre,
                                Imaging::TCanvasAnchor::Centre, qRgba(255, 255, 255, 255));
            if (framed.isNull()) {
                failed(pageName, tr("there is not enough memory for the animation frame"));
                return true;
            }
            image.Bitmap = std::move(framed);
        }
        // The status shows msConvert only while the page is being written.
        context.Status.store(msConvert);
        TCodecResult written;
        {
            const TActivityFileScope scope(output);
            written = writer->AddPage(image.Bitmap, image.Params, progress);
        }
        context.Status.store(msIdle);
        if (written.Status == TCodecStatus::Cancelled) {
            end = TRunEnd::Cancelled;
            return false;
        }
        // Write errors are reported per picture; only Cancelled ends the loop.
        if (written.Status == TCodecStatus::CannotOpen)
            cannotOpen(output, written.Message);
        else if (!written.ok())
            failed(pageName, written.Message);
        return true;
    };

    TRunEnd end = TRunEnd::Completed;
    bool skipAllMissing = false;
    for (int i = 0; i < plan.Sources.size() && end == TRunEnd::Completed; ++i) {
        const QString& source = plan.Sources[i].File;
        // The first missing source asks once. Yes skips it and every later missing source without
        // asking again; No stops the run.
        if (!QFileInfo::exists(source)) {
            if (skipAllMissing)
                continue;
            if (host.ShowMessage(TMsgKind::Warning, Texts::SourceVanished(), mbYes | mbNo) != mbYes) {
                end = TRunEnd::Stopped;
                break;
            }
            skipAllMissing = true;
            continue;
        }
        // This wait covers the first page; later pages wait in the inner loop.
        if (!waitWhileHeld()) {
            end = TRunEnd::Cancelled;
            break;
        }
        if (context.ShowFileLabel)
            context.ShowFileLabel(source);
        const TCodec* codec = TCodecRegistry::Instance().ForFile(source);
        int pages = 1;
        bool frames = false;
        if (IsMultiPageCodec(codec)) {
            // The pages or frames come from the header; one that cannot be read is the
            // whole source's failure.
            TReadOptions headerOnly;
            headerOnly.HeaderOnly = true;
            const TReadResult header = TCodecRegistry::Instance().Read(source, headerOnly);
            if (!header.ok()) {
                if (header.Result.Status == TCodecStatus::CannotOpen)
                    cannotOpen(source, header.Result.Message);
                else
                    failed(source, header.Result.Message);
                // Zero pages skips the inner loop, but the source still steps the progress.
                pages = 0;
            } else {
                // At least one page is read even when the header gives a count of 0.
                pages = std::max(1, header.Params.PageCount);
                frames = header.Params.SourceFormat == QStringLiteral("gif");
            }
        }
        for (int page = 0; page < pages; ++page) {
            if (page > 0 && !waitWhileHeld()) {
                end = TRunEnd::Cancelled;
                break;
            }
            // addPicture returns false only after setting end, which the check below acts on.
            if (!addPicture(i, page, PageReportName(source, page, pages, frames), end))
                break;
        }
        if (end != TRunEnd::Completed)
            break;
        host.StepProgress(TProgressSlot::Converting, 1);
        // In normal mode, a Cancel set during a source ends the run after that source.
        if (normal && context.Cancel.load())
            end = TRunEnd::Cancelled;
    }
    endProgress();

    // D, E. The document keeps whatever pages were added, also after Cancel. A document
    // without a single page is not written and not counted.
    const bool hasPages = writer->PageCount() > 0;
    bool written = false;
    if (hasPages) {
        const bool besideSource = plan.Mode == cmMiniMode;
        // When the path has been taken meanwhile, the callback gives the next free name, beside
        // the source in mini mode.
        const TCodecResult closed = writer->Close(replace, [besideSource](const QString& taken) {
            return NextFreeOutputPath(taken, {}, besideSource);
        });
        written = closed.ok();
        if (!written)
            host.ReportFailure(output, closed.Message);
        else if (writer->Path() != output)
            ReportRenamedOutputs(host, {{output, writer->Path()}});
    } else if (end == TRunEnd::Completed) {
        host.ReportFailure(output, tr("no picture could be added, so nothing was written"));
    }
    // A stopped run returns Total 1 and Converted 0, even when pages were written.
    if (end == TRunEnd::Stopped)
        return result;
    result.Converted = written ? 1 : 0;
    result.Written = result.Converted;
    // A cancelled normal-mode run reports Total 0 except for PDF output.
    if (end == TRunEnd::Cancelled && normal && format != ifPdf)
        result.Total = 0;
    return result;
}
