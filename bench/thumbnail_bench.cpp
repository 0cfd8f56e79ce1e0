// One thumbnail of a 12-megapixel photo for a list cell, on one thread: the JPEG decoded
// at 1/8 scale and reduced, and the same photo with a camera's EXIF thumbnail. The photo
// is made once under $TMPDIR and kept.
#include "codecs/codec_registry.h"
#include "codecs/image_io.h"
#include "library/thumbnail_loader.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// The cell the loader fits into; the decode below asks for 110 x 82, this width at the photo's 4:3
// ratio (110 * 3 / 4 = 82.5).
const QSize kCell(110, 100);

QString Photo(bool camera) {
    const QString path = QDir::tempPath() + (camera ? QStringLiteral("/vantrel-bench-thumbnail-camera.jpg")
                                                    : QStringLiteral("/vantrel-bench-thumbnail-plain.jpg"));
    // An existing file is reused as it stands, so a change to the drawing below shows only once
    // the old file in the temp directory is removed.
    if (QFile::exists(path))
        return path;
    QImage image(4000, 3000, QImage::Format_RGB32);
    {
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, image.height());
        sky.setColorAt(0, QColor(90, 150, 220));
        sky.setColorAt(1, QColor(240, 220, 190));
        p.fillRect(image.rect(), sky);
        // The fixed seeds 5 and 9 give the same picture each time the file is made.
        QRandomGenerator shapes{5u};
        for (int i = 0; i < 40; ++i) {
            p.setBrush(QColor::fromHsv(shapes.bounded(360), 160, 160));
            p.drawEllipse(QPointF(shapes.bounded(4000), shapes.bounded(3000)), 300, 200);
        }
    }
    QRandomGenerator grain{9u};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(17) gives 0 to 16, so n runs from -8 to 8, and each channel is clamped to
            // 0..255.
            const int n = int(grain.bounded(17)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    TZoWorkImage work;
    work.Bitmap = image;
    // Only the camera variant gets an EXIF block; the plain file is written with none.
    if (camera) {
        // IFD0 with the orientation; the writer adds the size and a 160 x 120 thumbnail.
        const unsigned char exif[] = {'I', 'I', 0x2A, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                                      0,   1,   0,    0, 0, 1, 0, 0, 0, 0, 0,    0,    0};
        // sizeof takes the whole 26-byte array.
        work.Params.Exif = QByteArray(reinterpret_cast<const char*>(exif), sizeof(exif));
    }
    TJpgFormatInfo options;
    options.Quality = 92;
    work.Params.HasWriteOptions = true;
    work.Params.WriteOptions = options;
    WriteWorkImage(path, work, {});
    return path;
}

// Photo is called before the loop, so writing the file on a first run is not timed.
void Thumbnail(benchmark::State& state, bool camera) {
    const QString path = Photo(camera);
    for (auto _ : state) {
        QString error;
        const QImage thumbnail = TZoThumbnailLoader::MakeThumbnail(path, kCell, &error);
        if (thumbnail.isNull())
            state.SkipWithError("no thumbnail");
        benchmark::DoNotOptimize(thumbnail.constBits());
    }
    // The file size in millions of bytes, to set beside the timings.
    state.counters["file_MB"] = QFile(path).size() / 1e6;
}

void BM_ThumbnailDecodedAtOneEighth(benchmark::State& state) {
    Thumbnail(state, false);
}
void BM_ThumbnailFromTheCameraThumbnail(benchmark::State& state) {
    Thumbnail(state, true);
}

// The decode alone, at the scale the thumbnail asks for.
void BM_JpegDecodeAtOneEighth(benchmark::State& state) {
    const QString path = Photo(false);
    TReadOptions options;
    options.MinWidth = 110;
    options.MinHeight = 82;
    for (auto _ : state) {
        // Only the registry's read is timed, with no reduction to the cell.
        const TReadResult read = TCodecRegistry::Instance().Read(path, options);
        benchmark::DoNotOptimize(read.Image.constBits());
    }
}

} // namespace

// All three are shown in milliseconds.
BENCHMARK(BM_ThumbnailDecodedAtOneEighth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailFromTheCameraThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeAtOneEighth)->Unit(benchmark::kMillisecond);
