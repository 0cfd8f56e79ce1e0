// Editing on the preview with the mouse and the keys: every edit lands in the settings,
// and what is placed on the preview is where the conversion draws it.
#include "batch/image_manager.h"
#include "batch/run_preparation.h"
#include "support/fixtures.h"
#include "support/widget_helpers.h"
#include "ui/preview/preview_editor.h"
#include "ui/preview/preview_pane.h"
#include "ui/settings/settings_model.h"
#include "watermark/image_layer.h"
#include "watermark/layer_manager.h"
#include "watermark/text_layer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

namespace {

class PreviewEditorTest : public ::testing::Test {
protected:
    // The pane is shown and exposed before any layer is placed, because the view rectangles used
    // by the tests depend on its real size.
    void SetUp() override {
        pane = std::make_unique<TPreviewPane>();
        pane->resize(820, 640);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        model = std::make_unique<TSettingsModel>();
        TConversionSettings s;
        s.Format = ifPng;
        s.Watermark.TextEnabled = true;
        s.Watermark.Text.TextInfo.Text = {QStringLiteral("Mark")};
        s.Watermark.Text.TextInfo.FontName = QStringLiteral("DejaVu Sans");
        // Opaque red text, the colour the last test looks for in the output.
        s.Watermark.Text.TextInfo.FontColor = 0xFFFF0000;
        s.Watermark.Text.TextInfo.EdgeEnable = false;
        s.Watermark.Text.Opacity = 100;
        s.Watermark.Text.Scale = 30;
        // The text starts anchored at the top left with no offset. This is the state the drag
        // tests move away from.
        s.Watermark.Text.Align = {amTopLeft, 0, 0};
        model->Replace(s);
        pane->Follow(model.get());
        editor = std::make_unique<TPreviewEditor>(pane.get(), model.get());
        source.File = QStringLiteral("/photos/white.png");
        source.SourceSize = QSize(800, 600);
        source.Reduced = QImage(800, 600, QImage::Format_RGB32);
        source.Reduced.fill(Qt::white);
        // The 800 x 600 white source is set after the model is followed, so the pane draws it with
        // the model's settings.
        pane->SetSource(source, model->Settings());
        editor->SetModule(TPreviewEditModule::Watermark);
        // With the watermark module and the text sub-page chosen, mouse and keys act on the text
        // layer.
        editor->SetWatermarkStatus(wsText);
    }

    const TConversionSettings& Settings() const { return model->Settings(); }
    TZoLayer* Text() { return pane->Layers().Watermarks().TextLayer(); }
    QPoint Centre(const TZoLayer* layer) const {
        // The layer's middle in view coordinates, computed from its box and rounded to the nearest
        // pixel.
        return QPointF(layer->X() + layer->Width() / 2, layer->Y() + layer->Height() / 2).toPoint();
    }
    QPoint Handle(TZoLayer* layer, TTrackerNode node) const {
        return layer->Tracker().NodeRect(node).center().toPoint();
    }
    void Drag(const QPoint& from, const QPoint& to) {
        // QTest::mouseMove sends no pressed button, so the moves are built by hand with the left
        // button held. Eight steps from (100,100) to (180,140) pass through (140,120) at step 4.
        QWidget* view = pane->ievt;
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        // Flush lets the pane apply the settings change the drag made before the test reads layers
        // or settings.
        pane->Flush();
    }

    std::unique_ptr<TPreviewPane> pane;
    std::unique_ptr<TSettingsModel> model;
    std::unique_ptr<TPreviewEditor> editor;
    TPreviewSource source;
};

} // namespace

TEST_F(PreviewEditorTest, DraggingToACornerTakesThatAnchor) {
    TZoLayer* text = Text();
    ASSERT_TRUE(text);
    const QRectF content = pane->Preview().ContentRect;
    // From the top-left to the bottom-right quarter, the layer's corner at the content's.
    const QPoint target(int(content.right() - text->Width() / 2), int(content.bottom() - text->Height() / 2));
    Drag(Centre(text), target);
    EXPECT_EQ(Settings().Watermark.Text.Align.ModeIdx, amButtomRight);
    // A tolerance of one pixel allows for the rounding of the target point to whole pixels.
    EXPECT_LE(std::abs(Settings().Watermark.Text.Align.OffsetX), 1);
    EXPECT_LE(std::abs(Settings().Watermark.Text.Align.OffsetY), 1);
    SaveScreenshot(pane.get(), "preview-dragged-text");

    // A nudge moves by one view pixel; the anchor stays.
    const float x = Text()->X();
    QTest::keyClick(pane->ievt, Qt::Key_Left);
    // Left moves the layer by exactly one view pixel and keeps the bottom-right anchor.
    EXPECT_FLOAT_EQ(Text()->X(), x - 1);
    EXPECT_EQ(Settings().Watermark.Text.Align.ModeIdx, amButtomRight);
}

TEST_F(PreviewEditorTest, HandlesResizeAndTurn) {
    TZoLayer* text = Text();
    ASSERT_TRUE(text);
    const float scale = Settings().Watermark.Text.Scale;
    const QPoint corner = Handle(text, tnSE);
    Drag(corner, corner + QPoint(120, 40));
    // Dragging the south-east handle 120 right and 40 down enlarges the layer, which must raise
    // the scale by more than 5 from its starting 30.
    EXPECT_GT(Settings().Watermark.Text.Scale, scale + 5) << "a larger layer is a larger scale";

    // The layer is fetched again after the resize rather than the earlier pointer being kept.
    text = Text();
    const QPointF axis = text->Axis();
    const QPoint rotate = Handle(text, tnRotate);
    // The rotate handle is dropped 150 pixels straight below the layer's axis, which the test
    // expects to be a turn of 180 degrees.
    Drag(rotate, QPoint(int(axis.x()), int(axis.y() + 150)));
    EXPECT_EQ(Settings().Watermark.Text.Rotate, 180.0f) << "straight below the axis";
}

TEST_F(PreviewEditorTest, PressesPickTheLayerAndDeleteSwitchesItOff) {
    // A press outside every layer on the text sub-page makes the text layer current
    // without a drag.
    QTest::mousePress(pane->ievt, Qt::LeftButton, {}, QPoint(5, 630));
    EXPECT_EQ(editor->EditMode(), emNone);
    EXPECT_EQ(pane->Layers().Watermarks().LayerManager().CurrentLayer(),
              pane->Layers().Watermarks().TextLayerIndex());
    QTest::mouseRelease(pane->ievt, Qt::LeftButton, {}, QPoint(5, 630));

    // A press on the image layer switches to the image sub-page.
    QTemporaryDir dir;
    const QString logo = WriteFixture(dir.filePath("logo.png"), MakeTestPicture(60, 60, true));
    model->Edit([&](TConversionSettings& s) {
        s.Watermark.ImageEnabled = true;
        s.Watermark.Image.ImageFileName = logo;
        s.Watermark.Image.Align = {amCenter, 0, 0};
    });
    pane->Flush();
    TWatermarkState chosen = wsNone;
    QObject::connect(editor.get(), &TPreviewEditor::WatermarkStatusChosen,
                     [&](TWatermarkState s) { chosen = s; });
    // The image layer is centred, so its middle is clear of the top-left text layer.
    QTest::mousePress(pane->ievt, Qt::LeftButton, {}, Centre(pane->Layers().Watermarks().ImageLayer()));
    QTest::mouseRelease(pane->ievt, Qt::LeftButton, {}, Centre(pane->Layers().Watermarks().ImageLayer()));
    EXPECT_EQ(chosen, wsImage);
    EXPECT_EQ(editor->WatermarkStatus(), wsImage);

    // Delete acts on the current layer, here the image, and leaves the text switched on.
    QTest::keyClick(pane->ievt, Qt::Key_Delete);
    EXPECT_FALSE(Settings().Watermark.ImageEnabled);
    EXPECT_TRUE(Settings().Watermark.TextEnabled);
}

TEST_F(PreviewEditorTest, OnlyTheWatermarkAndCropPagesEditThePicture) {
    const TAlignInfo before = Settings().Watermark.Text.Align;
    // With no module chosen, neither the drag nor the arrow key may change where the text is
    // anchored.
    editor->SetModule(TPreviewEditModule::None);
    Drag(Centre(Text()), Centre(Text()) + QPoint(200, 200));
    QTest::keyClick(pane->ievt, Qt::Key_Right);
    EXPECT_EQ(Settings().Watermark.Text.Align, before);
}

TEST_F(PreviewEditorTest, TheCropFrameStaysInsideThePicture) {
    model->Edit([](TConversionSettings& s) {
        s.Watermark.TextEnabled = false;
        s.Crop.Enabled = true;
        s.Crop.Manual = true;
        // The frame spans 20 to 70 across, since a width of 50 starting at left 20 ends at 70.
        s.Crop.Rect = {20, 20, 50, 50}; // top, left, width, height
    });
    pane->Flush();
    editor->SetModule(TPreviewEditModule::Crop);
    const TZoCropLayer& frame = pane->Layers().CropFrame();
    // Moved past the left edge: left 0, the width kept.
    Drag(QPoint(int(frame.X() + 20), int(frame.Y() + 20)), QPoint(int(frame.X() - 300), int(frame.Y() + 20)));
    EXPECT_EQ(Settings().Crop.Rect.Left, 0);
    EXPECT_EQ(Settings().Crop.Rect.Width, 50);
    // Its left edge dragged past the picture's: left 0, the width cut.
    model->Edit([](TConversionSettings& s) { s.Crop.Rect = {20, 20, 50, 50}; });
    pane->Flush();
    const QPointF left = pane->Layers().CropFrame().Tracker().NodeRect(tnCW).center();
    // Dragging the west edge handle 80 pixels past the picture stops it at 0. The right edge stays
    // at 70, so the width becomes 70.
    Drag(left.toPoint(), QPoint(int(pane->Preview().PictureRect.left() - 80), int(left.y())));
    EXPECT_EQ(Settings().Crop.Rect.Left, 0);
    EXPECT_EQ(Settings().Crop.Rect.Width, 70) << "the frame reached from 0 to its right edge at 70 %";
    SaveScreenshot(pane.get(), "preview-crop-frame-edited");
}

TEST_F(PreviewEditorTest, WhatIsPlacedOnThePreviewIsWhereTheConversionDrawsIt) {
    const QRectF content = pane->Preview().ContentRect;
    // The text is placed 30 and 20 view pixels in from the content's bottom-right corner, so it is
    // away from any anchor corner.
    Drag(Centre(Text()), QPoint(int(content.right() - Text()->Width() / 2 - 30),
                                int(content.bottom() - Text()->Height() / 2 - 20)));
    QTemporaryDir dir;
    QImage white(800, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString sourceFile = dir.filePath("white.png");
    ASSERT_TRUE(white.save(sourceFile));
    TConversionSettings settings = Settings();
    settings.Destination = dir.filePath("out");
    TRunOptions options;
    options.MissingFolder = TMissingFolder::Create;
    // The run is prepared from the model's settings, with only a destination added, and a missing
    // output folder is created.
    std::optional<TRunPlan> run = PrepareRun(settings, {sourceFile}, options, nullptr, nullptr);
    ASSERT_TRUE(run);
    TZoImageManager engine;
    ASSERT_EQ(engine.ConvertImages(*run).Converted, 1);
    const QImage output(dir.filePath("out/white.png"));
    ASSERT_EQ(output.size(), QSize(800, 600));
    // The preview shows the picture at its own scale; the red text lies where the layer is.
    const QRectF layer(Text()->X() - pane->Preview().PictureRect.left(),
                       Text()->Y() - pane->Preview().PictureRect.top(), Text()->Width(), Text()->Height());
    int inside = 0, outside = 0;
    // Every second pixel in both directions is checked; this is enough to count the text's red
    // pixels.
    for (int y = 0; y < output.height(); y += 2)
        for (int x = 0; x < output.width(); x += 2) {
            const QColor c = output.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                (layer.adjusted(-2, -2, 2, 2).contains(x, y) ? inside : outside)++;
        }
    EXPECT_GT(inside, 50) << "the text is in the output where the preview showed it";
    EXPECT_EQ(outside, 0);
}
