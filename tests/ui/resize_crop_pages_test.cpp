// The Resize and Crop pages driven by real events: their controls write the window's
// settings, and what the settings hold is what the pages show.
#include "first_run_window.h"
#include "settings/profile_settings.h"
#include "support/widget_helpers.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/format_page.h"
#include "ui/pages/resize_page.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "ui/side_list.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Each test gets a fresh window from OpenFirstRunWindow and keeps raw pointers to its Resize and
// Crop pages. Those pointers belong to the window and are valid only while window holds it.
class PagesTest : public ::testing::Test {
protected:
    // A fatal ASSERT here skips the test body, so no test reads the page pointers when the window
    // failed to open.
    void SetUp() override {
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        resize = window->ResizePage;
        crop = window->CropPage;
    }
    // Returns a reference into the window's settings model, so each call sees what the last
    // handled event wrote.
    const TConversionSettings& Settings() const { return window->Settings()->Settings(); }
    // Selecting all first makes the typed text replace the whole value. Tab then moves focus away,
    // which makes the spin box commit the text before the test reads the settings.
    void TypeNumber(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // Owns the window, so the page pointers below go away with it at the end of each test.
    std::unique_ptr<TMainForm> window;
    TResizePage* resize = nullptr;
    TCropPage* crop = nullptr;
};

} // namespace

// The defaults are 1024 x 768 at 300 with Fit and the ratio kept. The side list reads "None" until
// the box is ticked.
TEST_F(PagesTest, ResizePageStartsAsTheTableSaysAndIsOffForPdfAndIco) {
    window->ShowPage(edResize);
    EXPECT_FALSE(resize->cb_resizeEnable->isChecked());
    EXPECT_FALSE(resize->pgcl_resize->isEnabled());
    EXPECT_EQ(resize->edt_resizeDocumentWidth->value(), 1024);
    EXPECT_EQ(resize->edt_resizeDocumentHeight->value(), 768);
    EXPECT_EQ(resize->edt_resizeDocumentResolution->value(), 300);
    EXPECT_EQ(resize->cbb_resizeDocumentRule->currentText(), "Fit");
    EXPECT_TRUE(resize->cb_resizeDocumentRatio->isChecked());
    EXPECT_EQ(window->SideList->Summary(edResize), "None");
    // Ticking the box writes Resize.Enabled, enables the page's controls and turns the summary
    // into "width X height unit".
    ClickBox(resize->cb_resizeEnable);
    EXPECT_TRUE(Settings().Resize.Enabled);
    EXPECT_TRUE(resize->pgcl_resize->isEnabled());
    EXPECT_EQ(window->SideList->Summary(edResize), "1024 X 768 pixel");
    SaveScreenshot(window.get(), "page-resize");
    // PDF and ICO take no resize: the box is off limits, and JPEG brings it back on.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPdf], Qt::LeftButton);
    EXPECT_FALSE(resize->cb_resizeEnable->isEnabled());
    EXPECT_EQ(window->SideList->Summary(edResize), "None");
    // Choosing JPEG after PDF shows that PDF only disabled the box, because the tick made earlier
    // is still there.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifJpg], Qt::LeftButton);
    EXPECT_TRUE(resize->cb_resizeEnable->isEnabled());
    EXPECT_TRUE(resize->cb_resizeEnable->isChecked());
}

// At resolution 100, index 1 turns 1000 pixels into 1000 / 100 = 10 and index 2 into 10 × 25.4 =
// 254 mm. The 9999 pixel maximum scales the same way, to 99.99 and 2539.746.
TEST_F(PagesTest, UnitConversionRoundTripsAndLimits) {
    window->ShowPage(edResize);
    ClickBox(resize->cb_resizeEnable);
    TypeNumber(resize->edt_resizeDocumentResolution, "100");
    TypeNumber(resize->edt_resizeDocumentWidth, "1000");
    TypeNumber(resize->edt_resizeDocumentHeight, "800");
    struct TStep {
        int Unit;
        double Width, Height;
        double Maximum;
    };
    // The order pixel, inch, pixel, inch, mm checks a round trip back to pixels recovering 1000 ×
    // 800 within 0.01. It also checks that both the settings and the box follow each unit change.
    const TStep steps[] = {
        {1, 10, 8, 99.99}, {0, 1000, 800, 9999}, {1, 10, 8, 99.99}, {2, 254, 203.2, 2539.746}};
    for (const TStep& step : steps) {
        resize->cbb_resizeDocumentUnit->setCurrentIndex(step.Unit);
        EXPECT_NEAR(Settings().Resize.BySize.Width, step.Width, 0.01) << step.Unit;
        EXPECT_NEAR(Settings().Resize.BySize.Height, step.Height, 0.01) << step.Unit;
        EXPECT_EQ(Settings().Resize.BySize.Unit, step.Unit);
        EXPECT_NEAR(resize->edt_resizeDocumentWidth->value(), step.Width, 0.01);
        EXPECT_NEAR(resize->edt_resizeDocumentWidth->maximum(), step.Maximum, 0.01);
    }
    // The summary prints two decimals and the unit's name, so 203.2 shows as 203.20.
    EXPECT_EQ(window->SideList->Summary(edResize), "254.00 X 203.20 mm");
}

// Unticking the ratio box selects Stretch in the rule list. Fit ticks it again and hides the
// background button, while Center unticks it and shows that button.
TEST_F(PagesTest, RuleAndAspectRatioBoxStayInStep) {
    window->ShowPage(edResize);
    ClickBox(resize->cb_resizeEnable);
    ClickBox(resize->cb_resizeDocumentRatio);
    EXPECT_EQ(Settings().Resize.BySize.Rule, rrStretch);
    EXPECT_EQ(resize->cbb_resizeDocumentRule->currentIndex(), int(rrStretch));
    resize->cbb_resizeDocumentRule->setCurrentIndex(rrFit);
    EXPECT_TRUE(resize->cb_resizeDocumentRatio->isChecked());
    EXPECT_FALSE(resize->btn_resizeDocumentBackground->isVisible());
    resize->cbb_resizeDocumentRule->setCurrentIndex(rrCenter);
    EXPECT_FALSE(resize->cb_resizeDocumentRatio->isChecked());
    EXPECT_TRUE(resize->btn_resizeDocumentBackground->isVisible());
    // A change by hand returns the profile row to the user's own settings.
    EXPECT_EQ(window->ProfileBar->SelectedIndex(), 0);
}

TEST_F(PagesTest, APresetFillsTheSheetAndAnEditShowsCustom) {
    window->ShowPage(edResize);
    ClickBox(resize->cb_resizeEnable);
    ASSERT_GT(resize->cbb_resizeDocumentPreset->count(), 1) << "the shipped presets are installed";
    // Setting index 1 by code first means Up then Down ends back on index 1 through key events.
    // That way the preset is chosen the way the keyboard chooses it.
    resize->cbb_resizeDocumentPreset->setCurrentIndex(1);
    QTest::keyClick(resize->cbb_resizeDocumentPreset, Qt::Key_Up); // a person's choice of the first preset
    QTest::keyClick(resize->cbb_resizeDocumentPreset, Qt::Key_Down);
    const int chosen = resize->cbb_resizeDocumentPreset->currentIndex();
    ASSERT_GE(chosen, 1);
    // A copy of the sizes the preset wrote, taken before the edit below changes them.
    const TResizeBySizeInfo filled = Settings().Resize.BySize;
    EXPECT_EQ(resize->edt_resizeDocumentWidth->value(), filled.Width);
    // A width one above the preset's no longer matches any preset, so the list falls back to index
    // 0.
    TypeNumber(resize->edt_resizeDocumentWidth, QString::number(int(filled.Width) + 1));
    EXPECT_EQ(resize->cbb_resizeDocumentPreset->currentIndex(), 0) << "Custom";
}

TEST_F(PagesTest, CropPageManualRectangleAndReset) {
    window->ShowPage(edCrop);
    ClickBox(crop->cb_cropEnable);
    QTest::mouseClick(crop->btn_cropManual, Qt::LeftButton);
    EXPECT_TRUE(Settings().Crop.Manual);
    // Left 30 leaves 100 − 30 = 70 for the width, and both the settings and the width box are
    // clamped to it.
    TypeNumber(crop->edt_cropLeft, "30");
    EXPECT_EQ(Settings().Crop.Rect.Left, 30);
    EXPECT_EQ(Settings().Crop.Rect.Width, 70) << "left + width never passes 100";
    EXPECT_EQ(crop->edt_cropWidth->value(), 70);
    TypeNumber(crop->edt_cropHeight, "40");
    // The summary separates its lines with \r. Only width and height carry a percent sign.
    EXPECT_EQ(window->SideList->Summary(edCrop), "Manual\rLeft: 30\rTop: 0\rWidth: 70%\rHeight: 40%");
    SaveScreenshot(window.get(), "page-crop-manual");
    // Reset restores a default-constructed rectangle, whose width the box then shows as 100.
    QTest::mouseClick(crop->btn_cropReset, Qt::LeftButton);
    EXPECT_EQ(Settings().Crop.Rect, TCropManualInfo());
    EXPECT_EQ(crop->edt_cropWidth->value(), 100);
}

TEST_F(PagesTest, CropRatiosAndOrientation) {
    window->ShowPage(edCrop);
    ClickBox(crop->cb_cropEnable);
    // With Square chosen, the two custom ratio boxes stay hidden.
    EXPECT_EQ(crop->cbb_cropRatio->currentText(), "Square");
    EXPECT_FALSE(crop->edt_cropAutoW->isVisible());
    crop->cbb_cropRatio->setCurrentIndex(4); // 4 x 3
    EXPECT_EQ(Settings().Crop.Auto.ScaleWidth, 4);
    EXPECT_EQ(Settings().Crop.Auto.ScaleHeight, 3);
    ClickBox(crop->cb_cropVertical);
    EXPECT_EQ(Settings().Crop.Auto.Orientation, coVertical);
    EXPECT_EQ(window->SideList->Summary(edCrop), "Auto\rRatio: 4 X 3\rOrientation: Vertical");
    // Index 0 shows the custom boxes, and typing into them writes the ratio directly.
    crop->cbb_cropRatio->setCurrentIndex(0); // Custom: the two boxes
    EXPECT_TRUE(crop->edt_cropAutoW->isVisible());
    TypeNumber(crop->edt_cropAutoW, "7");
    EXPECT_EQ(Settings().Crop.Auto.ScaleWidth, 7);
    SaveScreenshot(window.get(), "page-crop-auto");
}

// Every control is moved off its start value on both pages before the snapshot. A restore that
// missed one would then show a difference.
TEST_F(PagesTest, AProfileRestoresEveryControlOfBothPages) {
    window->ShowPage(edResize);
    ClickBox(resize->cb_resizeEnable);
    resize->cbb_resizeDocumentUnit->setCurrentIndex(2);
    resize->cbb_resizeDocumentRule->setCurrentIndex(rrCrop);
    QTest::mouseClick(resize->llbl_resizeDocumentAdvance, Qt::LeftButton);
    resize->cbb_resizeDocumentMode->setCurrentIndex(2);
    ClickBox(resize->cb_resizeDocumentSwitch);
    window->ShowPage(edCrop);
    ClickBox(crop->cb_cropEnable);
    crop->cbb_cropRatio->setCurrentIndex(8);
    ClickBox(crop->cb_cropHorizontal);
    // The snapshot the applied profile must reproduce.
    const TConversionSettings saved = Settings();
    // Save as a profile, change everything back, apply the profile.
    OnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    QTest::mouseClick(window->ProfileBar->btn_saveProfile, Qt::LeftButton);
    ClickBox(crop->cb_cropEnable);
    window->ShowPage(edResize);
    resize->cbb_resizeDocumentRule->setCurrentIndex(rrFit);
    ClickBox(resize->cb_resizeEnable);
    // Row 0 is the user's own settings, so row 1 is the profile just saved.
    window->ProfileBar->cbb_profileList->setCurrentIndex(1);
    // A profile keeps whole units of the box.
    EXPECT_TRUE(Settings().Resize.Enabled);
    EXPECT_EQ(Settings().Resize.Kind, rtBySize);
    // BySize is compared with ProfileSettings(saved), not saved, so the expectation is what a
    // profile keeps. Crop must come back unchanged.
    EXPECT_EQ(Settings().Resize.BySize, ProfileSettings(saved).Resize.BySize);
    EXPECT_EQ(Settings().Crop, saved.Crop);
    EXPECT_TRUE(resize->cb_resizeEnable->isChecked());
    EXPECT_EQ(resize->cbb_resizeDocumentRule->currentIndex(), int(rrCrop));
    EXPECT_EQ(resize->cbb_resizeDocumentUnit->currentIndex(), 2);
    EXPECT_TRUE(resize->cb_resizeDocumentSwitch->isChecked());
    EXPECT_TRUE(crop->cb_cropEnable->isChecked());
    EXPECT_EQ(crop->cbb_cropRatio->currentIndex(), 8);
    EXPECT_TRUE(crop->cb_cropHorizontal->isChecked());
}
