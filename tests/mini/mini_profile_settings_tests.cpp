// Mini mode with profiles saved by vantrel-cli: the settings that depend on each source
// (the text watermark's wildcards) and on all of them together (the animation canvas
// after crop).
#include "engine/working_folders.h"
#include "mini/mini_form.h"
#include "mini_run.h"
#include "support/fixtures.h"
#include "support/url_catcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

// Mini mode reads the per-user profile folder when no "Profile" setting names one,
// which is where vantrel-cli saves.
void ClearProfiles() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"))
        .remove(QStringLiteral("Profile"));
    QDir(GetWorkingFolders(QStringLiteral("Vantrel")).ProfileFolder).removeRecursively();
}

void SaveProfile(const QString& name, const QStringList& options) {
    bool ok = false;
    QString errors;
    RunTool(CliPath(), QStringList{"profile", "save", name} + options, &ok, &errors);
    ASSERT_TRUE(ok) << name.toStdString() << ": " << errors.toStdString();
}

// Runs mini mode to its end (or fails after a minute instead of hanging). The folder
// the window would open is swallowed.
bool RunMini(const QStringList& arguments) {
    TUrlCatcher folderOpened;
    TForm1 form(arguments);
    return RunUntilFinished(form);
}

QImage Pixels(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Each output carries its own text: the wildcards are expanded for its source, the
// counter running in the order of the files. The reference is the same profile with
// the expanded text typed in literally.
TEST(MiniModeProfiles, TextWatermarkWildcardsPerFile) {
    ClearProfiles();
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/mini-twm-XXXXXX"));
    const QString a = WriteFixture(dir.filePath("red.png"), MakeTestPicture(96, 64));
    const QString b = WriteFixture(dir.filePath("blue.png"), MakeTestPicture(96, 64));
    const QStringList common{"-f", "png", "--text-color", "#ff0000", "--scale", "90"};
    // Sorted by name: 0 lit-a, 1 lit-b, 2 wild.
    SaveProfile("lit-a", common + QStringList{"--text-watermark", "red 001"});
    SaveProfile("lit-b", common + QStringList{"--text-watermark", "blue 002"});
    SaveProfile("wild", common + QStringList{"--text-watermark", "{Original_Name} {Counter}"});

    ASSERT_TRUE(RunMini({"2", a, b}));
    ASSERT_TRUE(RunMini({"0", a, b}));
    ASSERT_TRUE(RunMini({"1", a, b}));
    const QString out = dir.path() + QStringLiteral("/Vantrel Converted/");
    const QImage wildA = Pixels(out + "red.png"), wildB = Pixels(out + "blue.png");
    const QImage litAonA = Pixels(out + "red_1.png"), litAonB = Pixels(out + "blue_1.png");
    const QImage litBonA = Pixels(out + "red_2.png"), litBonB = Pixels(out + "blue_2.png");
    for (const QImage* image : {&wildA, &wildB, &litAonA, &litAonB, &litBonA, &litBonB})
        ASSERT_FALSE(image->isNull());

    EXPECT_TRUE(wildA == litAonA) << "the first file shows \"red 001\"";
    EXPECT_TRUE(wildB == litBonB) << "the second file shows \"blue 002\"";
    // The texts differ on the same picture, so the comparisons above see the text.
    EXPECT_FALSE(litAonA == litBonA);
    EXPECT_FALSE(wildB == litAonB) << "the second file must not repeat the first file's text";
}

// An animated GIF: one file, every frame as large as the largest source after the
// profile's resize and crop, each picture centred on it.
TEST(MiniModeProfiles, AnimationCanvasAfterCrop) {
    struct TCase {
        const char* Name;
        QStringList Options;
        QSize Canvas; // sources 40 x 30 and 30 x 44
    };
    const TCase cases[] = {
        {"no crop", {}, {40, 44}},
        // 4:3 turned like each picture: 40 x 30 and 30 x 40.
        {"ratio fit", {"--crop", "ratio", "4:3"}, {40, 40}},
        // Always landscape: 40 x 30 and 30 x 22 (22.5 truncated).
        {"ratio landscape", {"--crop", "ratio", "4:3,landscape"}, {40, 30}},
        // Always portrait: 22 x 30 and 30 x 40.
        {"ratio portrait", {"--crop", "ratio", "4:3,portrait"}, {30, 40}},
        // 25 % x 75 %: 10 x 22 (22.5 to even) and 8 (7.5 to even) x 33.
        {"rectangle", {"--crop", "rect", "0,0,25,75"}, {10, 33}},
        // Halved first (20 x 15 and 15 x 22), then squares of 15.
        {"resize then square", {"--resize", "50%", "--crop", "ratio", "1:1"}, {15, 15}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearProfiles();
        QTemporaryDir dir(QDir::homePath() + QStringLiteral("/mini-gif-XXXXXX"));
        const QString a = WriteFixture(dir.filePath("a.png"), MakeTestPicture(40, 30));
        QDir().mkpath(dir.filePath("other"));
        const QString b = WriteFixture(dir.filePath("other/b.png"), MakeTestPicture(30, 44));
        SaveProfile("gif", QStringList{"-f", "gif", "--animated", "--gif-delay", "200"} + c.Options);
        ASSERT_TRUE(RunMini({"0", a, b}));

        const QString output = dir.path() + QStringLiteral("/Vantrel Converted/Untitled.gif");
        ASSERT_EQ(QDir(dir.path() + QStringLiteral("/Vantrel Converted")).entryList(QDir::Files),
                  QStringList{"Untitled.gif"});
        bool ok = false;
        const QStringList frames =
            RunTool(QStringLiteral("/usr/bin/identify"), {"-format", "%w %h %T\n", output}, &ok)
                .split(u'\n', Qt::SkipEmptyParts);
        ASSERT_TRUE(ok);
        const QString expected = QStringLiteral("%1 %2 20").arg(c.Canvas.width()).arg(c.Canvas.height());
        EXPECT_EQ(frames.join(QStringLiteral(" | ")).toStdString(),
                  (QStringList{expected, expected}).join(QStringLiteral(" | ")).toStdString())
            << "two frames of the canvas, 20 hundredths each";
    }
}

// No profile stored: nothing is converted and nothing is said; the window stays until
// Cancel.
TEST(MiniModeProfiles, NoProfileStoredWaitsForCancel) {
    ClearProfiles();
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/mini-none-XXXXXX"));
    const QString a = WriteFixture(dir.filePath("a.png"), MakeTestPicture(20, 20));
    QStringList boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    answer.start(5);
    TForm1 form({"0", a});
    bool finished = false;
    QObject::connect(&form, &TForm1::Finished, [&] { finished = true; });
    form.show();
    // Runs the queued start of the conversion.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    EXPECT_FALSE(finished);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Vantrel Converted")));
    form.CancelButton()->click();
    EXPECT_TRUE(finished);
}
