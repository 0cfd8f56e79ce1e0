/*
 * Loads and saves TAppConfig through a TIniFile, using the section and key names from ConfigKeys.
 * Both functions first make sure the config folder exists, and they leave the file alone when it
 * does not. LoadConfig overwrites only the fields the file supplies, so the caller's starting
 * values survive any gaps. SaveConfig loads the existing file before writing, so lines it does not
 * set are kept.
 */
#include "settings/app_config.h"

#include "engine/utility.h"
#include "settings/ini_file.h"

#include <QFileInfo>

namespace {
// The config folder exists afterwards, or the file is not to be touched.
bool EnsureConfigFolder(const QString& configFile) {
    const QString folder = QFileInfo(configFile).path();
    // isDir is checked first so that ForceFolder runs only when the folder is missing.
    return QFileInfo(folder).isDir() || ForceFolder(folder);
}

// Adds `folder` at the top; an entry that names it already (in any case) moves there.
void PushHistory(QStringList& history, const QString& folder) {
    for (int i = 0; i < history.size(); ++i)
        if (history[i].compare(folder, Qt::CaseInsensitive) == 0) {
            history.move(i, 0);
            return;
        }
    history.prepend(folder);
}

void TakeExistingFolder(const TIniFile& ini, const QString& section, QString& field) {
    // The field's current value is the default, so an absent key, an empty value or a path that is
    // not an existing folder leaves the field as it was.
    const QString value = ini.ReadString(section, ConfigKeys::InitDirKey(), field);
    if (!value.isEmpty() && QFileInfo(value).isDir())
        field = value;
}
} // namespace

void LoadConfig(const QString& configFile, TAppConfig& config) {
    using namespace ConfigKeys;
    if (!EnsureConfigFolder(configFile))
        return;
    TIniFile ini(configFile);
    ini.Load();
    // Keys are read from Folder8 down to Folder0 and each is pushed to the top, so Folder0 ends up
    // first. With Folder0=A and Folder1=B, B is pushed and then A, giving A, B. Entries the caller
    // already had follow them.
    for (int n = kConfigHistoryKeys - 1; n >= 0; --n) {
        const QString folder = ini.ReadString(FolderSection(), FolderKey(n), QString());
        if (!folder.isEmpty())
            PushHistory(config.Folders, folder);
    }
    config.AlwaysShow = ini.ReadBool(AlwaysShowSection(), AlwaysShowKey(), true);
    TakeExistingFolder(ini, OpenImageSection(), config.OpenImageDir);
    TakeExistingFolder(ini, SelFolderSection(), config.SelFolderDir);
    TakeExistingFolder(ini, DesFolderSection(), config.DesFolderDir);
    config.Recursive = ini.ReadBool(SelFolderSection(), RecursiveKey(), false);
    config.Language = ini.ReadString(LanguageSection(), LanguageKey(), QString()).trimmed();
}

bool SaveConfig(const QString& configFile, const TAppConfig& config) {
    using namespace ConfigKeys;
    if (!EnsureConfigFolder(configFile))
        return false;
    // A missing file passes this check; Save is left to create it.
    if (QFileInfo::exists(configFile) && !IsFileWritable(configFile))
        return false;
    TIniFile ini(configFile);
    ini.Load();
    for (int i = 0; i < config.Folders.size(); ++i)
        ini.WriteString(FolderSection(), FolderKey(i), config.Folders[i]);
    ini.WriteBool(AlwaysShowSection(), AlwaysShowKey(), config.AlwaysShow);
    ini.WriteString(OpenImageSection(), InitDirKey(), config.OpenImageDir);
    ini.WriteString(SelFolderSection(), InitDirKey(), config.SelFolderDir);
    ini.WriteBool(SelFolderSection(), RecursiveKey(), config.Recursive);
    ini.WriteString(DesFolderSection(), InitDirKey(), config.DesFolderDir);
    if (!config.Language.isEmpty())
        ini.WriteString(LanguageSection(), LanguageKey(), config.Language);
    return ini.Save();
}
