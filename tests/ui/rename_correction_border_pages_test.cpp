// The Rename, Corrections and Border pages driven by real events: what their controls
// write into the window's settings, what they show of the selected picture, and their
// summaries in the side list.
#include "engine/texts.h"
#include "first_run_window.h"
#include "page_test_helpers.h"
#include "support/exif_fixture.h"
#include "support/fixtures.h"
#include "ui/pages/border_page.h"
#include "ui/pages/correction_page.h"
#include "ui/pages/format_page.h"
#include "ui/pages/rename_page.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "ui/side_list.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Opens a first-run window for each test and keeps pointers to its Rename, Corrections and Border
// pages; the window owns the pages, and the temporary folder holds the pictures some tests write.
class RenameCorrectionBorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        rename = window->RenamePage;
        correction = window->CorrectionPage;
        border = window->BorderPage;
    }
    // The window's conversion settings, read after each event to see what the controls wrote.
    const TConversionSettings& Settings() const { return window->Settings()->Settings(); }
    // Saves the settings as a profile and selects it, so a change by hand shows.
    void SelectSavedProfile() {
        // Enter accepts the Save Profile dialog with the name it offers.
        OnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        QTest::mouseClick(window->ProfileBar->btn_saveProfile, Qt::LeftButton);
        // Index 0 of the profile row is "Custom", so 1 is the profile just saved; a later change
        // by hand drops the row back to 0.
        ASSERT_EQ(window->ProfileBar->SelectedIndex(), 1);
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> window;
    TRenamePage* rename = nullptr;
    TCorrectionPage* correction = nullptr;
    TBorderPage* border = nullptr;
};

} // namespace

TEST_F(RenameCorrectionBorderTest, PresetsSetThePatternAndTypingMakesItCustom) {
    window->ShowPage(edRename);
    EXPECT_EQ(rename->cbb_Preset->currentText(), "Original Name");
    EXPECT_FALSE(rename->gp_renameAdvance->isVisible());
    EXPECT_EQ(rename->llbl_renameAdvance->text(), "Advanced >>");
    EXPECT_EQ(rename->lbl_RenamePreview->text(), "{Original_Name}.jpg");
    EXPECT_EQ(window->SideList->Summary(edRename), "{Original_Name}.jpg");
    // Preset 2 writes its pattern and its index into the settings at once.
    rename->cbb_Preset->setCurrentIndex(2);
    EXPECT_EQ(Settings().Rename.Index, 2);
    EXPECT_EQ(Settings().Rename.Wild, "{Original_Name}_{Counter}");
    QTest::mouseClick(rename->llbl_renameAdvance, Qt::LeftButton);
    EXPECT_TRUE(rename->gp_renameAdvance->isVisible());
    EXPECT_EQ(rename->llbl_renameAdvance->text(), "<< Simple");
    EXPECT_TRUE(Settings().Rename.IsAdvance);
    EXPECT_EQ(rename->edt_renameText->text(), "{Original_Name}_{Counter}");
    // Opening the editor with a preset's pattern unchanged does not turn the preset into Custom.
    EXPECT_EQ(rename->cbb_Preset->currentIndex(), 2) << "the preset's own pattern keeps the preset";
    rename->edt_renameText->setFocus();
    rename->edt_renameText->end(false);
    // One key typed at the end of the pattern is enough to make it custom: the index becomes 0,
    // "Custom".
    QTest::keyClick(rename->edt_renameText, Qt::Key_X);
    EXPECT_EQ(Settings().Rename.Index, 0);
    EXPECT_EQ(rename->cbb_Preset->currentText(), "Custom");
    EXPECT_EQ(window->SideList->Summary(edRename), "{Original_Name}_{Counter}x.jpg");
    // The example shows at most 40 characters: 34 and "...".
    TypeInto(rename->edt_renameText, QString(45, u'n'));
    EXPECT_EQ(rename->lbl_RenamePreview->text(), QString(34, u'n') + "...");
    // The format's extension follows the format page.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    EXPECT_TRUE(window->SideList->Summary(edRename).endsWith(".png"));
    // Choosing "Custom" shows the editor; hiding it again keeps a custom pattern.
    QTest::mouseClick(rename->llbl_renameAdvance, Qt::LeftButton);
    EXPECT_FALSE(rename->gp_renameAdvance->isVisible());
    EXPECT_EQ(Settings().Rename.Wild, QString(45, u'n'));
    // Preset 1 replaces the custom pattern; choosing Custom again keeps what preset 1 wrote,
    // {Original_Name}, and opens the editor.
    rename->cbb_Preset->setCurrentIndex(1);
    rename->cbb_Preset->setCurrentIndex(0);
    EXPECT_TRUE(rename->gp_renameAdvance->isVisible());
    EXPECT_EQ(Settings().Rename.Wild, "{Original_Name}");
}

TEST_F(RenameCorrectionBorderTest, TheExampleIsTheNameOfTheSelectedPicture) {
    // The pictures' EXIF fields are written by the external exiftool, so the test cannot run
    // without it.
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QString error;
    ASSERT_TRUE(
        WriteJpegWithExif(dir.filePath("a.jpg"), 64, 48, {"-Model=TestCam", "-ExposureTime=0.004"}, &error))
        << error.toStdString();
    ASSERT_TRUE(WriteJpegWithExif(dir.filePath("b.jpg"), 64, 48, {"-Model=OtherCam"}, &error))
        << error.toStdString();
    window->AddFiles({dir.filePath("a.jpg"), dir.filePath("b.jpg")});
    window->ShowPage(edRename);
    rename->cbb_Preset->setCurrentIndex(0);
    TypeInto(rename->edt_renameText, "shot_");
    // A wildcard from the menu goes in at the caret.
    QTest::mouseClick(rename->btn_renameAdvance, Qt::LeftButton);
    ASSERT_TRUE(rename->skpm_wildcard->isVisible());
    // The wildcard menu is shared in kind with the watermark's, but the rename menu must leave out
    // its symbols.
    for (QAction* entry : rename->skpm_wildcard->actions())
        EXPECT_NE(entry->text(), "Special Symbol") << "symbols are for the watermark text only";
    // Triggering the entry inserts {EXIF_Model} after "shot_", where the caret was left by typing.
    for (QAction* entry : rename->skpm_wildcard->actions())
        if (entry->text() == "EXIF Model")
            entry->trigger();
    rename->skpm_wildcard->close();
    QTest::keyClicks(rename->edt_renameText, "_{Counter}_{EXIF_ExposureTime}");
    EXPECT_EQ(Settings().Rename.Wild, "shot_{EXIF_Model}_{Counter}_{EXIF_ExposureTime}");
    SelectEntry(*window, 0);
    // First picture: counter 001, and an exposure of 0.004 s shows as 1-250, with a dash where a
    // file name may not hold a slash.
    EXPECT_EQ(rename->lbl_RenamePreview->text(), "shot_TestCam_001_1-250.jpg");
    SelectEntry(*window, 1);
    // The second picture gets counter 002, and with no exposure time in its EXIF the field becomes
    // -1.
    EXPECT_EQ(rename->lbl_RenamePreview->text(), "shot_OtherCam_002_-1.jpg");
    SaveScreenshot(window.get(), "page-rename");
    // A pattern no file may be named by is said at once.
    TypeInto(rename->edt_renameText, "a/b");
    // A slash makes the pattern unusable as a file name, so the problem label shows the
    // forbidden-characters text.
    EXPECT_TRUE(rename->lbl_renameProblem->isVisible());
    EXPECT_EQ(rename->lbl_renameProblem->text(), Texts::ForbiddenNameCharacters());
    // An empty pattern is refused with a different text than a forbidden character.
    TypeInto(rename->edt_renameText, "");
    EXPECT_EQ(rename->lbl_renameProblem->text(), Texts::InvalidOutputName());
    TypeInto(rename->edt_renameText, "ok_{Original_Name}");
    EXPECT_FALSE(rename->lbl_renameProblem->isVisible());
    EXPECT_EQ(rename->lbl_RenamePreview->text(), "ok_b.jpg");
}

TEST_F(RenameCorrectionBorderTest, CorrectionTracksBoxesResetsAndSummary) {
    window->ShowPage(edCorrect);
    struct TCase {
        const char* Name;
        int Brightness, Contrast, Saturation, SharpenBlur;
        bool Grayscale;
        const char* Summary;
    };
    // One slider holds sharpen and blur: a negative value reads as Sharpen (-4 gives Sharpen: 4),
    // a positive one as Blur; zero values leave the summary out, and all zero gives "None".
    const TCase cases[] = {
        {"nothing", 0, 0, 0, 0, false, "None"},
        {"three", 10, 5, 3, 0, false, "Brightness: 10\rContrast: 5\rSaturation: 3"},
        {"brightness and blur", 10, 0, 0, 20, false, "Brightness: 10\rBlur: 20"},
        {"sharpen and grayscale", 0, 0, 0, -4, true, "Sharpen: 4\rEffect: GrayScale"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Brightness, saturation and blur are typed into their boxes and contrast is set on its
        // track, so the link is checked both ways: each box moves its track and the track moves
        // its box.
        TypeNumber(correction->edt_brightness, QString::number(c.Brightness));
        correction->tkb_contrast->setValue(c.Contrast);
        TypeNumber(correction->edt_Saturation, QString::number(c.Saturation));
        TypeNumber(correction->edt_Blur, QString::number(c.SharpenBlur));
        // Index 1 of the effect box is GrayScale, index 0 no effect.
        correction->cbb_GrayScale->setCurrentIndex(c.Grayscale ? 1 : 0);
        EXPECT_EQ(Settings().Correction.Brightness, c.Brightness);
        EXPECT_EQ(correction->tkb_brightness->value(), c.Brightness);
        EXPECT_EQ(correction->edt_contrast->value(), c.Contrast);
        EXPECT_EQ(Settings().Correction.Saturation, c.Saturation);
        EXPECT_EQ(correction->tkb_Blur->value(), c.SharpenBlur);
        EXPECT_EQ(Settings().Correction.Grayscale, c.Grayscale);
        EXPECT_EQ(window->SideList->Summary(edCorrect), c.Summary);
    }
    // The blur side keeps the value chosen, the record what it gives (55: radius 6).
    TypeNumber(correction->edt_Blur, "55");
    EXPECT_EQ(Settings().Correction.Blur, 6);
    EXPECT_EQ(Settings().Correction.Sharpen, 0);
    EXPECT_EQ(correction->tkb_Blur->value(), 55);
    EXPECT_EQ(window->SideList->Summary(edCorrect), "Blur: 55\rEffect: GrayScale");
    SaveScreenshot(window.get(), "page-correction");

    // Reset: back to 0, a change by hand; a track already at 0 changes nothing at all.
    SelectSavedProfile();
    // Contrast is already 0, so its reset writes nothing and the saved profile stays selected.
    QTest::mouseClick(correction->btn_resetcontrast, Qt::LeftButton);
    EXPECT_EQ(window->ProfileBar->SelectedIndex(), 1) << "resetting a track at 0 is no change";
    // Blur was 55, so its reset is a real change: the record goes to 0 and the row falls back to
    // Custom.
    QTest::mouseClick(correction->btn_ResetBlur, Qt::LeftButton);
    EXPECT_EQ(correction->tkb_Blur->value(), 0);
    EXPECT_EQ(Settings().Correction.Blur, 0);
    EXPECT_EQ(window->ProfileBar->SelectedIndex(), 0);
    // The profile keeps the record: the blur comes back as 60.
    window->ProfileBar->cbb_profileList->setCurrentIndex(1);
    // The track is rebuilt from the stored radius 6, so it shows 60 and not the 55 typed.
    EXPECT_EQ(correction->tkb_Blur->value(), 60);
    EXPECT_EQ(correction->edt_Blur->value(), 60);
}

TEST_F(RenameCorrectionBorderTest, BorderSheetsShareTheSidesAndTheColour) {
    window->ShowPage(edBorder);
    // The width box stays disabled until Apply Border is checked; in percent it stops at 50.
    EXPECT_FALSE(border->sedt_BorderWidth->isEnabled());
    EXPECT_TRUE(border->btn_borderbySimple->isChecked());
    EXPECT_EQ(border->cb_BorderSameMethod->currentText(), "percent");
    EXPECT_EQ(border->sedt_BorderWidth->maximum(), 50);
    ClickBox(border->cb_ApplyBorder);
    EXPECT_TRUE(Settings().Border.ApplyBorder);
    // On the simple sheet one width is written to all four sides; left and bottom stand for the
    // rest.
    TypeNumber(border->sedt_BorderWidth, "8");
    EXPECT_EQ(Settings().Border.Left, 8);
    EXPECT_EQ(Settings().Border.Bottom, 8);
    // The colour dialog the next click opens is answered with pure blue.
    AnswerModalsInTurn({ChooseColor(QColor(0, 0, 255))});
    QTest::mouseClick(border->cb_BorderColor, Qt::LeftButton);
    // Pure blue is stored as 0xFF0000: blue sits in the highest of the three colour bytes.
    EXPECT_EQ(Settings().Border.Color, 0xFF0000u);
    EXPECT_EQ(window->SideList->Summary(edBorder), "Color: Blue\rLeft: 8%\rRight: 8%\rTop: 8%\rBottom: 8%");

    // The advanced sheet is page 1 of the method pages and sets Mode.
    QTest::mouseClick(border->btn_borderbyAdvance, Qt::LeftButton);
    EXPECT_TRUE(Settings().Border.Mode);
    EXPECT_EQ(border->pgcl_BorderMethod->currentIndex(), 1);
    // The advanced sheet's own colour button shows the colour chosen on the simple sheet.
    EXPECT_EQ(border->cb_Color->property("vt_color").value<QColor>(), QColor(0, 0, 255));
    TypeNumber(border->sedt_Left, "7");
    TypeNumber(border->sedt_Top, "3");
    // Typing left and top leaves right at the 8 the simple width gave it.
    EXPECT_EQ(Settings().Border.Right, 8);
    SaveScreenshot(window.get(), "page-border-advanced");
    // Back to Simple: the left side is the width of all four; and again to Advanced.
    QTest::mouseClick(border->btn_borderbySimple, Qt::LeftButton);
    // Going back to Simple takes the left side, 7, as the width of all four sides.
    EXPECT_EQ(border->sedt_BorderWidth->value(), 7);
    EXPECT_EQ(Settings().Border.Top, 7);
    QTest::mouseClick(border->btn_borderbyAdvance, Qt::LeftButton);
    // The width written by the simple sheet is what all four advanced boxes show.
    for (QSpinBox* side : {border->sedt_Left, border->sedt_Right, border->sedt_Top, border->sedt_Bottom})
        EXPECT_EQ(side->value(), 7) << side->objectName().toStdString();
    // Pressing the sheet that shows is no change.
    SelectSavedProfile();
    // The advanced sheet is already showing, so its button writes nothing and the profile stays
    // selected.
    QTest::mouseClick(border->btn_borderbyAdvance, Qt::LeftButton);
    EXPECT_EQ(window->ProfileBar->SelectedIndex(), 1);
    // Pixels name the unit.
    border->cb_BorderMethod->setCurrentIndex(byPixel);
    // In pixels the sides may reach 2000 instead of 50.
    EXPECT_EQ(border->sedt_Left->maximum(), 2000);
    EXPECT_EQ(window->SideList->Summary(edBorder),
              "Color: Blue\rLeft: 7 pixel\rRight: 7 pixel\rTop: 7 pixel\rBottom: 7 pixel");
    SaveScreenshot(window.get(), "page-border-simple");
}

TEST_F(RenameCorrectionBorderTest, TheUnitConvertsWithTheSelectedPicturesOutputSize) {
    window->ShowPage(edBorder);
    ClickBox(border->cb_ApplyBorder);
    // Nothing selected: the numbers stay and are read in the new unit.
    TypeNumber(border->sedt_BorderWidth, "5");
    border->cb_BorderSameMethod->setCurrentIndex(byPixel);
    EXPECT_EQ(Settings().Border.BorderMethod, byPixel);
    EXPECT_EQ(Settings().Border.Left, 5);

    // A 1000x800 picture: side widths are shares of 1000, top and bottom of 800.
    window->AddFiles({WriteFixture(dir.filePath("wide.png"), MakeTestPicture(1000, 800))});
    SelectEntry(*window, 0);
    struct TStep {
        const char* Name;
        bool Advanced;
        int Method;
        TBorderInfo Before; // Left, Right, Top, Bottom in the old unit
        int Left, Right, Top, Bottom;
    };
    const auto sides = [](int l, int r, int t, int b) {
        TBorderInfo info;
        info.Left = l, info.Right = r, info.Top = t, info.Bottom = b;
        return info;
    };
    // Worked numbers: 5% of 1000 is 50 and 2% is 20; 5% of 800 is 40 and 10% is 80; back again,
    // 50/1000 is 5% and 80/800 is 10%; 900 px of 1000 is 90%, cut to the limit of 50.
    const TStep steps[] = {
        {"simple 5% of 1000 px is 50 px", false, byPixel, sides(5, 5, 5, 5), 50, 50, 50, 50},
        {"simple 50 px of 1000 px is 5%", false, byPersent, sides(50, 50, 50, 50), 5, 5, 5, 5},
        {"advanced: the width for the sides, the height for top and bottom", true, byPixel,
         sides(5, 2, 5, 10), 50, 20, 40, 80},
        {"advanced back to percent", true, byPersent, sides(50, 20, 40, 80), 5, 2, 5, 10},
        {"more than 50% is cut to 50", true, byPersent, sides(900, 0, 0, 0), 50, 0, 0, 0},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        // The settings start in the other unit, so turning the combo is always a real change that
        // converts.
        const int from = step.Method == byPixel ? byPersent : byPixel;
        window->Settings()->Update([&](TConversionSettings& s) {
            s.Border.Mode = step.Advanced;
            s.Border.BorderMethod = from;
            s.Border.Left = step.Before.Left, s.Border.Right = step.Before.Right;
            s.Border.Top = step.Before.Top, s.Border.Bottom = step.Before.Bottom;
        });
        (step.Advanced ? border->cb_BorderMethod : border->cb_BorderSameMethod)->setCurrentIndex(step.Method);
        const TBorderInfo& b = Settings().Border;
        EXPECT_EQ(b.BorderMethod, step.Method);
        EXPECT_EQ(b.Left, step.Left);
        EXPECT_EQ(b.Right, step.Right);
        EXPECT_EQ(b.Top, step.Top);
        EXPECT_EQ(b.Bottom, step.Bottom);
    }
    // The size the sides are a share of is the resize's output.
    window->Settings()->Update([](TConversionSettings& s) {
        s.Resize.Enabled = true;
        s.Resize.Kind = rtByPercent;
        s.Resize.ByPercent.Percent = 50;
        s.Border.Mode = false;
        s.Border.BorderMethod = byPersent;
        s.Border.Left = s.Border.Right = s.Border.Top = s.Border.Bottom = 10;
    });
    // Resizing by 50% gives 500x400; on the simple sheet every side is a share of the width, so
    // 10% is 50 for top as well as left.
    border->cb_BorderSameMethod->setCurrentIndex(byPixel);
    EXPECT_EQ(Settings().Border.Left, 50);
    EXPECT_EQ(Settings().Border.Top, 50);
}
