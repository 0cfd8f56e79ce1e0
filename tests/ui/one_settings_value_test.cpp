// One conversion's settings are one value whoever builds it: vantrel-cli from its
// options, a profile file, and the window from its controls give equal settings and
// byte-identical outputs, and the run is prepared the same way for each (the animation
// canvas of sources that only our own readers know).
#include "../cli/cli_run.h"
#include "first_run_window.h"
#include "library/image_list_model.h"
#include "page_test_helpers.h"
#include "support/fixtures.h"
#include "support/widget_helpers.h"
#include "ui/convert_group.h"
#include "ui/pages/border_page.h"
#include "ui/pages/format_page.h"
#include "ui/pages/rename_page.h"
#include "ui/settings/settings_model.h"
#include "window_answers.h"

#include "settings/profile_file.h"
#include "settings/profile_settings.h"
#include "support/profile_fill.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Each case gives one set of settings three ways: as vantrel-cli options, as control edits in the
// window and as profile XML. The test expects all three to give equal settings and the same output
// bytes.
struct TCase {
    const char* Name;
    QStringList CliOptions;
    // What a person does in the window for the same settings.
    std::function<void(TMainForm&)> InWindow;
    // The same settings as a profile file would hold them.
    const char* ProfileXml;
    // The output is expected under this name in each output folder. For example, the rename
    // pattern web_{Original_Name} applied to the source photo.jpg gives web_photo.png.
    const char* Output; // the output's file name
};

// The header of a profile file as written by hand; %1 takes the format named after -f, for example
// png.
const char* const kHead = "<?xml version=\"1.0\"?>\n<VantrelProfile formatVersion=\"1\" format=\"%1\">";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers must rule out an empty reference
    // before comparing bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Click(QAbstractButton* button) {
    // This is a real left-button mouse click, so the button goes through press and release as it
    // does for a person.
    QTest::mouseClick(button, Qt::LeftButton);
}

// There is one case for each of PNG, JPEG, BMP and TIFF, with the format's own options. The rename
// settings appear only in the PNG case.
const TCase kCases[] = {
    {"PNG, best compression, every filter, interlaced, renamed",
     {"-f", "png", "--png-compression", "9", "--png-filter", "all", "--png-interlaced", "on", "--rename",
      "web_{Original_Name}"},
     [](TMainForm& w) {
         Click(w.FormatPage->FFormatButtons[ifPng]);
         // The combo index is set so that the window should give compression 9, as
         // --png-compression 9 does; the comparison below checks this.
         w.FormatPage->cbb_pngCompression->setCurrentIndex(9);
         // The advanced link is clicked before the filter and interlace controls are used, the
         // order a person follows on the page.
         Click(w.FormatPage->llbl_pngAdvanced);
         w.FormatPage->cbb_pngFilter->setCurrentIndex(5);
         ClickBox(w.FormatPage->cb_pngInterlaced);
         w.ShowPage(edRename);
         // Entry 0 of the preset list together with typed text is what the profile XML records as
         // Index custom with IsAdvance true.
         w.RenamePage->cbb_Preset->setCurrentIndex(0);
         TypeInto(w.RenamePage->edt_renameText, QStringLiteral("web_{Original_Name}"));
     },
     "<Format record=\"TProfilePngInfo\"><Field name=\"Compression\">9</Field><Field "
     "name=\"PngFilter\">all</Field>"
     "<Field name=\"Interlaced\">true</Field></Format>"
     "<Rename record=\"TRenameInfo\"><Field name=\"Index\">custom</Field><Field "
     "name=\"Wild\">web_{Original_Name}"
     "</Field><Field name=\"IsAdvance\">true</Field></Rename>",
     "web_photo.png"},
    {"JPEG quality 55, smoothed, progressive, no IPTC",
     {"-f", "jpg", "--jpeg-quality", "55", "--jpeg-smooth", "10", "--jpeg-progressive", "on",
      "--jpeg-keep-iptc", "off"},
     [](TMainForm& w) {
         Click(w.FormatPage->FFormatButtons[ifJpg]);
         w.FormatPage->sedt_jpgQuality->setValue(55);
         Click(w.FormatPage->llbl_jpgAdvanced);
         w.FormatPage->tkb_jpgSmooth->setValue(10);
         ClickBox(w.FormatPage->cb_jpgProgressive);
         // Both boxes are toggled from the first-run state. The test expects this to give
         // progressive on and IPTC not kept, as the options say.
         ClickBox(w.FormatPage->cb_jpgIptc);
     },
     "<Format record=\"TProfileJpgInfo\"><Field name=\"Quality\">55</Field><Field name=\"Smooth\">10</Field>"
     "<Field name=\"Progressive\">true</Field><Field name=\"KeepIptc\">false</Field></Format>",
     "photo.jpg"},
    {"BMP, 8-bit indexed, run-length",
     {"-f", "bmp", "--bmp-bit-depth", "8", "--bmp-compression", "rle"},
     [](TMainForm& w) {
         Click(w.FormatPage->FFormatButtons[ifBmp]);
         // Entry 1 of each BMP combo stands for the 8-bit depth and rle compression given to the
         // CLI; the settings comparison checks this.
         w.FormatPage->cbb_bmpDepth->setCurrentIndex(1);
         w.FormatPage->cbb_bmpCompression->setCurrentIndex(1);
     },
     "<Format record=\"TProfileBmpInfo\"><Field name=\"BitDepth\">8</Field><Field "
     "name=\"Compression\">rle</Field>"
     "</Format>",
     "photo.bmp"},
    {"TIFF, LZW, without EXIF",
     {"-f", "tif", "--tiff-compression", "lzw", "--tiff-keep-exif", "off"},
     [](TMainForm& w) {
         Click(w.FormatPage->FFormatButtons[ifTiff]);
         w.FormatPage->cbb_tifCompression->setCurrentIndex(5);
         Click(w.FormatPage->llbl_tifAdvanced);
         // As with IPTC for JPEG, toggling this box is expected to give KeepExif false, matching
         // --tiff-keep-exif off.
         ClickBox(w.FormatPage->cb_tifExif);
     },
     "<Format record=\"TProfileTifInfo\"><Field name=\"Compression\">lzw</Field>"
     "<Field name=\"KeepExif\">false</Field></Format>",
     "photo.tif"},
};

QString FormatOf(const QStringList& options) {
    // Returns the option after -f. Every case in kCases lists -f, so the format name follows it.
    return options.at(options.indexOf("-f") + 1);
}

} // namespace

TEST(OneSettingsValue, CliProfileFileAndWindowAgree) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh temporary folder. Because of this, the cli, file and window
        // outputs of one case never mix with another's.
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("src"));
        // A 64 x 48 picture saved as photo.jpg is the single source that all three ways convert.
        const QString source = WriteFixture(dir.filePath("src/photo.jpg"), MakeTestPicture(64, 48));

        // 1. vantrel-cli: the options, kept as a profile, and a conversion.
        TCliRun save = RunCli(QStringList{"profile", "save", "from-cli"} + c.CliOptions);
        ASSERT_EQ(save.Exit, 0) << save.Err.toStdString();
        // The saved profile's path is the text after the first " to " in the CLI's output, with
        // the trailing line end trimmed.
        const QString cliProfile = save.Out.section(" to ", 1).trimmed();
        QString error;
        const TProfilePtr fromCli = ReadProfileFile(cliProfile, &error);
        ASSERT_TRUE(fromCli) << error.toStdString();
        // -q and a separate cli output folder keep this conversion's file apart from the other
        // two, which are compared with it byte for byte.
        TCliRun convert = RunCli(QStringList{"convert", "-q", "-o", dir.filePath("cli")} + c.CliOptions +
                                 QStringList{source});
        ASSERT_EQ(convert.Exit, 0) << convert.Err.toStdString();

        // 2. A profile file as a person (or an older version) wrote it, and a conversion
        //    with it.
        const QString xmlPath = dir.filePath("hand.xml");
        QFile xml(xmlPath);
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        // The file is the header, then the case's XML, then the closing tag, written as UTF-8.
        xml.write(QString::fromLatin1(kHead).arg(FormatOf(c.CliOptions)).toUtf8() + c.ProfileXml +
                  "</VantrelProfile>");
        xml.close();
        const TProfilePtr fromFile = ReadProfileFile(xmlPath, &error);
        ASSERT_TRUE(fromFile) << error.toStdString();
        convert = RunCli({"convert", "-q", "-o", dir.filePath("file"), "--profile", xmlPath, source});
        ASSERT_EQ(convert.Exit, 0) << convert.Err.toStdString();

        // 3. The window: the same settings by its controls, and a conversion.
        const std::unique_ptr<TMainForm> window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        c.InWindow(*window);
        // The settings are taken from the window's model before any file is added or a conversion
        // starts, so they reflect only the control edits.
        const TConversionSettings fromWindow = ProfileSettings(window->Settings()->Settings());
        window->AddFiles({source});
        QDir().mkpath(dir.filePath("window"));
        TypeInto(window->ConvertGroup->cbb_desFolder->lineEdit(), dir.filePath("window"));
        QString info;
        // This is set up before the Convert click so that the completion message the conversion
        // shows is answered and its text is kept in info.
        AnswerCompletion(&info);
        Click(window->ConvertGroup->btn_Convert);
        EXPECT_EQ(info, "1/1 image(s) are converted.");

        // The CLI's settings are the reference: both the profile file and the window are compared
        // with them, not with each other.
        QStringList differences = CompareSettings(fromCli->Settings, fromFile->Settings);
        EXPECT_TRUE(differences.isEmpty()) << "CLI and profile file:\n"
                                           << differences.join(u'\n').toStdString();
        differences = CompareSettings(fromCli->Settings, fromWindow);
        EXPECT_TRUE(differences.isEmpty()) << "CLI and window:\n" << differences.join(u'\n').toStdString();

        const QByteArray cli = ReadAll(dir.filePath("cli/") + c.Output);
        // Without this check, a missing CLI output and a missing other output would both read as
        // empty and compare equal.
        ASSERT_FALSE(cli.isEmpty());
        EXPECT_TRUE(ReadAll(dir.filePath("file/") + c.Output) == cli) << "the profile file's output differs";
        EXPECT_TRUE(ReadAll(dir.filePath("window/") + c.Output) == cli) << "the window's output differs";
    }
}

// The window measures an animation's canvas like every program: through our own
// readers, after resize and border, so sources no other reader knows (PSD, camera raw)
// count with their real size.
TEST(OneSettingsValue, AnimationCanvasOfSourcesOnlyOurReadersKnow) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("src"));
    const QString png = WriteFixture(dir.filePath("src/wide.png"), MakeTestPicture(60, 20));
    // The PSD source is made by the CLI itself from a 24 x 70 PNG. It lands in src as tall.psd,
    // named after that PNG.
    TCliRun made = RunCli({"convert", "-q", "-f", "psd", "-o", dir.filePath("src"),
                           WriteFixture(dir.filePath("tall.png"), MakeTestPicture(24, 70))});
    ASSERT_EQ(made.Exit, 0) << made.Err.toStdString();
    const QString psd = dir.filePath("src/tall.psd");
    const QString raw = WriteDngFixture(dir.filePath("src/camera.dng")); // 32 x 32
    ASSERT_FALSE(raw.isEmpty());
    const QStringList sources{png, psd, raw};
    // --border 2:#00ff00 is two pixels of green on every side, the same border the window is given
    // on its Border page below.
    const QStringList options{"-f", "gif", "--animated", "--document-name", "anim", "--border", "2:#00ff00"};

    TCliRun convert = RunCli(QStringList{"convert", "-q", "-o", dir.filePath("cli")} + options + sources);
    ASSERT_EQ(convert.Exit, 0) << convert.Err.toStdString();

    const std::unique_ptr<TMainForm> window = OpenFirstRunWindow();
    ASSERT_TRUE(window);
    window->AddFiles(sources);
    // All three sources, including the PSD and the DNG, must have been taken into the list before
    // the format is chosen.
    ASSERT_EQ(window->ImageList()->Count(), 3);
    Click(window->FormatPage->FFormatButtons[ifGif]);
    ClickBox(window->FormatPage->cb_gifAnimated);
    TypeInto(window->FormatPage->edt_gifFileName, "anim");
    // The border on its page: two pixels of green.
    window->ShowPage(edBorder);
    ClickBox(window->BorderPage->cb_ApplyBorder);
    // byPixel makes the width of 2 a pixel count, as in the option 2:#00ff00.
    window->BorderPage->cb_BorderSameMethod->setCurrentIndex(byPixel);
    window->BorderPage->sedt_BorderWidth->setValue(2);
    // The colour answer is queued before the colour button is clicked, because the click opens the
    // dialog it answers.
    AnswerModalsInTurn({ChooseColor(QColor(0, 255, 0))});
    Click(window->BorderPage->cb_BorderColor);
    QDir().mkpath(dir.filePath("window"));
    TypeInto(window->ConvertGroup->cbb_desFolder->lineEdit(), dir.filePath("window"));
    QString info;
    AnswerCompletion(&info);
    Click(window->ConvertGroup->btn_Convert);

    const QString cliGif = dir.filePath("cli/anim.gif");
    const QString windowGif = dir.filePath("window/anim.gif");
    // 60 x 70 is the largest width and height, 64 x 74 with the border.
    EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%W x %H;", cliGif}), "64 x 74;64 x 74;64 x 74;");
    EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%W x %H;", windowGif}),
              RunTool("/usr/bin/identify", {"-format", "%W x %H;", cliGif}));
    // Equal canvas sizes are not enough: the window's GIF must also match the CLI's byte for byte.
    EXPECT_TRUE(ReadAll(windowGif) == ReadAll(cliGif));
}
