// vantrel-cli preview [convert options] [--view WxH] -o PREVIEW.png FILE: the picture the
// window's preview would show for FILE under these settings (the layers and the crop
// frame drawn over it) and, on standard output, the information line under it.
#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/terminal_host.h"

#include "batch/preview_layers.h"
#include "engine/printable_text.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace {
const QString kOutput = QStringLiteral("output");
const QString kView = QStringLiteral("view");
} // namespace

TCliSyntax PreviewSyntax() {
    return {
        .Words = {"preview"},
        .Description = QStringLiteral(
            "Writes the preview the window shows for FILE under the given convert options, and prints "
            "the information line under it (output name and size)."),
        .Options =
            {
                CliHelpOption(),
                {QCommandLineOption({"o", kOutput}, "The preview picture to write (PNG).", "PREVIEW.png"),
                 TCliValue::File},
                QCommandLineOption(kView, "Size of the preview view in pixels (default 800x600).", "WxH",
                                   "800x600"),
            },
        .ConvertOptions = true,
        .Arguments = {{"file", "The picture to preview.", "FILE"}},
    };
}

// Parses with the convert groups, applies them to a fresh setup, checks --view, -o and the one
// file, then reads the source, builds the preview at the view size, draws the layers over it and
// saves a PNG. Option mistakes exit as usage errors; a source that cannot be read or a picture
// that cannot be written exits with kExitSomeFailed.
int RunPreviewCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const TCliOptionGroups groups = CreateConvertOptionGroups();
    SetUpCliParser(parser, PreviewSyntax(), groups);
    if (!ParseConvertOptions(parser, groups, arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return PrintCliHelp(parser);
    TConvertSetup setup;
    if (QString error; !ApplyConvertOptions(parser, groups, setup, &error))
        return UsageError(error);
    // One to five digits on each side of an x in either case, after trimming; e.g. " 1024X768 "
    // gives 1024 by 768, while "0x600" matches here but is refused below because the width is
    // under 1.
    static const QRegularExpression size(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto view = size.match(parser.value(kView).trimmed());
    if (!view.hasMatch() || view.captured(1).toInt() < 1 || view.captured(2).toInt() < 1)
        return UsageError(QStringLiteral("--view takes WxH in pixels, not \"%1\"").arg(parser.value(kView)));
    if (!parser.isSet(kOutput))
        return UsageError(QStringLiteral("-o names the preview picture to write"));
    if (parser.positionalArguments().size() != 1)
        return UsageError(QStringLiteral("'vantrel-cli preview' takes one picture"));

    // The path is made absolute before it is read and before it is given to the setup.
    const QString file = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    TPreviewSource source;
    QString why;
    if (!ReadPreviewSource(file, source, &why)) {
        PrintError(file + QStringLiteral(": ") + why);
        return kExitSomeFailed;
    }
    setup.RotateSources({file});
    source.FirstParams = source.Params;
    // The view size comes from the same match as the check above, so both numbers are at least 1.
    const TPreviewPicture preview =
        BuildPreview(source, setup.Settings, QSize(view.captured(1).toInt(), view.captured(2).toInt()));
    TPreviewLayers layers;
    layers.Update(setup.Settings, source, preview);
    const QString output = parser.value(kOutput);
    if (!RenderPreview(preview, layers).save(output, "PNG")) {
        PrintError(output + QStringLiteral(": the preview cannot be written"));
        return kExitSomeFailed;
    }
    // The information line is passed through PrintableText before it goes to standard output.
    std::printf("%s\n", PrintableText(preview.InfoLine).toUtf8().constData());
    return kExitOk;
}
