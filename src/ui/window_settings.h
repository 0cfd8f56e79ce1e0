// What the window reads from the settings subsystem: the remembered folders of
// config.ini and the program information of the data folder. The window keeps its
// own fields; this file moves them to and from the settings records.
#pragma once

#include "engine/working_folders.h"
#include "ui/dialogs/about_dlg.h"

#include <QStringList>
#include <QUrl>

class IZoHost;

struct TWindowMemory {
    QStringList Folders; // destination history, most recent first
    bool AlwaysShow = true;
    QString OpenImageDir;
    QString SelFolderDir;
    QString DesFolderDir;
    bool Recursive = false;
    QString Language; // empty until one is chosen in the language dialog
};

// The caller fills the folders with their defaults first. False when nothing was read.
bool LoadWindowMemory(const TWorkingFolders& folders, TWindowMemory& memory);
// False when nothing could be written.
bool SaveWindowMemory(const TWorkingFolders& folders, const TWindowMemory& memory);

struct TWindowProgramData {
    TAboutInfo About;
    // The three web-page commands' addresses; relative ones already resolved against
    // the program's data folder (they name the manual that ships with the program).
    QUrl HelpUrl;
    QUrl FeedbackUrl;
    QUrl HomePageUrl;
    // Name filters of the add-images dialog ("Name (*.a *.b)" joined by ";;").
    QString ImageFilter;
};

// False when there is no program information (the filter is filled either way).
bool ReadWindowProgramData(const TWorkingFolders& folders, IZoHost* host, TWindowProgramData& data);
