// The converter under faults and hostile input, driven as a person or a script would:
// the real vantrel-cli, real signals, a real small tmpfs, two runs at once, links that
// lead out of the chosen folder, pipes and devices, names longer than a folder entry
// takes, escapes in EXIF text, and the memory a run holds with two large pictures.
#include "cli/cli_run.h"
#include "codecs/codec_registry.h"
#include "support/exif_fixture.h"
#include "support/fixtures.h"
#include "support/http_test_server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Whether `path` reads whole, every row of it, as a picture of `width` x `height`.
bool IsCompletePicture(const QString& path, int width, int height) {
    const TReadResult read = TCodecRegistry::Instance().Read(path, {});
    return read.ok() && read.Image.width() == width && read.Image.height() == height;
}

// A source that takes a while to convert: big, and with detail that compresses slowly.
QString WriteSlowSource(const QString& path, int side) {
    QImage image = MakeTestPicture(side, side);
    for (int y = 0; y < side; y += 3)
        for (int x = (y * 7) % 5; x < side; x += 5)
            image.setPixel(x, y, qRgb((x * y) & 0xff, (x ^ y) & 0xff, (x + 3 * y) & 0xff));
    return WriteFixture(path, image);
}

// Copies of one source under different names: many pictures to convert, made quickly.
QStringList CopiesOf(const QString& source, const QString& folder, int count) {
    QStringList copies;
    for (int i = 0; i < count; ++i) {
        copies << folder + QStringLiteral("/source-%1.png").arg(i, 2, 10, QLatin1Char('0'));
        QFile::copy(source, copies.back());
    }
    return copies;
}

// vantrel-cli started in the background, for a test to signal while it works.
class TRunningCli {
public:
    explicit TRunningCli(const QStringList& args,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        FProcess.setProcessEnvironment(environment);
        FProcess.start(CliPath(), args);
        FProcess.waitForStarted();
    }
    ~TRunningCli() {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }
    void Signal(int signal) { ::kill(pid_t(FProcess.processId()), signal); }
    // The exit status; -1 when the process was killed or did not end within `ms`.
    int Wait(int ms = 60000) {
        if (!FProcess.waitForFinished(ms))
            return -1;
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }
    QString Out() { return QString::fromUtf8(FProcess.readAllStandardOutput()); }
    QString Err() { return QString::fromUtf8(FProcess.readAllStandardError()); }
    bool Running() const { return FProcess.state() == QProcess::Running; }

private:
    QProcess FProcess;
};

// Waits until `done` holds or `ms` pass.
template <class F> bool WaitFor(F done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool HasVisibleOutput(const QString& dir) {
    return !QDir(dir).entryList(QStringList{QStringLiteral("*.png")}, QDir::Files).isEmpty();
}

QProcessEnvironment WithoutUnnamedFiles() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_NO_TMPFILE_LIBRARY));
    return environment;
}

class FaultCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Out = FTemp.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(Out));
    }
    QString Path(const QString& name) const { return FTemp.filePath(name); }

    // Sources that keep a two-job run busy for a few seconds.
    QStringList BusySources(int count) {
        const QString folder = Path(QStringLiteral("busy"));
        QDir().mkpath(folder);
        return CopiesOf(WriteSlowSource(Path(QStringLiteral("slow.png")), kBusySide), folder, count);
    }
    QStringList BusyArgs(const QStringList& sources) const {
        return QStringList{"convert", "-q", "-j", "2", "-f", "png", "--png-compression", "9", "-o", Out} +
               sources;
    }

    static constexpr int kBusySide = 900;
    QTemporaryDir FTemp;
    QString Out;
};

} // namespace

// A run stopped by a signal keeps the outputs it finished and nothing else: no file
// under a temporary name, nothing cut short. A caught signal still prints the count
// and exits with the shell's status for it.
TEST_F(FaultCasesTest, AnInterruptedRunLeavesOnlyCompleteOutputs) {
    const QStringList sources = BusySources(16);
    const struct {
        const char* Name;
        int Signal;
        int Exit; // -1: killed
    } cases[] = {
        {"SIGINT", SIGINT, 130},
        {"SIGTERM", SIGTERM, 143},
        {"SIGHUP", SIGHUP, 129},
        {"SIGKILL", SIGKILL, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(Out).removeRecursively();
        QDir().mkpath(Out);
        TRunningCli cli(BusyArgs(sources));
        ASSERT_TRUE(WaitFor([&] { return HasVisibleOutput(Out) || !cli.Running(); }, 60000));
        ASSERT_TRUE(cli.Running()) << "the run ended before it could be interrupted";
        cli.Signal(c.Signal);
        EXPECT_EQ(cli.Wait(), c.Exit) << cli.Err().toStdString();
        const QStringList left = Entries(Out);
        EXPECT_LT(left.size(), sources.size());
        for (const QString& name : left) {
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
            EXPECT_TRUE(IsCompletePicture(Out + u'/' + name, kBusySide, kBusySide)) << name.toStdString();
        }
        if (c.Exit > 0) {
            EXPECT_TRUE(cli.Out().contains(
                QStringLiteral("converted %1 of %2").arg(left.size()).arg(sources.size())));
            EXPECT_TRUE(cli.Err().contains(QStringLiteral("stopped by %1").arg(QLatin1String(c.Name))));
        }
    }
}

// Where the file system has no unnamed files, a killed run leaves its temporaries
// behind (nothing can catch SIGKILL); they carry the process's id, so the next run into
// the folder knows them for left-overs and removes them.
TEST_F(FaultCasesTest, TemporariesOfAKilledRunAreRemovedByTheNext) {
    const QStringList sources = BusySources(8);
    auto temporaries = [&] {
        QStringList hidden;
        for (const QString& name : Entries(Out))
            if (name.startsWith(u'.'))
                hidden << name;
        return hidden;
    };
    {
        TRunningCli cli(BusyArgs(sources), WithoutUnnamedFiles());
        ASSERT_TRUE(WaitFor([&] { return !temporaries().isEmpty() || !cli.Running(); }, 60000));
        ASSERT_TRUE(cli.Running());
        cli.Signal(SIGKILL);
        cli.Wait();
    }
    const QStringList left = temporaries();
    ASSERT_FALSE(left.isEmpty());
    for (const QString& name : left)
        EXPECT_TRUE(name.startsWith(QStringLiteral(".vantrel-part-"))) << name.toStdString();

    const QString small = WriteFixture(Path(QStringLiteral("small.png")), MakeTestPicture(20, 20));
    const TCliRun next = RunCli({"convert", "-q", "-f", "png", "-o", Out, small});
    EXPECT_EQ(next.Exit, 0) << next.Err.toStdString();
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u' ').toStdString();
    EXPECT_TRUE(Entries(Out).contains(QStringLiteral("small.png")));
}

// Two runs into one folder choose the same names at their start; neither replaces what
// the other wrote: the later file of a name moves on to the next free one.
TEST_F(FaultCasesTest, TwoRunsIntoOneFolderKeepBothOutputs) {
    const QStringList sources = BusySources(4);
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed files" : "named temporaries");
        QDir(Out).removeRecursively();
        QDir().mkpath(Out);
        const QProcessEnvironment environment =
            unnamed ? QProcessEnvironment::systemEnvironment() : WithoutUnnamedFiles();
        TRunningCli first(BusyArgs(sources), environment);
        TRunningCli second(BusyArgs(sources), environment);
        EXPECT_EQ(first.Wait(), 0) << first.Err().toStdString();
        EXPECT_EQ(second.Wait(), 0) << second.Err().toStdString();
        const QStringList outputs = Entries(Out);
        EXPECT_EQ(outputs.size(), 2 * sources.size()) << outputs.join(u' ').toStdString();
        for (const QString& name : outputs)
            EXPECT_TRUE(IsCompletePicture(Out + u'/' + name, kBusySide, kBusySide)) << name.toStdString();
    }
}

// -r never follows a link to a folder, and a linked file counts only inside the tree.
TEST_F(FaultCasesTest, RecursionStaysInsideTheChosenFolder) {
    const QString tree = Path(QStringLiteral("tree"));
    const QString elsewhere = Path(QStringLiteral("elsewhere"));
    QDir().mkpath(tree + QStringLiteral("/sub"));
    QDir().mkpath(elsewhere);
    WriteFixture(tree + QStringLiteral("/sub/inside.png"), MakeTestPicture(20, 10));
    WriteFixture(elsewhere + QStringLiteral("/outside.png"), MakeTestPicture(30, 10));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(tree + "/away").constData()),
        0);
    ASSERT_EQ(::symlink("/", QFile::encodeName(tree + "/root").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere + "/outside.png").constData(),
                        QFile::encodeName(tree + "/linked-out.png").constData()),
              0);
    ASSERT_EQ(::symlink("sub/inside.png", QFile::encodeName(tree + "/linked-in.png").constData()), 0);
    const TCliRun run = RunCli({"convert", "-q", "-r", "-f", "bmp", "-o", Out, tree});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(Entries(Out), QStringList({"inside.bmp", "linked-in.bmp"}));
    EXPECT_TRUE(run.Out.contains(QStringLiteral("converted 2 of 2")));
}

// Only regular files are read: a pipe (in a folder or named) and a device are refused
// at once with a line that says what they are.
TEST_F(FaultCasesTest, PipesAndDevicesAreRefusedAtOnce) {
    const QString folder = Path(QStringLiteral("with-pipe"));
    QDir().mkpath(folder);
    const QString pipe = folder + QStringLiteral("/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    WriteFixture(folder + QStringLiteral("/real.png"), MakeTestPicture(20, 10));
    const struct {
        QStringList Args;
        const char* Says;
    } cases[] = {
        {{"convert", "-q", "-f", "bmp", "-o", Out, pipe}, "it is a named pipe, not a regular file"},
        {{"convert", "-q", "-f", "bmp", "-o", Out, folder}, "it is a named pipe, not a regular file"},
        {{"info", pipe}, "it is a named pipe, not a regular file"},
        {{"convert", "-q", "-f", "bmp", "-o", Out, "/dev/null"},
         "it is a character device, not a regular file"},
        {{"info", "/dev/zero"}, "it is a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(u' ').toStdString());
        TRunningCli cli(c.Args);
        const int exit = cli.Wait(20000);
        EXPECT_EQ(exit, 1) << "a run that hangs counts as -1";
        EXPECT_TRUE(cli.Err().contains(QLatin1String(c.Says))) << cli.Err().toStdString();
    }
    EXPECT_EQ(Entries(Out), QStringList({"real.bmp"}));
}

// Names made of letters of two and three bytes are cut to what a folder entry takes
// (255 bytes), never inside a letter: an EXIF model as the rename pattern, and a name
// from a web address.
TEST_F(FaultCasesTest, LongNamesInWideLettersAreCutToWholeLetters) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    const QString accents = QString(200, QChar(0x00e9));
    const QString kanji = QString(150, QChar(0x65e5));
    const QString first = Path(QStringLiteral("accents.jpg"));
    const QString second = Path(QStringLiteral("kanji.jpg"));
    ASSERT_TRUE(WriteJpegWithExif(first, 24, 16, {QStringLiteral("-Model=") + accents}));
    ASSERT_TRUE(WriteJpegWithExif(second, 24, 16, {QStringLiteral("-Model=") + kanji}));
    const TCliRun run =
        RunCli({"convert", "-q", "-f", "png", "--rename", "{EXIF_Model}", "-o", Out, first, second});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // ".png" leaves 251 bytes: 125 two-byte letters, 83 three-byte ones.
    EXPECT_EQ(Entries(Out), QStringList({accents.left(125) + ".png", kanji.left(83) + ".png"}));

    THttpTestServer server;
    server.Fallback = THttpAnswer::Make(200, "image/png", QByteArray());
    {
        const QString fixture = WriteFixture(Path(QStringLiteral("web.png")), MakeTestPicture(20, 10));
        QFile web(fixture);
        ASSERT_TRUE(web.open(QIODevice::ReadOnly));
        server.Fallback.Body = web.readAll();
    }
    const QString web = Path(QStringLiteral("web-out"));
    const TCliRun fetched =
        RunCli({"convert", "-q", "-f", "png", "-o", web, server.Url(u'/' + kanji + ".png")});
    EXPECT_EQ(fetched.Exit, 0) << fetched.Err.toStdString();
    EXPECT_EQ(Entries(web), QStringList({kanji.left(83) + ".png"}));
}

// A web address that fails says why on the command line too.
TEST_F(FaultCasesTest, ADownloadFailureNamesItsReason) {
    THttpTestServer server;
    server.Route("/missing.png", THttpAnswer::Make(404, "text/plain", "not here"));
    server.Route("/tofile.png", THttpAnswer::RedirectTo("file:///etc/passwd"));
    const TCliRun run =
        RunCli({"convert", "-q", "-o", Out, server.Url("/missing.png"), server.Url("/tofile.png")});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains(server.Url("/missing.png") + ": 404 Not Found")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(server.Url("/tofile.png") + ": redirected to a file: address"))
        << run.Err.toStdString();
    EXPECT_TRUE(Entries(Out).isEmpty());
}

// Text from a file never reaches the terminal raw: an EXIF model holding escape
// sequences is printed with them escaped; a rename pattern with a control character is
// refused like one with a slash.
TEST_F(FaultCasesTest, EscapesInFileTextAreShownNotObeyed) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    const QString hostile = QStringLiteral("\x1b]0;owned\x07\x1b[31mRed\x9b"
                                           "2J");
    const QString source = Path(QStringLiteral("hostile.jpg"));
    ASSERT_TRUE(WriteJpegWithExif(source, 24, 16, {QStringLiteral("-Model=") + hostile}));
    const TCliRun info = RunCli({"info", source});
    EXPECT_EQ(info.Exit, 0) << info.Err.toStdString();
    EXPECT_FALSE(info.Out.contains(QChar(0x1b)));
    EXPECT_FALSE(info.Out.contains(QChar(0x07)));
    EXPECT_FALSE(info.Out.contains(QChar(0x9b)));
    EXPECT_TRUE(info.Out.contains(QStringLiteral("\\x1b]0;owned\\x07\\x1b[31mRed\\u009b2J")))
        << info.Out.toStdString();

    const TCliRun renamed =
        RunCli({"convert", "-q", "--rename", QStringLiteral("a\x1b[2Jb"), "-o", Out, source});
    EXPECT_EQ(renamed.Exit, 2);
    EXPECT_TRUE(renamed.Err.contains(QStringLiteral("can not contain"))) << renamed.Err.toStdString();
    EXPECT_TRUE(Entries(Out).isEmpty());
}

// A disk that fills up: every format says so in the system's words, and nothing cut
// short stays behind. A real tmpfs of 64 KiB, mounted for the test (root only).
TEST_F(FaultCasesTest, AFullDiskIsNamedAndLeavesNothing) {
    const QString mountPoint = Path(QStringLiteral("small-disk"));
    QDir().mkpath(mountPoint);
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP()
            << "no tmpfs can be mounted here (not root?): the writers' full-disk test covers the messages";
    const QString source = WriteSlowSource(Path(QStringLiteral("big.png")), 800);
    for (const char* format : {"png", "jpg", "bmp", "tif", "pdf", "tga", "psd", "pcx", "gif"}) {
        SCOPED_TRACE(format);
        const TCliRun run = RunCli({"convert", "-q", "-f", format, "-o", mountPoint, source});
        EXPECT_EQ(run.Exit, 1);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("No space left on device"))) << run.Err.toStdString();
        EXPECT_TRUE(Entries(mountPoint).isEmpty()) << Entries(mountPoint).join(u' ').toStdString();
    }
    ::umount(QFile::encodeName(mountPoint).constData());
}

// The pictures in hand at once stay within the memory budget: two large pictures with
// two jobs, measured as the process's peak resident memory above that of a run of a
// tiny picture. Without the budget both are in hand at once, well above it.
TEST_F(FaultCasesTest, TwoLargePicturesStayWithinTheMemoryBudget) {
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/time")))
        GTEST_SKIP() << "GNU time is not installed";
    // 4000 x 4000 pixels: 64 MB each once decoded.
    constexpr int kSide = 4000;
    constexpr qint64 kBudget = qint64(96) << 20;
    QImage picture(kSide, kSide, QImage::Format_ARGB32);
    picture.fill(qRgba(40, 90, 160, 200));
    const QString first = Path(QStringLiteral("large-1.png"));
    ASSERT_TRUE(picture.save(first, "PNG", 100));
    picture = QImage();
    const QString second = Path(QStringLiteral("large-2.png"));
    ASSERT_TRUE(QFile::copy(first, second));
    const QString tiny = WriteFixture(Path(QStringLiteral("tiny.png")), MakeTestPicture(8, 8));

    // Peak resident memory in bytes, from GNU time's last line.
    auto peak = [&](const QStringList& sources, const QStringList& extra) -> qint64 {
        QDir(Out).removeRecursively();
        QProcess process;
        process.start(QStringLiteral("/usr/bin/time"),
                      QStringList{"-f", "%M", CliPath(), "convert", "-q", "-j", "2", "-f", "png",
                                  "--png-compression", "1", "-o", Out} +
                          extra + sources);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            ADD_FAILURE() << process.readAllStandardError().toStdString();
            return -1;
        }
        const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
        return lines.last().trimmed().toLongLong() * 1024;
    };
    const qint64 base = peak({tiny}, {});
    const qint64 budgeted = peak({first, second}, {"--memory", QString::number(kBudget)});
    EXPECT_TRUE(IsCompletePicture(Out + QStringLiteral("/large-2.png"), kSide, kSide));
    const qint64 unbudgeted = peak({first, second}, {});
    ASSERT_GT(base, 0);
    EXPECT_LE(budgeted - base, kBudget) << "peak " << budgeted << ", base " << base;
    // The measure can tell: both pictures at once go above the budget.
    EXPECT_GT(unbudgeted - base, kBudget) << "peak " << unbudgeted << ", base " << base;
}

// The libraries of the rarer formats come through a module beside the program. A
// program without it (a broken installation) still converts everything else and names
// the reason on each file that needed the module.
TEST_F(FaultCasesTest, AFormatWhoseLibrariesAreMissingFailsAloneWithTheReason) {
    const QString jxlFolder = Path(QStringLiteral("jxl"));
    const QString source = WriteFixture(Path(QStringLiteral("plain.png")), MakeTestPicture(40, 30));
    ASSERT_EQ(RunCli({"convert", "-q", "-f", "jxl", "-o", jxlFolder, source}).Exit, 0);
    const QString jxl = jxlFolder + QStringLiteral("/plain.jxl");
    ASSERT_TRUE(QFileInfo(jxl).isFile());

    // The same program alone in a folder, with its data but without the module.
    const QString alone = Path(QStringLiteral("alone"));
    ASSERT_TRUE(QDir().mkpath(alone));
    ASSERT_TRUE(QFile::copy(CliPath(), alone + QStringLiteral("/vantrel-cli")));
    ASSERT_TRUE(QFile::link(QStringLiteral(VANTREL_BUILD_DIR "/data"), alone + QStringLiteral("/data")));
    const QString other = WriteFixture(Path(QStringLiteral("other.png")), MakeTestPicture(20, 10));
    const TCliRun run = RunProgram(alone + QStringLiteral("/vantrel-cli"),
                                   {"convert", "-q", "-f", "png", "-o", Out, jxl, other});
    EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("plain.jxl")) &&
                run.Err.contains(QStringLiteral("vantrel-codec-libraries.so is not installed")))
        << run.Err.toStdString();
    EXPECT_EQ(Entries(Out), QStringList{QStringLiteral("other.png")});
}
