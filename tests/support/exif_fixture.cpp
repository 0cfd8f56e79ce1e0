#include "support/exif_fixture.h"

#include "support/fixtures.h"

#include <QFileInfo>

namespace {
const QString kExifTool = QStringLiteral("/usr/bin/exiftool");
}

bool HaveExifTool() { return HaveTool(kExifTool); }

bool WriteJpegWithExif(const QString& path, int width, int height, const QStringList& tagArguments, QString* error) {
    WriteFixture(path, MakeTestPicture(width, height));
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Qt could not write ") + path;
        return false;
    }
    if (tagArguments.isEmpty())
        return true;
    bool ok = false;
    QString errors;
    RunTool(kExifTool, QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + tagArguments + QStringList{path},
            &ok, &errors);
    if (!ok && error)
        *error = errors;
    return ok;
}
