// The window as the README shows it: a folder of holiday photos in thumbnails (the
// formats page), the preview of one of them (the resize page), and a page in French.
// The pictures land in build/screenshots/readme-*.png; docs/screenshots holds copies.
#include "first_run_window.h"
#include "library/image_list_model.h"
#include "support/fixtures.h"
#include "support/photo_scenes.h"
#include "support/widget_helpers.h"
#include "ui/convert_group.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/preview/preview_pane.h"
#include "ui/preview/size_estimator.h"
#include "ui/settings/settings_model.h"
#include "ui/side_list.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

TEST(ReadmeScreenshots, TheWindowWithAFolderOfPhotos) {
    struct TRestore {
        ~TRestore() { ApplyLanguage("en", TranslationsFolder()); }
    } restore;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/Holiday 2026";
    QDir().mkpath(folder);
    const char* const names[kPhotoSceneCount] = {"sunset.jpg",  "alpine-lake.jpg", "spring-hills.jpg",
                                                 "harbour.jpg", "dunes.jpg",       "peaks.jpg",
                                                 "beach.jpg",   "forest.jpg"};
    QStringList files;
    for (int i = 0; i < kPhotoSceneCount; ++i)
        files << WriteFixture(folder + u'/' + names[i], MakePhotoScene(1600, 1067, i), 88);

    const std::unique_ptr<TMainForm> window = OpenFirstRunWindow();
    ASSERT_TRUE(window);
    window->resize(1100, 760);
    window->ConvertGroup->SetDestinationText(QStringLiteral("/home/anna/Pictures/Holiday 2026 (web)"));
    window->AddFiles(files);
    TZoImageListModel* list = window->ImageList();
    ASSERT_EQ(list->rowCount(), kPhotoSceneCount);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int row = 0; row < list->rowCount(); ++row)
                if (list->ThumbnailState(row) != TZoImageListModel::tsReady)
                    return false;
            return true;
        },
        30000));
    EXPECT_EQ(window->ImageListPanel->ViewMode(), TImageListPanel::vmThumbnail);
    QCoreApplication::sendPostedEvents();
    SaveScreenshot(window.get(), "readme-thumbnails");

    // The resize page brings the preview of the selected photo, at the size it will have.
    window->Settings()->Edit([](TConversionSettings& s) {
        s.Resize.Enabled = true;
        s.Resize.Kind = rtByPercent;
        s.Resize.ByPercent.Percent = 50;
    });
    window->ShowPage(edResize);
    ASSERT_EQ(window->ImageListPanel->ViewMode(), TImageListPanel::vmPreview);
    const int selected = window->ImageListPanel->iem->currentIndex().row();
    ASSERT_GE(selected, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PreviewPane->Source().File == files[selected]; }, 5000));
    window->PreviewPane->Flush();
    EXPECT_EQ(window->PreviewPane->Preview().FinalSize, QSize(800, 534));
    // The line with the expected file size, once it is in and the pane has made room.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->PreviewPane->Estimator()->Pending(); }, 30000));
    QTest::qWait(50);
    EXPECT_TRUE(window->PreviewPane->lbl_outputInfo->text().contains(QStringLiteral("Estimated")))
        << window->PreviewPane->lbl_outputInfo->text().toStdString();
    SaveScreenshot(window.get(), "readme-preview");

    // The same window in French: the preview's line too, then the formats page with the
    // thumbnails.
    ASSERT_TRUE(ApplyLanguage("fr", TranslationsFolder()));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(
        window->PreviewPane->lbl_outputInfo->text().startsWith(QString::fromUtf8("Nom du fichier de sortie")))
        << window->PreviewPane->lbl_outputInfo->text().toStdString();
    EXPECT_TRUE(window->PreviewPane->lbl_outputInfo->text().contains("800x534 pixels"))
        << window->PreviewPane->lbl_outputInfo->text().toStdString();
    window->ShowPage(edFormat);
    window->ImageListPanel->SetViewMode(TImageListPanel::vmThumbnail);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->SideList->lst_Common->item(1)->text(), "Redimensionner");
    SaveScreenshot(window.get(), "readme-french");
}
