// The list of output paths of a per-image request: one per source, in list order,
// with every name collision answered before the conversion starts; and the output
// name shown for the selected image.
#pragma once

#include "engine/data_record.h"
#include "engine/host.h"
#include "engine/image_params.h"
#include "naming/output_choice.h"

#include <QList>
#include <QStringList>
#include <functional>

class TZoPictureInfoManager;
struct TResizeSettings;
struct TBorderInfo;

// The read parameters of a file's header (the name wildcards); empty ones when the
// header cannot be read.
TImageParams ReadHeaderParams(const QString& path);

// Rename presets: 0 the pattern with its wildcards expanded, 1 the original name,
// 2 the original name and the counter.
enum TRenamePreset : int { rnPattern = 0, rnOriginal = 1, rnOriginalCounter = 2 };

// The longest name, with its folder, before the extension.
constexpr int kMaxOutputPathLength = 240;

enum class TRenamePatternCheck { Ok, Empty, ForbiddenCharacter };

// The checks made before any name is built: an empty pattern with preset 0, and any
// of \ / : * ? " < > | in the pattern whatever the preset.
TRenamePatternCheck CheckRenamePattern(int preNameIdx, const QString& pattern);
// The same, showing the error message of a failed check through `host`.
bool CheckRenamePattern(int preNameIdx, const QString& pattern, IZoHost* host);

struct TOutputNameRequest {
    QStringList Sources;
    QString DesFolder;
    bool SameFolderAsSource = false;
    TImageFormat Format = ifJpg;
    int PreNameIdx = rnOriginal;
    QString Pattern;
    const TResizeSettings* Resize = nullptr; // for the destination-size wildcards
    const TBorderInfo* Border = nullptr;
    // The read parameters of the source at an index (the image list keeps them).
    // Unset: the header of the file is read. A source whose header cannot be read is
    // named from empty parameters; its conversion reports the fault.
    std::function<TImageParams(int index)> Params;
    // The value {Counter} takes for the first source: shards of one job started at
    // their place in the whole list name their outputs as one run would.
    int CounterStart = 1;
    // Per source, a folder path relative to DesFolder that its output goes into (the
    // folder tree of an added folder, mirrored); empty: DesFolder itself. Unused with
    // SameFolderAsSource.
    QStringList SubFolders;
};

// Builds every source's output: its path and whether it is written, overwritten,
// skipped (an existing output kept) or nameless (the name came out empty). Names of
// preset 0 and the counter of preset 2 come from `wildcards`, whose counter is reset
// and whose rendering is set to Rename. Every question goes to `host`. An empty result
// means nothing is converted (a failed pattern check, a date wildcard that cannot be
// read, or Cancel).
QList<TOutputChoice> BuildOutputFileNames(const TOutputNameRequest& request, TZoPictureInfoManager& wildcards,
                                          IZoHost* host);

// The paths of the outputs that are written, in order.
QStringList WrittenPaths(const QList<TOutputChoice>& outputs);

// What the output-information line of the selected image needs.
struct TOutputNamePreview {
    TImageFormat Format = ifJpg;
    int PreNameIdx = rnOriginal;
    QString Pattern;
    const TResizeSettings* Resize = nullptr;
    const TBorderInfo* Border = nullptr;
    int Position = 0;         // the selected entry's index in the list
    QString SourcePath;       // the selected entry's file
    TImageParams Params;      // its read parameters
    TImageParams FirstParams; // those of the first entry (the counter of preset 2)
};

// Name with extension, without folder and without collision handling; the counter
// shows the value the selected image would get in a conversion.
QString GetOutputFileName(const TOutputNamePreview& preview, TZoPictureInfoManager& wildcards,
                          QString* error = nullptr);
