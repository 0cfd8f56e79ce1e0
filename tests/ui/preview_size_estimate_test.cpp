// The expected file size at the end of the preview's information line: worked out in
// the background once a picture is selected, worked out again when the format or its
// quality changes, never one that belongs to an earlier picture or settings, and none
// for one document made of the whole list.
#include "batch/preview_builder.h"
#include "batch/size_estimate.h"
#include "first_run_window.h"
#include "library/image_list_model.h"
#include "support/fixtures.h"
#include "support/photo_scenes.h"
#include "support/widget_helpers.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/pages/format_page.h"
#include "ui/preview/preview_pane.h"
#include "ui/preview/size_estimator.h"
#include "ui/settings/settings_model.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kWaitMs = 30000;

// The line the pane must show for its picture under `settings` once the estimate is in:
// the two parts it always has, then the size the engine estimates for the same copy.
QString LineWithEstimate(const TPreviewPane& pane, const TConversionSettings& settings) {
    return pane.Preview().InfoLine + QStringLiteral(" | ") +
           EstimatedSizeText(EstimateOutputBytes(pane.Source(), settings));
}

// Waits until the pane's line is `line`; prints what it shows otherwise.
void ExpectLine(const TPreviewPane& pane, const QString& line) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.lbl_outputInfo->text() == line; }, kWaitMs))
        << "shows:  " << pane.lbl_outputInfo->text().toStdString() << "\nwanted: " << line.toStdString();
}

// The number of bytes in a line's estimate, from the engine.
qint64 Estimate(const TPreviewPane& pane, const TConversionSettings& settings) {
    return EstimateOutputBytes(pane.Source(), settings);
}

} // namespace

TEST(PreviewSizeEstimate, FollowsTheSelectedPictureTheFormatAndTheQuality) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    for (int i = 0; i < 2; ++i)
        files << WriteFixture(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)),
                              MakePhotoScene(2400, 1600, i + 2), 90);
    const std::unique_ptr<TMainForm> window = OpenFirstRunWindow();
    ASSERT_TRUE(window);
    window->resize(1100, 760);
    window->AddFiles(files);
    TZoImageListModel* list = window->ImageList();
    ASSERT_EQ(list->rowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return list->ThumbnailState(0) == TZoImageListModel::tsReady &&
                   list->ThumbnailState(1) == TZoImageListModel::tsReady;
        },
        kWaitMs));

    // The second photo chosen in the list, then the preview instead of the thumbnails.
    TImageListView* view = window->ImageListPanel->iem;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list->index(1)).center());
    QTest::mouseClick(window->ImageListPanel->btn_preview, Qt::LeftButton);
    ASSERT_EQ(window->ImageListPanel->ViewMode(), TImageListPanel::vmPreview);
    TPreviewPane& pane = *window->PreviewPane;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.Source().File == files[1]; }, kWaitMs));
    ASSERT_TRUE(pane.lbl_outputInfo->text().startsWith(QStringLiteral("Output file name: photo1.jpg | ")));
    const TConversionSettings jpeg = window->Settings()->Settings();
    ExpectLine(pane, LineWithEstimate(pane, jpeg));
    // The size's words are held together, so a narrow line breaks before them.
    EXPECT_TRUE(pane.lbl_outputInfo->text().contains(
        QString::fromUtf8(" | Estimated\u00A0file\u00A0size:\u00A0about\u00A0")))
        << pane.lbl_outputInfo->text().toStdString();
    QCoreApplication::sendPostedEvents();
    SaveScreenshot(window.get(), "preview-size-estimate");
    const qint64 jpegBytes = Estimate(pane, jpeg);

    // Another format: the line loses the old size at once, says the new one is coming,
    // then gives it.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    pane.Flush();
    EXPECT_EQ(pane.lbl_outputInfo->text(),
              pane.Preview().InfoLine + QStringLiteral(" | ") + EstimatingSizeText());
    EXPECT_TRUE(pane.lbl_outputInfo->text().startsWith(QStringLiteral("Output file name: photo1.png | ")));
    const TConversionSettings png = window->Settings()->Settings();
    ASSERT_EQ(png.Format, ifPng);
    ExpectLine(pane, LineWithEstimate(pane, png));
    EXPECT_GT(Estimate(pane, png), jpegBytes) << "a photo takes more room as PNG than as JPEG";
    SaveScreenshot(window.get(), "preview-size-estimate-png");

    // Back to JPEG at a much lower quality, typed into the quality box.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifJpg], Qt::LeftButton);
    QSpinBox* quality = window->FormatPage->sedt_jpgQuality;
    quality->selectAll();
    QTest::keyClicks(quality, QStringLiteral("20"));
    QTest::keyClick(quality, Qt::Key_Enter);
    pane.Flush();
    const TConversionSettings low = window->Settings()->Settings();
    ASSERT_EQ(std::get<TJpgFormatInfo>(low.FormatInfo()).Quality, 20);
    ExpectLine(pane, LineWithEstimate(pane, low));
    EXPECT_LT(Estimate(pane, low), jpegBytes);

    // The first photo: its own size, not the second's.
    QTest::mouseClick(window->ImageListPanel->btn_preview, Qt::LeftButton);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list->index(0)).center());
    QTest::mouseClick(window->ImageListPanel->btn_preview, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.Source().File == files[0]; }, kWaitMs));
    ExpectLine(pane, LineWithEstimate(pane, low));
}

// Requests that follow each other faster than the estimates end: only the last one's
// answer is shown, and none is shown while it is under way.
TEST(PreviewSizeEstimate, OnlyTheLatestRequestIsAnswered) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPreviewPane pane;
    pane.resize(640, 520);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QList<TPreviewSource> sources;
    for (int i = 0; i < 2; ++i) {
        TPreviewSource source;
        const QString file = WriteFixture(dir.filePath(QStringLiteral("large%1.jpg").arg(i)),
                                          MakePhotoScene(4000, 3000, i + 5), 92);
        ASSERT_TRUE(ReadPreviewSource(file, source));
        sources << source;
    }
    TConversionSettings settings;
    settings.Format = ifWebp;
    QSignalSpy answers(pane.Estimator(), &TSizeEstimator::Estimated);
    pane.SetSource(sources[0], settings);
    // The first estimate runs; the second picture comes before its end.
    EXPECT_TRUE(pane.Estimator()->Pending());
    pane.SetSource(sources[1], settings);
    EXPECT_TRUE(pane.Estimator()->Pending());
    EXPECT_EQ(pane.lbl_outputInfo->text(),
              pane.Preview().InfoLine + QStringLiteral(" | ") + EstimatingSizeText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.Estimator()->Pending(); }, kWaitMs));
    EXPECT_EQ(answers.count(), 1) << "the first picture's answer came through";
    EXPECT_EQ(pane.Estimator()->Bytes(), Estimate(pane, settings));
    EXPECT_EQ(pane.lbl_outputInfo->text(), LineWithEstimate(pane, settings));

    // One PDF for the whole list: no size for one file.
    const TConversionSettings before = settings;
    settings.Format = ifPdf;
    settings.Output().InOneDoc = true;
    ASSERT_TRUE(settings.InOneDoc());
    pane.SettingsChanged(before, settings);
    pane.Flush();
    EXPECT_FALSE(pane.Estimator()->Pending());
    EXPECT_EQ(pane.lbl_outputInfo->text(), pane.Preview().InfoLine);
    SaveScreenshot(&pane, "preview-size-estimate-one-document");
}
