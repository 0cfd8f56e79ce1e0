// vantrel-cli in scripts and job runners: sources from a list (--files-from, -0),
// --dry-run, the JSON report, --counter-start across shards, and a killed run that is
// run again.
#include "cli_run.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Names of the plain files directly in `folder`, sorted by name, without their path; `more` adds
// filters, such as QDir::Hidden to also catch dotfiles. A folder that does not exist gives an
// empty list.
QStringList FilesIn(const QString& folder, QDir::Filters more = {}) {
    return QDir(folder).entryList(QDir::Files | more, QDir::Name);
}

// Every file under `folder`, relative to it, sorted.
QStringList TreeOf(const QString& folder) {
    QStringList files;
    // Hidden files and every subfolder are walked, so a snapshot notices a file written anywhere
    // below, even a dotfile. Folders themselves are not listed, so an empty folder that was
    // created does not show here.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorted so that two snapshots compare equal whatever order the iterator visits files in.
    files.sort();
    return files;
}

// True only when the file opened and every byte was written; the file is closed when `file` goes
// out of scope.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// vantrel-cli with `input` on its standard input.
TCliRun RunCliWithInput(const QStringList& args, const QByteArray& input) {
    QProcess process;
    // Unlike RunCli, the child's standard input is fed here, which `--files-from -` needs.
    process.start(CliPath(), args);
    process.write(input);
    // Closing the write channel gives the CLI end of input; without it a reader of stdin would
    // wait until the timeout.
    process.closeWriteChannel();
    TCliRun run;
    // Up to two minutes. On a timeout or a crash the process is killed and Exit keeps TCliRun's
    // default, so the exit check fails rather than passing.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        run.Exit = process.exitCode();
    else
        process.kill();
    // Output is read after the wait, so whatever the child printed before it ended or was killed
    // is still returned.
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs a Python script on a report with Debian's python3 and its json module; its
// standard output.
QString PythonOnReport(const QString& report, const char* script) {
    bool ok = false;
    QString errors;
    // The script goes in with -c and the report path becomes sys.argv[1], which is how every
    // script below opens it.
    const QString out = RunTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"), QLatin1String(script), report}, &ok, &errors);
    // Non-fatal, so a broken script marks the test failed but the caller still compares the
    // (empty) output.
    EXPECT_TRUE(ok) << errors.toStdString();
    // Trimmed so a script's closing newline does not take part in the comparison.
    return out.trimmed();
}

} // namespace

TEST(CliFilesFrom, NamesWithBlanksAndLineBreaks) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in");
    QDir().mkpath(in);
    // A blank inside, a line break and a leading blank: names that break naive list parsing. Only
    // the NUL-separated list can carry the line break.
    const QStringList names = {"plain.png", "with blanks.png", "line\nbreak.png", " leading blank.png"};
    QByteArray nulList, lineList;
    for (const QString& name : names) {
        WriteFixture(in + u'/' + name, MakeTestPicture(12, 8));
        // Each name is converted to its file-system bytes and ended by NUL, the format `-0` reads.
        nulList += QFile::encodeName(in + u'/' + name) + '\0';
        // The line-break name cannot be written to a newline list, so that list holds three names.
        if (!name.contains(u'\n'))
            lineList += QFile::encodeName(in + u'/' + name) + '\n';
    }
    ASSERT_TRUE(WriteBytes(dir.filePath("list0"), nulList));
    ASSERT_TRUE(WriteBytes(dir.filePath("lines"), lineList));

    struct Case {
        const char* Name;
        QStringList Args;
        QByteArray Stdin;
        QStringList Expected;
    };
    // The outputs of all four sources, in the order FilesIn returns them; each picture takes the
    // default `.jpg` output name.
    const QStringList all = {" leading blank.jpg", "line\nbreak.jpg", "plain.jpg", "with blanks.jpg"};
    // One case per way of giving the list: a NUL file, NUL names on stdin through `-`, and a
    // newline file that lacks the line-break name.
    const Case cases[] = {
        {"NUL-separated file", {"--files-from", dir.filePath("list0"), "-0"}, {}, all},
        {"NUL-separated stdin", {"--files-from", "-", "-0"}, nulList, all},
        {"lines",
         {"--files-from", dir.filePath("lines")},
         {},
         {" leading blank.jpg", "plain.jpg", "with blanks.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own output folder, and its name holds a blank, so output paths with
        // blanks are tried too.
        const QString out = dir.filePath(QStringLiteral("out ") + QLatin1String(c.Name));
        const QStringList args = QStringList{"convert", "-q", "-o", out} + c.Args;
        // An empty Stdin picks plain RunCli, so no case here feeds an empty standard input.
        const TCliRun run = c.Stdin.isEmpty() ? RunCli(args) : RunCliWithInput(args, c.Stdin);
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        EXPECT_EQ(FilesIn(out), c.Expected);
        // Both counts must equal the number expected, e.g. "converted 3 of 3" for the newline
        // list: every listed source was converted.
        EXPECT_TRUE(run.Out.contains(QStringLiteral("converted %1 of %1").arg(c.Expected.size())))
            << run.Out.toStdString();
    }
    // Names in the list and on the command line together, and the list's misuses.
    const TCliRun both = RunCli({"convert", "-q", "-o", dir.filePath("both"), "--files-from",
                                 dir.filePath("lines"), in + "/line\nbreak.png"});
    EXPECT_EQ(both.Exit, 0) << both.Err.toStdString();
    EXPECT_EQ(FilesIn(dir.filePath("both")), all);
    const TCliRun missingList =
        RunCli({"convert", "-q", "-o", dir.filePath("x"), "--files-from", dir.filePath("none")});
    // Misuse of the options exits with 2, apart from the 1 the later tests get for sources that
    // fail.
    EXPECT_EQ(missingList.Exit, 2);
    EXPECT_TRUE(missingList.Err.contains("--files-from: cannot read")) << missingList.Err.toStdString();
    const TCliRun nulAlone = RunCli({"convert", "-q", "-o", dir.filePath("x"), "-0", in});
    EXPECT_EQ(nulAlone.Exit, 2);
    EXPECT_TRUE(nulAlone.Err.contains("-0 applies to the names of --files-from"))
        << nulAlone.Err.toStdString();
}

// `--dry-run` lists each source with the output it would get, counts what would convert, and must
// write nothing.
TEST(CliDryRun, PrintsEveryNameAndWritesNothing) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in");
    QDir().mkpath(in + "/sub");
    WriteFixture(in + "/a.png", MakeTestPicture(16, 12));
    WriteFixture(in + "/b.png", MakeTestPicture(16, 12));
    WriteFixture(in + "/sub/c.png", MakeTestPicture(16, 12));
    const QString existing = dir.filePath("existing");
    QDir().mkpath(existing);
    // b.jpg is the default output name of b.png, so a run into this folder without renaming
    // collides.
    WriteFixture(existing + "/b.jpg", MakeTestPicture(4, 4));
    const QString missingOut = dir.filePath("not/yet/there");
    const QString report = dir.filePath("plan.json");

    // One pass with an output folder that does not exist yet and one with a folder that holds a
    // file; neither may change anything on disk.
    for (const QString& out : {missingOut, existing}) {
        SCOPED_TRACE(out.toStdString());
        const QStringList before = TreeOf(dir.path());
        const TCliRun run = RunCli({"convert", "-r", "--keep-folders", "--dry-run", "-o", out, "--rename",
                                    "{Original_Name}_{Counter}", "--on-collision", "skip", in});
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        // The folder's own files come first, in the order the file system lists them.
        EXPECT_TRUE(run.Out.contains(in + "/a.png -> " + out + "/a_00")) << run.Out.toStdString();
        // With `--keep-folders` c keeps its subfolder, and it gets counter 003 because a and b, in
        // the folder itself, took the first two numbers.
        EXPECT_TRUE(run.Out.contains(in + "/sub/c.png -> " + out + "/sub/c_003.jpg"))
            << run.Out.toStdString();
        EXPECT_TRUE(run.Out.contains("would convert 3 of 3")) << run.Out.toStdString();
        // Nothing written, not even the folders the run would make.
        EXPECT_EQ(TreeOf(dir.path()), before);
    }
    // TreeOf ignores empty folders, so this checks that not even the first folder of the missing
    // output path was made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("not")));

    // A taken name answered with skip is planned as skipped; the report says so.
    const TCliRun planned = RunCli({"convert", "--dry-run", "-o", existing, "--on-collision", "skip",
                                    "--report", "json", report, in + "/a.png", in + "/b.png"});
    EXPECT_EQ(planned.Exit, 0) << planned.Err.toStdString();
    EXPECT_TRUE(planned.Out.contains(in + "/b.png -> (skipped: an output of that name exists)"))
        << planned.Out.toStdString();
    // The script prints the report's dry_run flag, then each record's status, its output's file
    // name (None when output is null, through `and`) and whether its input size is positive.
    EXPECT_EQ(PythonOnReport(report, R"(import json, sys
r = json.load(open(sys.argv[1]))
print(r["dry_run"], [(x["status"], x["output"] and x["output"].rsplit("/", 1)[1], x["input_bytes"] > 0) for x in r["records"]]))"),
              QStringLiteral("True [('planned', 'a.jpg', True), ('skipped', None, True)]"));
    // The planned skip left the existing folder untouched.
    EXPECT_EQ(FilesIn(existing), QStringList({"b.jpg"}));

    // A source that cannot be read would fail the run: the plan says so and does not
    // count it, as the run would not.
    const QString broken = dir.filePath("broken.png");
    // A `.png` whose contents the CLI cannot read as a picture, as the failed status below
    // requires.
    ASSERT_TRUE(WriteBytes(broken, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x')));
    const TCliRun withBroken =
        RunCli({"convert", "--dry-run", "-o", missingOut, "--report", "json", report, in + "/a.png", broken});
    // A dry run with a source that would fail exits with 1, as the real run would.
    EXPECT_EQ(withBroken.Exit, 1) << withBroken.Err.toStdString();
    EXPECT_TRUE(withBroken.Out.contains(broken + " -> (failed: ")) << withBroken.Out.toStdString();
    EXPECT_TRUE(withBroken.Out.contains("would convert 1 of 2")) << withBroken.Out.toStdString();
    // A failed record carries a reason and a planned one does not.
    EXPECT_EQ(PythonOnReport(report, R"(import json, sys
r = json.load(open(sys.argv[1]))
print([(x["status"], bool(x["reason"])) for x in r["records"]]))"),
              QStringLiteral("[('planned', False), ('failed', True)]"));
    // The missing output folder is still not made when a source fails during planning.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("not")));
}

TEST(CliReport, OneRecordPerSourceReadByPython) {
    QTemporaryDir dir;
    // The four sources are chosen to give every status: one converted, one that cannot be read,
    // one whose output exists, one that does not exist.
    const QString good = WriteFixture(dir.filePath("good.png"), MakeTestPicture(40, 30));
    const QString broken = dir.filePath("broken.png");
    ASSERT_TRUE(WriteBytes(broken, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x')));
    const QString kept = WriteFixture(dir.filePath("kept.png"), MakeTestPicture(8, 8));
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    // This kept.jpg makes kept.png's output name taken, so `skip` leaves it alone.
    WriteFixture(out + "/kept.jpg", MakeTestPicture(4, 4));
    const QString report = dir.filePath("report.json");

    const TCliRun run = RunCli({"convert", "-q", "-o", out, "--on-collision", "skip", "--report", "json",
                                report, good, broken, kept, dir.filePath("missing.png")});
    // One failed source is enough for exit 1, though good.png was converted.
    EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
    // Per record it prints the file name, status and output name, whether a reason is given,
    // whether output_bytes is the written size (None unless converted), whether input_bytes is the
    // source's size (None when it is missing) and whether seconds is set.
    const QString summary = PythonOnReport(report, R"(import json, os, sys
r = json.load(open(sys.argv[1]))
assert r["dry_run"] is False
for x in r["records"]:
    name = os.path.basename(x["source"])
    out = x["output"] and os.path.basename(x["output"])
    sizes_match = x["output_bytes"] == (os.path.getsize(x["output"]) if x["status"] == "converted" else None)
    input_ok = x["input_bytes"] == (os.path.getsize(x["source"]) if os.path.exists(x["source"]) else None)
    print(name, x["status"], out, bool(x["reason"]), sizes_match, input_ok, x["seconds"] is not None))");
    // Converted and failed records carry a time, skipped and missing ones do not; only the
    // converted one has an output and no reason.
    EXPECT_EQ(summary.toStdString(), "good.png converted good.jpg False True True True\n"
                                     "broken.png failed None True True True True\n"
                                     "kept.png skipped None True True True False\n"
                                     "missing.png failed None True True True False");
    // The report is written even when nothing could be converted.
    const TCliRun none = RunCli({"convert", "-q", "-o", out, "--report", "json", report, broken});
    EXPECT_EQ(none.Exit, 1);
    EXPECT_EQ(PythonOnReport(report, "import json, sys; print(len(json.load(open(sys.argv[1]))['records']))"),
              QStringLiteral("1"));
    // One document: every source's record names the document.
    const TCliRun document = RunCli({"convert", "-q", "-o", out, "-f", "pdf", "--one-document",
                                     "--document-name", "album", "--report", "json", report, good, kept});
    EXPECT_EQ(document.Exit, 0) << document.Err.toStdString();
    EXPECT_EQ(
        PythonOnReport(report, R"(import json, os, sys
r = json.load(open(sys.argv[1]))["records"]
print([(os.path.basename(x["source"]), x["status"], os.path.basename(x["output"]), x["output_bytes"] == os.path.getsize(x["output"])) for x in r]))"),
        QStringLiteral(
            "[('good.png', 'converted', 'album.pdf', True), ('kept.png', 'converted', 'album.pdf', True)]"));
    // An unknown report format is a usage error, exit 2.
    const TCliRun badFormat = RunCli({"convert", "-q", "-o", out, "--report", "xml", report, good});
    EXPECT_EQ(badFormat.Exit, 2);
    EXPECT_TRUE(badFormat.Err.contains("--report takes a format and a file")) << badFormat.Err.toStdString();
}

TEST(CliShards, CounterStartGivesTheNamesOfOneRun) {
    QTemporaryDir dir;
    QStringList sources;
    // Seven pictures of widths 10 to 16, so each source is a different picture and a wrong
    // number-to-picture pairing shows.
    for (int i = 0; i < 7; ++i)
        sources << WriteFixture(dir.filePath(QStringLiteral("p%1.png").arg(i)), MakeTestPicture(10 + i, 10));
    const QStringList pattern = {"--rename", "shot_{Counter}", "-f", "png"};
    const TCliRun whole =
        RunCli(QStringList{"convert", "-q", "-o", dir.filePath("whole")} + pattern + sources);
    ASSERT_EQ(whole.Exit, 0) << whole.Err.toStdString();

    // Three shards as a job runner would start them, each on its own machine (folder).
    struct Shard {
        int First, Count;
    };
    // The shards cover sources 0–2, 3–4 and 5–6. `--counter-start` is First + 1, so the shard at 3
    // starts with shot_004, the name that source has in the whole run.
    for (const Shard& shard : {Shard{0, 3}, Shard{3, 2}, Shard{5, 2}}) {
        const QString list = dir.filePath(QStringLiteral("shard%1").arg(shard.First));
        // The list is joined by newlines with none after the last name, so a list without a final
        // line break must still give all its names.
        ASSERT_TRUE(WriteBytes(list, QFile::encodeName(sources.mid(shard.First, shard.Count).join(u'\n'))));
        const TCliRun run =
            RunCli(QStringList{"convert", "-q", "-o", dir.filePath(QStringLiteral("m%1").arg(shard.First)),
                               "--counter-start", QString::number(shard.First + 1), "--files-from", list} +
                   pattern);
        ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    }
    QStringList gathered;
    // The names from the three output folders, put together and sorted, must be those of the
    // single run.
    for (const char* machine : {"m0", "m3", "m5"})
        gathered += FilesIn(dir.filePath(QLatin1String(machine)));
    gathered.sort();
    EXPECT_EQ(gathered, FilesIn(dir.filePath("whole")));
    EXPECT_EQ(FilesIn(dir.filePath("whole")).first(), QStringLiteral("shot_001.png"));
    EXPECT_EQ(FilesIn(dir.filePath("whole")).last(), QStringLiteral("shot_007.png"));
    // The same picture under the same name in both ways.
    EXPECT_EQ(IdentifyFile(dir.filePath("m5/shot_006.png")),
              IdentifyFile(dir.filePath("whole/shot_006.png")));

    // A negative counter start is refused as a usage error.
    const TCliRun bad =
        RunCli({"convert", "-q", "-o", dir.filePath("x"), "--counter-start", "-3", sources.first()});
    EXPECT_EQ(bad.Exit, 2);
}

// A shard killed outright leaves only complete outputs; run again with skip, it does
// what is left and nothing twice.
TEST(CliShards, AKilledRunLeavesCompleteOutputsAndRunsAgain) {
    // The check of the survivors below uses python3 with PIL; without python3 the test is skipped.
    if (!HaveTool("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    const QString in = dir.filePath("in");
    QDir().mkpath(in);
    constexpr int kCount = 24;
    // 24 large pictures written one at a time (`-j 1`) at the highest PNG compression, so each
    // output takes long enough for the kill to land during a write.
    for (int i = 0; i < kCount; ++i)
        WriteFixture(in + QStringLiteral("/p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                     MakeTestPicture(900, 700));
    const QString out = dir.filePath("out");
    const QStringList args = {"convert",           "-q", "-j", "1",   "-o", out, "--on-collision", "skip",
                              "--png-compression", "9",  "-f", "png", in};

    QProcess first;
    first.start(CliPath(), args);
    ASSERT_TRUE(first.waitForStarted());
    // Killed once some outputs are there, in the middle of the next one.
    for (int waited = 0; waited < 60000 && FilesIn(out).size() < 3; waited += 5)
        QThread::msleep(5);
    // Killed outright, with no chance for the CLI to clean up, so any partly written output would
    // stay on disk.
    first.kill();
    first.waitForFinished();
    const QStringList afterKill = FilesIn(out);
    ASSERT_FALSE(afterKill.isEmpty());
    // Fewer than all 24 outputs means the kill landed while the run was still working.
    EXPECT_LT(afterKill.size(), kCount) << "the run ended before it was killed";
    // Every file there is a whole picture.
    for (const QString& name : afterKill) {
        bool ok = false;
        QString errors;
        // PIL opens and fully decodes each output and checks its size, so a truncated picture
        // fails here.
        RunTool(QStringLiteral("/usr/bin/python3"),
                {"-c",
                 "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
                 "assert im.size == (900, 700)",
                 out + u'/' + name},
                &ok, &errors);
        EXPECT_TRUE(ok) << name.toStdString() << ": " << errors.toStdString();
    }

    // The same arguments, with `skip`, resume the run.
    const TCliRun again = RunCli(args);
    EXPECT_EQ(again.Exit, 0) << again.Err.toStdString();
    // The skip count equals the outputs that survived, so none of them was made again.
    EXPECT_TRUE(again.Err.contains(QStringLiteral("skipped %1 existing output(s)").arg(afterKill.size())))
        << again.Err.toStdString();
    QStringList expected;
    for (int i = 0; i < kCount; ++i)
        expected << QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'));
    // Hidden files are included, so this exact list also shows that no leftover partial or
    // temporary file remains.
    EXPECT_EQ(FilesIn(out, QDir::Hidden), expected); // no temporary left behind either
}

// The size a dry run expects, against the file the run then writes, for a photo-like
// picture larger than the preview copy and for one smaller than it.
TEST(CliDryRun, ExpectsAboutTheSizeTheRunWrites) {
    // The test pictures are made with ImageMagick; without it the test is skipped.
    if (!HaveTool("/usr/bin/convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    QTemporaryDir dir;
    struct Case {
        const char* Size;
        QStringList Options;
    };
    // Large pictures as JPEG at quality 80, as PNG and halved by `--resize`, and a small picture
    // as JPEG.
    const Case cases[] = {
        {"2400x1600", {"-f", "jpg", "--jpeg-quality", "80"}},
        {"2400x1600", {"-f", "png"}},
        {"2400x1600", {"-f", "jpg", "--resize", "50%"}},
        {"300x200", {"-f", "jpg"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Size), c.Options.join(u' ')).toStdString());
        const QString photo = dir.filePath(QStringLiteral("photo%1.jpg").arg(n));
        bool ok = false;
        // A fixed seed makes the blurred plasma the same on every run, giving a photo-like picture
        // to compress.
        RunTool("/usr/bin/convert",
                {"-seed", "7", "-size", QLatin1String(c.Size), "plasma:fractal", "-blur", "0x1", photo}, &ok);
        ASSERT_TRUE(ok);
        const QString out = dir.filePath(QStringLiteral("out%1").arg(n++));
        const QString plan = out + ".json";
        const TCliRun dry =
            RunCli(QStringList{"convert", "-q", "--dry-run", "--report", "json", plan, "-o", out} +
                   c.Options + QStringList{photo});
        ASSERT_EQ(dry.Exit, 0) << dry.Err.toStdString();
        EXPECT_TRUE(dry.Out.contains(" (about ")) << dry.Out.toStdString();
        // The estimate is taken from the plan's only record.
        const qint64 expected =
            PythonOnReport(plan,
                           "import json, sys; "
                           "print(json.load(open(sys.argv[1]))['records'][0]['estimated_output_bytes'])")
                .toLongLong();
        const TCliRun real = RunCli(QStringList{"convert", "-q", "-o", out} + c.Options + QStringList{photo});
        ASSERT_EQ(real.Exit, 0) << real.Err.toStdString();
        const QStringList written = QDir(out).entryList(QDir::Files);
        ASSERT_EQ(written.size(), 1);
        const qint64 actual = QFileInfo(out + u'/' + written.first()).size();
        // Printed so the log shows how close each estimate came.
        std::printf("estimate %lld, written %lld (%s %s)\n", expected, actual, c.Size,
                    c.Options.join(u' ').toLocal8Bit().constData());
        // The estimate must be within a factor of two, e.g. for 100000 written bytes it must lie
        // strictly between 50000 and 200000.
        EXPECT_GT(expected, actual / 2);
        EXPECT_LT(expected, actual * 2);
    }
}
