#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/source_list.h"
#include "cli/terminal_host.h"

#include "batch/image_manager.h"
#include "batch/memory_budget.h"
#include "batch/run_preparation.h"
#include "engine/stop_signals.h"
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "settings/activity_log.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

struct TCollisionName {
    const char* Name;
    TCollisionAnswer Answer;
};

const TCollisionName kCollisionNames[] = {
    {"rename", TCollisionAnswer::Rename},
    {"overwrite", TCollisionAnswer::Overwrite},
    {"skip", TCollisionAnswer::Skip},
};

QStringList CollisionNames() {
    QStringList names;
    for (const TCollisionName& c : kCollisionNames)
        names << QLatin1String(c.Name);
    return names;
}

const QString kOutput = QStringLiteral("output");
const QString kCollision = QStringLiteral("on-collision");
const QString kRecursive = QStringLiteral("recursive");
const QString kJobs = QStringLiteral("jobs");
const QString kQuiet = QStringLiteral("quiet");
const QString kMemory = QStringLiteral("memory");

// The last lines of a run: the count, and what ended it when a signal did. The exit
// status of a stopped run is the shell's for the signal.
int Finish(int written, int total, int status) {
    std::printf("converted %d of %d\n", written, total);
    std::fflush(stdout);
    if (const int signal = StopSignal()) {
        PrintError(QStringLiteral("stopped by %1").arg(StopSignalName(signal)));
        return 128 + signal;
    }
    return status;
}

} // namespace

TCliSyntax ConvertSyntax() {
    return {
        .Words = {"convert"},
        .Description = QStringLiteral("Converts images with the Vantrel engine."),
        .Options =
            {
                CliHelpOption(),
                {QCommandLineOption({"o", kOutput}, "Output folder (created when missing).", "DIR"),
                 TCliValue::Folder},
                {QCommandLineOption(kCollision, "When an output exists: rename|overwrite|skip.", "ANSWER",
                                    "rename"),
                 CollisionNames()},
                QCommandLineOption({"r", kRecursive}, "Take the images of sub-folders too."),
                QCommandLineOption({"j", kJobs}, "Images converted at once (default: all cores).", "N"),
                QCommandLineOption(kMemory,
                                   "Picture memory the run may hold at once, e.g. 512M or 2G (default: half of "
                                   "the memory).",
                                   "SIZE"),
                QCommandLineOption({"q", kQuiet}, "No progress bar."),
            },
        .ConvertOptions = true,
        .Arguments = {{"sources", "Image files, folders or http(s) addresses.", "FILE|FOLDER|URL..."}},
    };
}

int RunConvertCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const TCliOptionGroups groups = CreateConvertOptionGroups();
    SetUpCliParser(parser, ConvertSyntax(), groups);
    if (!ParseConvertOptions(parser, groups, arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return PrintCliHelp(parser);

    TConvertSetup setup;
    if (QString error; !ApplyConvertOptions(parser, groups, setup, &error))
        return UsageError(error);

    // Collision answer.
    const TCollisionName* collision = nullptr;
    for (const TCollisionName& c : kCollisionNames)
        if (parser.value(kCollision) == QLatin1String(c.Name))
            collision = &c;
    if (!collision)
        return UsageError(QStringLiteral("--on-collision takes rename, overwrite or skip, not \"%1\"")
                              .arg(parser.value(kCollision)));
    setup.OnCollision = collision->Answer;
    if (parser.isSet(kJobs)) {
        bool ok = false;
        setup.Jobs = parser.value(kJobs).toInt(&ok);
        if (!ok || setup.Jobs < 1)
            return UsageError(QStringLiteral("--jobs takes a whole number of at least 1"));
    }
    qint64 memory = 0;
    if (parser.isSet(kMemory)) {
        memory = ParseMemorySize(parser.value(kMemory));
        if (memory <= 0)
            return UsageError(QStringLiteral("--memory takes a size such as 512M or 2G, not \"%1\"")
                                  .arg(parser.value(kMemory)));
    }

    // Destination: the option's folder is checked here, as a usage error; the run's
    // preparation checks it again as it does for every program.
    const QString outputDir =
        QDir(parser.isSet(kOutput) ? parser.value(kOutput) : QDir::currentPath()).absolutePath();
    if (!QFileInfo(outputDir).isDir() && !ForceFolder(outputDir))
        return UsageError(QStringLiteral("cannot create the output folder %1").arg(outputDir));
    if (CheckFolderWritable(outputDir) != 1)
        return UsageError(QStringLiteral("the output folder %1 is not writable").arg(outputDir));
    setup.Settings.Destination = outputDir;

    // Sources.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return UsageError(QStringLiteral("no sources given; 'vantrel-cli convert --help' shows the usage"));
    setup.Recursive = parser.isSet(kRecursive);
    setup.Quiet = parser.isSet(kQuiet);
    TTerminalHost host(setup.OnCollision, setup.Quiet);
    // Ctrl-C, SIGTERM and SIGHUP stop the run like Cancel: what is done stays, nothing
    // half-written does, and the count is still printed.
    CatchStopSignals();
    // The libraries' warnings about single files go to the activity log; the terminal
    // gets one line per file that failed.
    StartActivityLog(TLog::Instance(), GetWorkingFolders(QString::fromLatin1(kProductName)), true);
    TZoImageManager engine;
    engine.SetHost(&host);
    engine.SetJobs(setup.Jobs);
    engine.SetMemoryBudget(memory);

    // Downloaded sources live in a temporary folder that goes with `sources`.
    const TSourceList sources = CollectSources(positional, parser.isSet(kRecursive), &engine);
    for (const QString& missing : sources.Missing)
        PrintError(missing + QStringLiteral(": no such file or folder"));
    const int total = int(sources.Files.size() + sources.Missing.size() + sources.FailedUrls.size());
    if (StopSignal())
        return Finish(0, total, kExitSomeFailed);
    setup.RotateSources(sources.Files);

    TRunOptions options;
    options.MissingFolder = TMissingFolder::Create;
    TPrepareResult prepared = TPrepareResult::Ready;
    const std::unique_ptr<TPreparedRun> run = PrepareRun(setup.Settings, sources.Files, options, &host, &prepared);
    if (prepared == TPrepareResult::PatternRefused || prepared == TPrepareResult::DestinationRefused)
        return kExitUsage;

    // Every source or page that produced nothing makes the run incomplete; each of them
    // has had its line on stderr.
    const bool fetchedAll = sources.Missing.isEmpty() && sources.FailedUrls.isEmpty();
    if (setup.Settings.InOneDoc()) {
        TConvertReturnInfo result;
        if (run)
            result = engine.ConvertImages(run->Request());
        const bool complete = result.Written == result.Total && result.Failed == 0 && fetchedAll && !host.Failures();
        return Finish(result.Written, result.Total, complete ? kExitOk : kExitSomeFailed);
    }

    // Only an answer to an existing output is a skip; a source without a name failed.
    const int skipped = run ? run->SkippedCount() : 0;
    TConvertReturnInfo result;
    if (run)
        result = engine.ConvertImages(run->Request());
    if (skipped)
        std::fprintf(stderr, "skipped %d existing output(s)\n", skipped);
    const bool complete = result.Written + skipped == total && result.Failed == 0 && fetchedAll;
    return Finish(result.Written, total, complete ? kExitOk : kExitSomeFailed);
}
