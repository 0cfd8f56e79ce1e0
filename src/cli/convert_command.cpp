/*
 * Runs the convert verb: parses the shared convert options with its own, turns each bad value into
 * a usage error (status 2), gathers sources from the arguments and --files-from, prepares the run
 * plan and either prints it (dry run) or converts it with the engine. The optional report is
 * written after the run and the count printed; status 1 follows when a source failed, was missing
 * or gave no image, or the report could not be written. A stop signal ends with 128 plus its
 * number.
 */
#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/dry_run.h"
#include "cli/files_from.h"
#include "cli/run_report.h"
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

// One table serves both the completion's choices (CollisionNames) and the lookup of --on-collision
// in RunConvertCommand, so both accept the same words.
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

// Each name is used both where the option is declared and where the parser is asked, so the two
// cannot differ.
const QString kOutput = QStringLiteral("output");
const QString kCollision = QStringLiteral("on-collision");
const QString kRecursive = QStringLiteral("recursive");
const QString kJobs = QStringLiteral("jobs");
const QString kQuiet = QStringLiteral("quiet");
const QString kMemory = QStringLiteral("memory");
const QString kFilesFrom = QStringLiteral("files-from");
const QString kNul = QStringLiteral("null");
const QString kDryRun = QStringLiteral("dry-run");
const QString kReport = QStringLiteral("report");
const QString kCounterStart = QStringLiteral("counter-start");
const QString kKeepFolders = QStringLiteral("keep-folders");

// "--report json FILE" arrives as three words; the parser takes one value per option,
// so the two become one ("json FILE"), split again at the first blank.
void JoinReportWords(QStringList& arguments) {
    // Index 0 is skipped, and i + 2 < size requires both following words to exist; a "--" ends the
    // options, so nothing after it is joined. Example: {…, "--report", "json", "run.json"} becomes
    // {…, "--report=json run.json"}. Only the spelling "--report" is joined.
    for (qsizetype i = 1; i + 2 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            return;
        if (arguments[i] == QLatin1String("--") + kReport) {
            arguments[i] = QStringLiteral("--%1=%2 %3").arg(kReport, arguments[i + 1], arguments[i + 2]);
            // After the removal the loop goes on with the word that followed the pair.
            arguments.remove(i + 1, 2);
        }
    }
}

struct TReportRequest {
    QString Format;
    QString Path; // empty: no report
};

// The --report value; false with a message when it is not "FORMAT FILE".
bool ParseReport(const QCommandLineParser& parser, TReportRequest& report, QString* error) {
    if (!parser.isSet(kReport))
        return true;
    const QString value = parser.value(kReport);
    // Without a blank, indexOf gives -1 and left(-1) the whole value, so Path stays empty and the
    // check below refuses it; "json run.json" gives Format "json" and Path "run.json".
    const qsizetype blank = value.indexOf(u' ');
    report.Format = value.left(blank);
    report.Path = blank < 0 ? QString() : value.mid(blank + 1);
    if (!TRunReport::Formats().contains(report.Format) || report.Path.isEmpty()) {
        *error = QStringLiteral("--report takes a format and a file, e.g. --report json run.json");
        return false;
    }
    // Made absolute against the current folder at parse time.
    report.Path = QFileInfo(report.Path).absoluteFilePath();
    return true;
}

// Writes the report when one was asked for; false (with its line on stderr) when it
// could not be written.
bool WriteReport(const TReportRequest& request, const TRunReport& report, bool dryRun) {
    if (request.Path.isEmpty())
        return true;
    QString error;
    if (report.Write(request.Path, dryRun, &error))
        return true;
    PrintError(error);
    return false;
}

// The last lines of a run: the count, and what ended it when a signal did. The exit
// status of a stopped run is the shell's for the signal.
int Finish(int written, int total, int status) {
    // The count goes to stdout and is flushed before the signal's line on stderr, so both appear
    // in that order on one terminal.
    std::printf("converted %d of %d\n", written, total);
    std::fflush(stdout);
    if (const int signal = StopSignal()) {
        PrintError(QStringLiteral("stopped by %1").arg(StopSignalName(signal)));
        // For example SIGINT (2) gives 130.
        return 128 + signal;
    }
    return status;
}

} // namespace

// With ConvertOptions set, every option of the convert groups follows these in the parser, --help
// and completions.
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
                QCommandLineOption(
                    kMemory,
                    "Picture memory the run may hold at once, e.g. 512M or 2G (default: half of "
                    "the memory).",
                    "SIZE"),
                QCommandLineOption({"q", kQuiet}, "No progress bar."),
                {QCommandLineOption(kFilesFrom,
                                    "Also convert the files named in FILE, one a line ('-': standard input).",
                                    "FILE"),
                 TCliValue::File},
                QCommandLineOption({"0", kNul}, "With --files-from: the names are separated by NUL bytes."),
                QCommandLineOption(kDryRun,
                                   "Print each source and the output name it would get, with the expected "
                                   "size; write nothing."),
                {QCommandLineOption(kReport,
                                    "When the run ends, write one record per source (source, output, status, "
                                    "reason, sizes, time) to FILE.",
                                    "FORMAT FILE"),
                 TRunReport::Formats()},
                QCommandLineOption(
                    kCounterStart,
                    "The value of {Counter} for the first source (default 1), so that shards of "
                    "one job name their outputs as one run would.",
                    "N"),
                QCommandLineOption(
                    kKeepFolders,
                    "Mirror the sub-folders of a folder source (with -r) under the output folder."),
            },
        .ConvertOptions = true,
        .Arguments = {{"sources", "Image files, folders or http(s) addresses.", "FILE|FOLDER|URL..."}},
    };
}

int RunConvertCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const TCliOptionGroups groups = CreateConvertOptionGroups();
    SetUpCliParser(parser, ConvertSyntax(), groups);
    // The joining works on a copy; the caller's list stays as given.
    QStringList words = arguments;
    JoinReportWords(words);
    if (!ParseConvertOptions(parser, groups, words))
        return UsageError(parser.errorText());
    // Help is looked at only after parsing succeeded, so a bad line with --help still gives a
    // usage error.
    if (parser.isSet(QStringLiteral("help")))
        return PrintCliHelp(parser);

    TConvertSetup setup;
    if (QString error; !ApplyConvertOptions(parser, groups, setup, &error))
        return UsageError(error);

    // Collision answer.
    const TCollisionName* collision = nullptr;
    // The match is exact and case-sensitive; without the option the parser's default "rename" is
    // found, and any other word is a usage error.
    for (const TCollisionName& c : kCollisionNames)
        if (parser.value(kCollision) == QLatin1String(c.Name))
            collision = &c;
    if (!collision)
        return UsageError(QStringLiteral("--on-collision takes rename, overwrite or skip, not \"%1\"")
                              .arg(parser.value(kCollision)));
    setup.OnCollision = collision->Answer;
    if (parser.isSet(kJobs)) {
        bool ok = false;
        // toInt fails on "4x" or an empty value; "0" parses but is refused by the check.
        setup.Jobs = parser.value(kJobs).toInt(&ok);
        if (!ok || setup.Jobs < 1)
            return UsageError(QStringLiteral("--jobs takes a whole number of at least 1"));
    }
    qint64 memory = 0;
    if (parser.isSet(kMemory)) {
        // Without --memory, memory stays 0 for SetMemoryBudget; a result of 0 or less from
        // ParseMemorySize counts as unreadable.
        memory = ParseMemorySize(parser.value(kMemory));
        if (memory <= 0)
            return UsageError(QStringLiteral("--memory takes a size such as 512M or 2G, not \"%1\"")
                                  .arg(parser.value(kMemory)));
    }

    TReportRequest reportRequest;
    if (QString error; !ParseReport(parser, reportRequest, &error))
        return UsageError(error);
    TRunOptions options;
    // A run creates a missing destination; a dry run only assumes it will exist.
    options.MissingFolder = TMissingFolder::Create;
    if (parser.isSet(kCounterStart)) {
        bool ok = false;
        options.CounterStart = parser.value(kCounterStart).toInt(&ok);
        // Unlike --jobs, 0 is accepted here.
        if (!ok || options.CounterStart < 0)
            return UsageError(QStringLiteral("--counter-start takes a whole number of at least 0"));
    }
    const bool dryRun = parser.isSet(kDryRun);
    if (dryRun)
        options.MissingFolder = TMissingFolder::Assume;
    setup.Settings.KeepFolders = parser.isSet(kKeepFolders);

    // Destination: the option's folder is checked here, as a usage error; the run's
    // preparation checks it again as it does for every program. A dry run creates
    // nothing: a missing folder is one the run would create.
    const QString outputDir =
        QDir(parser.isSet(kOutput) ? parser.value(kOutput) : QDir::currentPath()).absolutePath();
    const bool outputExists = QFileInfo(outputDir).isDir();
    // A missing folder is created unless this is a dry run; the writable check then runs for an
    // existing or created folder and is skipped only for a missing one in a dry run.
    // CheckFolderWritable must give exactly 1.
    if (!outputExists && !dryRun && !ForceFolder(outputDir))
        return UsageError(QStringLiteral("cannot create the output folder %1").arg(outputDir));
    if ((outputExists || !dryRun) && CheckFolderWritable(outputDir) != 1)
        return UsageError(QStringLiteral("the output folder %1 is not writable").arg(outputDir));
    setup.Settings.Destination = outputDir;

    // Sources: the arguments, then the names of --files-from.
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(kNul) && !parser.isSet(kFilesFrom))
        return UsageError(QStringLiteral("-0 applies to the names of --files-from"));
    if (parser.isSet(kFilesFrom)) {
        QStringList listed;
        QString error;
        if (!ReadFilesFrom(parser.value(kFilesFrom), parser.isSet(kNul), &listed, &error))
            return UsageError(error);
        // Names from --files-from come after the command-line arguments.
        positional += listed;
    }
    if (positional.isEmpty())
        return UsageError(QStringLiteral("no sources given; 'vantrel-cli convert --help' shows the usage"));
    setup.Recursive = parser.isSet(kRecursive);
    setup.Quiet = parser.isSet(kQuiet);
    // The terminal host answers collisions with the chosen answer and hides progress when quiet.
    TTerminalHost host(setup.OnCollision, setup.Quiet);
    // Ctrl-C, SIGTERM and SIGHUP stop the run like Cancel: what is done stays, nothing
    // half-written does, and the count is still printed.
    CatchStopSignals();
    // The libraries' warnings about single files go to the activity log; the terminal
    // gets one line per file that failed. A dry run writes no log either.
    if (!dryRun)
        StartActivityLog(TLog::Instance(), GetWorkingFolders(QString::fromLatin1(kProductName)), true);
    TZoImageManager engine;
    engine.SetHost(&host);
    engine.SetJobs(setup.Jobs);
    engine.SetMemoryBudget(memory);

    // Downloaded sources live in a temporary folder that goes with `sources`.
    const TSourceList sources = CollectSources(positional, parser.isSet(kRecursive), &engine);
    TRunReport report;
    for (const QString& missing : sources.Missing)
        PrintError(missing + QStringLiteral(": no such file or folder"));
    // Everything named counts: e.g. 3 files found, 1 missing name and 1 failed address give a
    // total of 5.
    const int total = int(sources.Files.size() + sources.Missing.size() + sources.FailedUrls.size());
    // A stop during collection ends before any preparation, with nothing written.
    if (StopSignal())
        return Finish(0, total, kExitSomeFailed);
    setup.RotateSources(sources.Files);

    options.SourceRoots = sources.Roots;
    TPrepareResult prepared = TPrepareResult::Ready;
    std::optional<TRunPlan> run = PrepareRun(setup.Settings, sources.Files, options, &host, &prepared);
    // These two refusals end with status 2 here without a line of their own; other outcomes go on
    // with whatever plan `run` holds, possibly none.
    if (prepared == TPrepareResult::PatternRefused || prepared == TPrepareResult::DestinationRefused)
        return kExitUsage;

    // Every source or page that produced nothing makes the run incomplete; each of them
    // has had its line on stderr.
    const bool fetchedAll = sources.Missing.isEmpty() && sources.FailedUrls.isEmpty();
    // Called in each branch after the run's records, so the report lists converted sources before
    // unread ones.
    auto addUnread = [&] {
        for (const QString& missing : sources.Missing)
            report.AddUnread(missing, QStringLiteral("no such file or folder"));
        for (const QString& url : sources.FailedUrls)
            report.AddUnread(url, QStringLiteral("the address gave no image"));
    };

    if (dryRun) {
        TDryRunCount count;
        if (run)
            count = PrintDryRun(*run, report);
        addUnread();
        const bool reported = WriteReport(reportRequest, report, true);
        // A one-document output is a single planned item, so it is measured against 1 rather than
        // the total: 5 sources in one document expect 1.
        const int expected = setup.Settings.InOneDoc() ? 1 : total;
        std::printf("would convert %d of %d\n", count.Planned, expected);
        // && binds tighter than ?:, so the whole condition chooses the status.
        return count.Planned + count.Skipped == expected && fetchedAll && reported ? kExitOk
                                                                                   : kExitSomeFailed;
    }

    if (setup.Settings.InOneDoc()) {
        TConvertReturnInfo result;
        if (run) {
            result = engine.ConvertImages(*run);
            // The report gets one record for all sources, counted a success when anything was
            // written.
            report.AddOneDocument(run->SourceFiles(), OneDocumentPath(*run), false, result.Written > 0);
        }
        addUnread();
        const bool reported = WriteReport(reportRequest, report, false);
        const bool complete =
            result.Written == result.Total && result.Failed == 0 && fetchedAll && !host.Failures();
        return Finish(result.Written, result.Total, complete && reported ? kExitOk : kExitSomeFailed);
    }

    // Only an answer to an existing output is a skip; a source without a name failed.
    const int skipped = run ? run->SkippedCount() : 0;
    TConvertReturnInfo result;
    if (run) {
        result = engine.ConvertImages(*run);
        report.AddRun(run->Sources, &result.Outcomes);
    }
    addUnread();
    const bool reported = WriteReport(reportRequest, report, false);
    if (skipped)
        std::fprintf(stderr, "skipped %d existing output(s)\n", skipped);
    // Example: total 5, 3 written, 2 skipped, none failed and every address fetched gives a
    // complete run; a missing name is in the total but never written, so it always makes the run
    // incomplete.
    const bool complete = result.Written + skipped == total && result.Failed == 0 && fetchedAll;
    return Finish(result.Written, total, complete && reported ? kExitOk : kExitSomeFailed);
}
