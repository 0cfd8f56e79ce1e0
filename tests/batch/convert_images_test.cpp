/*
 * Runs TZoImageManager::ConvertImages end to end on small pictures written into a temporary
 * folder, and checks the counts, the output files and what the scripted host was told. Each test
 * builds a run plan from the fixture's settings (PNG into out/) with Request. It may then edit the
 * planned sources or script the host's answers, step hooks and cancel flags before calling
 * Convert. Convert makes a fresh engine for each call, wired to the shared host. The host records
 * every call as a string, so tests compare whole lists. The AtomicFile tests at the end check the
 * temporary-then-rename writer on its own.
 */
#include "batch/image_manager.h"
#include "engine/atomic_file.h"
#include "engine/texts.h"
#include "support/fixtures.h"
#include "support/run_plans.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Lists every entry, hidden and system ones included, sorted by name, so a temporary file left
// behind would break the equality checks.
QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

class ConvertImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A temporary directory that could not be made stops the test here, before any path under
        // it is used.
        ASSERT_TRUE(tmp.isValid());
        // Outputs lists out/, so it must exist before the first run; tests that clear it make it
        // again.
        QDir().mkpath(out());
        settings.Format = ifPng;
        settings.Destination = out();
    }

    // src("") gives the source folder with a trailing slash, which the first test uses as the
    // prefix of each progress label.
    QString src(const QString& name) const { return tmp.path() + "/src/" + name; }
    QString out() const { return tmp.path() + "/out"; }

    // Sources a.jpg, b.png, c.jpg ... made by Qt's own writers.
    QStringList MakeSources(int count, QSize size = {64, 48}) {
        QDir().mkpath(tmp.path() + "/src");
        QStringList files;
        for (int i = 0; i < count; ++i) {
            // Letters count up from 'a', and the extension alternates: even indexes get .jpg, odd
            // ones .png, so a count of 3 gives a.jpg, b.png, c.jpg.
            const QString name = QString(QChar('a' + i)) + (i % 2 ? ".png" : ".jpg");
            files << WriteFixture(src(name), MakeTestPicture(size.width(), size.height()));
        }
        return files;
    }

    TRunPlan Request(const QStringList& sources) {
        QStringList outputs;
        for (const QString& s : sources)
            outputs << out() + "/" + QFileInfo(s).completeBaseName() + ".png";
        return PlanOf(settings, sources, outputs);
    }

    TConvertReturnInfo Convert(TRunPlan& info) {
        // A new engine for each call, so a second Convert in one test starts with no engine state
        // from the first; the host is shared and keeps recording unless the test resets it.
        TZoImageManager engine;
        engine.SetHost(&host);
        return engine.ConvertImages(info);
    }

    // Only files are listed, hidden ones included, so a temporary file left in out/ shows up while
    // folders do not.
    QStringList Outputs() const { return QDir(out()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir tmp;
    TConversionSettings settings;
    TScriptedHost host;
};

TEST_F(ConvertImagesTest, ConvertsEveryImageAndStepsOncePerImage) {
    TRunPlan info = Request(MakeSources(3));
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 3);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png", "c.png"}));
    const QString label = "label " + Texts::ConvertingFile() + src("");
    // The full log in order: begin with the count, then a label with the full source path and one
    // step for each file in source order, then end.
    EXPECT_EQ(host.Calls, QStringList({"begin 3: Converting...", label + "a.jpg", "step 1", label + "b.png",
                                       "step 2", label + "c.jpg", "step 3", "end"}));
    for (const QString& file : Outputs())
        EXPECT_EQ(IdentifyFile(out() + "/" + file), "PNG 64x48") << file.toStdString();
    // The batch ran on a worker, but the host heard of it on its own thread only.
    EXPECT_EQ(host.CallsOffThread, 0);
}

TEST_F(ConvertImagesTest, SkippedSourcesStayUnconvertedButCounted) {
    TRunPlan info = Request(MakeSources(3));
    // Skipped and Nameless both leave a source without output, yet it still counts in Total; only
    // b converts.
    info.Sources[0].Output = TOutputChoice::Skipped();
    info.Sources[2].Output = {{}, TOutputAction::Nameless};
    TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(Outputs(), QStringList({"b.png"}));

    // The second run reuses the plan with b skipped as well; b.png from the first run is removed
    // so the empty check sees only this run.
    info.Sources[1].Output = TOutputChoice::Skipped();
    QFile::remove(out() + "/b.png");
    result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 3);
    EXPECT_TRUE(Outputs().isEmpty());
}

TEST_F(ConvertImagesTest, MissingSourcesBeforeTheRunAskOnce) {
    QStringList sources = MakeSources(2);
    // The missing files sit at positions 0 and 2, so the two that exist are not next to each other
    // in the request.
    sources.insert(0, src("gone1.jpg"));
    sources.insert(2, src("gone2.jpg"));
    TRunPlan info = Request(sources);

    const TConvertReturnInfo result = Convert(info);
    // One question covers both missing files.
    EXPECT_EQ(host.Messages, QStringList({Texts::SourceMissingBeforeRun()}));
    EXPECT_TRUE(host.Calls.first().startsWith("message Error OK|Cancel"));
    // The plan is pruned in place to the sources that exist, with their outputs still paired,
    // while Total keeps counting all four requested.
    EXPECT_EQ(info.SourceFiles(), QStringList({src("a.jpg"), src("b.png")}));
    EXPECT_EQ(info.OutputPaths(), QStringList({out() + "/a.png", out() + "/b.png"}));
    EXPECT_EQ(result.Total, 4);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png"}));
}

TEST_F(ConvertImagesTest, CancellingTheMissingSourceQuestionConvertsNothing) {
    QStringList sources = MakeSources(2);
    sources << src("gone.jpg");
    TRunPlan info = Request(sources);
    // Cancel answers the missing-source question, so nothing converts, Total is 0 and the plan's
    // sources are emptied.
    host.MessageAnswers = {mbCancel};
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 0);
    EXPECT_TRUE(info.Sources.isEmpty());
    EXPECT_TRUE(Outputs().isEmpty());
}

TEST_F(ConvertImagesTest, SourceVanishingDuringTheRun) {
    struct Case {
        int answer;
        int converted;
        QStringList outputs;
        int questions;
    } cases[] = {
        // Yes skips it and every later vanished source without asking again.
        {mbYes, 2, {"a.png", "d.png"}, 1},
        // No ends the run there.
        {mbNo, 1, {"a.png"}, 1},
    };
    for (const auto& c : cases) {
        // Each case starts with a fresh out/ and host, so files and messages from the previous
        // case do not count.
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        host = TScriptedHost();
        TRunPlan info = Request(MakeSources(4));
        host.MessageAnswers = {c.answer};
        // After the first step (a done), b and c are removed. With Yes, b is skipped after one
        // question, c is skipped silently and d converts, giving 2. With No, the run ends after a,
        // giving 1.
        host.OnStep = [&](int steps) {
            if (steps == 1) {
                QFile::remove(src("b.png"));
                QFile::remove(src("c.jpg"));
            }
        };
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(result.Converted, c.converted);
        EXPECT_EQ(result.Total, 4);
        EXPECT_EQ(Outputs(), c.outputs);
        EXPECT_EQ(host.Messages.count(Texts::SourceVanished()), c.questions);
        EXPECT_TRUE(host.Calls.contains("message Warning Yes|No: " + Texts::SourceVanished()));
    }
}

TEST_F(ConvertImagesTest, UnopenableAndCorruptSourcesAreSkippedAndTheRestConverts) {
    QStringList sources = MakeSources(2);
    // A folder cannot be opened as a file, not even by root.
    QDir().mkpath(src("folder.jpg"));
    QFile corrupt(src("corrupt.jpg"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    QFile good(sources[0]);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // Half of a valid JPEG written by Qt: the file opens, but decoding it fails.
    corrupt.write(good.read(good.size() / 2)); // a JPEG cut in half
    corrupt.close();
    // The two bad sources go between a.jpg and b.png, so b.png in the outputs shows that
    // conversion carries on after them.
    sources.insert(1, src("folder.jpg"));
    sources.insert(2, src("corrupt.jpg"));
    TRunPlan info = Request(sources);

    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(result.Total, 4);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png"}));
    // The box names the file and, below, why it cannot be read.
    EXPECT_TRUE(host.Calls.contains("message Error OK: " + Texts::CannotOpenFile() + src("folder.jpg") +
                                    "\r\nit is a folder, not an image file"))
        << host.Calls.join(u'\n').toStdString();
    // The corrupt file is reported by name with a reason, and gets no box.
    const QStringList failures = host.Calls.filter("failure ");
    // Exactly one failure line: the folder is reported in a message box, not as a failure.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("failure " + src("corrupt.jpg") + ": ")) << failures[0].toStdString();
    EXPECT_EQ(host.Steps, 2); // skipped sources do not step the progress
    EXPECT_EQ(host.CallsOffThread, 0);
}

TEST_F(ConvertImagesTest, AnOutputThatCannotBeCreatedIsReportedAndSkipped) {
    TRunPlan info = Request(MakeSources(3));
    // Its folder is a regular file: nothing can be created under it.
    QFile blocker(tmp.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Only b's output is moved under the regular file; a and c keep their normal paths and still
    // convert.
    info.Sources[1].Output.Path = tmp.path() + "/blocker/b.png";
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "c.png"}));
    // The box gives the system's reason after a CRLF; a path through a regular file gives "Not a
    // directory" on POSIX systems.
    EXPECT_TRUE(host.Calls.contains("message Error OK: " + Texts::CannotOpenFile() + tmp.path() +
                                    "/blocker/b.png" + "\r\nNot a directory"))
        << host.Calls.join(u'\n').toStdString();
}

TEST_F(ConvertImagesTest, OutputSizeQuestionFromTenThousandPixels) {
    struct Case {
        int width;
        std::deque<int> answers;
        bool asked;
        int converted;
    } cases[] = {
        {9999, {}, false, 1},
        {10000, {mbOK}, true, 1},
        {10000, {mbCancel}, true, 0},
    };
    for (const auto& c : cases) {
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        QDir().mkpath(tmp.path() + "/src");
        host = TScriptedHost();
        host.MessageAnswers = c.answers;
        // Two rows high keeps the file small while the width alone reaches the limit.
        QImage wide(c.width, 2, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        TRunPlan info = Request({WriteFixture(src("wide.png"), wide)});
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(host.Messages.contains(Texts::OutputTooLarge()), c.asked) << c.width;
        EXPECT_EQ(result.Converted, c.converted) << c.width;
        EXPECT_EQ(Outputs().size(), c.converted) << c.width;
        // The warning is asked at most once per run, with OK and Cancel.
        EXPECT_EQ(host.Calls.filter("message Warning OK|Cancel: Some output image(s)").size(),
                  c.asked ? 1 : 0);
    }
}

TEST_F(ConvertImagesTest, CancelConfirmedDuringTheLastImageKeepsItsFileUncounted) {
    TRunPlan info = Request(MakeSources(3));
    // Cancel is confirmed at step 3, during the last of three images: c.png stays on disk, but
    // Converted counts only 2.
    host.CancelAtStep = 3;
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png", "c.png"}));
}

TEST_F(ConvertImagesTest, CancelConfirmedMidBatchWritesNothingAfterIt) {
    TRunPlan info = Request(MakeSources(4));
    // Cancel at step 2 of 4: b.png is written but not counted, c and d are never written, and the
    // host still gets end.
    host.CancelAtStep = 2;
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(host.Calls.last(), "end");
}

// Pages and frames that produce nothing: each is reported naming its page, counted as
// failed, and the source still counts once for the dialogs.
TEST_F(ConvertImagesTest, EveryFailedPageIsReportedAndCounted) {
    QDir().mkpath(tmp.path() + "/src");
    const QString pages = src("pages.tif");
    // The test expects the second of these three pages to fail, and the other two to be written as
    // pages.png and pages(2).png.
    ASSERT_TRUE(WriteGreyTiffPages(pages, {30, 20}, {40, -1, 200}));
    const QString noFrame = src("no-frame.gif");
    {
        QFile gif(noFrame);
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(QByteArray("GIF89a\x0A\x00\x0A\x00\x00\x00\x00;", 14)); // a screen, no frame
    }
    const QStringList good = MakeSources(1);
    TRunPlan info = Request({pages, noFrame, good[0]});
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 3); // a multi-page source counts once, whatever its pages did
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(result.Written, 2);
    // Failed is 2: the TIFF's second page and the GIF without a frame.
    EXPECT_EQ(result.Failed, 2);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "pages(2).png", "pages.png"}));
    const QStringList failures = host.Calls.filter("failure ");
    ASSERT_EQ(failures.size(), 2) << host.Calls.join('\n').toStdString();
    // A failed page is named as "page N of M" after its path; a single-picture source gets only
    // its path.
    EXPECT_TRUE(failures[0].startsWith("failure " + pages + " (page 2 of 3): ")) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].startsWith("failure " + noFrame + ": ")) << failures[1].toStdString();
}

// While the stop question is open no new picture is taken; the answer decides the rest.
TEST_F(ConvertImagesTest, TheStopQuestionHoldsTheRun) {
    struct Case {
        const char* Answer;
        bool Stop;
        int Converted;
        int Files;
    };
    // Yes stops after the first picture; No lets all six through.
    for (const Case& c : {Case{"Yes", true, 1, 1}, Case{"No", false, 6, 6}}) {
        SCOPED_TRACE(c.Answer);
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        host = TScriptedHost();
        TRunPlan info = Request(MakeSources(6));
        // Stays -1 until the timer fires, so a timer that never ran fails the check against 1.
        int filesWhileAsked = -1;
        host.OnStep = [&](int steps) {
            if (steps != 1)
                return;
            // The first picture is done: the person clicks Cancel and takes a while.
            host.Flags.Hold->store(true);
            // The timer fires only while this thread's event loop runs during Convert; the test
            // relies on that to answer the question.
            QTimer::singleShot(500, [&] {
                // Pictures in hand may be finishing under their hidden temporary names;
                // none may have been put in place.
                filesWhileAsked = int(QDir(out()).entryList(QDir::Files).size());
                if (c.Stop)
                    host.Flags.Cancel->store(true);
                host.Flags.Hold->store(false);
            });
        };
        const TConvertReturnInfo result = Convert(info);
        // Exactly one file was in place while the question was open: a.png from the first step.
        EXPECT_EQ(filesWhileAsked, 1);
        EXPECT_EQ(result.Converted, c.Converted);
        EXPECT_EQ(int(Outputs().size()), c.Files);
    }
}

TEST_F(ConvertImagesTest, OneDocumentRequestWithoutANameConvertsNothing) {
    settings.Format = ifPdf;
    settings.Output().InOneDoc = true;
    // A one-document PDF request with an empty name: the warning is the only host call, with no
    // begin or end.
    TRunPlan info = DocumentPlanOf(settings, MakeSources(2), QString());
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 0);
    EXPECT_EQ(host.Calls, QStringList({"message Warning OK: " + Texts::FileNameEmpty()}));
}

// Names are chosen before the run; a file that appears under one of them meanwhile
// (another program, another run) is kept, and the picture takes the next free name,
// reported once for the run. Only a name chosen for overwriting is replaced.
TEST_F(ConvertImagesTest, ANameTakenDuringTheRunIsKeptUnlessChosenForOverwriting) {
    const struct {
        const char* Name;
        bool ChosenToOverwrite;
        ConvertMode Mode;
        QStringList Expected;
    } cases[] = {
        {"rename settings", false, cmNormalMode, {"a.png", "a_001.png", "b.png", "b_001.png"}},
        {"mini mode", false, cmMiniMode, {"a.png", "a_1.png", "b.png", "b_1.png"}},
        {"overwrite chosen", true, cmNormalMode, {"a.png", "b.png"}},
    };
    const QStringList sources = MakeSources(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        host = TScriptedHost();
        TRunPlan info = Request(sources);
        info.Mode = c.Mode;
        if (c.ChosenToOverwrite)
            for (TPlannedSource& source : info.Sources)
                source.Output.Action = TOutputAction::Overwrite;
        // The names are taken after they were chosen.
        for (const QString& output : info.OutputPaths()) {
            QFile taken(output);
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
            taken.write("someone else's");
        }
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(result.Written, 2);
        EXPECT_EQ(Outputs(), c.Expected);
        for (const QString& name : c.Expected) {
            QFile file(out() + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // A file with the foreign bytes must be an original taken name; names with '_' hold
            // the new pictures. With overwriting, every file holds a picture.
            const bool theirs = file.readAll() == "someone else's";
            EXPECT_EQ(theirs, !c.ChosenToOverwrite && !name.contains(u'_')) << name.toStdString();
        }
        // One report per run lists every renamed output; the test checks that a.png's entry points
        // to its new name.
        const QStringList renamedReports = host.Messages.filter(QStringLiteral("under other names"));
        if (c.ChosenToOverwrite) {
            EXPECT_TRUE(renamedReports.isEmpty());
        } else {
            ASSERT_EQ(renamedReports.size(), 1) << host.Messages.join(u'\n').toStdString();
            EXPECT_TRUE(renamedReports[0].contains(out() + "/a.png -> " + out() + u'/' + c.Expected[1]));
        }
    }
}

TEST(AtomicFileTest, ReplacesOnlyWhenComplete) {
    QTemporaryDir tmp;
    const QString target = tmp.path() + "/out.bin";
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    {
        // Opened and written but dropped without Commit: the old target keeps "old", and its
        // temporary file is removed.
        TAtomicFile file(target);
        ASSERT_TRUE(file.Open());
        std::fputs("half of the new", file.Stream());
        // Abandoned: the old file stays, no temporary file is left.
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    existing.close();
    // Hidden files are listed, so a hidden temporary left behind would show.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.bin"}));

    TAtomicFile file(target);
    ASSERT_TRUE(file.Open());
    std::fputs("new", file.Stream());
    // A second instance on the same target that was never opened cannot commit.
    EXPECT_FALSE(TAtomicFile(target).Commit()); // never opened
    EXPECT_TRUE(file.Commit());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("new"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.bin"}));
}

TEST(AtomicFileTest, CommitWithoutReplaceKeepsAnExistingFile) {
    QTemporaryDir tmp;
    const QString target = tmp.path() + "/out.bin";
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    TAtomicFile file(target);
    ASSERT_TRUE(file.Open());
    std::fputs("new", file.Stream());
    // Commit(false) refuses to replace: it returns false, "old" stays, and no temporary is left.
    EXPECT_FALSE(file.Commit(false));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.bin"}));
}

// Without replacing, a taken name either moves on to the caller's next name or keeps
// the finished file for another name; nothing temporary is ever visible.
TEST(AtomicFileTest, ATakenNameMovesOnOrWaitsForAnother) {
    QTemporaryDir tmp;
    const QString taken = tmp.path() + "/out.bin";
    QFile existing(taken);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    TAtomicFile file(taken);
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(Entries(tmp.path()), QStringList({"out.bin"})); // the file has no name yet
    std::fputs("new", file.Stream());
    // After a refused commit the written data stays pending; NameTaken tells why, and Retarget
    // then Commit(false) puts it under other.bin.
    EXPECT_FALSE(file.Commit(false));
    EXPECT_TRUE(file.NameTaken());
    file.Retarget(tmp.path() + "/other.bin");
    EXPECT_TRUE(file.Commit(false));
    EXPECT_EQ(Entries(tmp.path()), QStringList({"other.bin", "out.bin"}));

    TAtomicFile moved(taken);
    ASSERT_TRUE(moved.Open());
    std::fputs("newer", moved.Stream());
    // The callback gets the taken path and returns the next name, which becomes Target.
    EXPECT_TRUE(moved.Commit(false, [&](const QString& asked) {
        EXPECT_EQ(asked, taken);
        return tmp.path() + "/out_001.bin";
    }));
    EXPECT_EQ(moved.Target(), tmp.path() + "/out_001.bin");
    EXPECT_EQ(Entries(tmp.path()), QStringList({"other.bin", "out.bin", "out_001.bin"}));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // The file under the taken name is never touched.
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
}

TEST(AtomicFileTest, OpenFailsWhereNothingCanBeCreated) {
    TAtomicFile file("/proc/vantrel-test/out.png");
    // Nothing can be created under /proc, so Open fails and Error carries a non-empty reason.
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.Error().isEmpty());
}

} // namespace
