// The folders of src/ are layers: each may include its own headers and those of the
// folders below it, never one above it or beside it. A wrong include here is a seam
// the next page or codec would be built on.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

struct TLayer {
    const char* Folder;
    int Level;
};

// From the ground floor up; folders of one level do not include each other.
const TLayer kLayers[] = {
    {"engine", 0},   // records, paths and files, atomic files, texts
    {"imaging", 1},  // pixel operations
    {"metadata", 2}, // EXIF, IPTC and XMP: reading, carrying, stripping
    {"codecs", 3},   // one file per format family, the registry, reading and writing through it
    {"library", 4},  // the image list model, folder scan, thumbnails, preview cache, downloads
    {"watermark", 5}, {"operations", 6}, // the crop layer is a watermark layer
    {"naming", 7},    {"batch", 8},      // the run: settings value, preparation, engine, pipeline
    {"settings", 9},                     // option tables, profiles, configuration, log
    {"ui", 10},       {"cli", 10},
    {"mini", 11}, // the mini window takes the window's message boxes and skin
    {"app", 12},
};

const TLayer* LayerOf(const QString& folder) {
    for (const TLayer& layer : kLayers)
        if (folder == QLatin1String(layer.Folder))
            return &layer;
    return nullptr;
}

} // namespace

TEST(IncludeLayers, NoFolderIncludesOneAboveOrBesideIt) {
    const QString src = QStringLiteral(VANTREL_SOURCE_DIR "/src/");
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z_]+)/"));
    QStringList wrong;
    int files = 0;
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(src.size());
        const QString folder = relative.section(u'/', 0, 0);
        const TLayer* own = LayerOf(folder);
        ASSERT_TRUE(own) << "a folder with no place among the layers: " << folder.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++files;
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const auto match = include.match(QString::fromUtf8(file.readLine()));
            if (!match.hasMatch())
                continue;
            const QString target = match.captured(1);
            const TLayer* layer = LayerOf(target);
            if (target == folder)
                continue;
            if (!layer || layer->Level >= own->Level)
                wrong << QStringLiteral("%1:%2 includes %3/").arg(relative).arg(line).arg(target);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}
