// Resize presets: the folder, the files' rules and defaults, the order of the lists,
// and what happens to files that cannot be read.
#include "operations/resize_manager.h"
#include "support/scripted_host.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed open records a fatal failure and returns from this helper only, so the calling test
// keeps running and fails later on what it expected to find.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// Builds the smallest preset document: the name goes on the Preset root and the given sizing
// element goes inside one SizeSettings element. Both pieces are pasted in unescaped, so callers
// pass plain text.
QByteArray PresetXml(const QByteArray& name, const QByteArray& sizing) {
    return "<?xml version=\"1.0\"?>\n<Preset Name=\"" + name + "\"><SizeSettings>" + sizing +
           "</SizeSettings></Preset>\n";
}

class ResizePresets : public ::testing::Test {
protected:
    // The folder is two levels below the temporary directory, and neither level exists yet, so
    // Init has to create every missing level. The trailing slash lets Path append a file name
    // directly, and it is the exact form that PresetPath is compared with.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FFolder = FDir.path() + QStringLiteral("/profile/preset/");
    }
    QString Path(const char* name) const { return FFolder + QString::fromLatin1(name); }

    // Deletes itself and everything written below it when the fixture is destroyed.
    QTemporaryDir FDir;
    QString FFolder;
};

TEST_F(ResizePresets, InitCreatesTheFolderOrReportsWhy) {
    TZoResizeManager manager;
    QString error;
    ASSERT_TRUE(manager.Init(FFolder, &error)) << error.toStdString();
    EXPECT_TRUE(QDir(FFolder).exists());
    EXPECT_EQ(manager.PresetPath(), FFolder);

    // A level that is a regular file cannot become a folder.
    WriteFile(FDir.path() + QStringLiteral("/plain"), "x");
    // A fresh manager is used so the failure is not masked by the successful Init above; after a
    // failed Init it has no path and lists nothing.
    TZoResizeManager blocked;
    EXPECT_FALSE(blocked.Init(FDir.path() + QStringLiteral("/plain/preset/"), &error));
    // The error text has to name the level that blocked the path, here the file called plain.
    EXPECT_TRUE(error.contains(QStringLiteral("plain")));
    EXPECT_TRUE(blocked.PresetPath().isEmpty());
    EXPECT_TRUE(blocked.ListPresetFiles().isEmpty());
}

// Only regular files whose names end in .xml, in any case, are listed. A file named just xml and a
// folder named folder.xml are left out. The result is sorted by name, so a.XML comes before b.xml.
TEST_F(ResizePresets, ListsXmlFilesInAnyCase) {
    TZoResizeManager manager;
    ASSERT_TRUE(manager.Init(FFolder));
    WriteFile(Path("b.xml"), "");
    WriteFile(Path("a.XML"), "");
    WriteFile(Path("notes.txt"), "");
    WriteFile(Path("xml"), "");
    QDir(FFolder).mkdir(QStringLiteral("folder.xml"));
    EXPECT_EQ(manager.ListPresetFiles(), QStringList({Path("a.XML"), Path("b.xml")}));
}

// Files load in name order, so the 75 percent preset is read first but ends up last. The two 50
// percent presets keep the order of their files, which shows the sort is stable.
TEST_F(ResizePresets, PercentPresetsSortByPercentAndKeepFileOrderForTies) {
    TZoResizeManager manager;
    ASSERT_TRUE(manager.Init(FFolder));
    WriteFile(Path("1.xml"), PresetXml("seventy-five", "<ByPercent percent=\"75\" filter=\"2\"/>"));
    WriteFile(Path("2.xml"), PresetXml("twenty-five", "<ByPercent percent=\"25\"/>"));
    WriteFile(Path("3.xml"), PresetXml("fifty first", "<ByPercent percent=\"50\"/>"));
    WriteFile(Path("4.xml"), PresetXml("fifty second", "<ByPercent percent=\"50\"/>"));
    WriteFile(Path("5.xml"), PresetXml("box", "<BySize width=\"640\" height=\"480\"/>"));
    TScriptedHost host;
    // The return value counts the files that failed to load, so 0 means every file loaded; with no
    // failures the host is given no message.
    EXPECT_EQ(manager.LoadResizePreset(&host), 0);
    EXPECT_TRUE(host.Messages.isEmpty());
    ASSERT_EQ(manager.PercentPresetCount(), 4);
    QStringList names;
    for (int i = 0; i < manager.PercentPresetCount(); ++i)
        names << manager.GetPercentPreset(i)->Name;
    EXPECT_EQ(names, QStringList({"twenty-five", "fifty first", "fifty second", "seventy-five"}));
    EXPECT_EQ(manager.GetPercentPreset(3)->ByPercent.Filter, 2);
    EXPECT_EQ(manager.GetPercentPreset(3)->Kind, rtByPercent);
    ASSERT_EQ(manager.SizePresetCount(), 1);
    EXPECT_EQ(manager.GetSizePreset(0)->Kind, rtBySize);
    // An index past either end, including -1, gives nullptr rather than an entry.
    EXPECT_EQ(manager.GetSizePreset(1), nullptr);
    EXPECT_EQ(manager.GetPercentPreset(-1), nullptr);
}

// The files load in name order a, b, c, d, so in the size list index 0 is a.xml, 1 is c.xml and 2
// is d.xml.
TEST_F(ResizePresets, MissingAttributesTakeTheirDefaults) {
    TZoResizeManager manager;
    ASSERT_TRUE(manager.Init(FFolder));
    WriteFile(Path("a.xml"), PresetXml("bare size", "<BySize/>"));
    WriteFile(Path("b.xml"), PresetXml("bare percent", "<ByPercent/>"));
    WriteFile(Path("c.xml"), PresetXml("switch spelled otherwise", "<BySize switch=\"True\" rule=\"2\" "
                                                                   "background=\"255\" unit=\"2\"/>"));
    // Only the lowercase spelling true turns Switch on; True in c.xml leaves it off.
    WriteFile(Path("d.xml"), PresetXml("switch on", "<BySize switch=\"true\"/>"));
    // A null host is accepted; nothing is reported anywhere.
    manager.LoadResizePreset(nullptr);
    ASSERT_EQ(manager.SizePresetCount(), 3);
    const TResizeBySizeInfo& bare = manager.GetSizePreset(0)->BySize;
    EXPECT_EQ(bare.Width, 1204);
    EXPECT_EQ(bare.Height, 768);
    EXPECT_EQ(bare.Unit, 0);
    EXPECT_EQ(bare.Resolution, 300);
    EXPECT_EQ(bare.Rule, rrFit);
    EXPECT_FALSE(bare.Switch);
    EXPECT_EQ(bare.Mode, rpBoth);
    EXPECT_EQ(bare.Filter, 1);
    EXPECT_EQ(bare.Background, 0u);

    const TResizeBySizeInfo& other = manager.GetSizePreset(1)->BySize;
    EXPECT_FALSE(other.Switch);
    EXPECT_EQ(other.Rule, rrCenter);
    EXPECT_EQ(other.Unit, 2);
    EXPECT_EQ(other.Background, 255u); // red, in the low byte
    EXPECT_TRUE(manager.GetSizePreset(2)->BySize.Switch);

    ASSERT_EQ(manager.PercentPresetCount(), 1);
    EXPECT_EQ(manager.GetPercentPreset(0)->ByPercent.Percent, 100);
    EXPECT_EQ(manager.GetPercentPreset(0)->ByPercent.Filter, 1);
}

// Six files fail: an unclosed element, a width that is not a number, a filter value of 7, an empty
// file, a negative percent and a link that points nowhere. All six are named in a single message,
// and only the two good files add presets.
TEST_F(ResizePresets, FilesThatFailAreLeftOutAndNamed) {
    TZoResizeManager manager;
    ASSERT_TRUE(manager.Init(FFolder));
    WriteFile(Path("1-good.xml"), PresetXml("good", "<BySize width=\"800\" height=\"600\"/>"));
    WriteFile(Path("2-broken.xml"), "<Preset Name=\"broken\"><SizeSettings><BySize width=\"800\">");
    WriteFile(Path("3-words.xml"), PresetXml("words", "<BySize width=\"wide\"/>"));
    WriteFile(Path("4-filter.xml"), PresetXml("filter", "<ByPercent filter=\"7\"/>"));
    WriteFile(Path("5-empty.xml"), "");
    // Both sizing elements are fine, but the second has a bad value: nothing of the
    // file may load.
    WriteFile(Path("6-half.xml"),
              "<Preset Name=\"half\"><SizeSettings><ByPercent percent=\"50\"/></SizeSettings>"
              "<SizeSettings><ByPercent percent=\"-5\"/></SizeSettings></Preset>");
    // The link is listed like any .xml file, but reading it fails because its target does not
    // exist.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("7-dangling.xml")));
    WriteFile(Path("8-nameless.xml"), "<Preset><SizeSettings><BySize/></SizeSettings></Preset>");
    WriteFile(Path("9-good.xml"), PresetXml("good too", "<ByPercent percent=\"40\"/>"));

    TScriptedHost host;
    EXPECT_EQ(manager.LoadResizePreset(&host), 6);
    ASSERT_EQ(host.Messages.size(), 1);
    const QString& message = host.Messages.front();
    for (const char* name :
         {"2-broken.xml", "3-words.xml", "4-filter.xml", "5-empty.xml", "6-half.xml", "7-dangling.xml"})
        EXPECT_TRUE(message.contains(QString::fromLatin1(name))) << name;
    // The message quotes the bad value as well as the file name.
    EXPECT_TRUE(message.contains(QStringLiteral("wide")));
    EXPECT_FALSE(message.contains(QStringLiteral("1-good.xml")));
    // A root without a name adds nothing, and is not an error.
    EXPECT_FALSE(message.contains(QStringLiteral("8-nameless.xml")));
    ASSERT_EQ(manager.SizePresetCount(), 1);
    EXPECT_EQ(manager.GetSizePreset(0)->Name, QStringLiteral("good"));
    ASSERT_EQ(manager.PercentPresetCount(), 1);
    EXPECT_EQ(manager.GetPercentPreset(0)->Name, QStringLiteral("good too"));
}

// The shipped presets come from the source tree's data folder. Every one of them must load without
// error, and each file must yield exactly one preset, so the two counts match.
TEST_F(ResizePresets, ShippedPresetsInstallIntoAnEmptyFolderOnly) {
    QString error;
    ASSERT_TRUE(InstallDefaultPresets(FFolder, &error)) << error.toStdString();
    const QStringList shipped = QDir(QStringLiteral(VANTREL_SOURCE_DIR "/data/presets"))
                                    .entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    TZoResizeManager manager;
    ASSERT_TRUE(manager.Init(FFolder));
    EXPECT_EQ(manager.ListPresetFiles().size(), shipped.size());
    TScriptedHost host;
    EXPECT_EQ(manager.LoadResizePreset(&host), 0) << host.Messages.join(u'\n').toStdString();
    EXPECT_EQ(manager.PercentPresetCount() + manager.SizePresetCount(), shipped.size());
    // The window selects the fourth percent preset at start.
    ASSERT_GE(manager.PercentPresetCount(), 4);

    // A folder that holds a preset of the user's is left as it is.
    const QString other = FDir.path() + QStringLiteral("/other/");
    ASSERT_TRUE(QDir().mkpath(other));
    WriteFile(other + QStringLiteral("mine.xml"), PresetXml("mine", "<ByPercent/>"));
    // Installing into a folder that already holds a preset still reports success, but copies
    // nothing.
    ASSERT_TRUE(InstallDefaultPresets(other, &error));
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList({"mine.xml"}));
}

} // namespace
