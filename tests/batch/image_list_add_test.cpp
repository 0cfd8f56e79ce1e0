// Adding files and folders to the image list through the engine, with a scripted host
// standing in for the progress dialog and the "Can't Add These Images" report.
#include "batch/image_manager.h"
#include "library/image_list_model.h"
#include "support/fixtures.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Parent folders are created first. If the open fails, nothing is written but the path is still
// returned.
QString WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The format is given explicitly, so a file's content can disagree with its extension. b.wmf, for
// instance, holds a PNG.
QString WriteImage(const QString& path, int width, int height, const char* format) {
    QDir().mkpath(QFileInfo(path).path());
    MakeTestPicture(width, height).save(path, format);
    return path;
}

// Sets are used wherever only membership matters, because the order of entries within a folder
// depends on the file system.
QSet<QString> AsSet(const QStringList& list) {
    return QSet<QString>(list.begin(), list.end());
}

class AddImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Root = FTemp.path() + QStringLiteral("/pics");
        // Readable by content whatever the extension says; unreadable though named as images.
        A = WriteImage(Root + QStringLiteral("/a.jpg"), 40, 30, "JPEG");
        B = WriteImage(Root + QStringLiteral("/b.wmf"), 24, 16, "PNG");
        Text = WriteBytes(Root + QStringLiteral("/text.png"), "this is not a picture");
        Empty = WriteBytes(Root + QStringLiteral("/empty.jpg"), {});
        Cut = WriteBytes(Root + QStringLiteral("/cut.jpg"), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
        // This file is never expected in the list or in a report, so the scan does not pick up the
        // .jpeg extension at all.
        WriteImage(Root + QStringLiteral("/skipped.jpeg"), 8, 8, "JPEG");
        C = WriteImage(Root + QStringLiteral("/sub/c.png"), 10, 20, "PNG");
        D = WriteImage(Root + QStringLiteral("/sub/deeper/d.jpg"), 12, 12, "JPEG");
        // Progress and reports go through the host, so it must be set before any AddImages call.
        Engine.SetHost(&Host);
    }

    void AddFolder(const QString& dir, bool recursive) {
        TAddImageInfo info;
        info.Mode = mdAddFolder;
        info.Dir = dir;
        info.Recursive = recursive;
        Engine.AddImages(info, &List);
    }

    void AddFiles(const QStringList& files) {
        TAddImageInfo info;
        info.Mode = mdAddSelected;
        info.ImageFiles = files;
        Engine.AddImages(info, &List);
    }

    // Report lines have the form "reason: path". This returns the paths of lines that begin with
    // the given reason.
    QStringList Reported(const char* reason) const {
        QStringList files;
        for (const QString& line : Host.InvalidReports)
            if (line.startsWith(QLatin1String(reason) + QStringLiteral(": ")))
                files << line.section(QStringLiteral(": "), 1);
        return files;
    }

    QTemporaryDir FTemp;
    QString Root, A, B, Text, Empty, Cut, C, D;
    TScriptedHost Host;
    TZoImageManager Engine;
    TZoImageListModel List;
};

} // namespace

TEST_F(AddImagesTest, FolderWithoutSubFolders) {
    AddFolder(Root, false);
    EXPECT_EQ(AsSet(List.FileNames()), AsSet({A, B}));
    EXPECT_EQ(AsSet(Reported("Invalid image")), AsSet({Text, Empty, Cut}));
    EXPECT_TRUE(Reported("Existing image").isEmpty());
    // The scan's own order is kept (the file system's order within one folder).
    QStringList readable = Engine.FindImageFiles(Root, false);
    readable.removeIf([&](const QString& f) { return f != A && f != B; });
    EXPECT_EQ(List.FileNames(), readable);
    EXPECT_EQ(List.SourceSize(List.IndexOf(A)), QSize(40, 30));
    EXPECT_EQ(List.SourceSize(List.IndexOf(B)), QSize(24, 16));
    EXPECT_EQ(Engine.Status(), msIdle);
}

TEST_F(AddImagesTest, FolderWithSubFoldersPutsTheFolderOwnImagesFirst) {
    // A trailing slash on the folder still gives the same paths, since the expected list holds the
    // plain ones.
    AddFolder(Root + u'/', true);
    ASSERT_EQ(List.Count(), 4);
    EXPECT_EQ(AsSet(List.FileNames().mid(0, 2)), AsSet({A, B}));
    // Subfolder images follow in a fixed order: c.png from sub, then d.jpg from sub/deeper.
    EXPECT_EQ(List.FileNames().mid(2), QStringList({C, D}));
}

TEST_F(AddImagesTest, ProgressTextsAndOneStepPerFileThatIsNotADuplicate) {
    // The second A is a duplicate, so loading takes three steps, for A, Text and B, out of the
    // four files analysed. The closing invalid call joins A and Text with ";".
    AddFiles({A, Text, A, B});
    EXPECT_EQ(Host.Calls, QStringList({"begin 4: Analysing...", "end", "begin 4: Loading...", "step 1",
                                       "step 2", "step 3", "end", "invalid " + A + ";" + Text}));
    EXPECT_EQ(Host.InvalidReports, QStringList({"Existing image: " + A, "Invalid image: " + Text}));
    EXPECT_EQ(List.FileNames(), QStringList({A, B}));
}

// The second pass over the same tree changes nothing in the list, and every file it meets is
// reported again.
TEST_F(AddImagesTest, AddingAgainReportsEveryFileAsExisting) {
    AddFolder(Root, true);
    const QStringList before = List.FileNames();
    Host.InvalidReports.clear();
    AddFolder(Root, true);
    EXPECT_EQ(List.FileNames(), before);
    EXPECT_EQ(AsSet(Reported("Existing image")), AsSet(before));
    // Unreadable files are never in the list, so they are reported as invalid again.
    EXPECT_EQ(AsSet(Reported("Invalid image")), AsSet({Text, Empty, Cut}));
}

// An upper-case name is a different file and a different entry. Without a list, ImageExists
// answers false.
TEST_F(AddImagesTest, PathsAreComparedExactly) {
    const QString upper = WriteImage(Root + QStringLiteral("/A.jpg"), 8, 8, "JPEG");
    AddFiles({A, upper});
    EXPECT_EQ(List.FileNames(), QStringList({A, upper}));
    EXPECT_TRUE(Engine.ImageExists(A, &List));
    EXPECT_FALSE(Engine.ImageExists(Root + QStringLiteral("/A.JPG"), &List));
    EXPECT_FALSE(Engine.ImageExists(A, nullptr));
    EXPECT_TRUE(Host.InvalidReports.isEmpty());
}

TEST_F(AddImagesTest, FolderNamedLikeAnImageIsReportedAndItsContentAdded) {
    const QString folder = Root + QStringLiteral("/set.jpg");
    // The folder is named like a JPEG but holds a PNG, so recursion must treat it as a folder
    // while the image check reports it.
    const QString inner = WriteImage(folder + QStringLiteral("/inner.png"), 8, 8, "PNG");
    AddFolder(Root, true);
    EXPECT_TRUE(List.Contains(inner));
    EXPECT_FALSE(List.Contains(folder));
    EXPECT_TRUE(Reported("Invalid image").contains(folder));
}

TEST_F(AddImagesTest, NothingToAddShowsNoReport) {
    const QString onlyJpeg = FTemp.path() + QStringLiteral("/onlyjpeg");
    WriteImage(onlyJpeg + QStringLiteral("/photo.jpeg"), 8, 8, "JPEG");
    // A folder holding only .jpeg files and a folder that does not exist both end after an empty
    // analysis, with no loading pass and no report.
    for (const QString& dir : {onlyJpeg, FTemp.path() + QStringLiteral("/missing")}) {
        Host.Calls.clear();
        AddFolder(dir, true);
        EXPECT_EQ(List.Count(), 0);
        EXPECT_EQ(Host.Calls, QStringList({"begin 0: Analysing...", "end"})) << dir.toStdString();
    }
    Host.Calls.clear();
    // With no list to add to, the engine never calls the host at all.
    Engine.AddImages(TAddImageInfo{mdAddSelected, {A}, {}, false}, nullptr);
    EXPECT_TRUE(Host.Calls.isEmpty());
}

TEST_F(AddImagesTest, CancelKeepsWhatWasAddedAndReportsWhatWasMet) {
    const QStringList more = {WriteImage(Root + QStringLiteral("/m1.jpg"), 8, 8, "JPEG"),
                              WriteImage(Root + QStringLiteral("/m2.jpg"), 8, 8, "JPEG")};
    AddFiles({A});
    Host.InvalidReports.clear();
    Host.Steps = 0;
    // Cancel is confirmed at step 2. By the order below, that is right after B is added, so m1 and
    // m2 are never reached.
    Host.CancelAtStep = 2;
    TManagerStatus during = msIdle;
    // The status is captured from inside a step, showing that the engine reports loading while it
    // works.
    Host.OnStep = [&](int) { during = Engine.Status(); };
    // A: duplicate (no step); Text: invalid (step 1); B: added (step 2, then Cancel).
    AddFiles({A, Text, B, more[0], more[1]});
    EXPECT_EQ(during, msLoad);
    EXPECT_EQ(Engine.Status(), msIdle);
    EXPECT_EQ(List.FileNames(), QStringList({A, B}));
    EXPECT_EQ(Host.InvalidReports, QStringList({"Existing image: " + A, "Invalid image: " + Text}));
}

TEST_F(AddImagesTest, ManyFilesKeepTheirOrder) {
    // Enough files for the header reads to finish out of order on several threads.
    QStringList files;
    // Names count down from 299 to 000, so list order differs from name order. Each width, 4 + i %
    // 5, identifies a file's position.
    for (int i = 0; i < 300; ++i)
        files << WriteImage(Root + QStringLiteral("/many/%1.png").arg(299 - i, 3, 10, QLatin1Char('0')),
                            4 + i % 5, 4, "PNG");
    // The unreadable file in the middle must be dropped without shifting the order of the files
    // around it.
    files.insert(150, Text);
    AddFiles(files);
    files.removeAt(150);
    EXPECT_EQ(List.FileNames(), files);
    EXPECT_EQ(Host.InvalidReports, QStringList({"Invalid image: " + Text}));
    // Matching sizes index by index show that each header result is attached to its own file, even
    // when reads finish out of order.
    for (int i = 0; i < files.size(); ++i)
        ASSERT_EQ(List.SourceSize(i), QSize(4 + i % 5, 4)) << i;
}
