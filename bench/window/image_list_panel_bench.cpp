// Adding a folder of 1,000 photos of 12 megapixels to the main window's image list, as
// a person does with Add Folder, and what the window does meanwhile:
//
//   list        when all entries are in the list
//   first       when every cell on screen shows its thumbnail
//   all         when every thumbnail is made, and the rate from the start of the add
//   longest gap the longest time between two ticks of a 10 ms timer on the window's
//               thread, from the start of the add to the last thumbnail
//   memory      the largest resident size of the process during the run (VmHWM, reset
//               before each run) and the size at the end
//
// Two folders: photos as cameras write them (an EXIF block with a 160 x 120 thumbnail)
// and the same photos without any EXIF block (as many editors export them), which every
// thumbnail must decode. The photos are 4000 x 3000 JPEG files of about 3.5 MB with
// noise all over, made once under $TMPDIR/vantrel-bench-photos-12mp-* and kept for
// later runs, so the figures are for files in the page cache.
//
//   build/vantrel_list_bench [--count N] [--set camera|plain|both] [--show]
//
// With VANTREL_BENCH_GAPS set, every gap above 25 ms is told with the time it ended.
//
// Without a display it runs on Qt's offscreen platform; --show opens a real window.
// Run it while nothing else builds on the machine.
#include "codecs/image_io.h"
#include "library/image_list_model.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <thread>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
// Distinct pictures; the folder holds copies of them under their own names.
constexpr int kDistinct = 24;

// A minimal EXIF block (IFD0 with the orientation); our JPEG writer completes it with
// the picture's size and a 160 x 120 thumbnail, as a camera's block has.
QByteArray CameraExif() {
    const unsigned char bytes[] = {'I',  'I',  0x2A, 0, 8, 0, 0, 0,             // header, IFD0 at 8
                                   1,    0,                                     // one entry
                                   0x12, 0x01, 3,    0, 1, 0, 0, 0, 1, 0, 0, 0, // Orientation = 1
                                   0,    0,    0,    0};                        // no next IFD
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

QImage Photo(int seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, kHeight);
        sky.setColorAt(0, QColor::fromHsv(190 + seed * 5 % 40, 150, 220));
        sky.setColorAt(1, QColor::fromHsv(30 + seed * 3 % 30, 70, 240));
        p.fillRect(image.rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        QRandomGenerator shapes{quint32(seed)};
        for (int i = 0; i < 40; ++i) {
            p.setBrush(
                QColor::fromHsv(shapes.bounded(360), 120 + shapes.bounded(120), 80 + shapes.bounded(160)));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(shapes.bounded(kWidth), shapes.bounded(kHeight)), 100 + shapes.bounded(600),
                          80 + shapes.bounded(400));
        }
    }
    // Grain all over, as a sensor gives: it is what makes a photo's file large.
    QRandomGenerator grain(quint32(seed) * 7919u + 1);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; x += 2) {
            const quint32 r = grain.generate();
            for (int k = 0; k < 2; ++k) {
                const int n = int((r >> (k * 16)) % 17) - 8;
                const QRgb c = line[x + k];
                line[x + k] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                                   std::clamp(qBlue(c) + n, 0, 255));
            }
        }
    }
    return image;
}

// The folder of `count` photos, made when it is missing or incomplete.
QString PhotoFolder(bool camera, int count) {
    const QString root = QDir::tempPath() + (camera ? QStringLiteral("/vantrel-bench-photos-12mp-camera")
                                                    : QStringLiteral("/vantrel-bench-photos-12mp-plain"));
    const QString done = root + QStringLiteral("/.complete-%1").arg(count);
    if (QFile::exists(done))
        return root;
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    std::fprintf(stderr, "making %d %s photos in %s ...\n", count, camera ? "camera" : "plain",
                 qPrintable(root));
    QStringList distinct;
    for (int i = 0; i < std::min(count, kDistinct); ++i) {
        TZoWorkImage work;
        work.Bitmap = Photo(i);
        if (camera)
            work.Params.Exif = CameraExif();
        TJpgFormatInfo options;
        options.Quality = 92;
        work.Params.HasWriteOptions = true;
        work.Params.WriteOptions = options;
        const QString path = root + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (!WriteWorkImage(path, work, {}).ok()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return {};
        }
        distinct << path;
    }
    for (int i = int(distinct.size()); i < count; ++i)
        QFile::copy(distinct[i % distinct.size()],
                    root + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    QFile(done).open(QIODevice::WriteOnly);
    return root;
}

// Starts the peak resident size afresh (Linux 4.0 and later), so that one run's peak
// does not include what came before it.
void ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 StatusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

struct TFigures {
    int Entries = 0;
    int Ready = 0;
    double ListSeconds = -1;
    double FirstScreenSeconds = -1;
    double AllSeconds = -1;
    double LongestGapMs = 0;
    int FirstScreenCells = 0;
};

TFigures Run(const QString& folder, int count, bool show) {
    TFigures figures;
    TMainForm window;
    window.resize(TMainForm::kClientWidth, TMainForm::kClientHeight);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    TZoImageListModel* list = window.ImageList();
    TImageListView* view = window.ImageListPanel->iem;

    QElapsedTimer clock;
    qint64 lastTick = 0;
    QEventLoop loop;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    const bool tellGaps = qEnvironmentVariableIsSet("VANTREL_BENCH_GAPS");
    auto check = [&] {
        const qint64 now = clock.nsecsElapsed();
        const double gap = (now - lastTick) / 1e6;
        if (tellGaps && gap > 25)
            std::fprintf(stderr, "  gap of %.1f ms ending at %.3f s (%d entries, %d ready)\n", gap, now / 1e9,
                         list->Count(), figures.Ready);
        figures.LongestGapMs = std::max(figures.LongestGapMs, gap);
        lastTick = now;
        if (figures.ListSeconds < 0 && list->Count() >= count)
            figures.ListSeconds = now / 1e9;
        if (figures.FirstScreenSeconds < 0 && list->Count() > 0) {
            const auto [first, last] = view->VisibleRows();
            bool shown = first >= 0;
            for (int row = std::max(0, first); shown && row <= last; ++row)
                shown = list->ThumbnailState(row) == TZoImageListModel::tsReady;
            if (shown) {
                figures.FirstScreenSeconds = now / 1e9;
                figures.FirstScreenCells = last - first + 1;
            }
        }
        int ready = 0;
        for (int row = 0; row < list->Count(); ++row)
            ready += list->ThumbnailState(row) == TZoImageListModel::tsReady ? 1 : 0;
        figures.Ready = ready;
        if (ready >= count && figures.AllSeconds < 0) {
            figures.AllSeconds = now / 1e9;
            loop.quit();
        }
        if (now > qint64(180) * 1000000000)
            loop.quit();
    };
    QObject::connect(&ticks, &QTimer::timeout, check);
    clock.start();
    ticks.start();
    // Add Folder, without sub-folders: returns once every entry is in the list.
    window.AddItems({folder});
    if (figures.AllSeconds < 0)
        loop.exec();
    ticks.stop();
    figures.Entries = list->Count();
    // With a real window, a moment to look at it.
    for (QElapsedTimer shown; show && (!shown.isValid() || shown.elapsed() < 2000);) {
        if (!shown.isValid())
            shown.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return figures;
}

// With VANTREL_BENCH_GAPS set, every event that keeps the window's thread longer than
// 20 ms is told: what received it and of which type.
class TTimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!FTell)
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const int type = event->type();
        const bool done = QApplication::notify(receiver, event);
        if (clock.elapsed() > 20)
            std::fprintf(stderr, "  event %d to %s \"%s\" took %lld ms\n", type,
                         receiver->metaObject()->className(), qPrintable(receiver->objectName()),
                         clock.elapsed());
        return done;
    }
    bool FTell = qEnvironmentVariableIsSet("VANTREL_BENCH_GAPS");
};

} // namespace

int main(int argc, char** argv) {
    int count = 1000;
    QString set = QStringLiteral("both");
    bool show = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--count" && i + 1 < argc)
            count = std::max(1, atoi(argv[++i]));
        else if (arg == "--set" && i + 1 < argc)
            set = QString::fromLatin1(argv[++i]);
        else if (arg == "--show")
            show = true;
        else {
            std::fprintf(stderr, "usage: %s [--count N] [--set camera|plain|both] [--show]\n", argv[0]);
            return 2;
        }
    }
    if (!show && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window remembers folders and reads profiles: keep them out of the real home.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (home.path() + u'/' + QString::fromLatin1(name)).toLocal8Bit());
    TTimedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));

    std::printf("image list: Add Folder with %d photos of %d x %d (12 MP), %d cores, %s platform\n", count,
                kWidth, kHeight, QThread::idealThreadCount(), qPrintable(QApplication::platformName()));
    std::printf("%-8s %8s %9s %9s %12s %9s %10s %11s %11s\n", "photos", "entries", "list s", "first s",
                "(cells)", "all s", "thumbs/s", "gap ms", "peak MiB");
    for (bool camera : {true, false}) {
        if ((camera && set == QLatin1String("plain")) || (!camera && set == QLatin1String("camera")))
            continue;
        const QString folder = PhotoFolder(camera, count);
        if (folder.isEmpty())
            return 1;
        ResetPeakMemory();
        const TFigures f = Run(folder, count, show);
        const double rate = f.AllSeconds > 0 ? count / f.AllSeconds : 0;
        std::printf("%-8s %8d %9.2f %9.2f %12d %9.2f %10.0f %11.1f %11.0f\n", camera ? "camera" : "plain",
                    f.Entries, f.ListSeconds, f.FirstScreenSeconds, f.FirstScreenCells, f.AllSeconds, rate,
                    f.LongestGapMs, StatusKiB("VmHWM:") / 1024.0);
        if (f.Ready < count)
            std::printf("         only %d of %d thumbnails were made\n", f.Ready, count);
        std::fflush(stdout);
    }
    std::printf("resident at the end: %.0f MiB\n", StatusKiB("VmRSS:") / 1024.0);
    return 0;
}
