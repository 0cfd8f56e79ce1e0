#include "cli/cli_commands.h"
#include "cli/source_list.h"
#include "cli/terminal_host.h"

#include "engine/codecs/codec_registry.h"
#include "engine/data_record.h"
#include "engine/image_manager.h"
#include "engine/utility.h"
#include "naming/output_list.h"
#include "naming/picture_info_manager.h"
#include "cli/option_group.h"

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


} // namespace

int RunConvertCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Converts images with the Vantrel engine."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption({"h", "help"}, "Show this help.");
    const QCommandLineOption outputOption({"o", "output"}, "Output folder (created when missing).", "DIR");
    const QCommandLineOption collisionOption("on-collision", "When an output exists: rename|overwrite|skip.",
                                             "ANSWER", "rename");
    const QCommandLineOption recursiveOption({"r", "recursive"}, "Take the images of sub-folders too.");
    const QCommandLineOption jobsOption({"j", "jobs"}, "Images converted at once (default: all cores).", "N");
    const QCommandLineOption quietOption({"q", "quiet"}, "No progress bar.");
    parser.addOptions({helpOption, outputOption, collisionOption, recursiveOption, jobsOption, quietOption});
    parser.addPositionalArgument("sources", "Image files, folders or http(s) addresses.", "FILE|FOLDER|URL...");
    const TCliOptionGroups groups = CreateConvertOptionGroups();
    AddConvertOptions(parser, groups);
    if (!ParseConvertOptions(parser, groups, arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return kExitOk;
    }

    TConvertSetup setup;
    if (QString error; !ApplyConvertOptions(parser, groups, setup, &error))
        return UsageError(error);

    // Collision answer.
    const TCollisionName* collision = nullptr;
    for (const TCollisionName& c : kCollisionNames)
        if (parser.value(collisionOption) == QLatin1String(c.Name))
            collision = &c;
    if (!collision)
        return UsageError(QStringLiteral("--on-collision takes rename, overwrite or skip, not \"%1\"")
                         .arg(parser.value(collisionOption)));
    setup.OnCollision = collision->Answer;
    if (parser.isSet(jobsOption)) {
        bool ok = false;
        setup.Jobs = parser.value(jobsOption).toInt(&ok);
        if (!ok || setup.Jobs < 1)
            return UsageError(QStringLiteral("--jobs takes a whole number of at least 1"));
    }

    // Destination.
    const QString outputDir = QDir(parser.isSet(outputOption) ? parser.value(outputOption) : QDir::currentPath())
                                  .absolutePath();
    if (!QFileInfo(outputDir).isDir() && !ForceFolder(outputDir))
        return UsageError(QStringLiteral("cannot create the output folder %1").arg(outputDir));
    if (CheckFolderWritable(outputDir) != 1)
        return UsageError(QStringLiteral("the output folder %1 is not writable").arg(outputDir));
    setup.OutputDir = outputDir;

    // Sources.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return UsageError(QStringLiteral("no sources given; 'vantrel-cli convert --help' shows the usage"));
    setup.Recursive = parser.isSet(recursiveOption);
    setup.Quiet = parser.isSet(quietOption);
    const bool quiet = setup.Quiet;
    TTerminalHost host(setup.OnCollision, quiet);
    TZoImageManager engine;
    engine.SetHost(&host);
    engine.SetJobs(setup.Jobs);

    // Downloaded sources live in a temporary folder that goes with `sources`.
    const TSourceList sources = CollectSources(positional, parser.isSet(recursiveOption), &engine);
    for (const QString& missing : sources.Missing)
        PrintError(missing + QStringLiteral(": no such file or folder"));

    for (const auto& group : groups) {
        QString error;
        if (!group->Finish(setup, sources.Files, &error))
            return UsageError(error);
    }

    TConvertInfo info;
    setup.FillRequest(info);
    info.SrcFiles = sources.Files;
    setup.RotateSources(info.SrcFiles);
    info.ImageCount = int(sources.Files.size());
    info.Mode = cmNormalMode;

    if (info.InOneDoc) {
        TConvertReturnInfo result;
        if (!info.SrcFiles.isEmpty())
            result = engine.ConvertImages(info);
        std::printf("converted %d of %d\n", result.Converted, result.Total);
        const bool complete = result.Converted == result.Total && sources.Missing.isEmpty() &&
                              sources.FailedUrls.isEmpty() && !host.Failures();
        return complete ? kExitOk : kExitSomeFailed;
    }

    TOutputNameRequest names;
    names.Sources = sources.Files;
    names.DesFolder = outputDir;
    names.Format = setup.Format;
    names.PreNameIdx = setup.Rename.Index;
    names.Pattern = setup.Rename.Index == rnPattern ? setup.Rename.Wild : QString();
    names.Resize = info.PSizeInfo;
    names.Border = info.PBorder;
    TZoPictureInfoManager wildcards;
    if (!CheckRenamePattern(names.PreNameIdx, names.Pattern, &host))
        return kExitUsage;
    info.DesFiles = BuildOutputFileNames(names, wildcards, &host);

    const int total = int(sources.Files.size() + sources.Missing.size() + sources.FailedUrls.size());
    int skipped = 0;
    for (const QString& des : info.DesFiles)
        skipped += des == SkipMarker() ? 1 : 0;

    TConvertReturnInfo result;
    if (!info.DesFiles.isEmpty())
        result = engine.ConvertImages(info);
    std::printf("converted %d of %d\n", result.Converted, total);
    if (skipped && !quiet)
        std::fprintf(stderr, "skipped %d existing output(s)\n", skipped);
    return result.Converted + skipped == total ? kExitOk : kExitSomeFailed;
}
