#include "engine/atomic_file.h"
#include "batch/image_manager.h"
#include "engine/texts.h"
#include "settings/format_option_specs.h"
#include "support/fixtures.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ConvertImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(out());
        format = DefaultFormatInfo(ifPng);
    }

    QString src(const QString& name) const { return tmp.path() + "/src/" + name; }
    QString out() const { return tmp.path() + "/out"; }

    // Sources a.jpg, b.png, c.jpg ... made by Qt's own writers.
    QStringList MakeSources(int count, QSize size = {64, 48}) {
        QDir().mkpath(tmp.path() + "/src");
        QStringList files;
        for (int i = 0; i < count; ++i) {
            const QString name = QString(QChar('a' + i)) + (i % 2 ? ".png" : ".jpg");
            files << WriteFixture(src(name), MakeTestPicture(size.width(), size.height()));
        }
        return files;
    }

    TConvertInfo Request(const QStringList& sources) {
        TConvertInfo info;
        info.Format = ifPng;
        info.PFormatInfo = &format;
        info.DesFolder = out();
        info.SrcFiles = sources;
        for (const QString& s : sources)
            info.DesFiles << out() + "/" + QFileInfo(s).completeBaseName() + ".png";
        info.ImageCount = int(sources.size());
        return info;
    }

    TConvertReturnInfo Convert(TConvertInfo& info) {
        TZoImageManager engine;
        engine.SetHost(&host);
        return engine.ConvertImages(info);
    }

    QStringList Outputs() const { return QDir(out()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir tmp;
    TFormatInfo format;
    TScriptedHost host;
};

TEST_F(ConvertImagesTest, ConvertsEveryImageAndStepsOncePerImage) {
    TConvertInfo info = Request(MakeSources(3));
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 3);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png", "c.png"}));
    const QString label = "label " + Texts::ConvertingFile() + src("");
    EXPECT_EQ(host.Calls, QStringList({"begin 3: Converting...", label + "a.jpg", "step 1", label + "b.png", "step 2",
                                       label + "c.jpg", "step 3", "end"}));
    for (const QString& file : Outputs())
        EXPECT_EQ(IdentifyFile(out() + "/" + file), "PNG 64x48") << file.toStdString();
    // The batch ran on a worker, but the host heard of it on its own thread only.
    EXPECT_EQ(host.CallsOffThread, 0);
}

TEST_F(ConvertImagesTest, SkipMarkersLeaveSourcesUnconvertedButCounted) {
    TConvertInfo info = Request(MakeSources(3));
    info.DesFiles[0] = SkipMarker();
    info.DesFiles[2] = SkipMarker();
    TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(Outputs(), QStringList({"b.png"}));

    info.DesFiles[1] = SkipMarker();
    QFile::remove(out() + "/b.png");
    result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 3);
    EXPECT_TRUE(Outputs().isEmpty());
}

TEST_F(ConvertImagesTest, MissingSourcesBeforeTheRunAskOnce) {
    QStringList sources = MakeSources(2);
    sources.insert(0, src("gone1.jpg"));
    sources.insert(2, src("gone2.jpg"));
    TConvertInfo info = Request(sources);
    info.ImageCount = 4;

    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(host.Messages, QStringList({Texts::SourceMissingBeforeRun()}));
    EXPECT_TRUE(host.Calls.first().startsWith("message Error OK|Cancel"));
    EXPECT_EQ(info.SrcFiles, QStringList({src("a.jpg"), src("b.png")}));
    EXPECT_EQ(info.DesFiles.size(), 2);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png"}));
}

TEST_F(ConvertImagesTest, CancellingTheMissingSourceQuestionConvertsNothing) {
    QStringList sources = MakeSources(2);
    sources << src("gone.jpg");
    TConvertInfo info = Request(sources);
    host.MessageAnswers = {mbCancel};
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 0);
    EXPECT_TRUE(info.SrcFiles.isEmpty());
    EXPECT_TRUE(info.DesFiles.isEmpty());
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
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        host = TScriptedHost();
        TConvertInfo info = Request(MakeSources(4));
        host.MessageAnswers = {c.answer};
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
    corrupt.write(good.read(good.size() / 2)); // a JPEG cut in half
    corrupt.close();
    sources.insert(1, src("folder.jpg"));
    sources.insert(2, src("corrupt.jpg"));
    TConvertInfo info = Request(sources);

    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(result.Total, 4);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png"}));
    EXPECT_TRUE(host.Calls.contains("message Error OK: " + Texts::CannotOpenFile() + src("folder.jpg")));
    // The corrupt file is reported by name with a reason, and gets no box.
    const QStringList failures = host.Calls.filter("failure ");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("failure " + src("corrupt.jpg") + ": ")) << failures[0].toStdString();
    EXPECT_EQ(host.Steps, 2); // skipped sources do not step the progress
    EXPECT_EQ(host.CallsOffThread, 0);
}

TEST_F(ConvertImagesTest, AnOutputThatCannotBeCreatedIsReportedAndSkipped) {
    TConvertInfo info = Request(MakeSources(3));
    // Its folder is a regular file: nothing can be created under it.
    QFile blocker(tmp.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    info.DesFiles[1] = tmp.path() + "/blocker/b.png";
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "c.png"}));
    EXPECT_TRUE(host.Calls.contains("message Error OK: " + Texts::CannotOpenFile() + tmp.path() + "/blocker/b.png"));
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
        QImage wide(c.width, 2, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        TConvertInfo info = Request({WriteFixture(src("wide.png"), wide)});
        const TConvertReturnInfo result = Convert(info);
        EXPECT_EQ(host.Messages.contains(Texts::OutputTooLarge()), c.asked) << c.width;
        EXPECT_EQ(result.Converted, c.converted) << c.width;
        EXPECT_EQ(Outputs().size(), c.converted) << c.width;
        EXPECT_EQ(host.Calls.filter("message Warning OK|Cancel: Some output image(s)").size(), c.asked ? 1 : 0);
    }
}

TEST_F(ConvertImagesTest, CancelConfirmedDuringTheLastImageKeepsItsFileUncounted) {
    TConvertInfo info = Request(MakeSources(3));
    host.CancelAtStep = 3;
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 2);
    EXPECT_EQ(result.Total, 3);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png", "c.png"}));
}

TEST_F(ConvertImagesTest, CancelConfirmedMidBatchWritesNothingAfterIt) {
    TConvertInfo info = Request(MakeSources(4));
    host.CancelAtStep = 2;
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 1);
    EXPECT_EQ(Outputs(), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(host.Calls.last(), "end");
}

TEST_F(ConvertImagesTest, OneDocumentRequestWithoutANameConvertsNothing) {
    TConvertInfo info = Request(MakeSources(2));
    info.InOneDoc = true;
    info.Format = ifPdf;
    info.DesFiles.clear();
    const TConvertReturnInfo result = Convert(info);
    EXPECT_EQ(result.Converted, 0);
    EXPECT_EQ(result.Total, 0);
    EXPECT_EQ(host.Calls, QStringList({"message Warning OK: " + Texts::FileNameEmpty()}));
}

TEST(AtomicFileTest, ReplacesOnlyWhenComplete) {
    QTemporaryDir tmp;
    const QString target = tmp.path() + "/out.bin";
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    {
        TAtomicFile file(target);
        ASSERT_TRUE(file.Open());
        std::fputs("half of the new", file.Stream());
        // Abandoned: the old file stays, no temporary file is left.
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    existing.close();
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.bin"}));

    TAtomicFile file(target);
    ASSERT_TRUE(file.Open());
    std::fputs("new", file.Stream());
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
    EXPECT_FALSE(file.Commit(false));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.bin"}));
}

TEST(AtomicFileTest, OpenFailsWhereNothingCanBeCreated) {
    TAtomicFile file("/proc/vantrel-test/out.png");
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.Error().isEmpty());
}

} // namespace
