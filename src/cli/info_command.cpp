/*
 * Implements the info verb. Each file after the verb is read header-only through the codec
 * registry, and its parameters, metadata block sizes and EXIF wildcard values are printed to
 * standard output. A file that cannot be read is reported on standard error and the loop moves on
 * to the next file. The exit status is kExitSomeFailed if any file failed, else kExitOk.
 */
#include "cli/cli_commands.h"
#include "cli/cli_syntax.h"
#include "cli/terminal_host.h"

#include "codecs/codec_registry.h"
#include "engine/printable_text.h"
#include "metadata/exif_info.h"

#include <QFileInfo>
#include <cstdio>

TCliSyntax InfoSyntax() {
    return {
        .Words = {"info"},
        .Description = QStringLiteral("Describes each image as the reader sees it: format, size, pages or "
                                      "frames, bit depth, resolution, the sizes of its metadata and the EXIF "
                                      "values the wildcards use."),
        .Arguments = {{"files", "The pictures to describe.", "FILE..."}},
    };
}

int RunInfoCommand(const QStringList& arguments) {
    // main removes the verb itself, so arguments[0] is the program name and the files start at
    // index 1. With no file at all this is a usage error.
    if (arguments.size() < 2)
        return PrintError(QStringLiteral("info needs a file")), kExitUsage;
    int status = kExitOk;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& path = arguments[i];
        TReadOptions options;
        options.HeaderOnly = true;
        const TReadResult read = TCodecRegistry::Instance().Read(path, options);
        if (!read.ok()) {
            PrintError(path + QStringLiteral(": ") + read.Result.Message);
            status = kExitSomeFailed;
            continue;
        }
        const TImageParams& p = read.Params;
        // Everything that comes from the file is printed with its control characters
        // escaped: an EXIF text could otherwise recolour or retitle the terminal.
        auto text = [](const QString& value) { return PrintableText(value).toUtf8(); };
        std::printf("%s\n", text(QFileInfo(path).fileName()).constData());
        std::printf("  format:      %s\n", text(p.SourceFormat).constData());
        std::printf("  size:        %d x %d\n", p.OriginalWidth, p.OriginalHeight);
        std::printf("  pages:       %d\n", p.PageCount);
        std::printf("  bit depth:   %d bits x %d samples\n", p.BitsPerSample, p.SamplesPerPixel);
        // A zero or negative DpiX counts as no resolution, and DpiY is then not printed at all.
        if (p.DpiX > 0)
            std::printf("  resolution:  %g x %g dpi\n", p.DpiX, p.DpiY);
        else
            std::printf("  resolution:  none recorded\n");
        std::printf("  metadata:    EXIF %lld bytes, IPTC %lld bytes, XMP %lld bytes, ICC %lld bytes\n",
                    qlonglong(p.Exif.size()), qlonglong(p.Iptc.size()), qlonglong(p.Xmp.size()),
                    qlonglong(p.Icc.size()));
        // The EXIF facts the rename and watermark wildcards use.
        // The orientation is the file's own: the reader hands on an upright picture.
        TExifInfo exif = ReadExifInfo(p.Exif);
        // A zero SourceOrientation keeps the value parsed from the EXIF block.
        if (p.SourceOrientation > 0)
            exif.Orientation = p.SourceOrientation;
        for (const auto& [name, value] : ExifInfoFields(exif))
            std::printf("  EXIF %-17s %s\n", text(name + u':').constData(), text(value).constData());
    }
    return status;
}
