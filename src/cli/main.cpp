// vantrel-cli: headless batch conversion with the same engine as the window.
#include "cli/cli_commands.h"
#include "cli/terminal_host.h"

#include "engine/huge_pages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

namespace {
struct TVerb {
    const char* Name;
    int (*Run)(const QStringList&);
    const char* Summary;
};

const TVerb kVerbs[] = {
    {"convert", RunConvertCommand, "convert [options] FILE|FOLDER|URL...  convert images"},
    {"preview", RunPreviewCommand,
     "preview [options] -o OUT.png FILE       write what the window's preview shows for FILE"},
    {"info", RunInfoCommand, "info FILE                             describe an image as the reader sees it"},
    {"profiles", RunProfilesCommand, "profiles                              list the stored profiles with their index"},
    {"profile", RunProfileCommand, "profile save NAME [options]           store convert options as a profile (or delete NAME)"},
    {"desktop-actions", RunDesktopActionsCommand,
     "desktop-actions [-o FILE]             write a .desktop file with one action per profile"},
    {"options", RunOptionsCommand, "options [--html]                      list every option with its values and start value"},
};

void PrintUsage(FILE* to) {
    std::fprintf(to, "Usage: vantrel-cli VERB [options] ...\n\nVerbs:\n");
    for (const TVerb& verb : kVerbs)
        std::fprintf(to, "  %s\n", verb.Summary);
    std::fprintf(to, "\n'vantrel-cli VERB --help' lists the options of a verb.\n");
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
    if (verb == QStringLiteral("--help") || verb == QStringLiteral("-h") || verb == QStringLiteral("help")) {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (verb == QStringLiteral("--version")) {
        std::printf("vantrel-cli %s\n", VANTREL_VERSION);
        return kExitOk;
    }
    for (const TVerb& v : kVerbs)
        if (verb == QLatin1String(v.Name)) {
            args.removeAt(1);
            return v.Run(args);
        }
    PrintError(QStringLiteral("unknown verb \"%1\"; 'vantrel-cli --help' lists them").arg(verb));
    return kExitUsage;
}
