// The resize manager: the named resize presets of the preset folder, every size
// calculation of a resize request, and the two steps that bring the working image to
// the requested size (scaling, then the canvas of the Center rule).
#pragma once

#include "engine/image_params.h"
#include "engine/work_image.h"
#include "imaging/resample.h"
#include "operations/border_info.h"
#include "operations/resize_info.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class IZoHost;

// A named preset: the kind its file set and that kind's record.
struct TResizePreset {
    QString Name;
    TResizeType Kind = rtBySize;
    TResizeBySizeInfo BySize;
    TResizeByPercentInfo ByPercent;
};

class TZoResizeManager {
public:
    TZoResizeManager() = default;
    TZoResizeManager(const TZoResizeManager&) = delete;
    TZoResizeManager& operator=(const TZoResizeManager&) = delete;

    // The process-wide manager the window (or mini mode) sets up and the pipeline asks.
    // Its size calculations hold no state, so workers may call them at any time; the
    // preset lists are filled once, before any conversion.
    static TZoResizeManager& Instance();

    // Remembers the preset folder when it exists or can be created, level by level.
    // False with the reason when a level cannot be created; the folder stays empty then.
    bool Init(const QString& presetPath, QString* error = nullptr);
    void Shutdown() {}
    QString PresetPath() const { return FPresetPath; }

    // Full names of the preset files of the folder: every file whose extension is
    // ".xml" in any case, sorted by name. Nothing without a folder.
    QStringList ListPresetFiles() const;

    // Reads every listed file into the two lists, replacing what they held. A file that cannot be read, is
    // not well-formed XML, or holds a value that is not a whole number or is outside its range is left out as
    // a whole; the others still load, and the host (when given) is told once which files were left out and
    // why. Returns the files left out.
    int LoadResizePreset(IZoHost* host);

    int PercentPresetCount() const { return int(FPercentPresets.size()); }
    int SizePresetCount() const { return int(FSizePersets.size()); }
    const TResizePreset* GetPercentPreset(int index) const;
    const TResizePreset* GetSizePreset(int index) const;
    // Puts a by-percent preset before the first one with a larger percent (equal
    // percents keep their order of arrival).
    void InsertPercentPreset(std::unique_ptr<TResizePreset> preset);

    // ---- size calculations (see size_math.h for the rules)
    void GetResizeSize(int Ow, int Oh, const TResizeSettings& resize, int& width, int& height) const;
    void GetResampleSize(int Ow, int Oh, const TResizeSettings& resize, int& width, int& height) const;
    void FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height) const;
    // Output size with the border, from the size the reader recorded.
    void GetTargertSize(const TResizeSettings& resize, const TBorderInfo& border, const TImageParams& Params,
                        int& Tw, int& Th) const;

    // ---- the two image steps
    // Scales the working image to the resample size (and cuts it to the box with the
    // Crop rule). False when the memory for the result could not be had.
    bool ResampleImage(const TResizeSettings& resize, TZoWorkImage& image) const;
    // Pads the working image, border included, to the box of the Center rule.
    bool ResizeImage(const TResizeSettings& resize, const TBorderInfo& border, TZoWorkImage& image) const;

private:
    QString FPresetPath;
    std::vector<std::unique_ptr<TResizePreset>> FPercentPresets;
    std::vector<std::unique_ptr<TResizePreset>> FSizePersets;
};

// The filter the resample step scales with: the request's, or the Lanczos kernel that
// finishes a reduction a reduced decode began (nearest stays nearest).
Imaging::TResampleFilter ResampleFilterFor(const TResizeSettings& resize, bool reducedDecode);

// The preset files shipped in data/presets, copied into `presetFolder` when it holds
// no preset file yet (first start). Returns false with the reason when a copy fails.
bool InstallDefaultPresets(const QString& presetFolder, QString* error = nullptr);
