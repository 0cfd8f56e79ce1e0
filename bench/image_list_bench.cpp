// Adding 10,000 small images from a folder tree to the image list: the time until the
// list is complete (scan, header checks, entries) and until every thumbnail is made.
// A real window asks only for the thumbnails it shows; here all are asked for at once,
// the worst case for the background decoding.
//
// The tree is made once under $TMPDIR/vantrel-bench-image-list and kept for later runs
// (so the figures are for files in the page cache).
#include "batch/image_manager.h"
#include "library/image_list_model.h"

#include <benchmark/benchmark.h>

#include "bench_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kFolders = 10;    // top-level folders
constexpr int kSubFolders = 10; // in each
constexpr int kFilesEach = 100; // images in each sub-folder
constexpr int kTotal = kFolders * kSubFolders * kFilesEach;

QCoreApplication& App() {
    return BenchApp();
}

QImage Picture(int seed) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 160, 220));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv(seed * 91 % 360, 255, 160));
    painter.drawEllipse(QRect(seed % 80, seed % 60, 80, 60));
    return image;
}

// Every tenth picture a PNG, the rest JPEG.
QString MakeTree() {
    const QString root = QDir::tempPath() + QStringLiteral("/vantrel-bench-image-list");
    const QString done = root + QStringLiteral("/.complete");
    if (QFile::exists(done))
        return root;
    QDir(root).removeRecursively();
    int n = 0;
    for (int f = 0; f < kFolders; ++f)
        for (int s = 0; s < kSubFolders; ++s) {
            const QString dir = root + QStringLiteral("/f%1/s%2").arg(f).arg(s);
            QDir().mkpath(dir);
            for (int i = 0; i < kFilesEach; ++i, ++n) {
                const bool png = n % 10 == 0;
                Picture(n).save(
                    dir +
                        QStringLiteral("/img%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(png ? "png" : "jpg"),
                    png ? "PNG" : "JPEG", 85);
            }
        }
    QFile(done).open(QIODevice::WriteOnly);
    return root;
}

void BM_AddTenThousandImages(benchmark::State& state) {
    App();
    const QString root = MakeTree();
    for (auto _ : state) {
        TZoImageManager engine;
        TZoImageListModel list;
        QElapsedTimer clock;
        clock.start();
        engine.AddImages(TAddImageInfo{mdAddFolder, {}, root, true}, &list);
        const double listSeconds = clock.nsecsElapsed() / 1e9;

        QEventLoop loop;
        QObject::connect(&list, &TZoImageListModel::ThumbnailsIdle, &loop, &QEventLoop::quit);
        for (int row = 0; row < list.Count(); ++row)
            list.RequestThumbnail(row);
        if (list.PendingThumbnails() > 0)
            loop.exec();
        const double thumbSeconds = clock.nsecsElapsed() / 1e9;

        int ready = 0;
        for (int row = 0; row < list.Count(); ++row)
            ready += list.ThumbnailState(row) == TZoImageListModel::tsReady ? 1 : 0;
        if (list.Count() != kTotal || ready != kTotal)
            state.SkipWithError("not every image was added and thumbnailed");
        state.SetIterationTime(thumbSeconds);
        state.counters["images"] = list.Count();
        state.counters["list_complete_s"] = listSeconds;
        state.counters["thumbnails_ready_s"] = thumbSeconds;
    }
}

} // namespace

BENCHMARK(BM_AddTenThousandImages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
