// Where the program keeps its files: its own folder (data, skins) and the per-user
// folders (profiles, presets, log, configuration, temporary files).
#pragma once

#include <QString>

struct TWorkingFolders {
    QString ProgramFolder;  // ends with '/'
    QString SkinFolder;     // no trailing slash
    QString DefaultSkin;    // skin/Laconic.skn
    QString ConstDataFile;  // data/const.dat
    QString FilterFile;     // data/filter.xml
    QString ProgramIcon;    // data/vantrel.svg
    QString PicturesFolder; // ends with '/'
    QString UserDataFolder; // no trailing slash
    QString ProfileFolder;  // ends with '/'
    QString PresetFolder;   // ends with '/'
    QString LogFolder;      // ends with '/'
    QString ConfigFile;
    QString TempFolder; // ends with '/'
};

// `appName` is AppName of the program information; empty means none was read, and the
// profile and preset folders use the product name instead. Nothing is created here.
TWorkingFolders GetWorkingFolders(const QString& appName);

// The folder that holds data/: beside the executable in the build tree, or
// ../share/vantrel/ when installed (the install folders decide the exact path).
QString GetDataRoot();

constexpr const char* kProductName = "Vantrel";
