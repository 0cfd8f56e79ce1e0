// vantrel-cli: headless batch conversion with the same engine as the window.
#include "cli/cli_commands.h"
#include "cli/cli_verbs.h"
#include "cli/terminal_host.h"

#include "engine/huge_pages.h"
#include "engine/working_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
void PrintUsage(FILE* to) {
    std::fprintf(to, "Usage: vantrel-cli VERB [options] ...\n\nVerbs:\n");
    for (const TCliVerb& verb : CliVerbs())
        std::fprintf(to, "  %-37s %s\n", verb.Usage, verb.Summary);
    std::fprintf(to, "\n'vantrel-cli VERB --help' lists the options of a verb.\n");
}

// The version, and the program data this copy reads, so a person can tell which
// installation answers.
void PrintVersion() {
    std::printf("vantrel-cli %s\n", VANTREL_VERSION);
    const QString data = GetDataRoot() + QStringLiteral("data/");
    const bool found = QFileInfo(GetWorkingFolders(QString()).ConstDataFile).isFile();
    std::printf("program data: %s%s\n", QDir::toNativeSeparators(data).toLocal8Bit().constData(),
                found ? "" : " (missing)");
}
} // namespace

// The offscreen platform complains about a missing runtime folder, which a terminal
// program never needs; everything else Qt says still reaches stderr.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

int main(int argc, char** argv) {
    StartWithHugePages(argv);
    qInstallMessageHandler(FilterQtMessages);
    // Text drawing (watermarks) needs a GUI application; the offscreen platform keeps
    // it free of any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));

    QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    const QString verb = args.at(1);
    if (IsCliHelpArgument(verb) || verb == QStringLiteral("help")) {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (verb == QStringLiteral("--version")) {
        PrintVersion();
        return kExitOk;
    }
    for (const TCliVerb& v : CliVerbs())
        if (verb == QLatin1String(v.Name)) {
            args.removeAt(1);
            return v.Run(args);
        }
    PrintError(QStringLiteral("unknown verb \"%1\"; 'vantrel-cli --help' lists them").arg(verb));
    return kExitUsage;
}
