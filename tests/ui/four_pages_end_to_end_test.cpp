// The Watermark, Rename, Corrections and Border pages as a whole: a profile saved from
// them brings every control back after a restart, and a conversion from the window
// with both watermarks, an EXIF rename, a correction and a border gives the files an
// independent reader expects.
#include "../cli/cli_run.h"
#include "first_run_window.h"
#include "page_test_helpers.h"
#include "support/exif_fixture.h"
#include "support/fixtures.h"
#include "ui/convert_group.h"
#include "ui/pages/border_page.h"
#include "ui/pages/correction_page.h"
#include "ui/pages/format_page.h"
#include "ui/pages/rename_page.h"
#include "ui/pages/watermark_page.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A left-button click on the control, the way a person presses it.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Each test starts from OpenFirstRunWindow, so no configuration or profile from an earlier test is
// seen. dir holds the logo, the sources and the outputs.
class FourPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
    }
    // A solid red 40 x 20 PNG, whose red the pixel checks later look for in the bottom-right
    // corner. Returns the written path.
    QString Logo() {
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(QColor(255, 0, 0));
        return WriteFixture(dir.filePath("logo.png"), logo);
    }
    // The order fixes the indices: the states recorded at index i are compared with the page at
    // the same index after the restart.
    QList<QWidget*> Pages() const {
        return {window->WatermarkPage, window->RenamePage, window->CorrectionPage, window->BorderPage};
    }
    // Both watermarks, a rename pattern, corrections and a border, set by their controls.
    void SetEveryPage(const QString& logo, bool forProbing) {
        // forProbing leaves out the text offset, shadow, image rotation, blur, grey scale and the
        // separate top border. The command-line run in the conversion test repeats none of these,
        // so both outputs can be compared byte for byte.
        window->ShowPage(edWatermark);
        TWatermarkPage* w = window->WatermarkPage;
        // The file chooser's answer is queued before the click expected to open it, because a
        // modal blocks until it is answered.
        AnswerModalsInTurn({ChooseFile(logo)});
        ClickBox(w->cb_iwmAddImage);
        Click(w->Iwm.Align[amButtomRight]);
        TypeNumber(w->Iwm.Scale, "20");
        TypeNumber(w->Iwm.Opacity, "100");
        // The text watermark's controls are driven only after the watermark tabs are switched to
        // index 1.
        w->pgcl_watermark->setCurrentIndex(1);
        ClickBox(w->cb_twmAddText);
        w->edt_twmText->setFocus();
        // Selecting everything first makes the typed pattern replace whatever text the box starts
        // with.
        w->edt_twmText->selectAll();
        QTest::keyClicks(w->edt_twmText, "{EXIF_Model}");
        w->cbb_twmFont->setCurrentIndex(w->cbb_twmFont->findText("DejaVu Sans"));
        Click(w->btn_twmB);
        Click(w->Twm.Align[amTopLeft]);
        TypeNumber(w->Twm.Scale, "40");
        TypeNumber(w->Twm.Opacity, "100");
        Click(w->btn_twmEdge);
        ClickBox(w->cb_twmEdge); // no outline: the letters are the font colour only
        if (!forProbing) {
            TypeNumber(w->Twm.OffsetX, "3");
            Click(w->btn_twmShadow);
            ClickBox(w->cb_twmShadow);
            TypeNumber(w->edt_twmShadowBlur, "25");
            TypeNumber(w->Iwm.Rotate, "20");
        }
        Click(w->btn_twmFont); // the sheet shown is no setting

        window->ShowPage(edRename);
        // Preset 0 is chosen before the pattern is typed; the conversion test later expects the
        // preview CamA_001.png from it.
        window->RenamePage->cbb_Preset->setCurrentIndex(0);
        TypeInto(window->RenamePage->edt_renameText, "{EXIF_Model}_{Counter}");

        window->ShowPage(edCorrect);
        TypeNumber(window->CorrectionPage->edt_brightness, "20");
        if (!forProbing) {
            window->CorrectionPage->tkb_Blur->setValue(-30);
            window->CorrectionPage->cbb_GrayScale->setCurrentIndex(1);
        }

        window->ShowPage(edBorder);
        TBorderPage* b = window->BorderPage;
        ClickBox(b->cb_ApplyBorder);
        // By pixel, a width of 6 adds 6 pixels on each side, so a 200 x 100 picture becomes 212 x
        // 112.
        b->cb_BorderSameMethod->setCurrentIndex(byPixel);
        TypeNumber(b->sedt_BorderWidth, "6");
        // As with the logo, the colour answer is queued before the colour control is clicked.
        AnswerModalsInTurn({ChooseColor(QColor(0, 0, 255))});
        Click(b->cb_BorderColor);
        if (!forProbing) {
            // The separate settings give the top side 9 instead of 6; the probing run leaves this
            // out so the border stays even.
            Click(b->btn_borderbyAdvance);
            TypeNumber(b->sedt_Top, "9");
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> window;
};

// A uniform grey JPEG of `width` x `height` whose camera model is `model`.
QString GreyPhoto(const QString& path, int width, int height, const QString& model) {
    // Quality 100 on flat grey keeps the picture near one colour. exiftool then writes the model
    // that the rename pattern and text watermark read, and an empty string marks a failed write.
    QImage grey(width, height, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    WriteFixture(path, grey, 100);
    bool ok = false;
    RunTool("/usr/bin/exiftool", {"-q", "-overwrite_original", "-Model=" + model, path}, &ok);
    return ok ? path : QString();
}

// The colour of one pixel as ImageMagick reads it: "r,g,b".
QString Pixel(const QString& file, int x, int y) {
    // Each channel is scaled to 0-255 and truncated by int, giving e.g. "0,0,255" for pure blue.
    // %1 and %2 are the pixel's x and y.
    return RunTool("/usr/bin/convert", {file, "-format",
                                        QStringLiteral("%[fx:int(255*p{%1,%2}.r)],%[fx:int(255*p{%1,%2}.g)],"
                                                       "%[fx:int(255*p{%1,%2}.b)]")
                                            .arg(x)
                                            .arg(y),
                                        "info:"})
        .trimmed();
}

// Python's PIL counts the dark pixels (the letters) in a box of the picture.
int DarkPixels(const QString& file, int left, int top, int right, int bottom) {
    // The box is half open: x runs from left to right minus one, y from top to bottom minus one.
    // Under PIL's 'L' luminance, below 60 counts as dark, so pure red (about 76) is not counted
    // but pure blue (about 29) would be. -1 means the script failed.
    const QString script = QStringLiteral(
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('L')\n"
        "l, t, r, b = map(int, sys.argv[2:6])\n"
        "print(sum(1 for y in range(t, b) for x in range(l, r) if im.getpixel((x, y)) < 60))\n");
    bool ok = false;
    const QString out = RunTool("/usr/bin/python3",
                                {"-c", script, file, QString::number(left), QString::number(top),
                                 QString::number(right), QString::number(bottom)},
                                &ok);
    return ok ? out.trimmed().toInt() : -1;
}

} // namespace

TEST_F(FourPagesTest, AProfileBringsBackEveryControlOfTheFourPagesAfterARestart) {
    // Full settings, not the probing subset, so the values the probing run leaves out are saved
    // and restored too.
    SetEveryPage(Logo(), false);
    QList<QMap<QString, QString>> set;
    // One snapshot per page, in the order Pages gives.
    for (QWidget* page : Pages())
        set << ControlStates(page);
    // Saving asks for a name. The first line edit in that modal gets "all four" and Return; a
    // modal without one is left unanswered.
    OnNextModal([](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        if (!edit)
            return;
        TypeInto(edit, "all four");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Click(window->ProfileBar->btn_saveProfile);
    ASSERT_EQ(window->ProfileBar->cbb_profileList->currentText(), "all four");

    // As after a restart: a new window over the same home folder starts from the start
    // values, and the profile fills every control again.
    window.reset();
    window = std::make_unique<TMainForm>();
    window->resize(1024, 750);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The restarted window must not already show the saved states; otherwise the comparison below
    // would pass without the profile doing anything.
    for (int i = 0; i < Pages().size(); ++i)
        EXPECT_NE(ControlStates(Pages()[i]), set[i]) << "page " << i << " starts as it was left";
    const int profile = window->ProfileBar->IndexOfName("all four");
    // The name must be found above index 0, so it is not the list's first entry.
    ASSERT_GT(profile, 0);
    // Choosing the entry is what loads the profile into the four pages.
    window->ProfileBar->cbb_profileList->setCurrentIndex(profile);
    for (int i = 0; i < Pages().size(); ++i) {
        const QMap<QString, QString> back = ControlStates(Pages()[i]);
        QStringList differences;
        // Only the recorded keys are compared. A key missing after the restart reads as an empty
        // string and is listed as a difference.
        for (auto it = set[i].cbegin(); it != set[i].cend(); ++it)
            if (back.value(it.key()) != it.value())
                differences << it.key() + ": " + back.value(it.key()) + " instead of " + it.value();
        EXPECT_TRUE(differences.isEmpty()) << Pages()[i]->objectName().toStdString() << "\n"
                                           << differences.join(u'\n').toStdString();
    }
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentText(), "all four");
}

TEST_F(FourPagesTest, ConvertingWithEveryPageGivesTheFilesAnIndependentReaderExpects) {
    // exiftool writes the models, and ImageMagick's convert and identify read back the pixels and
    // sizes.
    if (!HaveExifTool() || !HaveTool("/usr/bin/convert") || !HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "exiftool or ImageMagick is not installed";
    QDir().mkpath(dir.filePath("src"));
    // Two sizes and two models, so the sizes, names and text watermarks differ per file.
    const QString a = GreyPhoto(dir.filePath("src/a.jpg"), 200, 100, "CamA");
    const QString b = GreyPhoto(dir.filePath("src/b.jpg"), 160, 120, "CamB");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    window->AddFiles({a, b});
    // PNG output is lossless, so exact pixel values and a byte-for-byte match with the command
    // line can be expected.
    Click(window->FormatPage->FFormatButtons[ifPng]);
    SetEveryPage(Logo(), true);
    // Selecting the first entry makes the rename preview show that entry's name.
    SelectEntry(*window, 0);
    window->ShowPage(edRename);
    // {EXIF_Model} gives CamA, and {Counter} gives the three-digit 001 for the first entry.
    EXPECT_EQ(window->RenamePage->lbl_RenamePreview->text(), "CamA_001.png");

    // A destination that is not there yet: created after a question, with a question's
    // icon.
    const QString out = dir.filePath("out/new");
    // Neither out nor out/new exists yet.
    TypeInto(window->ConvertGroup->cbb_desFolder->lineEdit(), out);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString question, info;
    // The creation question is answered Yes. Only then is the completion answer registered,
    // because that dialog follows within the same click.
    OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        question = box->text();
        SaveScreenshot(box, "dialog-create-destination");
        Click(box->button(QMessageBox::Yes));
        AnswerCompletion(&info); // the completion dialog follows
    });
    Click(window->ConvertGroup->btn_Convert);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(question.startsWith("The specified destination folder does not exist."))
        << question.toStdString();
    EXPECT_EQ(info, "2/2 image(s) are converted.");

    // Names by the EXIF model and the counter; the border around the picture.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), QStringList({"CamA_001.png", "CamB_002.png"}));
    const QString first = out + "/CamA_001.png";
    const QString second = out + "/CamB_002.png";
    // 200 x 100 plus 6 on each side is 212 x 112; 160 x 120 gives 172 x 132.
    EXPECT_EQ(IdentifyFile(first), "PNG 212x112");
    EXPECT_EQ(IdentifyFile(second), "PNG 172x132");
    // The border is blue, the picture brighter than its grey 128, the image watermark
    // red in the bottom-right corner.
    EXPECT_EQ(Pixel(first, 2, 2), "0,0,255");
    // Both points lie in the picture area, away from the top-left text and the bottom-right logo,
    // so they must match.
    EXPECT_EQ(Pixel(first, 106, 76), Pixel(first, 150, 60)) << "one grey away from the watermarks";
    const QStringList middle = Pixel(first, 150, 60).split(',');
    ASSERT_EQ(middle.size(), 3);
    // Brightness 20 must lift the grey above 128, and equal red and green mean it stays grey.
    EXPECT_GT(middle[0].toInt(), 128);
    EXPECT_EQ(middle[0], middle[1]);
    // Four pixels in from each output's bottom-right corner, the logo's red is expected.
    EXPECT_EQ(Pixel(first, 212 - 4, 112 - 4), "255,0,0");
    EXPECT_EQ(Pixel(second, 172 - 4, 132 - 4), "255,0,0");
    // The text watermark in the top-left quarter, each picture with its own model.
    const int lettersA = DarkPixels(first, 6, 6, 106, 56);
    const int lettersB = DarkPixels(second, 6, 6, 86, 66);
    EXPECT_GT(lettersA, 20);
    EXPECT_GT(lettersB, 20);
    // From the picture's middle to (200, 100), short of the border, nothing dark may appear; the
    // red logo is not dark by the 60 threshold.
    EXPECT_EQ(DarkPixels(first, 106, 56, 200, 100), 0) << "no letters outside the text's quarter";

    // The command line with the same settings gives the same files.
    const TCliRun cli = RunCli({"convert",
                                "-q",
                                "-f",
                                "png",
                                "-o",
                                dir.filePath("cli"),
                                "--rename",
                                "{EXIF_Model}_{Counter}",
                                "--brightness",
                                "20",
                                "--border",
                                "6:#0000ff",
                                "--image-watermark",
                                dir.filePath("logo.png"),
                                "--align",
                                "br",
                                "--scale",
                                "20",
                                "--opacity",
                                "100",
                                "--text-watermark",
                                "{EXIF_Model}",
                                "--font",
                                "DejaVu Sans",
                                "--font-style",
                                "bold",
                                "--edge-width",
                                "0",
                                "--align",
                                "tl",
                                "--scale",
                                "40",
                                "--opacity",
                                "100",
                                a,
                                b});
    // The run repeats the probing settings. 6:#0000ff is the 6-pixel blue border, edge width 0 is
    // the unticked outline, and each --align, --scale and --opacity follows the watermark whose
    // values it repeats. A non-zero exit fails the test with the error output printed.
    ASSERT_EQ(cli.Exit, 0) << cli.Err.toStdString();
    for (const QString& name : {QStringLiteral("CamA_001.png"), QStringLiteral("CamB_002.png")}) {
        QFile fromWindow(out + "/" + name), fromCli(dir.filePath("cli/") + name);
        ASSERT_TRUE(fromWindow.open(QIODevice::ReadOnly));
        ASSERT_TRUE(fromCli.open(QIODevice::ReadOnly)) << name.toStdString();
        // The window's file and the command line's file must be identical byte for byte.
        EXPECT_TRUE(fromWindow.readAll() == fromCli.readAll()) << name.toStdString();
    }
}
