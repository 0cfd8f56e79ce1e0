/*
 * Tests for the profile store. They check that a profile saved through SaveProfile comes back
 * unchanged when a fresh store loads the folder, and that the file on disk is XML an outside
 * parser can read. They also cover how names, overwrites, deletions, unreadable files and write
 * failures are handled. Each test builds a TStoreFixture, which gives a temporary profile folder
 * and a scripted host that records every message and call the store makes. A store is always given
 * its folder with Init before it is used, and round trips use a second store object so that it
 * sees only what reached disk.
 */
#include "settings/profile_file.h"
#include "settings/profile_format_specs.h"
#include "settings/profile_store.h"
#include "settings_test_util.h"
#include "support/fixtures.h"
#include "support/profile_fill.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

namespace {
// A profile with every record a profile can hold, each field off its start value.
TProfilePtr FullProfile(TImageFormat format, int seed) {
    auto profile = std::make_unique<TProfile>();
    profile->Category = QStringLiteral("Category %1").arg(seed);
    // The description mixes CR LF, leading and trailing blanks, a tab, XML special characters and
    // a non-ASCII letter, so the writer's escaping and whitespace handling are all exercised by
    // one round trip.
    profile->Description = QStringLiteral(" Line one\r\nline two & <three>\ttab\u00e9 ");
    // The category and settings change with the seed, so profiles built from different seeds can
    // be told apart after reloading.
    profile->Settings = FullProfileSettings(format, seed);
    return profile;
}

// The output record keeps its per-format data in the Options variant, which the tests read with
// std::get for the format they expect.
const TOutputFormatSettings& PageOf(const TProfile* profile) {
    return profile->Settings.Output();
}

// Keeps the list's own order, so the tests can compare the sort order the store reports.
QStringList Names(const TProfileList& list) {
    QStringList names;
    for (const TProfile* p : list.Items)
        names << p->Name;
    return names;
}

struct TStoreFixture {
    TTestFolder Folder;
    // The path ends in a slash, because the tests build file paths by appending "Name.xml" to it.
    QString ProfileFolder = Folder.Path(QStringLiteral("profile/"));
    // The tests expect this host to stay empty when nothing has to be reported.
    TScriptedHost Host;

    // Saves a full profile built with seed 1 and returns the store's status code. Overwrite
    // defaults to false, so a second save under the same name is refused.
    int Save(TZoProfileStore& store, const QString& name, TImageFormat format = ifJpg,
             bool overwrite = false) {
        TProfilePtr profile = FullProfile(format, 1);
        return store.SaveProfile(name, profile, overwrite);
    }

    // A second store on the same folder sees only what was written to disk, not the first store's
    // memory.
    QStringList FreshNames() {
        TZoProfileStore store(&Host);
        store.Init(ProfileFolder);
        store.LoadProfiles();
        return Names(store.GetProfiles());
    }
};
} // namespace

TEST(ProfileStore, EveryRecordSurvivesSaveAndLoadForEachFormat) {
    // Every record kind with a table must actually be filled, or the comparison
    // below would prove nothing for it.
    for (const TRecordSpec* spec : ProfileFormatRecordSpecs())
        for (const TFieldSpec& field : spec->Fields)
            EXPECT_NE(field.Format(OtherValue(field, 1)), field.Format(field.Default))
                << spec->Name.toStdString() << "." << field.Name.toStdString();
    // Each format gets its own fixture, so files from earlier formats cannot raise the count
    // checked at the end of the save block.
    for (int f = 0; f < kImageFormatCount; ++f) {
        const auto format = TImageFormat(f);
        SCOPED_TRACE(GetFormatExt(f).toStdString());
        TStoreFixture fixture;
        TProfilePtr original = FullProfile(format, f);
        // The copy is taken before saving, because a successful SaveProfile empties the pointer
        // and the original can no longer be compared.
        const TProfile expected = *original;
        const QString name = QStringLiteral("Every record %1").arg(GetFormatExt(f));
        {
            TZoProfileStore store(&fixture.Host);
            ASSERT_TRUE(store.Init(fixture.ProfileFolder));
            store.LoadProfiles();
            ASSERT_EQ(store.SaveProfile(name, original, false), spSaved) << store.LastError().toStdString();
            EXPECT_FALSE(original) << "the store takes the profile over";
            ASSERT_EQ(store.GetProfiles().Count, 1);
        }
        TZoProfileStore reloaded(&fixture.Host);
        ASSERT_TRUE(reloaded.Init(fixture.ProfileFolder));
        reloaded.LoadProfiles();
        // Loading a good file must neither prompt nor report anything; any recorded call is
        // printed.
        EXPECT_TRUE(fixture.Host.Calls.isEmpty()) << fixture.Host.Calls.join(u'\n').toStdString();
        const TProfile* loaded = reloaded.FindProfile(name);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Category, expected.Category);
        EXPECT_EQ(loaded->Description, expected.Description);
        // CompareSettings gives one line per field that differs, so an empty list means every
        // field matched.
        const QStringList differences = CompareSettings(expected.Settings, loaded->Settings);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        // The resize kind alternates with the format index, so both kinds are round-tripped. For
        // example, f = 1 expects rtBySize and f = 2 expects rtByPercent.
        EXPECT_EQ(loaded->Settings.Resize.Kind, f % 2 ? rtBySize : rtByPercent);
    }
}

TEST(ProfileStore, FileIsPlainXmlWithAFormatVersion) {
    TStoreFixture fixture;
    TZoProfileStore store;
    store.Init(fixture.ProfileFolder);
    ASSERT_EQ(fixture.Save(store, QStringLiteral("Web"), ifJpg), spSaved);
    const QString path = fixture.ProfileFolder + QStringLiteral("Web.xml");
    ASSERT_TRUE(QFileInfo(path).isFile());
    // An independent XML reader sees the version, the format and the quality by name.
    bool ok = false;
    // Python's ElementTree parses the saved file. The script prints the root tag, the
    // formatVersion and format attributes, and the text of the Field named Quality under Format;
    // ok tells whether the tool ran.
    const QString out =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                "r = E.parse(sys.argv[1]).getroot()\n"
                                "q = [f.text for f in r.find('Format') if f.get('name') == 'Quality']\n"
                                "print(r.tag, r.get('formatVersion'), r.get('format'), q[0])"),
                 path},
                &ok);
    ASSERT_TRUE(ok);
    // The expected quality is read from the store's in-memory profile instead of being fixed,
    // since FullProfile chooses it.
    const auto& jpeg = std::get<TJpgFormatInfo>(PageOf(store.FindProfile(QStringLiteral("Web"))).Options);
    EXPECT_EQ(out.trimmed(),
              QStringLiteral("VantrelProfile %1 jpg %2").arg(kProfileFormatVersion).arg(jpeg.Quality));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(fixture.ProfileFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"Web.xml"});
}

TEST(ProfileStore, ListedByNameWithoutRegardToCase) {
    TStoreFixture fixture;
    TZoProfileStore store;
    store.Init(fixture.ProfileFolder);
    for (const char* name : {"beta", "Alpha", "gamma", "Beta2", "alpha 2"})
        ASSERT_EQ(fixture.Save(store, QString::fromLatin1(name)), spSaved);
    // Case is ignored when sorting, so "Alpha" and "alpha 2" come before "beta" although they were
    // saved later. "Alpha" sorts before "alpha 2" because it is a prefix of it.
    const QStringList expected{"Alpha", "alpha 2", "beta", "Beta2", "gamma"};
    EXPECT_EQ(Names(store.GetProfiles()), expected);
    EXPECT_EQ(store.GetProfiles().Count, 5);
    // A fresh load must give the same order, so the order does not depend on the order of saving.
    EXPECT_EQ(fixture.FreshNames(), expected);
}

TEST(ProfileStore, ExistingNamesOverwriteAndDelete) {
    TStoreFixture fixture;
    TZoProfileStore store;
    store.Init(fixture.ProfileFolder);
    ASSERT_EQ(fixture.Save(store, QStringLiteral("Untitled"), ifJpg), spSaved);

    TProfilePtr second = FullProfile(ifPng, 2);
    // Without overwrite, an existing name gives spExists, the pointer stays filled and the stored
    // profile keeps its JPG format.
    EXPECT_EQ(store.SaveProfile(QStringLiteral("Untitled"), second, false), spExists);
    ASSERT_TRUE(second) << "a refused profile stays with the caller";
    EXPECT_EQ(store.FindProfile(QStringLiteral("Untitled"))->Format(), ifJpg);
    // With overwrite, the same name replaces the entry: the count stays at one and the format
    // becomes PNG.
    EXPECT_EQ(store.SaveProfile(QStringLiteral("Untitled"), second, true), spSaved);
    EXPECT_EQ(store.GetProfiles().Count, 1);
    EXPECT_EQ(store.FindProfile(QStringLiteral("Untitled"))->Format(), ifPng);

    ASSERT_EQ(fixture.Save(store, QStringLiteral("Keep")), spSaved);
    // Deleting removes both the file and the list entry, and leaves the other profile in place.
    EXPECT_TRUE(store.DeleteProfile(QStringLiteral("Untitled")));
    EXPECT_FALSE(QFileInfo::exists(fixture.ProfileFolder + QStringLiteral("Untitled.xml")));
    EXPECT_EQ(Names(store.GetProfiles()), QStringList{"Keep"});
    // Deleting a name that no longer exists returns false and sets LastError.
    EXPECT_FALSE(store.DeleteProfile(QStringLiteral("Untitled")));
    EXPECT_FALSE(store.LastError().isEmpty());
    EXPECT_EQ(fixture.FreshNames(), QStringList{"Keep"});
}

TEST(ProfileStore, NamesThatAreNoPlainFileNameAreRefused) {
    TStoreFixture fixture;
    // A file a refused name could reach if it were taken as a path.
    const QString outside = WriteText(fixture.Folder.Path(QStringLiteral("outside.xml")), "keep me");
    TZoProfileStore store;
    store.Init(fixture.ProfileFolder);
    // Each of these is refused: the empty name, separators of either kind, dot names, a leading
    // dot, an absolute path, control characters, and names longer than 128 characters.
    const QString refused[] = {
        QString(),
        QStringLiteral("a/b"),
        QStringLiteral("..\\outside"),
        QStringLiteral("../outside"),
        QStringLiteral(".."),
        QStringLiteral("."),
        QStringLiteral(".hidden"),
        QStringLiteral("/tmp/abs"),
        QStringLiteral("tab\there"),
        QStringLiteral("new\nline"),
        QStringLiteral("del\x7f"),
        QString(300, u'x'),
        QString(129, u'n'), // the window's limit holds for every program
    };
    // Overwrite is true, so a refusal can only come from the name check. The profile stays with
    // the caller, and DeleteProfile refuses the same name.
    for (const QString& name : refused) {
        TProfilePtr profile = FullProfile(ifJpg, 1);
        EXPECT_EQ(store.SaveProfile(name, profile, true), spNameRefused) << name.toStdString();
        EXPECT_TRUE(profile);
        EXPECT_FALSE(store.LastError().isEmpty()) << name.toStdString();
        EXPECT_FALSE(store.DeleteProfile(name)) << name.toStdString();
    }
    // The outside file is unchanged, so "../outside" was never followed.
    EXPECT_EQ(ReadBytes(outside), "keep me");
    // No file, hidden file or subfolder was made for any refused name.
    EXPECT_TRUE(QDir(fixture.ProfileFolder)
                    .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_EQ(store.GetProfiles().Count, 0);

    // Plain names of any kind are fine, blanks alone included.
    for (const QString& name : {QStringLiteral("   "), QStringLiteral("a.b"),
                                QStringLiteral("Caf\u00e9 \u2713 (2)"), QString(128, u'n')})
        EXPECT_EQ(fixture.Save(store, name), spSaved) << name.toStdString();
    // All four names reload as separate profiles, and 128 characters is the longest length
    // accepted.
    EXPECT_EQ(fixture.FreshNames().size(), 4);
}

TEST(ProfileStore, UnreadableFilesAreReportedAndKeepTheirPlace) {
    // A minimal valid PNG profile with a single field. Its Compression of 9 is checked after each
    // load.
    const QByteArray good =
        "<VantrelProfile formatVersion=\"1\" format=\"png\"><Format record=\"TProfilePngInfo\">"
        "<Field name=\"Compression\">9</Field></Format></VantrelProfile>";
    struct TCase {
        const char* Name;
        QByteArray Content;
        const char* Reason; // a part of the message
    };
    // Each case gives a file's content and a piece of text that both the profile's LoadError and
    // the host message must contain.
    const TCase cases[] = {
        {"truncated",
         "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Format record=\"TProfileJpgInfo\">", "line"},
        {"not XML", "\x89PNG\r\n\x1a\n binary", "line"},
        {"another document", "<Preset/>", "not a Vantrel profile"},
        {"no version", "<VantrelProfile format=\"jpg\"/>", "formatVersion"},
        {"newer version", "<VantrelProfile formatVersion=\"99\" format=\"jpg\"/>", "newer"},
        {"unknown format", "<VantrelProfile formatVersion=\"1\" format=\"heic\"/>", "heic"},
        {"bad field value",
         "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Format record=\"TProfileJpgInfo\">"
         "<Field name=\"Quality\">high</Field></Format></VantrelProfile>",
         "Quality"},
        {"value out of range",
         "<VantrelProfile formatVersion=\"1\" format=\"bmp\"><Format record=\"TProfileBmpInfo\">"
         "<Field name=\"BitDepth\">7</Field></Format></VantrelProfile>",
         "BitDepth"},
        {"record of another format",
         "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Format "
         "record=\"TProfilePngInfo\"/></VantrelProfile>",
         "TProfilePngInfo"},
        {"a record twice",
         "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Border/><Border/></VantrelProfile>", "twice"},
        {"an embedded record twice",
         "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Watermark><TextWatermark><Text/><Align/><Text/>"
         "</TextWatermark></Watermark></VantrelProfile>",
         "TextWatermark holds more than one record"},
        {"a linked record twice",
         "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Watermark><TextWatermark/><TextWatermark/>"
         "</Watermark></VantrelProfile>",
         "Watermark holds more than one record"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStoreFixture fixture;
        // The names sort with the broken file in the middle, so dropping its entry would shift
        // "zeta" down by one.
        WriteText(fixture.ProfileFolder + QStringLiteral("Alpha.xml"), good);
        const QString bad = WriteText(fixture.ProfileFolder + QStringLiteral("Broken.xml"), c.Content);
        WriteText(fixture.ProfileFolder + QStringLiteral("zeta.xml"), good);
        TZoProfileStore store(&fixture.Host);
        store.Init(fixture.ProfileFolder);
        store.LoadProfiles();
        // The broken one keeps its place, so "zeta" is still profile 2 for mini mode.
        const TProfileList list = store.GetProfiles();
        EXPECT_EQ(Names(list), (QStringList{"Alpha", "Broken", "zeta"}));
        ASSERT_EQ(list.Count, 3);
        EXPECT_TRUE(list.Items[0]->Readable());
        EXPECT_FALSE(list.Items[1]->Readable());
        EXPECT_TRUE(list.Items[1]->LoadError.contains(QLatin1String(c.Reason)))
            << list.Items[1]->LoadError.toStdString();
        EXPECT_TRUE(list.Items[2]->Readable());
        // Exactly one message per load, naming both the broken file's path and the reason.
        ASSERT_EQ(fixture.Host.Messages.size(), 1);
        EXPECT_TRUE(fixture.Host.Messages[0].contains(bad)) << fixture.Host.Messages[0].toStdString();
        EXPECT_TRUE(fixture.Host.Messages[0].contains(QLatin1String(c.Reason)))
            << fixture.Host.Messages[0].toStdString();
        const auto& png =
            std::get<TPngFormatInfo>(PageOf(store.FindProfile(QStringLiteral("Alpha"))).Options);
        EXPECT_EQ(png.Compression, 9);
        EXPECT_EQ(png.PngFilter, 0) << "fields the file lacks keep their start values";
    }
}

// Unknown elements, unknown fields and nested unknown elements are skipped without any host call,
// while known values are still read.
TEST(ProfileStore, ElementsAndFieldsOfLaterVersionsArePassedOver) {
    TStoreFixture fixture;
    WriteText(fixture.ProfileFolder + QStringLiteral("Later.xml"),
              "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Sharing mode=\"cloud\"/>"
              "<Format record=\"TProfileJpgInfo\"><Field name=\"Quality\">55</Field>"
              "<Field name=\"Chroma\">420</Field><Extra><Field name=\"x\">1</Field></Extra></Format>"
              "<Border record=\"TBorderInfo\"/></VantrelProfile>");
    TZoProfileStore store(&fixture.Host);
    store.Init(fixture.ProfileFolder);
    store.LoadProfiles();
    EXPECT_TRUE(fixture.Host.Calls.isEmpty());
    const TProfile* profile = store.FindProfile(QStringLiteral("Later"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(std::get<TJpgFormatInfo>(PageOf(profile).Options).Quality, 55);
    EXPECT_FALSE(profile->Settings.Border.ApplyBorder)
        << "a border record that is not switched on is no border";
    // The file has no Size record, so resize keeps its start value and stays off.
    EXPECT_FALSE(profile->Settings.Resize.Enabled);
}

TEST(ProfileStore, ResizeNamingBothKindsKeepsTheLaterOne) {
    // Our writer never stores both; a hand-edited file may. The later record wins.
    TStoreFixture fixture;
    WriteText(fixture.ProfileFolder + QStringLiteral("Both.xml"),
              "<VantrelProfile formatVersion=\"1\" format=\"jpg\"><Size record=\"TResizeInfo\">"
              "<BySize record=\"TResizeBySizeInfo\"><Field name=\"Width\">640</Field></BySize>"
              "<ByPercent record=\"TResizeByPercentInfo\"><Field name=\"Percent\">50</Field></ByPercent>"
              "</Size></VantrelProfile>");
    TZoProfileStore store(&fixture.Host);
    store.Init(fixture.ProfileFolder);
    store.LoadProfiles();
    EXPECT_TRUE(fixture.Host.Calls.isEmpty());
    const TProfile* profile = store.FindProfile(QStringLiteral("Both"));
    ASSERT_TRUE(profile && profile->Settings.Resize.Enabled);
    // The later ByPercent record sets both the kind and its Percent of 50.
    EXPECT_EQ(profile->Settings.Resize.Kind, rtByPercent);
    EXPECT_EQ(profile->Settings.Resize.ByPercent.Percent, 50);
}

TEST(ProfileStore, WriteFailuresLeaveNothingBehind) {
    TStoreFixture fixture;
    {
        // The profile folder cannot be created.
        const QString blocker = WriteText(fixture.Folder.Path(QStringLiteral("file")), "x");
        TZoProfileStore store;
        // A regular file stands where the folder's parent should be, so Init fails. A later save
        // gives spWriteFailed, and the profile stays with the caller.
        EXPECT_FALSE(store.Init(blocker + QStringLiteral("/profile/")));
        TProfilePtr profile = FullProfile(ifJpg, 1);
        EXPECT_EQ(store.SaveProfile(QStringLiteral("A"), profile, false), spWriteFailed);
        EXPECT_TRUE(profile);
        EXPECT_FALSE(store.LastError().isEmpty());
    }
    {
        // A folder stands where the file would go.
        TZoProfileStore store;
        store.Init(fixture.ProfileFolder);
        // A directory named Taken.xml is in the file's place, so even an overwrite fails and the
        // list gains no entry.
        QDir().mkpath(fixture.ProfileFolder + QStringLiteral("Taken.xml"));
        TProfilePtr profile = FullProfile(ifJpg, 1);
        EXPECT_EQ(store.SaveProfile(QStringLiteral("Taken"), profile, true), spWriteFailed);
        EXPECT_EQ(store.GetProfiles().Count, 0);
    }
    {
        // A value the file could not give back is refused before anything is written.
        TZoProfileStore store;
        store.Init(fixture.ProfileFolder);
        auto profile = std::make_unique<TProfile>();
        profile->Settings.Format = ifPdf;
        // The page size is edited through the reference to the PDF alternative of the format
        // record.
        auto& pdf = std::get<TPdfFormatInfo>(profile->Settings.FormatInfo());
        pdf.PageW = 600; // a size none of the page's list has
        pdf.pageH = 601;
        // The check names the PageSize field in LastError and leaves no file behind.
        EXPECT_EQ(store.SaveProfile(QStringLiteral("Odd page"), profile, false), spWriteFailed);
        EXPECT_TRUE(store.LastError().contains(QStringLiteral("PageSize")))
            << store.LastError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(fixture.ProfileFolder + QStringLiteral("Odd page.xml")));
    }
    {
        // Text XML cannot hold: refused, nothing written.
        TZoProfileStore store;
        store.Init(fixture.ProfileFolder);
        TProfilePtr profile = FullProfile(ifJpg, 1);
        // XML 1.0 cannot carry this control character, so the text is refused before writing.
        profile->Description = QStringLiteral("bell \x07 here");
        EXPECT_EQ(store.SaveProfile(QStringLiteral("Bell"), profile, false), spWriteFailed);
        EXPECT_FALSE(store.LastError().isEmpty());
    }
    // After all four blocks the profile folder holds no file, hidden ones included. The first
    // block worked on a different path.
    EXPECT_EQ(QDir(fixture.ProfileFolder).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
