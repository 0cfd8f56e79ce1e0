/*
 * Drives the mini-mode window TForm1 end to end on real files, checking the outputs with external
 * image tools. Each form takes a profile index followed by the source paths, converts into a
 * "Vantrel Converted" folder next to the first source, and emits Finished when done;
 * RunUntilFinished waits for that signal. TMiniFixture builds the pictures and a two-profile
 * store, and points the per-user "Profile" setting at it for the fixture's lifetime. Errors arrive
 * as message boxes, which TBoxAnswerer records and accepts. The last test covers the naming
 * helpers that mini mode uses to avoid overwriting files.
 */
#include "engine/working_folders.h"
#include "mini/mini_form.h"
#include "mini/mini_request.h"
#include "mini_run.h"
#include "naming/output_names.h"
#include "settings/profile_store.h"
#include "support/fixtures.h"
#include "support/url_catcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {
// Creates or truncates the file and writes one byte, so the path exists as a regular file; used to
// occupy an output name or to stand where a folder should be created.
void TouchFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
}

// Lists only files, hidden ones included, sorted by name, so comparisons against literal lists do
// not depend on directory order and a stray hidden file still shows up.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Pictures in three places: two share the base name "a".
struct TMiniFixture {
    // Every path below hangs off this temporary folder under the home folder, which is removed
    // together with the fixture.
    QTemporaryDir Root{QDir::homePath() + QStringLiteral("/mini-XXXXXX")};
    // Kept with its trailing slash, because ProfileFolder() is compared to this exact string after
    // the form reads it back from the setting.
    QString ProfileFolder = Root.path() + QStringLiteral("/profiles/");
    QString First = Root.path() + QStringLiteral("/one/a.png");
    QString Second = Root.path() + QStringLiteral("/two/a.png");
    QString Third = Root.path() + QStringLiteral("/one/b.png");
    // The output lands beside the first source, in the folder MiniDestination derives from it.
    QString Output = Root.path() + QStringLiteral("/one/Vantrel Converted/");
    // Records the URLs the form asks the desktop to open; after a successful run Opened should
    // hold exactly the output folder.
    TUrlCatcher Catcher;

    // Each picture has a different size, so the dimensions of an output show which source it came
    // from.
    TMiniFixture() {
        QDir().mkpath(Root.path() + QStringLiteral("/one"));
        QDir().mkpath(Root.path() + QStringLiteral("/two"));
        WriteFixture(First, MakeTestPicture(40, 30));
        WriteFixture(Second, MakeTestPicture(50, 20));
        WriteFixture(Third, MakeTestPicture(30, 44));
        // Profiles sorted by name: 0 "Alpha" (PNG), 1 "Web" (JPEG quality 37).
        TZoProfileStore store;
        store.Init(ProfileFolder);
        auto png = std::make_unique<TProfile>();
        png->Settings.Format = ifPng;
        EXPECT_EQ(store.SaveProfile(QStringLiteral("Alpha"), png, false), spSaved);
        auto jpeg = std::make_unique<TProfile>();
        jpeg->Settings.Format = ifJpg;
        // FormatInfo() holds the JPEG alternative here; the quality 37 is unusual enough to prove
        // later that the output used this profile.
        std::get<TJpgFormatInfo>(jpeg->Settings.FormatInfo()).Quality = 37;
        EXPECT_EQ(store.SaveProfile(QStringLiteral("Web"), jpeg, false), spSaved);
        // The form reads its profile folder from this user-scope setting; the destructor removes
        // the key so later tests fall back to the per-user folder.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"))
            .setValue(QStringLiteral("Profile"), ProfileFolder);
    }
    ~TMiniFixture() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"))
            .remove(QStringLiteral("Profile"));
    }
};

// Answers every message box that comes up, keeping its text.
struct TBoxAnswerer {
    QStringList Texts;
    // Fires every 5 ms while an event loop runs, so a box is answered shortly after it opens and
    // the form's own modal loop can return.
    QTimer Timer;
    TBoxAnswerer() {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->accept();
            }
        });
        Timer.start(5);
    }
};
} // namespace

TEST(MiniMode, ConvertsWithTheProfileIntoVantrelConverted) {
    TMiniFixture f;
    // Index "1" selects "Web", the second profile by name, so every output is a JPEG of quality
    // 37.
    TForm1 form({QStringLiteral("1"), f.First, f.Second, f.Third});
    EXPECT_EQ(form.ProfileFolder(), f.ProfileFolder);

    struct TStep {
        int Value;
        QString Label;
    };
    QList<TStep> steps;
    // Each step keeps the label text as it is at that moment, pairing every progress value with
    // the file being converted.
    QObject::connect(form.ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
        steps << TStep{value, form.FileLabel()->text()};
    });
    // Returns false only if Finished never came within the guard's minute.
    ASSERT_TRUE(RunUntilFinished(form));

    // Two sources named "a" from different folders: the second does not overwrite the first.
    EXPECT_EQ(FilesIn(f.Output), (QStringList{"a.jpg", "a_1.jpg", "b.jpg"}));
    EXPECT_EQ(IdentifyFile(f.Output + QStringLiteral("a.jpg")), QStringLiteral("JPEG 40x30"));
    EXPECT_EQ(IdentifyFile(f.Output + QStringLiteral("a_1.jpg")), QStringLiteral("JPEG 50x20"));
    EXPECT_EQ(IdentifyFile(f.Output + QStringLiteral("b.jpg")), QStringLiteral("JPEG 30x44"));
    bool ok = false;
    // The "%Q" format prints the JPEG quality stored in the file.
    const QString quality =
        RunTool(QStringLiteral("/usr/bin/identify"),
                {QStringLiteral("-format"), QStringLiteral("%Q"), f.Output + QStringLiteral("b.jpg")}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(quality.trimmed(), QStringLiteral("37")) << "the profile's quality";

    // The bar steps once per file while the label names the file being converted.
    const QStringList sources{f.First, f.Second, f.Third};
    ASSERT_EQ(steps.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].Value, i + 1);
        // Newlines are stripped because the label may wrap a long path over several lines.
        EXPECT_EQ(QString(steps[i].Label).remove(u'\n'), QStringLiteral("Converting: ") + sources[i]);
    }
    EXPECT_EQ(form.ProgressBar()->maximum(), 3);
    ASSERT_EQ(f.Catcher.Opened.size(), 1);
    // Compared as QDir so that a trailing slash in either path does not matter.
    EXPECT_EQ(QDir(f.Catcher.Opened[0].toLocalFile()), QDir(f.Output));

    // A second run with the same file finds a.jpg and a_1.jpg taken.
    TForm1 again({QStringLiteral("1"), f.First});
    ASSERT_TRUE(RunUntilFinished(again));
    EXPECT_EQ(FilesIn(f.Output), (QStringList{"a.jpg", "a_1.jpg", "a_2.jpg", "b.jpg"}));
}

TEST(MiniMode, ConvertsWithAProfileSavedByTheCommandLine) {
    // No "Profile" setting: mini mode reads the per-user profile folder, as the CLI does.
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/cli-mini-XXXXXX"));
    // Clears the per-user profile folder so that "Small" becomes the only profile, index 0; no
    // fixture is used, so the "Profile" setting is absent.
    QDir(GetWorkingFolders(QStringLiteral("Vantrel")).ProfileFolder).removeRecursively();
    bool saved = false;
    QString errors;
    RunTool(CliPath(), {"profile", "save", "Small", "--jpeg-quality", "30"}, &saved, &errors);
    ASSERT_TRUE(saved) << errors.toStdString();
    QDir().mkpath(dir.path() + QStringLiteral("/x"));
    QDir().mkpath(dir.path() + QStringLiteral("/y"));
    const QString a = WriteFixture(dir.path() + QStringLiteral("/x/a.jpg"), MakeTestPicture(36, 24));
    const QString b = WriteFixture(dir.path() + QStringLiteral("/y/b.png"), MakeTestPicture(20, 28, true));
    TUrlCatcher catcher;
    TForm1 form({QStringLiteral("0"), a, b});
    ASSERT_TRUE(RunUntilFinished(form));
    // The PNG from folder y still lands beside the first source, in folder x.
    const QString output = dir.path() + QStringLiteral("/x/Vantrel Converted/");
    EXPECT_EQ(FilesIn(output), (QStringList{"a.jpg", "b.jpg"}));
    // Both outputs carry the quality 30 set on the command line.
    for (const char* name : {"a.jpg", "b.jpg"}) {
        bool ok = false;
        EXPECT_EQ(RunTool(QStringLiteral("/usr/bin/identify"),
                          {QStringLiteral("-format"), QStringLiteral("%Q"), output + QLatin1String(name)},
                          &ok)
                      .trimmed(),
                  QStringLiteral("30"))
            << name;
    }
    EXPECT_EQ(catcher.Opened.size(), 1);
}

// A profile of a web format converts in mini mode like any other.
TEST(MiniMode, ConvertsToAWebFormatWithAProfile) {
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/web-mini-XXXXXX"));
    QDir(GetWorkingFolders(QStringLiteral("Vantrel")).ProfileFolder).removeRecursively();
    bool saved = false;
    QString errors;
    // Saves a profile whose format is WebP with lossless compression.
    RunTool(CliPath(), {"profile", "save", "Lossless web", "-f", "webp", "--webp-lossless", "on"}, &saved,
            &errors);
    ASSERT_TRUE(saved) << errors.toStdString();
    const QImage picture = MakeTestPicture(36, 24, true);
    const QString a = WriteFixture(dir.path() + QStringLiteral("/a.png"), picture);
    TUrlCatcher catcher;
    TForm1 form({QStringLiteral("0"), a});
    ASSERT_TRUE(RunUntilFinished(form));
    const QString output = dir.path() + QStringLiteral("/Vantrel Converted/");
    ASSERT_EQ(FilesIn(output), QStringList{"a.webp"});
    bool ok = false;
    // webpinfo reports the compression mode of the file.
    EXPECT_TRUE(RunTool(QStringLiteral("/usr/bin/webpinfo"), {output + QStringLiteral("a.webp")}, &ok)
                    .contains(QStringLiteral("Format: Lossless")));
    EXPECT_TRUE(ok);
    const QString decoded = output + QStringLiteral("a.decoded.png");
    // Lossless means the decoded picture matches the source pixel for pixel once both are in
    // ARGB32.
    RunTool(QStringLiteral("/usr/bin/dwebp"),
            {output + QStringLiteral("a.webp"), QStringLiteral("-o"), decoded}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(QImage(decoded).convertToFormat(QImage::Format_ARGB32),
              picture.convertToFormat(QImage::Format_ARGB32));
}

TEST(MiniMode, SmallWindowAtTheBottomRight) {
    TMiniFixture f;
    TForm1 form({QStringLiteral("0"), f.First});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quenlo"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // The form has a fixed size: the minimum and maximum sizes are equal.
    EXPECT_EQ(form.size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.FileLabel()->geometry(), QRect(18, 8, 351, 27));
    EXPECT_EQ(form.ProgressBar()->geometry(), QRect(15, 45, 265, 19));
    EXPECT_EQ(form.CancelButton()->geometry(), QRect(286, 41, 83, 26));
    EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Cancel"));
    // The position is checked only after show(), once the frame exists, and must align with the
    // bottom right of the screen's available area.
    form.show();
    const QRect area = form.screen()->availableGeometry();
    EXPECT_EQ(form.frameGeometry().bottomRight(), area.bottomRight());
    ASSERT_TRUE(RunUntilFinished(form));
    EXPECT_EQ(FilesIn(f.Output), QStringList{"a.png"}) << "profile 0 writes PNG";
}

TEST(MiniMode, CancelEndsTheRunAtOnce) {
    TMiniFixture f;
    TForm1 form({QStringLiteral("1"), f.First, f.Second, f.Third});
    // Cancel is clicked from inside the first progress step, before the second file starts.
    QObject::connect(form.ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
        if (value == 1)
            form.CancelButton()->click();
    });
    ASSERT_TRUE(RunUntilFinished(form));
    EXPECT_EQ(FilesIn(f.Output), QStringList{"a.jpg"})
        << "nothing after the first file, nothing half-written";
    // A cancelled run does not open the output folder.
    EXPECT_TRUE(f.Catcher.Opened.isEmpty());
}

TEST(MiniMode, NothingConvertedWithoutAProfileOrFiles) {
    struct TCase {
        const char* Name;
        QStringList Arguments; // "@" stands for the first picture
        const char* Message;
    };
    // With the fixture's two profiles, "2" is one past the end, which is why the first message
    // reports the stored count; with no arguments at all the index reads as empty.
    const TCase cases[] = {
        {"index past the end", {"2", "@"}, "There is no profile number \"2\": 2 profile(s) are stored in "},
        {"negative index", {"-1", "@"}, "There is no profile number \"-1\""},
        {"not a number", {"web", "@"}, "There is no profile number \"web\""},
        {"no arguments", {}, "There is no profile number \"\""},
        {"no files", {"0"}, "No files were given to convert."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMiniFixture f;
        QStringList arguments = c.Arguments;
        // Replaces the "@" placeholder in every argument with the fixture's first picture.
        arguments.replaceInStrings(QStringLiteral("@"), f.First);
        TBoxAnswerer answerer;
        TForm1 form(arguments);
        // The window stays after the message, until Cancel.
        QTimer poll;
        // After an error the window stays open, so Cancel is clicked once a box has been answered
        // and no modal window remains; that click is what makes the run end.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!answerer.Texts.isEmpty() && !QApplication::activeModalWidget())
                form.CancelButton()->click();
        });
        poll.start(5);
        ASSERT_TRUE(RunUntilFinished(form));
        ASSERT_EQ(answerer.Texts.size(), 1);
        EXPECT_TRUE(answerer.Texts[0].startsWith(QString::fromUtf8(c.Message)))
            << answerer.Texts[0].toStdString();
        // A rejected request does not even create the output folder.
        EXPECT_FALSE(QFileInfo::exists(f.Output));
        EXPECT_TRUE(f.Catcher.Opened.isEmpty());
    }
}

// The desktop actions number the profiles; a file that cannot be read keeps its place,
// so the others are still found under their numbers.
TEST(MiniMode, AnUnreadableProfileKeepsTheNumbersOfTheOthers) {
    TMiniFixture f;
    // Sorted by name: 0 "Alpha" (PNG), 1 "Beta" (broken), 2 "Web" (JPEG quality 37).
    QFile broken(f.ProfileFolder + QStringLiteral("Beta.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The XML is cut off in mid-element, so this profile cannot be parsed.
    broken.write("<VantrelProfile formatVersion=\"1\" format=\"png\"><Format>");
    broken.close();
    {
        // Loading the store reports the broken file once, yet index 2 still selects Web, because
        // the broken entry keeps its place in the numbering.
        TBoxAnswerer answerer; // the load names the broken file
        TForm1 form({QStringLiteral("2"), f.Third});
        ASSERT_TRUE(RunUntilFinished(form));
        ASSERT_EQ(answerer.Texts.size(), 1);
        EXPECT_TRUE(answerer.Texts[0].contains(QStringLiteral("Beta.xml")))
            << answerer.Texts[0].toStdString();
        EXPECT_EQ(
            RunTool(QStringLiteral("/usr/bin/identify"),
                    {QStringLiteral("-format"), QStringLiteral("%Q"), f.Output + QStringLiteral("b.jpg")})
                .trimmed(),
            QStringLiteral("37"))
            << "profile 2 is still Web";
    }
    TBoxAnswerer answerer;
    // Index 1 now selects the broken profile itself: besides the load message, a second box says
    // it can't be read, and the window then waits for Cancel.
    TForm1 form({QStringLiteral("1"), f.First});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (answerer.Texts.size() == 2 && !QApplication::activeModalWidget())
            form.CancelButton()->click();
    });
    poll.start(5);
    ASSERT_TRUE(RunUntilFinished(form));
    ASSERT_EQ(answerer.Texts.size(), 2);
    EXPECT_TRUE(answerer.Texts[1].startsWith(QStringLiteral("The profile \"Beta\" can't be read:")))
        << answerer.Texts[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.Output + QStringLiteral("a.png")));
}

TEST(MiniMode, DestinationThatCannotBeCreated) {
    TMiniFixture f;
    // A file stands where the output folder would go.
    TouchFile(f.Root.path() + QStringLiteral("/one/Vantrel Converted"));
    TBoxAnswerer answerer;
    TForm1 form({QStringLiteral("1"), f.First});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!answerer.Texts.isEmpty() && !QApplication::activeModalWidget())
            form.CancelButton()->click();
    });
    poll.start(5);
    ASSERT_TRUE(RunUntilFinished(form));
    ASSERT_EQ(answerer.Texts.size(), 1);
    // The text is compared exactly, including its CR LF line break.
    EXPECT_EQ(answerer.Texts[0],
              QStringLiteral("Failed to create specified folder.\r\nWe recommend you change a "
                             "directory to save image(s)."));
    // The blocking file is left in place.
    EXPECT_TRUE(QFileInfo(f.Root.path() + QStringLiteral("/one/Vantrel Converted")).isFile());
}

TEST(MiniMode, ProfileFolderFromTheSettingsOrThePerUserFolder) {
    TMiniFixture f;
    {
        // Cancel is clicked without running an event loop; only the folder that the constructor
        // chose is checked.
        TForm1 form({QStringLiteral("0")});
        EXPECT_EQ(form.ProfileFolder(), f.ProfileFolder);
        form.CancelButton()->click();
    }
    // A setting that names a missing folder is ignored in favour of the per-user profile folder.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"))
        .setValue(QStringLiteral("Profile"), f.Root.path() + QStringLiteral("/no-such-folder"));
    TForm1 form({QStringLiteral("0")});
    EXPECT_EQ(form.ProfileFolder(), GetWorkingFolders(QStringLiteral("Vantrel")).ProfileFolder);
    form.CancelButton()->click();
}

TEST(MiniMode, OutputNames) {
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/names-XXXXXX"));
    const QString d = dir.path() + u'/';
    // These files exist on disk before the names are chosen.
    for (const char* name : {"a.jpg", "a_1.jpg", "Untitled.gif"})
        TouchFile(d + QLatin1String(name));
    struct TCase {
        QString Source;
        QStringList Taken;
        QString Expected;
    };
    // a.png: a.jpg and a_1.jpg exist, so it becomes a_2; a.tif: a_2 is also in the taken list, so
    // a_3; b.png: both b names are only in the list, not on disk, yet b_2 results; archive.tar.png
    // loses only its last extension.
    const TCase cases[] = {
        {"/pics/new.png", {}, d + "new.jpg"},
        {"/pics/a.png", {}, d + "a_2.jpg"},
        {"/other/a.tif", {d + "a_2.jpg"}, d + "a_3.jpg"},
        {"/pics/b.png", {d + "b.jpg", d + "b_1.jpg"}, d + "b_2.jpg"},
        {"/pics/archive.tar.png", {}, d + "archive.tar.jpg"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GetRenamedFile(d, c.Source, QStringLiteral("jpg"), c.Taken), c.Expected)
            << c.Source.toStdString();
    // Returns a base name without an extension: Untitled.gif exists, so the base becomes
    // Untitled_1; no Untitled.pdf exists, so the base stays as it is.
    EXPECT_EQ(GetRenameString(d, QStringLiteral("Untitled"), QStringLiteral("gif")),
              QStringLiteral("Untitled_1"));
    EXPECT_EQ(GetRenameString(d, QStringLiteral("Untitled"), QStringLiteral("pdf")),
              QStringLiteral("Untitled"));
    EXPECT_EQ(MiniDestination(QStringLiteral("/pics/a.jpg")), QStringLiteral("/pics/Vantrel Converted/"));
}
