/*
 * Tests for reading program data. They cover the key=value lines of const.dat read into
 * TProgramInfo by ReadProgramInfo, and data addresses turned into URLs by ProgramDataUrl. They
 * also cover the image filter XML read into a "name|patterns|" string and then converted for the
 * Qt file dialog. Failures go through a scripted host whose recorded calls and messages the tests
 * compare word for word. The shipped data files are found through GetWorkingFolders.
 */
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "settings/program_data.h"
#include "settings_test_util.h"
#include "support/scripted_host.h"

#include <gtest/gtest.h>

TEST(ProgramData, ConstDatLines) {
    struct TCase {
        const char* Name;
        QByteArray Content;
        // A pointer to member lets one loop check whichever field a case targets.
        QString TProgramInfo::*Field;
        QString Expected;
    };
    const TCase cases[] = {
        {"key=value", "AppName=Photo Tool\n", &TProgramInfo::AppName, "Photo Tool"},
        {"a blank before = belongs to the key", "AppName =Photo Tool\n", &TProgramInfo::AppName, ""},
        {"nothing is trimmed from the value", "AppName= Photo \n", &TProgramInfo::AppName, " Photo "},
        {"further = belong to the value", "AppHelpURL=https://x/?a=1&b=2\n", &TProgramInfo::AppHelpURL,
         "https://x/?a=1&b=2"},
        {"a key without = empties its field", "AppHelpURL=first\nAppHelpURL\n", &TProgramInfo::AppHelpURL,
         ""},
        {"the last of repeated keys wins", "AppName=one\nAppName=two\n", &TProgramInfo::AppName, "two"},
        {"keys are case-sensitive", "appname=lower\n", &TProgramInfo::AppName, ""},
        {"other bracketed lines are no headers", "[Other]\nVersionInfo=2.5\n", &TProgramInfo::VersionInfo,
         "2.5"},
        {"[Settings] is skipped", "[Settings]\nVersionBuild=77\n", &TProgramInfo::VersionBuild, "77"},
        {"AppFeedbackURL fills FeedbackURL", "AppFeedbackURL=fb\n", &TProgramInfo::FeedbackURL, "fb"},
        {"the field name is no key", "FeedbackURL=fb\n", &TProgramInfo::FeedbackURL, ""},
        {"AppFAQUR fills FAQUR", "AppFAQUR=faq\n", &TProgramInfo::FAQUR, "faq"},
        {"AppDownloadFAQUR fills DownloadFAQUR", "AppDownloadFAQUR=dl\n", &TProgramInfo::DownloadFAQUR, "dl"},
        {"CR LF line ends", "AppName=Windows\r\nAppCopyright=(c)\r\n", &TProgramInfo::AppName, "Windows"},
        {"last line without line end", "SupportMail=m@example.org", &TProgramInfo::SupportMail,
         "m@example.org"},
        {"UTF-8 text", "AppPublisher=Bj\xc3\xb6rk\n", &TProgramInfo::AppPublisher,
         QStringLiteral("Bj\u00f6rk")},
    };
    // The same file path is rewritten for each case, and each case gets a new host so recorded
    // calls cannot carry over.
    TTestFolder folder;
    for (const TCase& c : cases) {
        const QString path = WriteText(folder.Path(QStringLiteral("const.dat")), c.Content);
        TScriptedHost host;
        const auto info = ReadProgramInfo(path, &host);
        ASSERT_TRUE(info) << c.Name;
        // The member pointer picks the field. For example, "appname=lower" leaves AppName empty,
        // because keys are case-sensitive.
        EXPECT_EQ((*info).*c.Field, c.Expected) << c.Name;
        EXPECT_TRUE(host.Calls.isEmpty()) << c.Name;
    }
}

TEST(ProgramData, MissingConstDatIsReportedAndGivesNoRecord) {
    TTestFolder folder;
    const QString path = folder.Path(QStringLiteral("data/const.dat"));
    TScriptedHost host;
    EXPECT_FALSE(ReadProgramInfo(path, &host));
    ASSERT_EQ(host.Calls.size(), 1);
    // The recorded call gives the kind Error and the button OK before the text, which names the
    // missing path.
    EXPECT_EQ(
        host.Calls[0],
        QStringLiteral("message Error OK: Can't load program data.\n\rCheck file \"%1\" exists.").arg(path));
}

TEST(ProgramData, ShippedConstDatNamesThisBuild) {
    // No host is given here, and the data file is taken from the working folders for an empty
    // argument.
    const auto info = ReadProgramInfo(GetWorkingFolders(QString()).ConstDataFile, nullptr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->AppName, QStringLiteral("Vantrel"));
    // VersionInfo and VersionBuild joined by a dot must equal the build's version macro.
    EXPECT_EQ(info->VersionInfo + u'.' + info->VersionBuild, QStringLiteral(VANTREL_VERSION));
    // Help opens the manual shipped beside the program.
    const QUrl help = ProgramDataUrl(info->AppHelpURL);
    ASSERT_TRUE(help.isLocalFile());
    EXPECT_TRUE(QFileInfo(help.toLocalFile()).isFile()) << help.toString().toStdString();
    // Empty addresses are skipped, and every other address must resolve to a local file.
    for (const QString& address : {info->AppPublisherURL, info->AppSupportURL, info->FeedbackURL}) {
        if (!address.isEmpty()) {
            EXPECT_TRUE(ProgramDataUrl(address).isLocalFile()) << address.toStdString();
        }
    }
}

TEST(ProgramData, DataUrls) {
    // An absolute web address passes through unchanged.
    EXPECT_EQ(ProgramDataUrl(QStringLiteral("https://example.org/a")),
              QUrl(QStringLiteral("https://example.org/a")));
    // A bare name is resolved under the data root's "data/" folder and keeps its fragment.
    const QUrl local = ProgramDataUrl(QStringLiteral("manual.html#cli"));
    EXPECT_EQ(local.toLocalFile(), GetDataRoot() + QStringLiteral("data/manual.html"));
    EXPECT_EQ(local.fragment(), QStringLiteral("cli"));
    // An empty address gives an empty URL.
    EXPECT_TRUE(ProgramDataUrl(QString()).isEmpty());
}

TEST(ProgramData, FilterXmlEntries) {
    struct TCase {
        const char* Name;
        QByteArray Xml;
        QString Expected;
    };
    // The cases show that each entry is read from its first child node only, and that the entry
    // element's own name, F or G, does not matter.
    const TCase cases[] = {
        {"two entries",
         "<Filters><F Name=\"JPEG\"><Extension Value=\"*.jpg;*.jpeg\"/></F>"
         "<G Name=\"PNG\"><Extension Value=\"*.png\"/></G></Filters>",
         "JPEG|*.jpg;*.jpeg|PNG|*.png|"},
        {"whitespace before the first child is no node",
         "<Filters>\n  <F Name=\"A\">\n    <Extension Value=\"*.a\"/>\n  </F>\n</Filters>", "A|*.a|"},
        {"an entry without Name is skipped",
         "<Filters><F><Extension Value=\"*.x\"/></F><F Name=\"B\"><Extension Value=\"*.b\"/></F></Filters>",
         "B|*.b|"},
        {"a comment as first child spoils the entry",
         "<Filters><F Name=\"C\"><!-- note --><Extension Value=\"*.c\"/></F></Filters>", ""},
        {"another element as first child spoils the entry",
         "<Filters><F Name=\"D\"><Other/><Extension Value=\"*.d\"/></F></Filters>", ""},
        {"text as first child spoils the entry",
         "<Filters><F Name=\"T\">text<Extension Value=\"*.t\"/></F></Filters>", ""},
        {"an Extension without Value is skipped",
         "<Filters><F Name=\"E\"><Extension value=\"*.e\"/></F></Filters>", ""},
        {"the element name is case-sensitive",
         "<Filters><F Name=\"E\"><extension Value=\"*.e\"/></F></Filters>", ""},
        {"an entry without children is skipped",
         "<Filters><F Name=\"E\"/><F Name=\"G\"><Extension Value=\"*.g\"/></F></Filters>", "G|*.g|"},
        {"only the first child is looked at",
         "<Filters><F Name=\"H\"><Extension Value=\"*.h\"/><Extension Value=\"*.z\"/></F></Filters>",
         "H|*.h|"},
        {"nothing usable gives an empty filter", "<Filters><!-- none --></Filters>", ""},
    };
    TTestFolder folder;
    for (const TCase& c : cases) {
        const QString path = WriteText(folder.Path(QStringLiteral("filter.xml")), c.Xml);
        TScriptedHost host;
        // The filter starts as the built-in one, so each case shows that a successful read
        // replaces it, even with an empty string.
        QString filter = BuiltInImageFilter();
        // The read returns true even when no entry is usable.
        EXPECT_TRUE(ReadImageFilter(path, &host, filter)) << c.Name;
        EXPECT_EQ(filter, c.Expected) << c.Name;
        EXPECT_TRUE(host.Calls.isEmpty()) << c.Name;
    }
}

TEST(ProgramData, FilterXmlFailures) {
    TTestFolder folder;
    {
        const QString path = folder.Path(QStringLiteral("missing/filter.xml"));
        TScriptedHost host;
        QString filter = BuiltInImageFilter();
        // For a missing file the read returns false, leaves the filter untouched and reports one
        // message.
        EXPECT_FALSE(ReadImageFilter(path, &host, filter));
        EXPECT_EQ(filter, BuiltInImageFilter());
        ASSERT_EQ(host.Messages.size(), 1);
        EXPECT_EQ(host.Messages[0],
                  QStringLiteral("Can't load image filter.\n\rCheck file \"%1\" exists.").arg(path));
    }
    {
        // A good entry before the error does not survive: the document never loads.
        const QString path = WriteText(folder.Path(QStringLiteral("broken.xml")),
                                       "<Filters><F Name=\"A\"><Extension Value=\"*.a\"/></F><F Name=\"B\">");
        TScriptedHost host;
        QString filter = BuiltInImageFilter();
        // A parse error still returns true but empties the filter, and the host gets one Error
        // call that starts with the path.
        EXPECT_TRUE(ReadImageFilter(path, &host, filter));
        EXPECT_TRUE(filter.isEmpty());
        ASSERT_EQ(host.Calls.size(), 1);
        EXPECT_TRUE(host.Calls[0].startsWith(QStringLiteral("message Error OK: ") + path))
            << host.Calls[0].toStdString();
    }
}

TEST(ProgramData, ShippedAndBuiltInFilters) {
    TScriptedHost host;
    QString shipped;
    ASSERT_TRUE(ReadImageFilter(GetWorkingFolders(QString()).FilterFile, &host, shipped));
    EXPECT_TRUE(host.Calls.isEmpty());
    // Splitting on '|' gives name and pattern pairs, so parts[1] holds the first entry's patterns,
    // separated by ';'.
    const QStringList parts = shipped.split(u'|');
    ASSERT_GE(parts.size(), 5);
    EXPECT_EQ(parts[0], QStringLiteral("All Supported Files"));
    for (const char* pattern :
         {"*.jpg", "*.png", "*.tif", "*.gif", "*.webp", "*.nef", "*.heic", "*.avif", "*.jxl"})
        EXPECT_TRUE(parts[1].split(u';').contains(QLatin1String(pattern))) << pattern;

    // The built-in filter: 28 entries; the first gathers every pattern but *.*.
    const QStringList builtIn = BuiltInImageFilter().split(u'|');
    // 28 pairs make 56 parts, plus one empty part after the trailing '|'.
    ASSERT_EQ(builtIn.size(), 28 * 2 + 1);
    QStringList others;
    // Starting at index 3 skips the first entry's own patterns. Every second part from there is a
    // pattern list, and the final empty part is left out.
    for (int i = 3; i < builtIn.size() - 1; i += 2)
        if (builtIn[i] != QStringLiteral("*.*"))
            others << builtIn[i];
    EXPECT_EQ(builtIn[1], others.join(u';'));
    // The second entry's name, at index 2, is the catch-all.
    EXPECT_EQ(builtIn[2], QStringLiteral("All Files (*.*)"));
}

TEST(ProgramData, NameFiltersForTheQtDialog) {
    // Each pair becomes "name (patterns)" with the semicolons turned into spaces, the pairs are
    // joined by ";;", and the trailing empty part adds nothing.
    EXPECT_EQ(ImageFilterToNameFilters(
                  QStringLiteral("All Supported Files|*.jpg;*.png|TIFF Bitmap (*.tif;*.tiff)|*.tif;*.tiff|")),
              QStringLiteral("All Supported Files (*.jpg *.png);;TIFF Bitmap (*.tif *.tiff)"));
}
