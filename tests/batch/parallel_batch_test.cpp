// Several images at once must look exactly like one after another: the same files with
// the same bytes, and the same questions, messages, steps and counts in the same order.
#include "batch/image_manager.h"
#include "engine/texts.h"
#include "settings/format_option_specs.h"
#include "support/fixtures.h"
#include "support/run_plans.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

namespace {

// Everything a run leaves behind that both modes must agree on. It holds only names and hashes, so
// it stays usable after the run's temporary folder is gone.
struct TRunRecord {
    TConvertReturnInfo Result;
    // The host's calls in the order they came, with the temporary folder's path replaced by TMP.
    QStringList Calls;
    std::map<QString, QByteArray> Files; // name -> hash of the bytes
};

// A named way of setting up one run. RunBatch calls Prepare once per run, so each run of the same
// scenario builds its own fresh sources.
struct TScenario {
    const char* Name;
    // Sets up the sources (in `src`), the request and the host's script.
    std::function<void(const QString& src, QStringList& sources, TScriptedHost& host)> Prepare;
};

// Runs one scenario end to end in a fresh temporary folder with `jobs` images at once, and records
// the result, the host's calls and a hash of every file left in the output folder.
TRunRecord RunBatch(const TScenario& scenario, int jobs) {
    // The folder and everything in it are deleted when tmp goes out of scope at the return, so
    // nothing kept in the record may point into it.
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src", out = tmp.path() + "/out";
    QDir().mkpath(src);
    QDir().mkpath(out);
    TScriptedHost host;
    QStringList sources;
    scenario.Prepare(src, sources, host);
    TConversionSettings settings;
    settings.Format = ifJpg;
    // Each source gets an output with the same base name and .jpg, kept at the same index:
    // src/img03.png becomes out/img03.jpg, and src/broken.jpg becomes out/broken.jpg.
    QStringList outputs;
    for (const QString& s : sources)
        outputs << out + "/" + QFileInfo(s).completeBaseName() + ".jpg";
    TRunPlan info = PlanOf(settings, sources, outputs);
    TZoImageManager engine;
    engine.SetHost(&host);
    // This is the only thing that differs between the two runs a scenario gets.
    engine.SetJobs(jobs);
    TRunRecord record;
    record.Result = engine.ConvertImages(info);
    // Paths differ between the two runs' temporary folders; the calls must not.
    record.Calls = host.Calls.replaceInStrings(tmp.path(), "TMP");
    // Hidden files are listed too, so a leftover temporary file shows up as an extra name and
    // makes the file maps differ.
    for (const QString& name : QDir(out).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(out + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        record.Files[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return record;
}

// Writes `count` PNG sources named img00.png, img01.png and so on, with two zero-padded digits.
// Each is 120 high and 8 pixels wider than the one before, so img03 is 184 x 120. Distinct sizes
// give distinct bytes, so outputs swapped between images would change the hashes.
void MakeSources(const QString& src, QStringList& sources, int count) {
    for (int i = 0; i < count; ++i)
        sources << WriteFixture(src + QStringLiteral("/img%1.png").arg(i, 2, 10, QChar('0')),
                                MakeTestPicture(160 + 8 * i, 120));
}

// Each scenario runs once with one job and once with four; the counts, the host calls and the
// output files must match exactly.
TEST(ParallelBatchTest, SameFilesAndSameHostCallsAsOneAfterAnother) {
    const TScenario scenarios[] = {
        {"plain",
         [](const QString& src, QStringList& sources, TScriptedHost&) { MakeSources(src, sources, 9); }},
        {"a source vanishes mid-run, Yes",
         [](const QString& src, QStringList& sources, TScriptedHost& host) {
             MakeSources(src, sources, 8);
             host.MessageAnswers = {mbYes};
             // Once two steps are done, a source further down the list disappears, so its failure
             // comes up while the batch is running; the queued Yes is the answer the host gives.
             host.OnStep = [src](int steps) {
                 if (steps == 2)
                     QFile::remove(src + "/img04.png");
             };
         }},
        {"a source vanishes mid-run, No",
         [](const QString& src, QStringList& sources, TScriptedHost& host) {
             MakeSources(src, sources, 8);
             host.MessageAnswers = {mbNo};
             // Same as the previous scenario, with a later step and a later source, and the answer
             // No.
             host.OnStep = [src](int steps) {
                 if (steps == 3)
                     QFile::remove(src + "/img05.png");
             };
         }},
        {"unreadable and unopenable sources",
         [](const QString& src, QStringList& sources, TScriptedHost&) {
             MakeSources(src, sources, 6);
             // A .jpg file whose contents are a few bytes and some text, not a full picture.
             QFile broken(src + "/broken.jpg");
             EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
             broken.write("\xFF\xD8\xFF\xE0 not really a JPEG");
             broken.close();
             // A folder with a picture's name: the path exists but cannot be read as a file.
             QDir().mkpath(src + "/folder.jpg");
             // Inserted in this order, the list becomes img00, img01, broken.jpg, img02,
             // folder.jpg, img03, img04, img05.
             sources.insert(2, src + "/broken.jpg");
             sources.insert(4, src + "/folder.jpg");
         }},
        {"size question answered Cancel",
         [](const QString& src, QStringList& sources, TScriptedHost& host) {
             MakeSources(src, sources, 6);
             // A 10000 x 2 picture, for the size question that this scenario answers with Cancel.
             QImage wide(10000, 2, QImage::Format_RGB32);
             wide.fill(Qt::darkGreen);
             sources.insert(3, WriteFixture(src + "/wide.png", wide));
             host.MessageAnswers = {mbCancel};
         }},
        {"size question answered OK",
         [](const QString& src, QStringList& sources, TScriptedHost& host) {
             MakeSources(src, sources, 5);
             QImage wide(10000, 2, QImage::Format_RGB32);
             wide.fill(Qt::darkGreen);
             sources.insert(2, WriteFixture(src + "/wide.png", wide));
             host.MessageAnswers = {mbOK};
         }},
        {"cancel confirmed mid-batch",
         [](const QString& src, QStringList& sources, TScriptedHost& host) {
             MakeSources(src, sources, 10);
             // The host confirms a cancel at step 4 of the 10 sources.
             host.CancelAtStep = 4;
         }},
    };
    for (const TScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.Name);
        // Each run builds its own sources in its own temporary folder, so the second run sees
        // nothing from the first.
        const TRunRecord one = RunBatch(scenario, 1);
        const TRunRecord four = RunBatch(scenario, 4);
        EXPECT_EQ(one.Result.Converted, four.Result.Converted);
        EXPECT_EQ(one.Result.Total, four.Result.Total);
        EXPECT_EQ(one.Calls, four.Calls);
        EXPECT_EQ(one.Files, four.Files); // same names, same bytes, no temporary files left
        // Guards against the two runs agreeing only because neither of them wrote anything.
        EXPECT_FALSE(one.Files.empty());
    }
}

// With four jobs and a cancel at step 2 of 12 sources, only the first two images' outputs may
// exist, however far the other jobs had got.
TEST(ParallelBatchTest, CancelledRunLeavesNothingAfterTheEndPoint) {
    const TScenario scenario{"cancel", [](const QString& src, QStringList& sources, TScriptedHost& host) {
                                 MakeSources(src, sources, 12);
                                 host.CancelAtStep = 2;
                             }};
    const TRunRecord record = RunBatch(scenario, 4);
    EXPECT_EQ(record.Result.Converted, 1);
    std::vector<QString> names;
    // record.Files is a std::map, so the names come out sorted and the comparison does not depend
    // on the order in which files were written.
    for (const auto& [name, hash] : record.Files)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<QString>{"img00.jpg", "img01.jpg"}));
}

} // namespace
