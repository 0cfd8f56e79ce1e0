// vantrel-cli desktop-actions: a freedesktop .desktop file with one "Convert with «name»"
// action per stored profile, each starting `vantrel mini INDEX %F`. With --kde it is a
// Dolphin service menu instead, which offers the same actions on selected pictures.
#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/profile_setup.h"
#include "cli/terminal_host.h"

#include "codecs/readable_mime_types.h"
#include "engine/atomic_file.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/working_folders.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <sys/stat.h>

namespace {
// A string value: backslash and line breaks are escaped.
QString DesktopString(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// One argument of an Exec line: quoted when it holds a reserved character, with '%'
// doubled so it is no field code.
QString ExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString arg = argument;
    arg.replace(u'%', QStringLiteral("%%"));
    bool quote = arg.isEmpty();
    for (const QChar c : arg)
        quote = quote || reserved.contains(c);
    if (!quote)
        return arg;
    QString out = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// The program's own picture by its full path (menus take a path as well as a theme name),
// or the desktop's generic picture icon when the data folder lacks it.
QString ProgramIconName() {
    const QString icon = GetWorkingFolders(QString()).ProgramIcon;
    return QFileInfo(icon).isFile() ? icon : QStringLiteral("image-x-generic");
}

QString ExecLine(const QStringList& arguments) {
    QStringList parts;
    for (const QString& argument : arguments)
        parts << ExecArgument(argument);
    // The Exec value is itself a string value, so its backslashes are escaped once more.
    return DesktopString(parts.join(u' '));
}

QString ActionName(const QString& profile) {
    return Texts::tr("Convert with \u00ab%1\u00bb").arg(profile);
}

QByteArray BuildDesktopFile(const QString& program, const TProfileList& profiles, bool serviceMenu) {
    const QStringList mimeTypes = ReadableMimeTypes();
    // A profile that cannot be read gets no action; the others keep their places, which
    // is what mini mode counts by.
    QList<int> usable;
    QStringList actions;
    for (int i = 0; i < profiles.Count; ++i)
        if (profiles.Items[i]->Readable()) {
            usable << i;
            actions << QStringLiteral("profile-%1").arg(i);
        }

    QStringList lines{QStringLiteral("[Desktop Entry]")};
    if (serviceMenu) {
        lines << QStringLiteral("Type=Service") << QStringLiteral("X-KDE-ServiceTypes=KonqPopupMenu/Plugin")
              << QStringLiteral("X-KDE-Submenu=Vantrel");
    } else {
        lines << QStringLiteral("Type=Application") << QStringLiteral("Version=1.4")
              << QStringLiteral("Name=Vantrel") << QStringLiteral("GenericName=Batch Image Converter")
              << QStringLiteral("Comment=Convert pictures with a stored Vantrel profile")
              // Opened with files or folders, the window starts with them in its list.
              << QStringLiteral("Exec=") + ExecLine({program}) + QStringLiteral(" %F")
              << QStringLiteral("Icon=") + ProgramIconName() << QStringLiteral("Terminal=false")
              << QStringLiteral("Categories=Graphics;2DGraphics;RasterGraphics;");
    }
    lines << QStringLiteral("MimeType=") + mimeTypes.join(u';') + u';';
    if (!actions.isEmpty())
        lines << QStringLiteral("Actions=") + actions.join(u';') + u';';
    for (qsizetype a = 0; a < usable.size(); ++a) {
        const int i = usable[a];
        lines << QString() << QStringLiteral("[Desktop Action %1]").arg(actions[a])
              << QStringLiteral("Name=") + DesktopString(ActionName(profiles.Items[i]->Name))
              << QStringLiteral("Icon=image-x-generic")
              << QStringLiteral("Exec=") + ExecLine({program, QStringLiteral("mini"), QString::number(i)}) +
                     QStringLiteral(" %F");
    }
    return lines.join(u'\n').toUtf8() + '\n';
}

const QString kOutput = QStringLiteral("output");
const QString kProgram = QStringLiteral("program");
const QString kKde = QStringLiteral("kde");

// The window program the actions start: in an installation its launcher in the folder of
// programs (which starts it on huge pages at once, and is the name that stays when the
// programs move), elsewhere the program beside this one.
QString WindowProgram() {
    const QString folder = GetProgramFolder();
    const QString launcher =
        QDir::cleanPath(folder + QStringLiteral(VANTREL_LAUNCHERS_FROM_PROGRAM "/vantrel"));
    if (folder.endsWith(QStringLiteral("/" VANTREL_PROGRAMS_INSTALL_DIR "/")) &&
        QFileInfo(launcher).isExecutable())
        return launcher;
    return folder + QStringLiteral("vantrel");
}

} // namespace

TCliSyntax DesktopActionsSyntax() {
    return {
        .Words = {"desktop-actions"},
        .Description = QStringLiteral(
            "Writes a .desktop file with one \"Convert with\" action per stored profile. Run it again after "
            "saving or deleting profiles: the actions name profiles by their place in the list."),
        .Options =
            {
                CliHelpOption(),
                {QCommandLineOption(
                     {"o", kOutput},
                     "Where to write it ('-' for standard output). Default: vantrel-profiles.desktop in the "
                     "user's applications folder, or with --kde in the user's service-menu folder.",
                     "FILE"),
                 TCliValue::File},
                {QCommandLineOption(
                     kProgram,
                     "The vantrel program the actions start (default: the one installed with vantrel-cli).",
                     "PATH"),
                 TCliValue::File},
                QCommandLineOption(kKde, "Write a Dolphin service menu instead of an application entry."),
            },
        .LongOptionsWithOneDash = false,
    };
}

int RunDesktopActionsCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    SetUpCliParser(parser, DesktopActionsSyntax(), {});
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return PrintCliHelp(parser);
    if (!parser.positionalArguments().isEmpty())
        return UsageError(
            QStringLiteral("'vantrel-cli desktop-actions' takes no file names; -o names the output"));

    TTerminalHost host(TCollisionAnswer::Rename, true);
    TZoProfileStore store(&host);
    QString error;
    if (!OpenCliProfileStore(store, &error)) {
        PrintError(error);
        return kExitSomeFailed;
    }
    const bool serviceMenu = parser.isSet(kKde);
    const QString program =
        QFileInfo(parser.isSet(kProgram) ? parser.value(kProgram) : WindowProgram()).absoluteFilePath();
    const QByteArray content = BuildDesktopFile(program, store.GetProfiles(), serviceMenu);

    QString output = parser.value(kOutput);
    if (output == QStringLiteral("-")) {
        std::fwrite(content.constData(), 1, size_t(content.size()), stdout);
        return kExitOk;
    }
    if (output.isEmpty()) {
        const QString base = serviceMenu
                                 ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                       QStringLiteral("/kio/servicemenus")
                                 : QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        output = base + QStringLiteral("/vantrel-profiles.desktop");
    }
    const QString folder = QFileInfo(output).absolutePath();
    if (!QFileInfo(folder).isDir() && !ForceFolder(folder)) {
        PrintError(QStringLiteral("cannot create the folder %1").arg(folder));
        return kExitSomeFailed;
    }
    TAtomicFile file(output);
    if (!file.Open() ||
        std::fwrite(content.constData(), 1, size_t(content.size()), file.Stream()) !=
            size_t(content.size()) ||
        !file.Commit(true)) {
        PrintError(QStringLiteral("%1: %2").arg(output, file.Error()));
        return kExitSomeFailed;
    }
    // Service menus are only offered when they are executable.
    if (serviceMenu)
        ::chmod(QFile::encodeName(output).constData(), 0755);
    std::printf("%s\n", output.toLocal8Bit().constData());
    return kExitOk;
}
