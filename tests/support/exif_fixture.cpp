/*
 * Builds JPEG test files: Qt writes a gradient picture, then exiftool adds the tags; an empty tag
 * list skips exiftool, and the step that failed is named in the optional error.
 */
#include "support/exif_fixture.h"

#include "support/exiftool.h"
#include "support/fixtures.h"

#include <QFileInfo>

bool HaveExifTool() {
    return HaveTool(QStringLiteral("/usr/bin/exiftool"));
}

bool WriteJpegWithExif(const QString& path, int width, int height, const QStringList& tagArguments,
                       QString* error) {
    WriteFixture(path, MakeTestPicture(width, height));
    // Existence is checked because WriteFixture returns the path whether or not the save worked.
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Qt could not write ") + path;
        return false;
    }
    if (tagArguments.isEmpty() || SetMetadata(path, tagArguments))
        return true;
    if (error)
        *error = QStringLiteral("exiftool refused ") + tagArguments.join(u' ');
    return false;
}
