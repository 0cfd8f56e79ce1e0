// The main window as a person first sees it: no configuration, no profiles.
#pragma once

#include "engine/working_folders.h"
#include "ui/main_form.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

// Clears what an earlier test in the same process left behind (several share one HOME),
// then opens the window at the smallest size it allows. Null when it never shows.
inline std::unique_ptr<TMainForm> OpenFirstRunWindow() {
    const TWorkingFolders folders = GetWorkingFolders(QString());
    QFile::remove(folders.ConfigFile);
    QDir(folders.ProfileFolder).removeRecursively();
    auto window = std::make_unique<TMainForm>();
    window->resize(1024, 750);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}
