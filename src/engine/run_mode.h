// The program's two run modes, chosen by its first argument.
#pragma once

#include <QStringList>

enum class TRunMode { MainWindow, Mini };

// Exactly "mini" (case-sensitive) selects mini mode; anything else the main window.
// `arguments` are the program's arguments without the program name.
inline TRunMode RunModeFor(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments.first() == QLatin1String("mini") ? TRunMode::Mini
                                                                              : TRunMode::MainWindow;
}
