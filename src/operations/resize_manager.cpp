/*
 * Loads the named resize presets from the XML files of the preset folder, forwards the size rules
 * of size_math, and runs the two resize steps on the working image. Init must set a folder before
 * ListPresetFiles or LoadResizePreset find anything. LoadResizePreset reads each file with
 * ReadPresetFile, which checks attributes against the two attribute tables; by-percent presets are
 * sorted by percent, and by-size presets keep the order they were read. ResampleImage scales to
 * the size worked out from SourceSize and cuts to the box under the Crop rule. ResizeImage pads to
 * the box of the Center rule, border growth included.
 */
#include "operations/resize_manager.h"

#include "engine/atomic_file.h"
#include "engine/host.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "imaging/canvas.h"
#include "imaging/resample.h"
#include "operations/record_color.h"
#include "operations/size_math.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

// ---- preset files

// One attribute of a sizing element: its name, the range of values that make sense,
// and where it goes.
struct TPresetAttribute {
    const char* Name;
    int Default;
    int Min;
    int Max;
    // Writes a checked or default value into the preset. Each lambda picks its field and any
    // narrowing; the background keeps only its low 24 bits.
    void (*Store)(TResizePreset& preset, int value);
};

// Defaults are those of a file written without the attribute (a missing width is 1204).
const TPresetAttribute kBySizeAttributes[] = {
    {"width", 1204, 1, INT32_MAX, [](TResizePreset& p, int v) { p.BySize.Width = float(v); }},
    {"height", 768, 1, INT32_MAX, [](TResizePreset& p, int v) { p.BySize.Height = float(v); }},
    {"unit", 0, 0, 2, [](TResizePreset& p, int v) { p.BySize.Unit = uint8_t(v); }},
    {"resolution", 300, 1, INT32_MAX, [](TResizePreset& p, int v) { p.BySize.Resolution = v; }},
    {"rule", 0, 0, 3, [](TResizePreset& p, int v) { p.BySize.Rule = uint8_t(v); }},
    {"mode", 0, 0, 2, [](TResizePreset& p, int v) { p.BySize.Mode = uint8_t(v); }},
    {"filter", 1, 0, 2, [](TResizePreset& p, int v) { p.BySize.Filter = v; }},
    {"background", 0, INT32_MIN, INT32_MAX,
     [](TResizePreset& p, int v) { p.BySize.Background = uint32_t(v) & 0x00FFFFFFu; }},
};

// A missing percent here gives 100, not the 25 that TResizeByPercentInfo starts with.
const TPresetAttribute kByPercentAttributes[] = {
    {"percent", 100, 1, INT32_MAX, [](TResizePreset& p, int v) { p.ByPercent.Percent = v; }},
    {"filter", 1, 0, 2, [](TResizePreset& p, int v) { p.ByPercent.Filter = v; }},
};

// The table is applied in order. An absent attribute takes its default; a present one is parsed as
// a decimal int that must lie within Min..Max inclusive. The first bad value stops with an error
// naming it, and the attributes before it are already stored.
template <size_t N>
bool ReadAttributes(const QXmlStreamAttributes& attributes, const TPresetAttribute (&table)[N],
                    TResizePreset& preset, QString* error) {
    for (const TPresetAttribute& a : table) {
        const QString name = QString::fromLatin1(a.Name);
        int value = a.Default;
        if (attributes.hasAttribute(name)) {
            const QString text = attributes.value(name).toString();
            bool ok = false;
            value = text.toInt(&ok);
            if (!ok) {
                *error = Texts::tr("\"%1\" is not a whole number (attribute \"%2\")").arg(text, name);
                return false;
            }
            if (value < a.Min || value > a.Max) {
                *error = Texts::tr("%1 is outside %2..%3 (attribute \"%4\")")
                             .arg(value)
                             .arg(a.Min)
                             .arg(a.Max)
                             .arg(name);
                return false;
            }
        }
        // Store runs for absent attributes too, so the table's defaults replace the record's own.
        // A by-size preset without "width" gets 1204, not 1024.
        a.Store(preset, value);
    }
    return true;
}

// Reads one preset file into `presets` (one preset per sizing element, each named
// after the root's "Name"). Nothing is added when the file fails.
bool ReadPresetFile(const QString& path, std::vector<std::unique_ptr<TResizePreset>>& presets,
                    QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The root element's name is not checked; only its Name attribute is read.
    QXmlStreamReader xml(&file);
    std::vector<std::unique_ptr<TResizePreset>> found;
    if (xml.readNextStartElement()) {
        const QXmlStreamAttributes rootAttributes = xml.attributes();
        // A root without Name still has every element parsed and checked, so a bad value fails the
        // file. No preset is kept from it, though.
        const bool named = rootAttributes.hasAttribute(QStringLiteral("Name"));
        const QString name = rootAttributes.value(QStringLiteral("Name")).toString();
        // Only SizeSettings children of the root are looked into; any other element is skipped
        // with everything inside it.
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("SizeSettings")) {
                xml.skipCurrentElement();
                continue;
            }
            while (xml.readNextStartElement()) {
                const bool bySize = xml.name() == QLatin1String("BySize");
                const bool byPercent = xml.name() == QLatin1String("ByPercent");
                if (bySize || byPercent) {
                    auto preset = std::make_unique<TResizePreset>();
                    preset->Name = name;
                    const bool ok =
                        bySize ? ReadAttributes(xml.attributes(), kBySizeAttributes, *preset, error)
                               : ReadAttributes(xml.attributes(), kByPercentAttributes, *preset, error);
                    // ReadAttributes has already set the error text. Returning here drops `found`,
                    // including the presets parsed earlier in this file.
                    if (!ok)
                        return false;
                    // A flag, not a number: only the exact text "true" switches it on.
                    if (bySize)
                        preset->BySize.Switch =
                            xml.attributes().value(QStringLiteral("switch")) == QLatin1String("true");
                    preset->Kind = bySize ? rtBySize : rtByPercent;
                    if (named)
                        found.push_back(std::move(preset));
                }
                // This moves past the end of the current element and any children, so the loop
                // goes on with the next sibling.
                xml.skipCurrentElement();
            }
        }
        // Anything after the root still has to be well-formed.
        while (!xml.atEnd())
            xml.readNext();
    }
    // A parse error anywhere, including in the trailing read, fails the whole file.
    if (xml.hasError()) {
        *error = Texts::tr("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    // Presets reach the caller only once the file has parsed completely.
    for (auto& preset : found)
        presets.push_back(std::move(preset));
    return true;
}

// The source size the sizes are worked out from. A reader that decoded at a reduced
// scale (JPEG DCT scaling) leaves a bitmap smaller than the file's picture; the recorded
// size is used then (in the bitmap's orientation), so the result is the same as after
// a full decode.
void SourceSize(const TZoWorkImage& image, int& Ow, int& Oh) {
    // For example, a 1000 x 750 bitmap from a file recorded as 4000 x 3000 is measured as 4000 x
    // 3000. A record of 3000 x 4000 is first swapped to match the bitmap's landscape shape.
    Ow = image.Bitmap.width();
    Oh = image.Bitmap.height();
    int fw = image.Params.OriginalWidth, fh = image.Params.OriginalHeight;
    if (fw != fh && (fw > fh) != (Ow > Oh))
        std::swap(fw, fh);
    // The recorded size is used only when both sides exceed the bitmap's. A full decode, or a
    // record of 0 x 0, keeps the bitmap's own size.
    if (fw > Ow && fh > Oh) {
        Ow = fw;
        Oh = fh;
    }
}

// Returns the filter code of the active record, or 1 while the resize is off.
int FilterCode(const TResizeSettings& resize) {
    if (const TResizeBySizeInfo* s = resize.ActiveBySize())
        return s->Filter;
    if (const TResizeByPercentInfo* p = resize.ActiveByPercent())
        return p->Filter;
    return 1;
}

} // namespace

// A function-local static, built on the first call.
TZoResizeManager& TZoResizeManager::Instance() {
    static TZoResizeManager manager;
    return manager;
}

bool TZoResizeManager::Init(const QString& presetPath, QString* error) {
    // The folder is cleared first, so an empty path or a failed Init leaves no folder.
    FPresetPath.clear();
    if (presetPath.isEmpty())
        return true;
    if (!ForceFolder(presetPath)) {
        if (error)
            *error = Texts::tr("Cannot create the folder %1").arg(presetPath);
        return false;
    }
    // The trailing slash lets file names be appended directly here and in InstallDefaultPresets.
    FPresetPath = IncludePathSlash(presetPath);
    return true;
}

QStringList TZoResizeManager::ListPresetFiles() const {
    QStringList files;
    if (FPresetPath.isEmpty())
        return files;
    const QDir folder(FPresetPath);
    // Hidden and system files count too. The extension is compared lowercased, so "A.XML" is
    // listed; the relative names from entryList are joined onto the folder.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (QFileInfo(name).suffix().toLower() == QLatin1String("xml"))
            files << FPresetPath + name;
    return files;
}

int TZoResizeManager::LoadResizePreset(IZoHost* host) {
    // Loading again (a second window in one process) replaces what was loaded.
    FPercentPresets.clear();
    FSizePersets.clear();
    QStringList failures;
    // Each file is read into its own list, so a failing file adds nothing and the next file is
    // still read.
    for (const QString& path : ListPresetFiles()) {
        std::vector<std::unique_ptr<TResizePreset>> presets;
        QString error;
        if (!ReadPresetFile(path, presets, &error)) {
            failures << path + QStringLiteral(": ") + error;
            continue;
        }
        // By-percent presets go through InsertPercentPreset for their sorting. By-size presets are
        // appended in the order of the name-sorted files and of their elements.
        for (auto& preset : presets) {
            if (preset->Kind == rtByPercent)
                InsertPercentPreset(std::move(preset));
            else
                FSizePersets.push_back(std::move(preset));
        }
    }
    // One message lists every failure, and only when a host is given.
    if (!failures.isEmpty() && host)
        host->ShowMessage(TMsgKind::Warning,
                          Texts::PresetsLeftOut() + QStringLiteral("\n") + failures.join(u'\n'), mbOK);
    return int(failures.size());
}

const TResizePreset* TZoResizeManager::GetPercentPreset(int index) const {
    // An index out of range gives nullptr.
    return index >= 0 && index < PercentPresetCount() ? FPercentPresets[size_t(index)].get() : nullptr;
}

const TResizePreset* TZoResizeManager::GetSizePreset(int index) const {
    return index >= 0 && index < SizePresetCount() ? FSizePersets[size_t(index)].get() : nullptr;
}

void TZoResizeManager::InsertPercentPreset(std::unique_ptr<TResizePreset> preset) {
    const int percent = preset->ByPercent.Percent;
    // This finds the first preset with a strictly larger percent. With 25, 50, 50, 100 held, a new
    // 50 goes after both 50s and before 100.
    auto at = std::find_if(FPercentPresets.begin(), FPercentPresets.end(),
                           [&](const auto& other) { return other->ByPercent.Percent > percent; });
    FPercentPresets.insert(at, std::move(preset));
}

// The `::` calls the free function from size_math rather than this member of the same name, which
// would call itself.
void TZoResizeManager::GetResizeSize(int Ow, int Oh, const TResizeSettings& resize, int& width,
                                     int& height) const {
    ::GetResizeSize(Ow, Oh, resize, width, height);
}

void TZoResizeManager::GetResampleSize(int Ow, int Oh, const TResizeSettings& resize, int& width,
                                       int& height) const {
    ::GetResampleSize(Ow, Oh, resize, width, height);
}

void TZoResizeManager::FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height) const {
    ::FitCrop(Ow, Oh, Iw, Ih, width, height);
}

void TZoResizeManager::GetTargertSize(const TResizeSettings& resize, const TBorderInfo& border,
                                      const TImageParams& Params, int& Tw, int& Th) const {
    // The size comes from the size the reader recorded, not from the bitmap.
    Tw = Th = 0;
    GetTargetSizeFor(Params.OriginalWidth, Params.OriginalHeight, resize, border, Tw, Th);
}

// Returns true with nothing to do while the resize is off or there is no bitmap.
bool TZoResizeManager::ResampleImage(const TResizeSettings& resize, TZoWorkImage& image) const {
    if (!resize.Enabled || image.Bitmap.isNull())
        return true;
    int Ow, Oh;
    SourceSize(image, Ow, Oh);
    int width, height;
    ::GetResampleSize(Ow, Oh, resize, width, height);
    // A percent of a very small picture can round a side down to 0; a picture keeps at
    // least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A bitmap that already has the resample size is not scaled again.
    if (width != image.Bitmap.width() || height != image.Bitmap.height()) {
        // A picture the reader decoded at a reduced scale has had the coarse part of its
        // reduction already (JPEG DCT scaling, as sharp as a reduction gets); the rest
        // is done with the Lanczos kernel whichever smooth filter is chosen, so that
        // the two steps keep the detail of a Lanczos reduction of the full decode, which
        // a stretched bilinear or bicubic kernel would soften. Nearest stays nearest.
        const bool reducedDecode = image.Bitmap.width() < Ow;
        image.Bitmap =
            Imaging::Resample(image.Bitmap, width, height, ResampleFilterFor(resize, reducedDecode));
        // A null result means the scaling failed, and the step reports false.
        if (image.Bitmap.isNull())
            return false;
    }
    // Under the Crop rule the resample size covers the box, so the scaled picture is cut, centred,
    // to the box from GetResizeSize, using the image's background.
    if (const TResizeBySizeInfo* s = resize.ActiveBySize(); s && s->Rule == rrCrop) {
        ::GetResizeSize(Ow, Oh, resize, width, height);
        image.Bitmap = Imaging::Canvas(image.Bitmap, width, height, Imaging::TCanvasAnchor::Centre,
                                       Imaging::TCanvasAnchor::Centre, image.Background.rgb());
    }
    return !image.Bitmap.isNull();
}

bool TZoResizeManager::ResizeImage(const TResizeSettings& resize, const TBorderInfo& border,
                                   TZoWorkImage& image) const {
    const TResizeBySizeInfo* s = resize.ActiveBySize();
    if (!s || (s->Rule != rrCenter && s->Rule != rrCrop) || image.Bitmap.isNull())
        return true;
    // Unlike ResampleImage, this step works from the recorded size only, without SourceSize.
    const int Ow = image.Params.OriginalWidth, Oh = image.Params.OriginalHeight;
    int width, height;
    ::GetResizeSize(Ow, Oh, resize, width, height);
    // Crop was already cut in ResampleImage, so only Center goes on, and only when its box differs
    // from the source size.
    if ((width == Ow && height == Oh) || s->Rule != rrCenter)
        return true;
    int RW, RH, addWidth, addHeight;
    ::GetResampleSize(Ow, Oh, resize, RW, RH);
    // The growth is measured on the resampled size. A 800 x 600 box with 10-pixel sides gives an
    // 820 x 620 canvas.
    GetBorderGrowth(border, RW, RH, addWidth, addHeight);
    image.Bitmap =
        Imaging::Canvas(image.Bitmap, width + addWidth, height + addHeight, Imaging::TCanvasAnchor::Centre,
                        Imaging::TCanvasAnchor::Centre, RecordColorToRgb(s->Background));
    return !image.Bitmap.isNull();
}

Imaging::TResampleFilter ResampleFilterFor(const TResizeSettings& resize, bool reducedDecode) {
    const Imaging::TResampleFilter filter = Imaging::FilterFromCode(FilterCode(resize));
    // A reduced decode turns bilinear or bicubic into Lanczos3. Nearest is kept.
    if (reducedDecode && filter != Imaging::TResampleFilter::Nearest)
        return Imaging::TResampleFilter::Lanczos3;
    return filter;
}

bool InstallDefaultPresets(const QString& presetFolder, QString* error) {
    // A separate manager is used, so the folder of Instance() is left as it is.
    TZoResizeManager probe;
    if (!probe.Init(presetFolder, error))
        return false;
    // Any existing .xml file in the folder means nothing is copied.
    if (!probe.ListPresetFiles().isEmpty())
        return true;
    const QDir shipped(GetDataRoot() + QStringLiteral("data/presets"));
    for (const QString& name : shipped.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile source(shipped.filePath(name));
        if (!source.open(QIODevice::ReadOnly)) {
            if (error)
                *error = source.fileName() + QStringLiteral(": ") + source.errorString();
            return false;
        }
        const QByteArray bytes = source.readAll();
        // Each file is written through TAtomicFile and committed. A failed open, a short write or
        // a failed commit stops with that file named.
        TAtomicFile target(probe.PresetPath() + name);
        if (!target.Open() ||
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), target.Stream()) !=
                size_t(bytes.size()) ||
            !target.Commit(false)) {
            if (error)
                *error = probe.PresetPath() + name + QStringLiteral(": ") + target.Error();
            return false;
        }
    }
    // An empty shipped folder also returns true.
    return true;
}
