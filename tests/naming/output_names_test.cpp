// Output paths of a request: names by preset, the length rule, and every kind of
// name collision with its answers, on the real file system.
#include "engine/data_record.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "naming/output_list.h"
#include "naming/output_names.h"
#include "naming/picture_info_manager.h"
#include "support/exif_fixture.h"
#include "support/fixtures.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Creates the parent folders, then an empty file, and reports whether the file could be opened.
bool Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Pairs an answer with the apply-to-all flag, which is off unless asked for.
TCollisionReply Reply(TCollisionAnswer answer, bool all = false) {
    return {answer, all};
}

// What became of one source's output, as one word: its path, the path marked when the
// file there is overwritten, or why the source is left out.
const QString kSkip = QStringLiteral("(skip)");
const QString kNameless = QStringLiteral("(nameless)");

QString Overwritten(const QString& path) {
    return path + QStringLiteral(" (overwrite)");
}

// Turns each choice into one string in order; when the build returns no choices, as on Cancel or a
// refused pattern, the list is empty.
QStringList Shown(const QList<TOutputChoice>& outputs) {
    QStringList shown;
    for (const TOutputChoice& output : outputs) {
        switch (output.Action) {
        case TOutputAction::Write:
            shown << output.Path;
            break;
        case TOutputAction::Overwrite:
            shown << Overwritten(output.Path);
            break;
        case TOutputAction::Skip:
            shown << kSkip;
            break;
        case TOutputAction::Nameless:
            shown << kNameless;
            break;
        }
    }
    return shown;
}

// Each test gets a fresh temporary folder whose "out" folder is the destination, with sources
// under "src/".
class OutputNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FDest = FDir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(FDest));
    }

    // A source file in a sub-folder of the temporary folder.
    QString Source(const QString& relative) {
        // Creates the empty source file and returns its path; EXPECT is used because ASSERT cannot
        // return a value.
        const QString path = FDir.filePath(QStringLiteral("src/") + relative);
        EXPECT_TRUE(Touch(path));
        return path;
    }
    QString Out(const QString& name) const { return FDest + u'/' + name; }

    // Builds JPEG output names for the sources, in order, and returns them in the one-word form of
    // Shown.
    QStringList Build(const QStringList& sources, int preset = rnOriginal, const QString& pattern = {}) {
        TOutputNameRequest request;
        request.Sources = sources;
        request.DesFolder = FDest;
        request.Format = ifJpg;
        request.PreNameIdx = preset;
        request.Pattern = pattern;
        // Plain parameters: these sources are empty files, only their names matter.
        request.Params = [](int) { return TImageParams(); };
        return Shown(BuildOutputFileNames(request, FManager, &FHost));
    }

    // The scripted host records every call as text; only the collision questions are kept here.
    QStringList Questions() const { return FHost.Calls.filter(QStringLiteral("collision")); }

    QTemporaryDir FDir;
    QString FDest;
    // Supplies the scripted answers and records what was asked; tests reset it so that neither
    // answers nor records carry over from one case to the next.
    TScriptedHost FHost;
    TZoPictureInfoManager FManager;
};

TEST(ExtractBaseName, TakesTheFileNamePartBeforeItsLastDot) {
    struct Case {
        const char* Path;
        const char* Base;
    };
    // The last path component is taken after either kind of separator, then cut at its last dot;
    // dots in folder names are ignored, a name that starts with its only dot has an empty base,
    // and a trailing dot is dropped.
    const Case cases[] = {
        {"/pics/img.1.jpg", "img.1"},
        {"/pics/photo.jpg", "photo"},
        {"photo.jpeg", "photo"},
        {"/pics/scan", "scan"},
        {"/home/u/.cache/scan", "scan"},
        {"/home/u/my.photos/scan", "scan"},
        {"C:\\my.photos\\scan", "scan"},
        {"C:\\photos\\shot.png", "shot"},
        {"/pics/.hidden", ""},
        {"/pics/trailing.", "trailing"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractBaseName(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Base)) << c.Path;
}

TEST_F(OutputNamesTest, UniqueNamesSkipFilesOnDiskAndNamesAlreadyTaken) {
    ASSERT_TRUE(Touch(Out("photo.jpg")));
    ASSERT_TRUE(Touch(Out("photo_001.jpg")));
    // photo_001.jpg exists, so the counter, which starts at 1 and is padded to three digits, ends
    // at 002.
    EXPECT_EQ(MakeUniqueName(FDest, ".jpg", "photo", 1, {}), QStringLiteral("photo_002"));
    // A destination with a trailing slash works too, and a full path in the taken list counts like
    // a file on disk.
    EXPECT_EQ(MakeUniqueName(FDest + u'/', ".jpg", "photo", 1, {Out("photo_002.jpg")}),
              QStringLiteral("photo_003"));
    EXPECT_EQ(MakeUniqueName(FDest, ".jpg", "photo", 99, {}), QStringLiteral("photo_099"));
    // Padding only widens: 99 gives 099 and 100 stays 100.
    EXPECT_EQ(MakeUniqueName(FDest, ".jpg", "photo", 100, {}), QStringLiteral("photo_100"));
    // Another extension is another file.
    EXPECT_EQ(MakeUniqueName(FDest, ".png", "photo", 1, {}), QStringLiteral("photo_001"));
}

TEST_F(OutputNamesTest, SameNameTwiceInOneBatch) {
    const QStringList sources = {Source("a/photo.jpg"), Source("b/photo.jpg")};
    struct Case {
        TCollisionAnswer Answer;
        QStringList Expected;
    };
    // The second photo collides with the first output of the same batch; Rename numbers it from
    // 001, while Cancel ends the build with no names at all.
    const Case cases[] = {
        {TCollisionAnswer::Rename, {Out("photo.jpg"), Out("photo_001.jpg")}},
        {TCollisionAnswer::Overwrite, {Out("photo.jpg"), Overwritten(Out("photo.jpg"))}},
        {TCollisionAnswer::Skip, {Out("photo.jpg"), kSkip}},
        {TCollisionAnswer::Cancel, {}},
    };
    for (const Case& c : cases) {
        // Fresh host per case, so each case sees exactly one scripted answer and exactly one
        // question.
        FHost = TScriptedHost();
        FHost.CollisionAnswers = {Reply(c.Answer)};
        EXPECT_EQ(Build(sources), c.Expected) << int(c.Answer);
        EXPECT_EQ(Questions(),
                  QStringList(
                      {QStringLiteral("collision %1: %2").arg(Texts::FileExistsInList(), Out("photo.jpg"))}));
    }
}

TEST_F(OutputNamesTest, ExistingFilesOnDisk) {
    ASSERT_TRUE(Touch(Out("photo.jpg")));
    ASSERT_TRUE(Touch(Out("photo_001.jpg")));
    const QStringList sources = {Source("photo.jpg"), Source("other.jpg")};
    struct Case {
        TCollisionAnswer Answer;
        QStringList Expected;
    };
    // photo.jpg and photo_001.jpg exist, so Rename yields photo_002; other.jpg never collides and
    // is never asked about.
    const Case cases[] = {
        {TCollisionAnswer::Rename, {Out("photo_002.jpg"), Out("other.jpg")}},
        {TCollisionAnswer::Overwrite, {Overwritten(Out("photo.jpg")), Out("other.jpg")}},
        {TCollisionAnswer::Skip, {kSkip, Out("other.jpg")}},
        {TCollisionAnswer::Cancel, {}},
    };
    for (const Case& c : cases) {
        FHost = TScriptedHost();
        FHost.CollisionAnswers = {Reply(c.Answer)};
        EXPECT_EQ(Build(sources), c.Expected) << int(c.Answer);
        EXPECT_EQ(
            Questions(),
            QStringList(
                {QStringLiteral("collision %1: %2").arg(Texts::FileAlreadyExists(), Out("photo.jpg"))}));
    }
}

TEST_F(OutputNamesTest, ApplyToAllAnswersLaterCollisionsOfBothKinds) {
    ASSERT_TRUE(Touch(Out("later.jpg")));
    ASSERT_TRUE(Touch(Out("last.jpg")));
    const QStringList sources = {Source("a/photo.jpg"), Source("b/photo.jpg"), Source("later.jpg"),
                                 Source("last.jpg")};
    // Skip with the box ticked in the in-batch question also skips files that merely
    // exist on disk, without asking again.
    FHost.CollisionAnswers = {Reply(TCollisionAnswer::Skip, true)};
    // Only the second photo asks: the answer is in-batch Skip with the box ticked, so later.jpg
    // and last.jpg, which exist on disk, are skipped silently.
    EXPECT_EQ(Build(sources), QStringList({Out("photo.jpg"), kSkip, kSkip, kSkip}));
    EXPECT_EQ(Questions().size(), 1);

    // Without the box every collision asks; the answer of each stands for itself.
    FHost = TScriptedHost();
    // The answers are used in order: the second photo is renamed to photo_001, later.jpg is
    // overwritten, and last.jpg is skipped.
    FHost.CollisionAnswers = {Reply(TCollisionAnswer::Rename), Reply(TCollisionAnswer::Overwrite),
                              Reply(TCollisionAnswer::Skip)};
    EXPECT_EQ(Build(sources),
              QStringList({Out("photo.jpg"), Out("photo_001.jpg"), Overwritten(Out("later.jpg")), kSkip}));
    EXPECT_EQ(Questions().size(), 3);

    // Rename for all: the renamed names avoid one another and the files on disk.
    FHost = TScriptedHost();
    // photo_001.jpg now exists on disk, so renaming starts at 002, and the third photo takes 003
    // to avoid the name just given to the second.
    ASSERT_TRUE(Touch(Out("photo_001.jpg")));
    FHost.CollisionAnswers = {Reply(TCollisionAnswer::Rename, true)};
    const QStringList three = {Source("a/photo.jpg"), Source("b/photo.jpg"), Source("c/photo.jpg")};
    EXPECT_EQ(Build(three), QStringList({Out("photo.jpg"), Out("photo_002.jpg"), Out("photo_003.jpg")}));
}

TEST_F(OutputNamesTest, AnExistingFileThatCannotBeOverwritten) {
    // Two honest ways to refuse a write even to root: a folder in the file's place, and
    // a file another process holds an exclusive lock on.
    const QString folderInPlace = Out("folder.jpg");
    ASSERT_TRUE(QDir().mkpath(folderInPlace));
    const QString locked = Out("locked.jpg");
    ASSERT_TRUE(Touch(locked));
    QProcess holder;
    // The shell prints "held" once flock holds the exclusive lock, then cat keeps the lock by
    // waiting on its input.
    holder.start(QStringLiteral("/usr/bin/flock"),
                 {QStringLiteral("-x"), locked, QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(holder.waitForReadyRead(30000)); // the lock is held once it speaks
    // Confirms that the lock really makes the file unwritable before the cases rely on it.
    ASSERT_FALSE(IsFileWritable(locked));

    struct Case {
        QString Name;
        int Answer; // to the can't-overwrite question
        QString Expected;
    };
    // After Overwrite the build finds it cannot write there and asks; No skips the source, Yes
    // renames it with the first free counter.
    const Case cases[] = {
        {"folder", mbNo, kSkip},
        {"folder", mbYes, Out("folder_001.jpg")},
        {"locked", mbNo, kSkip},
        {"locked", mbYes, Out("locked_001.jpg")},
    };
    for (const Case& c : cases) {
        FHost = TScriptedHost();
        FHost.CollisionAnswers = {Reply(TCollisionAnswer::Overwrite)};
        FHost.MessageAnswers = {c.Answer};
        const QString path = Out(c.Name + QStringLiteral(".jpg"));
        EXPECT_EQ(Build({Source(c.Name + QStringLiteral(".jpg"))}), QStringList({c.Expected}))
            << c.Name.toStdString();
        EXPECT_EQ(FHost.Calls.filter(QStringLiteral("message")),
                  QStringList({QStringLiteral("message Error Yes|No: ") + Texts::CannotOverwrite(path)}));
    }
    // Closing cat's input ends it, which releases the lock.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(30000));
    // Released, the same file is simply overwritten.
    FHost = TScriptedHost();
    FHost.CollisionAnswers = {Reply(TCollisionAnswer::Overwrite)};
    EXPECT_EQ(Build({Source("locked.jpg")}), QStringList({Overwritten(locked)}));
    EXPECT_TRUE(FHost.Messages.isEmpty());
}

TEST_F(OutputNamesTest, NamesByPreset) {
    // A file without an extension, in a folder with a dot, keeps its whole name.
    const QStringList sources = {Source("x/alpha.jpg"), Source("y/beta.photo.png"),
                                 Source("my.photos/noext")};
    // Only the last dot starts the extension, so beta.photo keeps its inner dot, and noext keeps
    // its whole name though its folder contains a dot.
    EXPECT_EQ(Build(sources, rnOriginal),
              QStringList({Out("alpha.jpg"), Out("beta.photo.jpg"), Out("noext.jpg")}));
    EXPECT_TRUE(FHost.Messages.isEmpty());
    // A name that is nothing but its extension has no base name: skipped with a message,
    // the others keep theirs.
    FHost = TScriptedHost();
    // .hidden has an empty base name, so it is marked nameless with an information message and
    // does not stop the others.
    EXPECT_EQ(Build({Source("x/alpha.jpg"), Source("z/.hidden")}, rnOriginal),
              QStringList({Out("alpha.jpg"), kNameless}));
    EXPECT_EQ(FHost.Calls.filter(QStringLiteral("message")),
              QStringList({QStringLiteral("message Information Yes: ") + Texts::NameEmptyForSource()}));

    FHost = TScriptedHost();
    // The counter follows each source's position in the list, starting at 001.
    EXPECT_EQ(Build(sources, rnOriginalCounter),
              QStringList({Out("alpha_001.jpg"), Out("beta.photo_002.jpg"), Out("noext_003.jpg")}));

    FHost = TScriptedHost();
    EXPECT_EQ(
        Build(sources, rnPattern, "pic-{Counter}-{Original_Name}"),
        QStringList({Out("pic-001-alpha.jpg"), Out("pic-002-beta.photo.jpg"), Out("pic-003-noext.jpg")}));
    // An expansion that comes out empty names the file "image"; the second collides.
    FHost = TScriptedHost();
    FHost.CollisionAnswers = {Reply(TCollisionAnswer::Rename, true)};
    // The empty files carry no EXIF model, so both names fall back to "image", and the rename-all
    // answer resolves the second.
    EXPECT_EQ(Build(sources.mid(0, 2), rnPattern, "{EXIF_Model}"),
              QStringList({Out("image.jpg"), Out("image_001.jpg")}));
    EXPECT_TRUE(FHost.Messages.isEmpty());
}

// Each output goes into its own source's folder, with the same base name and the PNG extension;
// DesFolder plays no part in the result.
TEST_F(OutputNamesTest, SameFolderAsSource) {
    const QString a = Source("one/a.jpg");
    const QString b = Source("two/b.jpg");
    TOutputNameRequest request;
    request.Sources = {a, b};
    request.DesFolder = FDest;
    request.SameFolderAsSource = true;
    request.Format = ifPng;
    EXPECT_EQ(Shown(BuildOutputFileNames(request, FManager, &FHost)),
              QStringList({QFileInfo(a).path() + QStringLiteral("/a.png"),
                           QFileInfo(b).path() + QStringLiteral("/b.png")}));
}

TEST_F(OutputNamesTest, LongNamesAreCutToTheLengthLimit) {
    // A destination of 235 characters with its slash.
    QString deep = FDir.path();
    // Adds segments of 51 characters, slash included, until the path has at least 174 characters,
    // then one final segment of "e" that brings it to exactly 234; the "- 1" leaves room for that
    // segment's slash.
    while (deep.size() < 234 - 60)
        deep += QStringLiteral("/") + QString(50, u'd');
    deep += u'/' + QString(234 - deep.size() - 1, u'e');
    ASSERT_EQ(deep.size(), 234);
    ASSERT_TRUE(QDir().mkpath(deep));
    FDest = deep;
    const QStringList sources = {Source("abcdefghij.jpg")};
    // With this destination only five characters of "abcdefghij" fit, and the extension is kept.
    EXPECT_EQ(Build(sources), QStringList({deep + QStringLiteral("/abcde.jpg")}));

    // A character made of two UTF-16 units is never split.
    const QString clef = QString::fromUtf8("abcd\xF0\x9D\x84\x9E"
                                           "xyz.jpg"); // U+1D11E at units 4 and 5
    // Five units would end inside the surrogate pair, so the cut falls back to four characters.
    EXPECT_EQ(Build({Source(clef)}), QStringList({deep + QStringLiteral("/abcd.jpg")}));

    // A folder that alone reaches the limit keeps the name whole rather than empty.
    const QString deeper = deep + QStringLiteral("/ffffff");
    ASSERT_TRUE(QDir().mkpath(deeper));
    FDest = deeper;
    EXPECT_EQ(Build(sources), QStringList({deeper + QStringLiteral("/abcdefghij.jpg")}));
}

TEST_F(OutputNamesTest, PatternChecks) {
    struct Case {
        int Preset;
        QString Pattern;
        TRenamePatternCheck Result;
    };
    std::vector<Case> cases = {
        {rnPattern, "", TRenamePatternCheck::Empty},
        {rnOriginal, "", TRenamePatternCheck::Ok},
        {rnPattern, "{Original_Name}_{Counter}", TRenamePatternCheck::Ok},
    };
    // Each of the nine characters is refused in both presets, including the original-name preset;
    // an empty pattern counts as Empty only under rnPattern.
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        for (int preset : {rnPattern, rnOriginal})
            cases.push_back({preset, QStringLiteral("a") + c + QStringLiteral("b"),
                             TRenamePatternCheck::ForbiddenCharacter});
    for (const Case& c : cases)
        EXPECT_EQ(CheckRenamePattern(c.Preset, c.Pattern), c.Result) << c.Pattern.toStdString();

    // Building refuses such patterns with the message and names nothing.
    EXPECT_TRUE(Build({Source("a.jpg")}, rnPattern, "x|y").isEmpty());
    EXPECT_EQ(FHost.Messages, QStringList({Texts::ForbiddenNameCharacters()}));
    FHost = TScriptedHost();
    EXPECT_TRUE(Build({Source("a.jpg")}, rnPattern, "").isEmpty());
    EXPECT_EQ(FHost.Messages, QStringList({Texts::InvalidOutputName()}));
}

TEST_F(OutputNamesTest, ExifValuesStayInsideTheDestination) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    const QString source = FDir.filePath(QStringLiteral("cam.jpg"));
    QString error;
    // The model value contains "../" and a slash, trying to climb out of the destination.
    ASSERT_TRUE(WriteJpegWithExif(source, 16, 12, {"-Model=../../Maker/Model 7"}, &error))
        << error.toStdString();
    TOutputNameRequest request;
    request.Sources = {source};
    request.DesFolder = FDest;
    request.PreNameIdx = rnPattern;
    request.Pattern = QStringLiteral("{EXIF_Model}_{Counter}");
    const QList<TOutputChoice> out =
        BuildOutputFileNames(request, FManager, &FHost); // header read from the file
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(QFileInfo(out[0].Path).absolutePath(), QFileInfo(FDest).absoluteFilePath());
    // The slashes become underscores while the dots stay, so the file remains directly in the
    // destination.
    EXPECT_EQ(QFileInfo(out[0].Path).fileName(), QStringLiteral(".._.._Maker_Model 7_001.jpg"));
}

TEST_F(OutputNamesTest, ADateWildcardThatCannotBeReadStopsTheNaming) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    const QString good = FDir.filePath(QStringLiteral("good.jpg"));
    const QString bad = FDir.filePath(QStringLiteral("bad.jpg"));
    QString error;
    ASSERT_TRUE(WriteJpegWithExif(good, 8, 8, {"-DateTimeOriginal=2012:07:04 14:05:09"}, &error))
        << error.toStdString();
    // "-n" writes the value raw, so the date with month and day 00 reaches the file unchanged.
    ASSERT_TRUE(WriteJpegWithExif(bad, 8, 8, {"-n", "-DateTimeOriginal=2012:00:00 14:05:09"}, &error))
        << error.toStdString();
    TOutputNameRequest request;
    request.Sources = {good, bad};
    request.DesFolder = FDest;
    request.PreNameIdx = rnPattern;
    request.Pattern = QStringLiteral("{EXIF_DateOriginal}");
    // One unreadable date cancels naming for the whole batch, and the good file gets no name
    // either; the single message names the bad file.
    EXPECT_TRUE(BuildOutputFileNames(request, FManager, &FHost).isEmpty());
    ASSERT_EQ(FHost.Messages.size(), 1);
    EXPECT_TRUE(FHost.Messages[0].contains(bad)) << FHost.Messages[0].toStdString();
    request.Sources = {good};
    FHost = TScriptedHost();
    // Alone, the good file is named from its date, in month-day-year order.
    EXPECT_EQ(Shown(BuildOutputFileNames(request, FManager, &FHost)), QStringList({Out("07-04-2012.jpg")}));
}

TEST_F(OutputNamesTest, NameOfTheSelectedImage) {
    TOutputNamePreview preview;
    preview.Format = ifPng;
    preview.SourcePath = QStringLiteral("/pics/beach.jpg");
    // The position is zero-based: position 4 gives counter 005, and position 0 gives 001.
    preview.Position = 4;
    preview.PreNameIdx = rnOriginalCounter;
    EXPECT_EQ(GetOutputFileName(preview, FManager), QStringLiteral("beach_005.png"));
    preview.PreNameIdx = rnOriginal;
    EXPECT_EQ(GetOutputFileName(preview, FManager), QStringLiteral("beach.png"));
    preview.PreNameIdx = rnPattern;
    preview.Pattern = QStringLiteral("{Counter}-{IMAGE_Width}");
    // {IMAGE_Width} is read from Params.OriginalWidth, not from the file.
    preview.Params.OriginalWidth = 640;
    preview.Position = 0;
    EXPECT_EQ(GetOutputFileName(preview, FManager), QStringLiteral("001-640.png"));
    // The preview leaves the counter and rendering as a conversion would start them.
    EXPECT_EQ(FManager.Flag(), Rename);
}

} // namespace
