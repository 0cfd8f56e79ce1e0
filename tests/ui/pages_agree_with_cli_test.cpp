// The Watermark, Rename, Corrections and Border pages build the same records as
// vantrel-cli does from its options: one table of cases, each a set of options and
// what a person does on the pages for the same settings.
#include "../cli/cli_run.h"
#include "first_run_window.h"
#include "page_test_helpers.h"
#include "settings/profile_file.h"
#include "settings/profile_settings.h"
#include "support/fixtures.h"
#include "support/profile_fill.h"
#include "ui/pages/border_page.h"
#include "ui/pages/correction_page.h"
#include "ui/pages/rename_page.h"
#include "ui/pages/watermark_page.h"
#include "ui/settings/settings_model.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Each case pairs CLI options with the page edits that should give the same settings record.
struct TCase {
    const char* Name;
    // `%logo` stands for the watermark picture of the test.
    QStringList CliOptions;
    // The logo argument is the path of the watermark picture. It is passed so that the file dialog
    // can be answered with it.
    std::function<void(TMainForm&, const QString& logo)> OnPages;
};

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clears the box, then types each line, pressing Return before a line only once the document holds
// text. An empty document has a character count of 1 (its final paragraph separator), so no Return
// comes before the first line.
void TypeText(QPlainTextEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QString& line : text.split(u'\n')) {
        if (edit->document()->characterCount() > 1)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, line);
    }
}

// There are seven cases, covering the Watermark, Rename, Corrections and Border pages. Each case
// edits only the page it names and leaves the rest at first-run values.
const TCase kCases[] = {
    {"image watermark at the bottom right, tiled",
     {"--image-watermark", "%logo", "--align", "br", "--offset", "-5,-3", "--scale", "30", "--opacity", "60",
      "--rotate-watermark", "15", "--tile", "10"},
     [](TMainForm& w, const QString& logo) {
         w.ShowPage(edWatermark);
         TWatermarkPage* p = w.WatermarkPage;
         // The file answer is queued before the box is checked, because checking it is expected to
         // open the file dialog for the picture.
         AnswerModalsInTurn({ChooseFile(logo)});
         ClickBox(p->cb_iwmAddImage);
         Click(p->Iwm.Align[amButtomRight]);
         TypeNumber(p->Iwm.OffsetX, "-5");
         TypeNumber(p->Iwm.OffsetY, "-3");
         TypeNumber(p->Iwm.Scale, "30");
         TypeNumber(p->Iwm.Opacity, "60");
         TypeNumber(p->Iwm.Rotate, "15");
         ClickBox(p->Iwm.Tile);
         TypeNumber(p->Iwm.Gap, "10");
     }},
    {"text watermark of two lines with its font, edge and shadow",
     {"--text-watermark",
      "Line one\\n{Original_Name}",
      "--font",
      "DejaVu Sans",
      "--font-style",
      "bold,italic",
      "--text-align",
      "center",
      "--text-color",
      "#ff0000",
      "--edge-color",
      "#0000ff",
      "--edge-width",
      "25",
      "--shadow",
      "90,10,50,3,#00ff00",
      "--align",
      "tl",
      "--offset",
      "2,3",
      "--opacity",
      "70",
      "--rotate-watermark",
      "30",
      "--scale",
      "40"},
     [](TMainForm& w, const QString&) {
         w.ShowPage(edWatermark);
         TWatermarkPage* p = w.WatermarkPage;
         p->pgcl_watermark->setCurrentIndex(1);
         ClickBox(p->cb_twmAddText);
         TypeText(p->edt_twmText, "Line one\n{Original_Name}");
         p->cbb_twmFont->setCurrentIndex(p->cbb_twmFont->findText("DejaVu Sans"));
         Click(p->btn_twmB);
         Click(p->btn_twmI);
         Click(p->btn_textAlignCenter);
         AnswerModalsInTurn({ChooseColor(QColor(255, 0, 0))});
         Click(p->btn_twmFontColor);
         Click(p->btn_twmEdge);
         AnswerModalsInTurn({ChooseColor(QColor(0, 0, 255))});
         Click(p->btn_twmEdgeColor);
         p->tkb_twmThickness->setValue(25);
         Click(p->btn_twmShadow);
         ClickBox(p->cb_twmShadow);
         // The four boxes are filled in the order of the --shadow value 90,10,50,3. The blur box
         // holds 30 where the option says 3, and the test expects both to give the same record.
         TypeNumber(p->edt_twmShadowAngle, "90");
         TypeNumber(p->edt_twmShadowDistance, "10");
         TypeNumber(p->edt_twmShadowOpacity, "50");
         TypeNumber(p->edt_twmShadowBlur, "30");
         AnswerModalsInTurn({ChooseColor(QColor(0, 255, 0))});
         // The colour dialog opened by this click gives the #00ff00 at the end of the --shadow
         // value.
         Click(p->cb_twmShadowColor);
         Click(p->Twm.Align[amTopLeft]);
         TypeNumber(p->Twm.OffsetX, "2");
         TypeNumber(p->Twm.OffsetY, "3");
         p->Twm.OpacityTrack->setValue(70);
         p->Twm.RotateTrack->setValue(30);
         TypeNumber(p->Twm.Scale, "40");
     }},
    {"rename by a pattern with EXIF wildcards",
     {"--rename", "shot_{EXIF_Model}_{Counter}"},
     [](TMainForm& w, const QString&) {
         w.ShowPage(edRename);
         w.RenamePage->cbb_Preset->setCurrentIndex(0);
         TypeInto(w.RenamePage->edt_renameText, "shot_");
         // This opens the wildcard menu. Triggering its EXIF Model entry inserts {EXIF_Model}
         // after shot_, then the rest of the pattern is typed.
         QTest::mouseClick(w.RenamePage->btn_renameAdvance, Qt::LeftButton);
         for (QAction* entry : w.RenamePage->skpm_wildcard->actions())
             if (entry->text() == "EXIF Model")
                 entry->trigger();
         w.RenamePage->skpm_wildcard->close();
         QTest::keyClicks(w.RenamePage->edt_renameText, "_{Counter}");
     }},
    {"corrections with blur and grey levels",
     {"--brightness", "10", "--contrast", "-5", "--saturation", "20", "--blur", "3", "--grayscale"},
     [](TMainForm& w, const QString&) {
         w.ShowPage(edCorrect);
         TCorrectionPage* p = w.CorrectionPage;
         TypeNumber(p->edt_brightness, "10");
         p->tkb_contrast->setValue(-5);
         TypeNumber(p->edt_Saturation, "20");
         // The slider holds 30 where --blur says 3; the comparison expects the same record from
         // both.
         p->tkb_Blur->setValue(30);
         p->cbb_GrayScale->setCurrentIndex(1);
     }},
    {"sharpening",
     {"--sharpen", "40"},
     [](TMainForm& w, const QString&) {
         w.ShowPage(edCorrect);
         // A negative value in the blur box is expected to give the record that --sharpen 40
         // gives.
         TypeNumber(w.CorrectionPage->edt_Blur, "-40");
     }},
    {"simple border of 10 percent in blue",
     {"--border", "10%:#0000ff"},
     [](TMainForm& w, const QString&) {
         w.ShowPage(edBorder);
         TBorderPage* p = w.BorderPage;
         ClickBox(p->cb_ApplyBorder);
         // The width is typed without choosing a method, so the test relies on the page's
         // first-run method to read 10 as a percentage, as in 10%.
         TypeNumber(p->sedt_BorderWidth, "10");
         AnswerModalsInTurn({ChooseColor(QColor(0, 0, 255))});
         Click(p->cb_BorderColor);
     }},
    {"advanced border of four sides in pixels",
     {"--border", "5,7,6,8:#ff0000"},
     [](TMainForm& w, const QString&) {
         w.ShowPage(edBorder);
         TBorderPage* p = w.BorderPage;
         ClickBox(p->cb_ApplyBorder);
         Click(p->btn_borderbyAdvance);
         // The pixel method makes the four sides pixel counts, entered in the left, top, right,
         // bottom order of 5,7,6,8.
         p->cb_BorderMethod->setCurrentIndex(byPixel);
         TypeNumber(p->sedt_Left, "5");
         TypeNumber(p->sedt_Top, "7");
         TypeNumber(p->sedt_Right, "6");
         TypeNumber(p->sedt_Bottom, "8");
         AnswerModalsInTurn({ChooseColor(QColor(255, 0, 0))});
         Click(p->cb_Color);
     }},
};

} // namespace

TEST(PagesAgreeWithCli, EachPageBuildsTheRecordTheCommandLineBuilds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain 40 x 20 picture is enough as a logo, because only the settings are compared and
    // nothing is converted here.
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 30));
    const QString logo = WriteFixture(dir.filePath("logo.png"), picture);
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        QStringList options = c.CliOptions;
        // Every option containing %logo gets the real path, so both the CLI and the file dialog
        // use the same file.
        options.replaceInStrings("%logo", logo);
        const TCliRun save = RunCli(QStringList{"profile", "save", "from-cli"} + options);
        ASSERT_EQ(save.Exit, 0) << save.Err.toStdString();
        QString error;
        const TProfilePtr fromCli = ReadProfileFile(save.Out.section(" to ", 1).trimmed(), &error);
        ASSERT_TRUE(fromCli) << error.toStdString();

        const std::unique_ptr<TMainForm> window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        c.OnPages(*window, logo);
        const QStringList differences =
            CompareSettings(fromCli->Settings, ProfileSettings(window->Settings()->Settings()));
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }
}
