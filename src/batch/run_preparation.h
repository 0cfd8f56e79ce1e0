// From a settings value and a list of sources to a run plan, the same way for the
// window, vantrel-cli and mini mode: the rules of a run applied to the value, the rename
// pattern checked, the destination validated, every output name chosen (name
// collisions answered through the host), the text watermark expanded for every picture
// and the animation canvas measured through the codec registry after resize, border
// and crop.
#pragma once

#include "batch/run_plan.h"
#include "engine/host.h"
#include "engine/image_params.h"

#include <QSize>
#include <functional>
#include <optional>

// How the outputs of a per-image conversion are named.
enum class TOutputNaming {
    RenameSettings, // the rename preset and pattern; collisions asked through the host
    BesideSource,   // mini mode: the source's name, "_n" added where the name is taken
};

// What happens when the destination folder does not exist.
enum class TMissingFolder {
    Ask,    // the window asks before creating it
    Create, // mini mode and vantrel-cli create it
    Assume, // a dry run: names are chosen as if it existed, and nothing is created
};

struct TRunOptions {
    ConvertMode Mode = cmNormalMode;
    TOutputNaming Naming = TOutputNaming::RenameSettings;
    TMissingFolder MissingFolder = TMissingFolder::Ask;
    // The read parameters of the source at an index, for the name wildcards (the
    // window's list keeps them). Unset: each file's header is read.
    std::function<TImageParams(int index)> Params;
    // The value {Counter} takes for the first source (in names and in the text
    // watermark), so that shards of one job name their outputs as one run would.
    int CounterStart = 1;
    // Per source, the folder it was found under when a folder was added (empty for a
    // file added alone). With KeepFolders the outputs mirror the folders between that
    // folder and the source under the destination.
    QStringList SourceRoots;
};

// Why a run was not prepared. The host has shown the message, where there is one.
enum class TPrepareResult {
    Ready,
    PatternRefused,     // empty pattern with "Custom", or a character no file name takes
    DestinationRefused, // empty, not writable, not created, or the person said No
    NamesCancelled,     // a name question was cancelled, or a name could not be built
    NoSources,
};

// The folder path, relative to the folder it was added from (`root`), that the output
// of `source` goes into when folders are kept: "" for a source directly in `root` or
// added alone, "a/b" for root/a/b/x.jpg. Never climbs out of the destination.
QString MirroredSubFolder(const QString& root, const QString& source);

// Plans the run; nothing, with the reason, when there is nothing to convert. `host`
// shows the messages and asks the questions (it may be null: every question is then
// answered with its first button).
std::optional<TRunPlan> PrepareRun(const TConversionSettings& settings, const QStringList& sources,
                                   const TRunOptions& options, IZoHost* host, TPrepareResult* result);
