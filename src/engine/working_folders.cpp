/*
 * Derives the program's paths from two roots: the data root, found by probing for a data folder,
 * and the per-user locations from GetSpecialFolder, which creates those base locations if they are
 * missing.
 */
#include "engine/working_folders.h"

#include "engine/utility.h"

#include <QDir>
#include <QFileInfo>

QString GetDataRoot() {
    const QString programFolder = GetProgramFolder();
    // A data folder beside the executable wins; when neither candidate holds data, the program
    // folder is still returned.
    if (QFileInfo(programFolder + QStringLiteral("data")).isDir())
        return programFolder;
    // Where an installation puts the data, relative to the programs' folder (set by the
    // build from the install folders, "../share/vantrel" for the usual layout).
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral(VANTREL_DATA_FROM_PROGRAM));
    // cleanPath drops the trailing slash, so it is added back.
    if (QFileInfo(installed).isDir())
        return IncludePathSlash(installed);
    return programFolder;
}

TWorkingFolders GetWorkingFolders(const QString& appName) {
    TWorkingFolders f;
    f.ProgramFolder = GetProgramFolder();
    const QString dataRoot = GetDataRoot();
    f.SkinFolder = dataRoot + QStringLiteral("data/skin");
    f.DefaultSkin = f.SkinFolder + QStringLiteral("/Laconic.skn");
    f.ConstDataFile = dataRoot + QStringLiteral("data/const.dat");
    f.FilterFile = dataRoot + QStringLiteral("data/filter.xml");
    f.ProgramIcon = dataRoot + QStringLiteral("data/vantrel.svg");
    f.PicturesFolder = GetSpecialFolder(sfPictures);
    // Only the user data folder takes appName; the temporary folder always uses the product name.
    const QString name = appName.isEmpty() ? QString::fromLatin1(kProductName) : appName;
    f.UserDataFolder = IncludePathSlash(GetSpecialFolder(sfAppData)) + name;
    f.ProfileFolder = f.UserDataFolder + QStringLiteral("/profile/");
    f.PresetFolder = f.UserDataFolder + QStringLiteral("/profile/preset/");
    f.LogFolder = f.UserDataFolder + QStringLiteral("/log/");
    f.ConfigFile = f.UserDataFolder + QStringLiteral("/config/config.ini");
    f.TempFolder =
        GetSpecialFolder(sfTemplates) + QStringLiteral("Temps/") + QString::fromLatin1(kProductName) + u'/';
    return f;
}
