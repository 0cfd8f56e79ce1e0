// The one application object of the benchmark program: a GUI application on the
// offscreen platform, since drawing text (watermarks) needs fonts.
#pragma once

#include <QGuiApplication>

inline QCoreApplication& BenchApp() {
    static int argc = 1;
    static char name[] = "vantrel_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return *QCoreApplication::instance();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}
