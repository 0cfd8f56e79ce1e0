/*
 * Moves the window's remembered state to and from the configuration file, and reads the add-images
 * filter and the program's information and links from the data folder. LoadWindowMemory puts the
 * memory's current values into the config before loading and copies the result back, except that
 * Folders and Language are not put in first. SaveWindowMemory copies every field the other way.
 * ReadWindowProgramData fills the image filter first, then stops with false when the program
 * information cannot be read.
 */
#include "ui/window_settings.h"

#include "settings/app_config.h"
#include "settings/program_data.h"

namespace {
// The add-images filter when the data folder has none.
QString FallbackImageFilter() {
    return QStringLiteral("All Supported Files (*.jpg *.jpeg *.jpe *.jif *.png *.bmp *.dib *.gif *.tif *.tiff"
                          " *.tga *.pcx *.ico *.psd *.webp *.heic *.heif *.avif *.jxl *.jp2 *.j2k *.pbm "
                          "*.pgm *.ppm);;All Files (*)");
}
} // namespace

bool LoadWindowMemory(const TWorkingFolders& folders, TWindowMemory& memory) {
    TAppConfig config;
    config.AlwaysShow = memory.AlwaysShow;
    config.OpenImageDir = memory.OpenImageDir;
    config.SelFolderDir = memory.SelFolderDir;
    config.DesFolderDir = memory.DesFolderDir;
    config.Recursive = memory.Recursive;
    // LoadConfig's result is not checked; the function returns true whatever it reports.
    LoadConfig(folders.ConfigFile, config);
    memory.Folders = config.Folders;
    memory.AlwaysShow = config.AlwaysShow;
    memory.OpenImageDir = config.OpenImageDir;
    memory.SelFolderDir = config.SelFolderDir;
    memory.DesFolderDir = config.DesFolderDir;
    memory.Recursive = config.Recursive;
    memory.Language = config.Language;
    return true;
}

bool SaveWindowMemory(const TWorkingFolders& folders, const TWindowMemory& memory) {
    TAppConfig config;
    config.Folders = memory.Folders;
    config.AlwaysShow = memory.AlwaysShow;
    config.OpenImageDir = memory.OpenImageDir;
    config.SelFolderDir = memory.SelFolderDir;
    config.DesFolderDir = memory.DesFolderDir;
    config.Recursive = memory.Recursive;
    config.Language = memory.Language;
    return SaveConfig(folders.ConfigFile, config);
}

bool ReadWindowProgramData(const TWorkingFolders& folders, IZoHost* host, TWindowProgramData& data) {
    // Starts from the built-in filter, which ReadImageFilter may replace from the filter file. An
    // empty result falls back to FallbackImageFilter, and any other result is converted to name
    // filters.
    QString filter = BuiltInImageFilter();
    ReadImageFilter(folders.FilterFile, host, filter);
    data.ImageFilter = filter.isEmpty() ? FallbackImageFilter() : ImageFilterToNameFilters(filter);
    const std::unique_ptr<TProgramInfo> info = ReadProgramInfo(folders.ConstDataFile, host);
    // On false, ImageFilter is already set, while About and the links keep their earlier values.
    if (!info)
        return false;
    data.About = {info->AppName,      info->VersionInfo,     info->VersionBuild,
                  info->AppCopyright, info->AppPublisherURL, info->AppSupportURL};
    data.HelpUrl = ProgramDataUrl(info->AppHelpURL);
    data.FeedbackUrl = ProgramDataUrl(info->FeedbackURL);
    // The home page and the About publisher link both come from AppPublisherURL.
    data.HomePageUrl = ProgramDataUrl(info->AppPublisherURL);
    return true;
}
