// The tree `cmake --install` makes, installed by ctest into a temporary prefix before
// these run: the programs with their data, the desktop entry, AppStream metainfo, icons,
// manual pages and shell completions, each checked with the tool a desktop or a person
// would use on it.
#include "cli/cli_run.h"
#include "support/fixtures.h"
#include "support/installed_program.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString kPrefix = QStringLiteral(VANTREL_TEST_PREFIX);
const QString kAppId = QStringLiteral(VANTREL_APP_ID);

QString Installed(const QString& relative) {
    return kPrefix + u'/' + relative;
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The flags that `vantrel-cli ARGS --help` lists: "--output" and "-o" of "  -o, --output <DIR>".
QStringList HelpFlags(const QStringList& verb) {
    const TCliRun help = RunCli(verb + QStringList{QStringLiteral("--help")});
    EXPECT_EQ(help.Exit, 0) << verb.join(u' ').toStdString();
    QStringList flags;
    static const QRegularExpression line(QStringLiteral("^  (-\\w), (--[\\w-]+)|^  (--[\\w-]+)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(help.Out); it.hasNext();) {
        const auto match = it.next();
        for (int group = 1; group <= 3; ++group)
            if (match.hasCaptured(group) && !match.captured(group).isEmpty())
                flags << match.captured(group);
    }
    return flags;
}

// The manual page as `man` shows it; with groff's complaints in `warnings`.
QString RenderedPage(const QString& page, QString* warnings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const TCliRun man =
        RunProgram(QStringLiteral("/usr/bin/man"), {QStringLiteral("-l"), page}, {}, environment);
    EXPECT_EQ(man.Exit, 0) << man.Err.toStdString();
    // groff itself, every warning on: the page must not lean on anything it forgives.
    const QString roff = RunTool(QStringLiteral("/usr/bin/zcat"), {page});
    QProcess groff;
    groff.start(QStringLiteral("/usr/bin/groff"), {QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                                                   QStringLiteral("-ww"), QStringLiteral("-z")});
    groff.write(roff.toUtf8());
    groff.closeWriteChannel();
    groff.waitForFinished(60000);
    *warnings = QString::fromUtf8(groff.readAllStandardError());
    return man.Out;
}

} // namespace

TEST(InstalledTree, HoldsTheProgramsTheirDataAndTheDesktopFiles) {
    QStringList expected = {
        "bin/vantrel",
        "bin/vantrel-cli",
        "share/applications/" + kAppId + ".desktop",
        "share/metainfo/" + kAppId + ".metainfo.xml",
        "share/man/man1/vantrel.1.gz",
        "share/man/man1/vantrel-cli.1.gz",
        "share/bash-completion/completions/vantrel-cli",
        "share/zsh/vendor-completions/_vantrel-cli",
        "share/fish/vendor_completions.d/vantrel-cli.fish",
        "share/icons/hicolor/scalable/apps/vantrel.svg",
        "share/doc/vantrel/copyright",
        "share/doc/vantrel/changelog.gz",
    };
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo(Installed(file)).isFile()) << file.toStdString();
    // The folder of programs holds the launchers; the programs and the module of the
    // rarer formats' libraries have folders of their own.
    const QString programs = QStringLiteral(VANTREL_TEST_PROGRAMS_DIR "/");
    for (const QString& program : {QStringLiteral("bin/vantrel"), QStringLiteral("bin/vantrel-cli"),
                                   programs + "vantrel", programs + "vantrel-cli"})
        EXPECT_TRUE(QFileInfo(Installed(program)).isExecutable()) << program.toStdString();
    EXPECT_TRUE(
        QFileInfo(Installed(QStringLiteral(VANTREL_TEST_CODECS_DIR "/vantrel-codec-libraries.so"))).isFile());
    EXPECT_LT(QFileInfo(Installed(QStringLiteral("bin/vantrel-cli"))).size(), 1 << 20)
        << "a launcher, not the program";

    // The icon in each fixed size of the theme, drawn at that size with its transparency.
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QString path =
            Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/vantrel.png").arg(size));
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << path.toStdString();
        EXPECT_EQ(icon.size(), QSize(size, size)) << path.toStdString();
        EXPECT_TRUE(icon.hasAlphaChannel()) << path.toStdString();
        EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << "the corner is see-through at " << size;
    }

    // The data is the build tree's, less the translation sources and templates.
    const QString built = QStringLiteral(VANTREL_BUILD_DIR "/data");
    QSet<QString> wanted;
    for (const QString& file : FilesUnder(built))
        if (!file.endsWith(QStringLiteral(".ts")) && !file.endsWith(QStringLiteral(".in")))
            wanted.insert(file);
    const QString data = Installed(QStringLiteral("share/vantrel/data"));
    EXPECT_EQ(FilesUnder(data), wanted);
    for (const QString& file :
         {QStringLiteral("const.dat"), QStringLiteral("filter.xml"), QStringLiteral("manual.html"),
          QStringLiteral("skin/Laconic.skn"), QStringLiteral("translations/vantrel_de.qm"),
          QStringLiteral("translations/vantrel_fr.qm")})
        EXPECT_TRUE(wanted.contains(file)) << file.toStdString();
    for (const QString& file : wanted) {
        QFile a(built + u'/' + file), b(data + u'/' + file);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << file.toStdString();
    }
}

TEST(InstalledTree, DesktopEntryAndMetainfoPassTheirValidators) {
    const QString desktop = Installed("share/applications/" + kAppId + ".desktop");
    bool valid = false;
    QString errors;
    const QString said =
        RunTool(QStringLiteral("/usr/bin/desktop-file-validate"), {desktop}, &valid, &errors);
    EXPECT_TRUE(valid && said.isEmpty()) << said.toStdString() << errors.toStdString();

    const QString metainfo = Installed("share/metainfo/" + kAppId + ".metainfo.xml");
    const QString verdict =
        RunTool(QStringLiteral("/usr/bin/appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo}, &valid, &errors);
    EXPECT_TRUE(valid) << verdict.toStdString() << errors.toStdString();

    // "Open with Vantrel" hands the files to the window, for every type the readers take.
    const QString entry = ReadText(desktop);
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=vantrel %F\n"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=vantrel\n"))) << entry.toStdString();
    const TCliRun types = RunCli({QStringLiteral("options"), QStringLiteral("--mime-types")});
    ASSERT_EQ(types.Exit, 0);
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=") + types.Out)) << entry.toStdString();
    for (const char* type : {"image/jpeg", "image/png", "image/tiff", "image/gif", "image/bmp", "image/webp",
                             "image/jp2", "image/svg+xml", "image/x-tga", "image/vnd.adobe.photoshop",
                             "image/x-portable-pixmap", "image/x-canon-cr2", "image/x-adobe-dng"})
        EXPECT_TRUE(types.Out.contains(QLatin1String(type) + u';')) << type;
    // An extension another program shares names only the picture's type.
    EXPECT_FALSE(types.Out.contains(QStringLiteral("application/vnd.visio"))) << types.Out.toStdString();

    // The release is this build's version; the metainfo names the entry it launches.
    const QString meta = ReadText(metainfo);
    EXPECT_TRUE(
        meta.contains(QStringLiteral("<release version=\"%1\"").arg(QStringLiteral(VANTREL_VERSION))));
    EXPECT_TRUE(
        meta.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kAppId)));
}

// Software centres take screenshots from the web only: told where docs/screenshots is
// published, the metainfo lists every picture there (the first as the default) and
// still passes the validator; without an address it names none.
TEST(InstalledTree, MetainfoListsThePublishedScreenshots) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString written = work.filePath(QStringLiteral("with.metainfo.xml"));
    const TCliRun script = RunProgram(
        QStringLiteral(VANTREL_CMAKE),
        {QStringLiteral("-DSOURCE_DIR=" VANTREL_SOURCE_DIR), QStringLiteral("-DOUTPUT=") + written,
         QStringLiteral("-DVANTREL_APP_ID=") + kAppId, QStringLiteral("-DPROJECT_VERSION=" VANTREL_VERSION),
         QStringLiteral("-DVANTREL_RELEASE_DATE=2026-12-13"),
         QStringLiteral("-DVANTREL_SCREENSHOT_URL=https://pictures.example.net/vantrel/"),
         QStringLiteral("-P"), QStringLiteral(VANTREL_SOURCE_DIR "/scripts/metainfo.cmake")});
    ASSERT_EQ(script.Exit, 0) << script.Err.toStdString();

    bool valid = false;
    QString errors;
    const QString verdict =
        RunTool(QStringLiteral("/usr/bin/appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), written}, &valid, &errors);
    EXPECT_TRUE(valid) << verdict.toStdString() << errors.toStdString();

    const QString meta = ReadText(written);
    const QStringList pictures = QDir(QStringLiteral(VANTREL_SOURCE_DIR "/docs/screenshots"))
                                     .entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& picture : pictures)
        EXPECT_TRUE(
            meta.contains(QStringLiteral("<image type=\"source\">https://pictures.example.net/vantrel/") +
                          picture + QStringLiteral("</image>")))
            << picture.toStdString() << meta.toStdString();
    EXPECT_EQ(meta.count(QStringLiteral("<screenshot type=\"default\">")), 1) << meta.toStdString();
    EXPECT_EQ(meta.count(QStringLiteral("<caption>")), pictures.size()) << meta.toStdString();

    // The build of these tests was told no address: its metainfo names no picture.
    if (QStringLiteral(VANTREL_SCREENSHOT_URL).isEmpty())
        EXPECT_FALSE(ReadText(Installed("share/metainfo/" + kAppId + ".metainfo.xml"))
                         .contains(QStringLiteral("<screenshots>")));
}

TEST(InstalledTree, ManualPagesRenderAndListEveryVerbAndFlag) {
    QString warnings;
    const QString cliPage = RenderedPage(Installed("share/man/man1/vantrel-cli.1.gz"), &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
    const QString windowPage = RenderedPage(Installed("share/man/man1/vantrel.1.gz"), &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
    EXPECT_TRUE(cliPage.startsWith(QStringLiteral("VANTREL-CLI(1)"))) << cliPage.left(200).toStdString();
    EXPECT_TRUE(windowPage.startsWith(QStringLiteral("VANTREL(1)"))) << windowPage.left(200).toStdString();

    const QString bash = ReadText(Installed("share/bash-completion/completions/vantrel-cli"));
    const QString fish = ReadText(Installed("share/fish/vendor_completions.d/vantrel-cli.fish"));
    const QString zsh = ReadText(Installed("share/zsh/vendor-completions/_vantrel-cli"));
    const QStringList verbs[] = {
        {"convert"}, {"preview"}, {"profile", "save"}, {"desktop-actions"}, {"options"}};
    for (const QStringList& verb : verbs) {
        const QString name = verb.join(u' ');
        EXPECT_TRUE(cliPage.contains(QStringLiteral("vantrel-cli ") + name)) << name.toStdString();
        const QStringList flags = HelpFlags(verb);
        EXPECT_GT(flags.size(), 3) << name.toStdString();
        for (const QString& flag : flags) {
            // The flag as a word of its own: in text, a quoted list or a case pattern.
            const QRegularExpression word(
                QStringLiteral("(^|[\\s,'(|])%1($|[\\s,='|)])").arg(QRegularExpression::escape(flag)));
            EXPECT_TRUE(word.match(cliPage).hasMatch()) << name.toStdString() << ": " << flag.toStdString();
            EXPECT_TRUE(word.match(bash).hasMatch()) << name.toStdString() << ": " << flag.toStdString();
            const QString fishName =
                (flag.startsWith(QStringLiteral("--")) ? QStringLiteral(" -l ") : QStringLiteral(" -s ")) +
                flag.mid(flag.startsWith(QStringLiteral("--")) ? 2 : 1) + u' ';
            EXPECT_TRUE(fish.contains(fishName)) << name.toStdString() << ": " << flag.toStdString();
            EXPECT_TRUE(zsh.contains(flag + u'[') || zsh.contains(flag + QStringLiteral("=[")))
                << name.toStdString() << ": " << flag.toStdString();
        }
    }
    // The window page has every settings flag with its start value.
    for (const char* text :
         {"--jpeg-quality", "Start value: 80", "--png-filter", "--tiff-compression", "mini INDEX"})
        EXPECT_TRUE(windowPage.contains(QLatin1String(text))) << text;
}

TEST(InstalledTree, BashCompletesVerbsFlagsValuesAndFiles) {
    // A stored profile and files to complete, in a working folder of the test.
    const QString bin = Installed(QStringLiteral("bin"));
    ASSERT_EQ(RunInstalled(bin, QStringLiteral("vantrel-cli"), {"profile", "save", "Web small"}).Exit, 0);
    QTemporaryDir work(QDir::homePath() + QStringLiteral("/complete-XXXXXX"));
    WriteFixture(work.filePath(QStringLiteral("photo one.jpg")), MakeTestPicture(8, 8));
    QDir(work.path()).mkdir(QStringLiteral("folder"));
    WriteFixture(work.filePath(QStringLiteral("folder.png")), MakeTestPicture(8, 8));

    struct TCase {
        const char* Line; // the words typed, the last one being completed
        const char* Offered;
    };
    const TCase cases[] = {
        {"vantrel-cli con", "convert"},
        {"vantrel-cli --ver", "--version"},
        {"vantrel-cli convert --png-fi", "--png-filter"},
        {"vantrel-cli convert --png-filter ''", "none|sub|paeth|up|avg|all"},
        {"vantrel-cli preview -f ti", "tif|tiff"},
        {"vantrel-cli convert --on-collision ''", "rename|overwrite|skip"},
        {"vantrel-cli convert --jpeg-quality ''", ""},
        {"vantrel-cli convert --align b", "bl|bc|br"},
        {"vantrel-cli profile ''", "save|delete|--help"},
        {"vantrel-cli profile save --over", "--overwrite"},
        {"vantrel-cli profile delete ''", "Web small"},
        {"vantrel-cli options --completion ''", "bash|zsh|fish"},
        {"vantrel-cli convert ph", "photo one.jpg"},
        {"vantrel-cli convert -o fol", "folder"},
        {"vantrel-cli info fol", "folder|folder.png"},
    };
    QString script = QStringLiteral("source '%1' || exit 3\n")
                         .arg(Installed("share/bash-completion/completions/vantrel-cli"));
    script += QStringLiteral("complete -p vantrel-cli >/dev/null || exit 4\n");
    for (const TCase& c : cases)
        script += QStringLiteral("COMP_WORDS=(%1); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _vantrel_cli; "
                                 "(IFS='|'; echo \"${COMPREPLY[*]}\")\n")
                      .arg(QString::fromUtf8(c.Line));
    QProcessEnvironment environment = InstalledProgramEnvironment();
    environment.insert(QStringLiteral("PATH"), bin + u':' + environment.value(QStringLiteral("PATH")));
    const TCliRun bash =
        RunProgram(QStringLiteral("/bin/bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script},
                   work.path(), environment);
    ASSERT_EQ(bash.Exit, 0) << bash.Err.toStdString();
    const QStringList offered = bash.Out.split(u'\n');
    ASSERT_EQ(offered.size(), qsizetype(std::size(cases)) + 1) << bash.Out.toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        QStringList got = offered[qsizetype(i)].split(u'|', Qt::SkipEmptyParts);
        QStringList want = QString::fromUtf8(cases[i].Offered).split(u'|', Qt::SkipEmptyParts);
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << cases[i].Line;
    }
}

TEST(InstalledTree, FishAndZshCompletionsLoad) {
    const QString fish = Installed("share/fish/vendor_completions.d/vantrel-cli.fish");
    const TCliRun completed = RunProgram(
        QStringLiteral("/usr/bin/fish"),
        {QStringLiteral("--no-config"), QStringLiteral("-c"),
         QStringLiteral(
             "source '%1'; and complete -C 'vantrel-cli convert --png-fi'; and complete -C 'vantrel-cli "
             "convert --on-collision s'")
             .arg(fish)});
    ASSERT_EQ(completed.Exit, 0) << completed.Err.toStdString();
    EXPECT_TRUE(completed.Err.isEmpty()) << completed.Err.toStdString();
    EXPECT_TRUE(completed.Out.startsWith(QStringLiteral("--png-filter\t"))) << completed.Out.toStdString();
    EXPECT_TRUE(completed.Out.contains(QStringLiteral("\nskip\t"))) << completed.Out.toStdString();

    // zsh: the function parses and autoloads from the folder Debian's zsh searches.
    const QString folder = Installed(QStringLiteral("share/zsh/vendor-completions"));
    const TCliRun zsh = RunProgram(
        QStringLiteral("/usr/bin/zsh"),
        {QStringLiteral("-f"), QStringLiteral("-c"),
         QStringLiteral("fpath=('%1' $fpath); autoload -Uz +X _vantrel-cli && whence -w _vantrel-cli")
             .arg(folder)});
    EXPECT_EQ(zsh.Exit, 0) << zsh.Err.toStdString();
    EXPECT_EQ(zsh.Out, QStringLiteral("_vantrel-cli: function\n")) << zsh.Err.toStdString();
    EXPECT_TRUE(zsh.Err.isEmpty()) << zsh.Err.toStdString();
}

// The programs find their data relative to themselves: from the prefix, and from a copy
// of the whole tree elsewhere, never from the build tree.
TEST(InstalledTree, ProgramsRunFromThePrefixAndFromAMovedCopy) {
    ExpectInstalledProgramsWork(Installed(QStringLiteral("bin")),
                                Installed(QStringLiteral("share/vantrel/data")));

    QTemporaryDir moved(QDir::homePath() + QStringLiteral("/moved-XXXXXX"));
    bool copied = false;
    RunTool(QStringLiteral("/bin/cp"), {QStringLiteral("-a"), kPrefix + QStringLiteral("/."), moved.path()},
            &copied);
    ASSERT_TRUE(copied);
    ExpectInstalledProgramsWork(moved.filePath(QStringLiteral("bin")),
                                moved.filePath(QStringLiteral("share/vantrel/data")));

    // Without its data a program says so rather than reading another tree's.
    QDir(moved.filePath(QStringLiteral("share/vantrel"))).removeRecursively();
    const TCliRun version =
        RunInstalled(moved.filePath(QStringLiteral("bin")), QStringLiteral("vantrel-cli"), {"--version"});
    EXPECT_TRUE(version.Out.endsWith(QStringLiteral(" (missing)\n"))) << version.Out.toStdString();

    const TCliRun help =
        RunInstalled(Installed(QStringLiteral("bin")), QStringLiteral("vantrel"), {"--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("  vantrel mini INDEX FILE...\n")))
        << help.Out.toStdString();
}

// The launcher in the folder of programs starts the installed program with the
// huge-page tunable set, and keeps the user's own tunables in the marker the program
// gives back to the programs it starts.
TEST(InstalledTree, TheLauncherStartsTheProgramOnHugePages) {
    QProcess run;
    QProcessEnvironment environment = InstalledProgramEnvironment();
    environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.arena_max=4"));
    run.setProcessEnvironment(environment);
    // Names read from standard input keep the program waiting while it is looked at.
    run.start(Installed(QStringLiteral("bin/vantrel-cli")),
              {QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("--files-from"),
               QStringLiteral("-")});
    ASSERT_TRUE(run.waitForStarted());
    const QString proc = QStringLiteral("/proc/%1/").arg(run.processId());
    QString program;
    QStringList variables;
    for (int wait = 0; wait < 200 && !program.endsWith(QLatin1String("/vantrel-cli")); ++wait) {
        QThread::msleep(50);
        program = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
        if (program == QFileInfo(Installed(QStringLiteral("bin/vantrel-cli"))).canonicalFilePath())
            program.clear(); // still the launcher
    }
    QFile environ(proc + QStringLiteral("environ"));
    if (environ.open(QIODevice::ReadOnly))
        variables = QString::fromLocal8Bit(environ.readAll()).split(QChar(u'\0'), Qt::SkipEmptyParts);
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(
        program,
        QFileInfo(Installed(QStringLiteral(VANTREL_TEST_PROGRAMS_DIR "/vantrel-cli"))).canonicalFilePath());
    // glibc cuts its copy of the tunables apart where it parses them: the two show as
    // neighbours.
    const qsizetype tunables = variables.indexOf(QStringLiteral("GLIBC_TUNABLES=glibc.malloc.arena_max=4"));
    EXPECT_TRUE(tunables >= 0 && variables.value(tunables + 1) == QStringLiteral("glibc.malloc.hugetlb=1"))
        << variables.join(u' ').toStdString();
    EXPECT_TRUE(variables.contains(QStringLiteral("VANTREL_RESTARTED=+glibc.malloc.arena_max=4")))
        << variables.join(u' ').toStdString();
}

// The program started by the launcher does not start itself a second time: two
// programs are executed in all, the launcher and the program.
TEST(InstalledTree, TheLauncherSavesTheProgramsSecondStart) {
    QTemporaryDir work;
    const QString trace = work.filePath(QStringLiteral("execs"));
    const TCliRun run =
        RunProgram(QStringLiteral("/usr/bin/strace"),
                   {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                    QStringLiteral("trace=execve"), QStringLiteral("-o"), trace,
                    Installed(QStringLiteral("bin/vantrel-cli")), QStringLiteral("--version")},
                   work.path(), InstalledProgramEnvironment());
    QFile log(trace);
    const QStringList execs =
        log.open(QIODevice::ReadOnly)
            ? QString::fromLocal8Bit(log.readAll()).split(u'\n').filter(QStringLiteral("execve("))
            : QStringList();
    // Not even the launcher's own start traced: this machine does not let strace follow.
    if (execs.isEmpty())
        GTEST_SKIP() << "strace cannot follow a program here: " << run.Err.toStdString();
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    ASSERT_EQ(execs.size(), 2) << execs.join(u'\n').toStdString();
    EXPECT_TRUE(execs[1].contains(QStringLiteral(VANTREL_TEST_PROGRAMS_DIR "/vantrel-cli\"")))
        << execs[1].toStdString();
}

// Desktop actions written by the installed vantrel-cli start the window through its
// launcher in the folder of programs, not the program behind it.
TEST(InstalledTree, DesktopActionsNameTheLauncher) {
    const TCliRun run =
        RunProgram(Installed(QStringLiteral("bin/vantrel-cli")),
                   {QStringLiteral("desktop-actions"), QStringLiteral("-o"), QStringLiteral("-")}, QString(),
                   InstalledProgramEnvironment());
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QString launcher = QFileInfo(Installed(QStringLiteral("bin/vantrel"))).absoluteFilePath();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("\nExec=") + launcher + QStringLiteral(" %F\n")))
        << run.Out.toStdString();
}
