#include "cli/cli_commands.h"
#include "cli/source_list.h"
#include "cli/terminal_host.h"

#include "engine/codecs/codec_registry.h"
#include "engine/data_record.h"
#include "engine/image_manager.h"
#include "engine/utility.h"
#include "naming/output_list.h"
#include "settings/format_option_specs.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

struct TFormatName {
    const char* Name;
    TImageFormat Format;
};

// -f accepts the output extension and a few common spellings.
const TFormatName kFormatNames[] = {
    {"jpg", ifJpg}, {"jpeg", ifJpg}, {"bmp", ifBmp}, {"png", ifPng}, {"pdf", ifPdf},   {"tga", ifTga},
    {"tif", ifTiff}, {"tiff", ifTiff}, {"gif", ifGif}, {"psd", ifPsd}, {"pcx", ifPcx}, {"ico", ifIco},
};

struct TCollisionName {
    const char* Name;
    TCollisionAnswer Answer;
};

const TCollisionName kCollisionNames[] = {
    {"rename", TCollisionAnswer::Rename},
    {"overwrite", TCollisionAnswer::Overwrite},
    {"skip", TCollisionAnswer::Skip},
};

QString RecordFlag(const TRecordSpec& record, const TFieldSpec& field) {
    return record.FlagGroup + u'-' + field.FlagName();
}

QString FieldHelp(const TFieldSpec& field) {
    QString help = field.Help;
    if (field.Type == TFieldType::Choice || field.Type == TFieldType::Flags) {
        QStringList keys;
        for (const auto& item : field.Items)
            keys << item.Key;
        help += QStringLiteral(" (%1)").arg(keys.join(field.Type == TFieldType::Flags ? u',' : u'|'));
    } else if (field.Type == TFieldType::Int || field.Type == TFieldType::Double) {
        help += QStringLiteral(" (%1..%2)").arg(field.Min).arg(field.Max);
    }
    return help + QStringLiteral(", default ") + field.Format(field.Default);
}

int Usage(const QString& message) {
    PrintError(message);
    return kExitUsage;
}

} // namespace

int RunConvertCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Converts images with the Vantrel engine."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption({"h", "help"}, "Show this help.");
    const QCommandLineOption outputOption({"o", "output"}, "Output folder (created when missing).", "DIR");
    const QCommandLineOption formatOption({"f", "format"}, "Output format: jpg|bmp|png|pdf|tga|tif|gif|psd|pcx|ico.",
                                          "FORMAT", "jpg");
    const QCommandLineOption collisionOption("on-collision", "When an output exists: rename|overwrite|skip.",
                                             "ANSWER", "rename");
    const QCommandLineOption recursiveOption({"r", "recursive"}, "Take the images of sub-folders too.");
    const QCommandLineOption jobsOption({"j", "jobs"}, "Images converted at once (default: all cores).", "N");
    const QCommandLineOption quietOption({"q", "quiet"}, "No progress bar.");
    parser.addOptions({helpOption, outputOption, formatOption, collisionOption, recursiveOption, jobsOption,
                       quietOption});
    parser.addPositionalArgument("sources", "Image files or folders.", "FILE|FOLDER...");

    // One flag per field of every format record: --jpeg-quality, --png-filter, ...
    for (const TRecordSpec* record : FormatRecordSpecs())
        for (const TFieldSpec& field : record->Fields)
            parser.addOption(QCommandLineOption(RecordFlag(*record, field), FieldHelp(field), "VALUE"));

    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return kExitOk;
    }

    // Format and its record.
    const QString formatName = parser.value(formatOption).toLower();
    const TFormatName* format = nullptr;
    for (const TFormatName& f : kFormatNames)
        if (formatName == QLatin1String(f.Name))
            format = &f;
    if (!format)
        return Usage(QStringLiteral("unknown format \"%1\"").arg(parser.value(formatOption)));
    if (!TCodecRegistry::Instance().ForExtension(GetFormatExt(format->Format)))
        return Usage(QStringLiteral("writing %1 is not supported yet").arg(GetFormatExt(format->Format)));
    TFormatInfo formatInfo = DefaultFormatInfo(format->Format);
    for (const TRecordSpec* record : FormatRecordSpecs())
        for (const TFieldSpec& field : record->Fields) {
            const QString flag = RecordFlag(*record, field);
            if (!parser.isSet(flag))
                continue;
            if (record != &FormatRecordSpec(format->Format))
                return Usage(QStringLiteral("--%1 does not apply to %2 output").arg(flag, GetFormatExt(format->Format)));
            QVariant value;
            QString error;
            if (!field.Parse(parser.value(flag), value, &error))
                return Usage(QStringLiteral("--%1: %2").arg(flag, error));
            field.Set(FormatRecordData(formatInfo), value);
        }

    // Collision answer.
    const TCollisionName* collision = nullptr;
    for (const TCollisionName& c : kCollisionNames)
        if (parser.value(collisionOption) == QLatin1String(c.Name))
            collision = &c;
    if (!collision)
        return Usage(QStringLiteral("--on-collision takes rename, overwrite or skip, not \"%1\"")
                         .arg(parser.value(collisionOption)));
    if (parser.isSet(jobsOption)) {
        bool ok = false;
        const int jobs = parser.value(jobsOption).toInt(&ok);
        if (!ok || jobs < 1)
            return Usage(QStringLiteral("--jobs takes a whole number of at least 1"));
    }

    // Destination.
    const QString outputDir = QDir(parser.isSet(outputOption) ? parser.value(outputOption) : QDir::currentPath())
                                  .absolutePath();
    if (!QFileInfo(outputDir).isDir() && !ForceFolder(outputDir))
        return Usage(QStringLiteral("cannot create the output folder %1").arg(outputDir));
    if (CheckFolderWritable(outputDir) != 1)
        return Usage(QStringLiteral("the output folder %1 is not writable").arg(outputDir));

    // Sources.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return Usage(QStringLiteral("no sources given; 'vantrel-cli convert --help' shows the usage"));
    const TSourceList sources = CollectSources(positional, parser.isSet(recursiveOption));
    for (const QString& missing : sources.Missing)
        PrintError(missing + QStringLiteral(": no such file or folder"));

    const bool quiet = parser.isSet(quietOption);
    TTerminalHost host(collision->Answer, quiet);

    TOutputNameRequest names;
    names.Sources = sources.Files;
    names.DesFolder = outputDir;
    names.Format = format->Format;
    names.PreNameIdx = rnOriginal;

    TConvertInfo info;
    info.DesFolder = outputDir;
    info.Format = format->Format;
    info.SrcFiles = sources.Files;
    info.DesFiles = BuildOutputFileNames(names, &host);
    info.ImageCount = int(sources.Files.size());
    info.PFormatInfo = &formatInfo;
    info.Mode = cmNormalMode;

    const int total = int(sources.Files.size() + sources.Missing.size());
    int skipped = 0;
    for (const QString& des : info.DesFiles)
        skipped += des == SkipMarker() ? 1 : 0;

    TConvertReturnInfo result;
    if (!info.DesFiles.isEmpty()) {
        TZoImageManager engine;
        engine.SetHost(&host);
        result = engine.ConvertImages(info);
    }
    std::printf("converted %d of %d\n", result.Converted, total);
    if (skipped && !quiet)
        std::fprintf(stderr, "skipped %d existing output(s)\n", skipped);
    return result.Converted + skipped == total ? kExitOk : kExitSomeFailed;
}
