// The preview pane: what a settings change rebuilds, the line under the picture, and a
// view that cannot be zoomed.
#include "support/fixtures.h"
#include "support/widget_helpers.h"
#include "ui/preview/preview_pane.h"
#include "ui/preview/size_estimator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWheelEvent>

namespace {

// A source whose file is not on disk: the original is 1600x1200 and the reduced copy the pane
// draws from is half of it on each side.
TPreviewSource Photo() {
    TPreviewSource source;
    source.File = QStringLiteral("/photos/holiday.jpg");
    source.SourceSize = QSize(1600, 1200);
    source.Reduced = MakeTestPicture(800, 600);
    return source;
}

// PNG output with a watermark text built from the original-name wildcard, so the preview has a
// text layer above the picture.
TConversionSettings WithText() {
    TConversionSettings s;
    s.Format = ifPng;
    s.Watermark.TextEnabled = true;
    s.Watermark.Text.TextInfo.Text = {QStringLiteral("{Original_Name}")};
    s.Watermark.Text.Align.ModeIdx = amButtomRight;
    return s;
}

// The estimate of the output's size has ended. The photo's file is not there, so it
// ends without a size and the line keeps its two parts.
bool EstimateEnded(const TPreviewPane& pane) {
    // Waits at most 10 s for the estimator to go idle; a timeout returns false and fails the
    // caller's ASSERT.
    return QTest::qWaitFor([&] { return !pane.Estimator()->Pending(); }, 10000);
}

} // namespace

TEST(PreviewPane, OnlyPictureChangesRebuildThePicture) {
    TPreviewPane pane;
    pane.resize(640, 520);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    TConversionSettings settings = WithText();
    pane.SetSource(Photo(), settings);
    // SetSource builds the preview at once, so the picture exists before any event runs.
    ASSERT_FALSE(pane.Preview().IsNull());
    ASSERT_TRUE(EstimateEnded(pane));
    EXPECT_EQ(pane.lbl_outputInfo->text(),
              "Output file name: holiday.png | Output image size: 1600x1200 pixel");
    SaveScreenshot(&pane, "preview-pane-text");

    // The steps change one `settings` in turn, so each starts from the ones before it: the crop
    // step already writes JPG.
    struct TStep {
        const char* Name;
        std::function<void(TConversionSettings&)> Change;
        bool Rebuilds;
        const char* Line; // empty: unchanged
    };
    const TStep steps[] = {
        {"watermark opacity", [](TConversionSettings& s) { s.Watermark.Text.Opacity = 40; }, false, ""},
        {"format", [](TConversionSettings& s) { s.Format = ifJpg; }, false,
         "Output file name: holiday.jpg | Output image size: 1600x1200 pixel"},
        {"crop",
         [](TConversionSettings& s) {
             s.Crop.Enabled = true;
             s.Crop.Manual = true;
             s.Crop.Rect = {10, 10, 50, 50};
         },
         false, "Output file name: holiday.jpg | Output image size: 800x600 pixel"},
        {"border",
         [](TConversionSettings& s) {
             s.Border.ApplyBorder = true;
             s.Border.BorderMethod = byPixel;
             s.Border.Left = 20;
         },
         true, "Output file name: holiday.jpg | Output image size: 810x600 pixel"},
        {"correction", [](TConversionSettings& s) { s.Correction.Grayscale = true; }, true, ""},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        // A rebuilt picture gets a new cacheKey, so comparing keys tells a rebuild from a change
        // drawn only in the layers.
        const qint64 before = pane.Preview().Picture.cacheKey();
        const QString line = pane.lbl_outputInfo->text();
        // SettingsChanged is given the old and the new settings, so a copy is kept before the step
        // changes them.
        const TConversionSettings old = settings;
        step.Change(settings);
        pane.SettingsChanged(old, settings);
        // Lets queued work from SettingsChanged run before the estimate is waited for.
        QTest::qWait(1);
        ASSERT_TRUE(EstimateEnded(pane));
        EXPECT_EQ(pane.Preview().Picture.cacheKey() != before, step.Rebuilds);
        // An empty Line expects the text the line had before this step.
        EXPECT_EQ(pane.lbl_outputInfo->text(), *step.Line ? QString::fromUtf8(step.Line) : line);
    }
    // The crop step left cropping on and manual, so its frame stays shown after the later steps.
    EXPECT_TRUE(pane.Layers().CropShown());
    SaveScreenshot(&pane, "preview-pane-crop-frame");
}

TEST(PreviewPane, ZoomRequestsChangeNothing) {
    TPreviewPane pane;
    pane.resize(500, 400);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.SetSource(Photo(), TConversionSettings());
    const QRectF shown = pane.Preview().PictureRect;
    // A Ctrl wheel turn of 240 (two notches of 120) and Ctrl+Plus both go to the picture's view;
    // neither may move or scale the picture.
    const QPointF at = pane.ievt->rect().center();
    QWheelEvent wheel(at, pane.ievt->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane.ievt, &wheel);
    QTest::keyClick(pane.ievt, Qt::Key_Plus, Qt::ControlModifier);
    QTest::qWait(1);
    EXPECT_EQ(pane.Preview().PictureRect, shown);
    // Nothing selected: no picture and no line.
    pane.Clear();
    EXPECT_TRUE(pane.Preview().IsNull());
    EXPECT_TRUE(pane.lbl_outputInfo->text().isEmpty());
}
