// The folder scan: which names it picks up and the order it lists them in.
#include "library/image_scan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Every token starts with a dot and is separated by single spaces, so splitting on ' ' gives clean
// extensions; a doubled space would add an empty entry. The order written here is the order
// SupportedImageExts must return.
const char* const kAll48 =
    ".tif .gif .jpg .pcx .bmp .ico .cur .png .dcm .wmf .emf .tga .pxm .wbmp .jp2 .j2k .dcx .crw .psd .iev "
    ".lyr .all .wdp .avi .mpg .wmv .dpx .fits .fpx .hdf .mat .miff .mtv .palm .pcl .pict .pix .pwp .rla .sgi "
    ".sun .svg .ttf .vocar .viff .xbm .xcf .xpm";

// The photo and web formats read beyond those 48.
const char* const kModern = ".heic .heif .hif .avif .jxl";

// The 48 extensions first, then the five in kModern, 53 in all. Each test that walks this list
// depends on that order.
QStringList AllScanned() {
    return QString::fromLatin1(kAll48).split(u' ') + QString::fromLatin1(kModern).split(u' ');
}

// The parent folders are made first so nested paths such as root/s1/deep/deeper/e.tga can be
// created in one call. One byte is written so no file is empty. A failed ASSERT here returns from
// Touch only, not from the calling test.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// For every folder of the tree, the results inside it form one run, and the folder's
// own entries come before those of its sub-folders: a depth-first listing, whatever
// order the file system gives siblings in.
void ExpectDepthFirst(const QStringList& results, const QString& root) {
    // Walks each result's parents up to root and collects every folder between them.
    // root/s1/deep/deeper/e.tga adds root/s1/deep/deeper, root/s1/deep and root/s1. The entry
    // folder.jpg also becomes a folder because inner.png lies below it.
    QSet<QString> folders{root};
    for (const QString& path : results)
        for (QString f = QFileInfo(path).path(); f.startsWith(root) && f != root; f = QFileInfo(f).path())
            folders.insert(f);
    for (const QString& folder : folders) {
        QList<int> own, deeper;
        for (int i = 0; i < results.size(); ++i) {
            // The added '/' keeps root/s1 from matching root/s10/....
            if (!results[i].startsWith(folder + u'/'))
                continue;
            (QFileInfo(results[i]).path() == folder ? own : deeper) << i;
        }
        QList<int> all = own + deeper;
        if (all.isEmpty())
            continue;
        // After sorting, the indices are one run only when last - first + 1 equals their count.
        // {4,5,6} gives 6-4+1 = 3. {4,6,7} gives 4, which is not 3.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all.back() - all.front() + 1, all.size()) << "not one run: " << folder.toStdString();
        if (!own.isEmpty() && !deeper.isEmpty()) {
            // own and deeper were filled in rising index order, so comparing the last own index
            // with the first deeper index is enough.
            EXPECT_LT(own.back(), deeper.front()) << "sub-folder before own files: " << folder.toStdString();
        }
    }
}

// The set drops order and duplicates. Where duplicates matter, the tests compare sizes separately.
QSet<QString> AsSet(const QStringList& list) {
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

TEST(ImageScan, ExactlyTheListedExtensionsInTheirOrder) {
    EXPECT_EQ(SupportedImageExts(), AllScanned());
    for (const QString& ext : AllScanned()) {
        // The match ignores case and the folder part of the path.
        EXPECT_TRUE(IsSupportedImageExt(QStringLiteral("name") + ext)) << ext.toStdString();
        EXPECT_TRUE(IsSupportedImageExt(QStringLiteral("/some/folder/NAME") + ext.toUpper()))
            << ext.toStdString();
    }
}

// Only the last component's final extension counts, and it must match exactly. A dot in a folder
// name, a trailing space or a longer spelling such as .jpeg does not qualify, but a bare ".jpg"
// does.
TEST(ImageScan, NamesThatAreNotPickedUp) {
    const struct {
        const char* Name;
        bool Picked;
    } cases[] = {
        {"photo.jpeg", false}, {"scan.tiff", false},
        {"pic.webp", false},   {"notes.txt", false},
        {"jpg", false},        {"archive.jpg.zip", false},
        {"photo.", false},     {"dir.jpg/readme", false},
        {"/a.b/c.JPG", true},  {".jpg", true},
        {"x.Vocar", true},     {"x.jpg ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSupportedImageExt(QString::fromUtf8(c.Name)), c.Picked) << c.Name;
}

class ImageScanTree : public ::testing::Test {
protected:
    // all/ holds one file for every scanned extension and five names that must be skipped. The
    // root holds two images, a .jpeg and a folder named folder.jpg. s1 nests three levels, s2 is
    // flat, and empty/ has nothing in it.
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Root = FTemp.path() + QStringLiteral("/root");
        for (const QString& ext : AllScanned())
            Touch(Root + QStringLiteral("/all/x") + ext);
        for (const char* other : {"x.jpeg", "x.tiff", "x.webp", "x.txt", "x"})
            Touch(Root + QStringLiteral("/all/") + QLatin1String(other));
        Touch(Root + QStringLiteral("/a.jpg"));
        Touch(Root + QStringLiteral("/B.PNG"));
        Touch(Root + QStringLiteral("/c.jpeg"));
        Touch(Root + QStringLiteral("/folder.jpg/inner.png"));
        Touch(Root + QStringLiteral("/s1/s1.gif"));
        Touch(Root + QStringLiteral("/s1/deep/d.bmp"));
        Touch(Root + QStringLiteral("/s1/deep/deeper/e.tga"));
        Touch(Root + QStringLiteral("/s2/s2.png"));
        QDir().mkpath(Root + QStringLiteral("/empty"));
    }

    QTemporaryDir FTemp;
    QString Root;
};

TEST_F(ImageScanTree, WithoutSubFoldersOnlyTheFolderOwnEntries) {
    // With or without a trailing slash, the results carry a single slash after Root.
    for (const QString& dir : {Root, Root + u'/'}) {
        const QStringList found = FindImageFiles(dir, false);
        // A folder named like an image is listed as an entry (the list refuses it later).
        EXPECT_EQ(AsSet(found), AsSet({Root + "/a.jpg", Root + "/B.PNG", Root + "/folder.jpg"}))
            << dir.toStdString();
    }
}

// The expected list has 8 + 53 = 61 paths. The size check catches duplicates that the set
// comparison hides. Order is checked only as a depth-first shape, because sibling order comes from
// the file system.
TEST_F(ImageScanTree, WithSubFoldersDepthFirstOwnEntriesFirst) {
    const QStringList found = FindImageFiles(Root, true);
    QStringList expected = {Root + "/a.jpg",
                            Root + "/B.PNG",
                            Root + "/folder.jpg",
                            Root + "/folder.jpg/inner.png",
                            Root + "/s1/s1.gif",
                            Root + "/s1/deep/d.bmp",
                            Root + "/s1/deep/deeper/e.tga",
                            Root + "/s2/s2.png"};
    for (const QString& ext : AllScanned())
        expected << Root + QStringLiteral("/all/x") + ext;
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(AsSet(found), AsSet(expected));
    ExpectDepthFirst(found, Root);
}

TEST_F(ImageScanTree, MissingFolderOrCancelGiveNothing) {
    EXPECT_TRUE(FindImageFiles(Root + QStringLiteral("/nope"), true).isEmpty());
    EXPECT_TRUE(FindImageFiles(QString(), true).isEmpty());
    EXPECT_TRUE(FindImageFiles(Root + QStringLiteral("/empty"), true).isEmpty());
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(FindImageFiles(Root, true, &cancel).isEmpty());
    // The same pointer, now false, gives results. This shows the flag's value is read, not just
    // whether a pointer was passed.
    cancel = false;
    EXPECT_FALSE(FindImageFiles(Root, true, &cancel).isEmpty());
}

TEST_F(ImageScanTree, LinkedFoldersAreNotEntered) {
    // back points at Root and makes a loop. s1.jpg is a link to s1 whose name ends in an image
    // extension.
    ASSERT_TRUE(QFile::link(Root, Root + QStringLiteral("/s2/back")));
    ASSERT_TRUE(QFile::link(Root + QStringLiteral("/s1"), Root + QStringLiteral("/s2/s1.jpg")));
    const QStringList found = FindImageFiles(Root, true);
    // Every image once; the link named like an image is an entry of its own.
    EXPECT_EQ(found.size(), AsSet(found).size());
    EXPECT_TRUE(found.contains(Root + QStringLiteral("/s2/s1.jpg")));
    // s1 is reached directly, never through the link.
    EXPECT_EQ(found.filter(QRegularExpression(QStringLiteral("/s1\\.gif$"))),
              QStringList({Root + "/s1/s1.gif"}));
    EXPECT_FALSE(found.contains(Root + QStringLiteral("/s2/back/a.jpg")));
}
