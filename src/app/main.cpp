// vantrel: the main window, or with the first argument "mini", mini mode.
#include "engine/huge_pages.h"
#include "engine/run_mode.h"
#include "engine/stop_signals.h"
#include "engine/window_usage.h"
#include "mini/mini_form.h"
#include "ui/main_form.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    // Help and version need no display.
    if (argc == 2 && (IsWindowHelpArgument(QString::fromLocal8Bit(argv[1])) ||
                      IsWindowVersionArgument(QString::fromLocal8Bit(argv[1])))) {
        const QString text =
            IsWindowHelpArgument(QString::fromLocal8Bit(argv[1])) ? WindowHelpText() : WindowVersionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    StartWithHugePages(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());

    const QStringList args = QApplication::arguments().mid(1);
    if (RunModeFor(args) == TRunMode::Mini) {
        // A signal stops the run as Cancel does; the program then ends with the
        // shell's status for that signal.
        CatchStopSignals();
        TForm1 mini(args.mid(1));
        QObject::connect(&mini, &TForm1::Finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        mini.show();
        const int status = app.exec();
        return StopSignal() ? 128 + StopSignal() : status;
    }
    // Files and folders named on the command line ("Open With" of a file manager) start
    // in the list, added once the window is on screen.
    TMainForm window;
    window.show();
    if (!args.isEmpty())
        QTimer::singleShot(0, &window, [&window, args] { window.AddItems(args); });
    return app.exec();
}
