// The whole image list into one output file: a PDF or TIFF document with one page per
// picture (every page of a TIFF source, every frame of a GIF source), or an animated
// GIF with one frame per picture, all frames of one size.
#pragma once

#include "batch/pipeline.h"
#include "batch/run_plan.h"
#include "engine/data_record.h"
#include "engine/host.h"

#include <QSize>
#include <atomic>
#include <functional>

// What the routine shares with the batch driver that runs it.
struct TOneDocumentContext {
    const TRunPlan& Plan;
    IZoHost& Host;
    std::atomic<bool>& Cancel;
    // Set while the person is asked whether to stop: no new picture is started.
    std::atomic<bool>& Hold;
    std::atomic<TManagerStatus>& Status;
    TZoPipeline& Pipeline;
    // The output-size question; false when the person cancels the run.
    std::function<bool(const struct TZoWorkImage&)> CheckOutputSize;
    // Mini mode: the label that names the file being converted.
    std::function<void(const QString& source)> ShowFileLabel;
};

// Converts the plan's sources into the destination folder + DocumentName + ".pdf",
// ".tif" or ".gif", asking first when that file exists. Returns the counts: 1 of 1 when the
// document was written, 0 of 0 when the person chose not to write it.
TConvertReturnInfo ConvertOneDocument(TOneDocumentContext& context);

// The common frame of an animation: the largest width and the largest height over the
// sources, each taken after resize, border and crop (rotation is not looked at).
// Unreadable sources do not count.
QSize AnimationFrameSize(const QStringList& sources, const TResizeSettings& resize, const TBorderInfo& border,
                         const TCropSettings& crop);
