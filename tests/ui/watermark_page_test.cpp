// The Watermark page driven by real events: its controls write the window's watermark
// settings, the picture is checked before it is used, the text never reaches a
// conversion empty, and the preview's layers follow the page at once.
#include "first_run_window.h"
#include "page_test_helpers.h"
#include "support/fixtures.h"
#include "ui/convert_group.h"
#include "ui/pages/watermark_page.h"
#include "ui/preview/preview_pane.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "ui/side_list.h"
#include "watermark/image_layer.h"
#include "watermark/text_layer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class WatermarkPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        page = window->WatermarkPage;
        window->ShowPage(edWatermark);
    }
    const TWatermarkSettings& Watermark() const { return window->Settings()->Settings().Watermark; }
    QString Logo(const QString& name = "logo.png") {
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(QColor(200, 30, 30));
        return WriteFixture(dir.filePath(name), logo);
    }
    // A file that claims to be a picture and is not.
    QString Broken() {
        QFile file(dir.filePath("broken.png"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no picture at all");
        return dir.filePath("broken.png");
    }
    void ShowTextTab() {
        page->pgcl_watermark->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    QAction* MenuEntry(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> window;
    TWatermarkPage* page = nullptr;
};

} // namespace

TEST_F(WatermarkPageTest, StartsOffWithThePageStartValues) {
    EXPECT_EQ(page->pgcl_watermark->currentIndex(), 0);
    EXPECT_FALSE(page->cb_iwmAddImage->isChecked());
    EXPECT_FALSE(page->btn_iwmBrowse->isEnabled());
    EXPECT_TRUE(page->Iwm.Align[amCenter]->isChecked());
    EXPECT_EQ(page->Iwm.Opacity->value(), 85);
    EXPECT_EQ(page->Iwm.OpacityTrack->value(), 85);
    EXPECT_EQ(page->Iwm.Rotate->value(), 0);
    EXPECT_EQ(page->Iwm.Scale->value(), 50);
    EXPECT_EQ(page->edt_twmText->toPlainText(), "Text");
    EXPECT_TRUE(page->btn_twmFont->isChecked());
    EXPECT_EQ(page->pgcl_twm->currentIndex(), 0);
    EXPECT_TRUE(page->btn_textAlignLeft->isChecked());
    EXPECT_TRUE(page->cb_twmEdge->isChecked());
    EXPECT_EQ(page->btn_twmEdgeColor->property("vt_color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(page->btn_twmFontColor->property("vt_color").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(page->edt_twmThickness->value(), 40);
    EXPECT_FALSE(page->cb_twmShadow->isChecked());
    EXPECT_EQ(page->edt_twmShadowAngle->value(), 45);
    EXPECT_EQ(page->edt_twmShadowDistance->value(), 5);
    EXPECT_EQ(page->edt_twmShadowBlur->value(), 40);
    EXPECT_EQ(page->edt_twmShadowOpacity->value(), 85);
    EXPECT_EQ(window->SideList->Summary(edWatermark), "None");
    SaveScreenshot(window.get(), "page-watermark-image");
}

TEST_F(WatermarkPageTest, EnablingTheImageChecksThePictureAndAsksUntilOneCanBeRead) {
    // An empty box: the dialog opens in the picture folder; a file that is no picture
    // is refused with the file and the reason, the dialog comes back, Cancel leaves the
    // watermark off.
    const QString broken = Broken();
    auto folder = std::make_shared<QString>();
    auto message = std::make_shared<QString>();
    AnswerModalsInTurn({ChooseFile(broken, folder), ReadMessage(message), ChooseFile(QString())});
    ClickBox(page->cb_iwmAddImage);
    EXPECT_TRUE(
        message->startsWith("Invalid image, please choose a vaild image and try again.\r\n" + broken + ": "))
        << message->toStdString();
    EXPECT_FALSE(Watermark().ImageEnabled);
    EXPECT_FALSE(page->cb_iwmAddImage->isChecked());
    EXPECT_FALSE(folder->isEmpty());

    // A good picture: on, and the next dialog opens in that picture's folder.
    const QString logo = Logo();
    AnswerModalsInTurn({ChooseFile(logo)});
    ClickBox(page->cb_iwmAddImage);
    EXPECT_TRUE(Watermark().ImageEnabled);
    EXPECT_EQ(Watermark().Image.ImageFileName, logo);
    EXPECT_EQ(page->edt_iwmImage->text(), logo);
    EXPECT_TRUE(page->btn_iwmBrowse->isEnabled());
    EXPECT_EQ(window->SideList->Summary(edWatermark), "Image");

    // Browse, then Cancel: the picture stays. Browse to another folder's picture.
    AnswerModalsInTurn({ChooseFile(QString(), folder)});
    QTest::mouseClick(page->btn_iwmBrowse, Qt::LeftButton);
    EXPECT_EQ(*folder, dir.path());
    EXPECT_EQ(Watermark().Image.ImageFileName, logo);
    QDir().mkpath(dir.filePath("other"));
    const QString second = Logo("other/second.png");
    AnswerModalsInTurn({ChooseFile(second)});
    QTest::mouseClick(page->btn_iwmBrowse, Qt::LeftButton);
    EXPECT_EQ(Watermark().Image.ImageFileName, second);

    // Off and on again with a readable picture in the box: no dialog at all.
    ClickBox(page->cb_iwmAddImage);
    EXPECT_FALSE(Watermark().ImageEnabled);
    bool asked = false;
    OnNextModal(
        [&](QWidget* modal) {
            asked = true;
            modal->close();
        },
        300);
    ClickBox(page->cb_iwmAddImage);
    QTest::qWait(400);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(Watermark().ImageEnabled);
    EXPECT_EQ(Watermark().Image.ImageFileName, second);
}

TEST_F(WatermarkPageTest, APictureTypedIntoTheBoxIsCheckedBeforeItIsTaken) {
    const QString logo = Logo();
    AnswerModalsInTurn({ChooseFile(logo)});
    ClickBox(page->cb_iwmAddImage);
    ASSERT_TRUE(Watermark().ImageEnabled);
    auto message = std::make_shared<QString>();
    AnswerModalsInTurn({ReadMessage(message)});
    TypeInto(page->edt_iwmImage, dir.filePath("missing.png"));
    QTest::keyClick(page->edt_iwmImage, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_TRUE(message->contains("missing.png: the file does not exist")) << message->toStdString();
    EXPECT_EQ(Watermark().Image.ImageFileName, logo);
    EXPECT_EQ(page->edt_iwmImage->text(), logo);
    // A convert with a picture that went away since says so and converts nothing.
    QFile::remove(logo);
    window->AddFiles({WriteFixture(dir.filePath("photo.png"), MakeTestPicture(40, 30))});
    window->ShowPage(edFormat);
    AnswerModalsInTurn({ReadMessage(message)});
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_TRUE(message->startsWith("Invalid image")) << message->toStdString();
    EXPECT_EQ(window->pgcl_Common->currentIndex(), edWatermark);
}

TEST_F(WatermarkPageTest, AnAnchorButtonPutsTheOffsetsBackToZero) {
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    TypeNumber(page->Twm.OffsetX, "12");
    TypeNumber(page->Twm.OffsetY, "-7");
    EXPECT_EQ(Watermark().Text.Align.OffsetX, 12);
    EXPECT_EQ(Watermark().Text.Align.OffsetY, -7);
    QTest::mouseClick(page->Twm.Align[amButtomRight], Qt::LeftButton);
    EXPECT_EQ(Watermark().Text.Align, (TAlignInfo{amButtomRight, 0, 0}));
    EXPECT_EQ(page->Twm.OffsetX->value(), 0);
    // Tiled, a watermark has no anchor; the gap is what counts.
    EXPECT_FALSE(page->Twm.Gap->isEnabled());
    ClickBox(page->Twm.Tile);
    EXPECT_EQ(Watermark().Text.Mode, wmTile);
    EXPECT_TRUE(page->Twm.Gap->isEnabled());
    EXPECT_FALSE(page->Twm.Align[amCenter]->isEnabled());
    TypeNumber(page->Twm.Gap, "20");
    EXPECT_EQ(Watermark().Text.Gap, 20);
    // The track and the box of a pair show each other.
    page->Twm.RotateTrack->setValue(90);
    EXPECT_EQ(page->Twm.Rotate->value(), 90);
    EXPECT_EQ(Watermark().Text.Rotate, 90.f);
    TypeNumber(page->Twm.Opacity, "40");
    EXPECT_EQ(page->Twm.OpacityTrack->value(), 40);
    EXPECT_EQ(Watermark().Text.Opacity, 40);
    TypeNumber(page->Twm.Scale, "30");
    EXPECT_EQ(Watermark().Text.Scale, 30.f);
}

TEST_F(WatermarkPageTest, TheShadowAngleGoesRoundAndTheBlurIsInTenths) {
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    QTest::mouseClick(page->btn_twmShadow, Qt::LeftButton);
    EXPECT_EQ(page->pgcl_twm->currentIndex(), 2);
    EXPECT_FALSE(page->edt_twmShadowAngle->isEnabled());
    ClickBox(page->cb_twmShadow);
    EXPECT_TRUE(Watermark().Text.HasShadow);
    TypeNumber(page->edt_twmShadowAngle, "360");
    page->edt_twmShadowAngle->stepUp();
    EXPECT_EQ(Watermark().Text.Shadow.Angle, 0);
    page->edt_twmShadowAngle->stepDown();
    EXPECT_EQ(Watermark().Text.Shadow.Angle, 360);
    TypeNumber(page->edt_twmShadowBlur, "45");
    EXPECT_FLOAT_EQ(Watermark().Text.Shadow.Blur, 4.5f);
    EXPECT_EQ(page->edt_twmShadowBlur->value(), 45);
    // Off keeps the values for the next time.
    ClickBox(page->cb_twmShadow);
    EXPECT_FALSE(Watermark().Text.HasShadow);
    EXPECT_FLOAT_EQ(Watermark().Text.Shadow.Blur, 4.5f);
    SaveScreenshot(window.get(), "page-watermark-text-shadow");
}

TEST_F(WatermarkPageTest, AnEmptyTextIsRefilledWhenUsedAndNoLinesAtAllSwitchItOff) {
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    EXPECT_EQ(window->SideList->Summary(edWatermark), "Text");
    page->edt_twmText->setFocus();
    page->edt_twmText->selectAll();
    QTest::keyClick(page->edt_twmText, Qt::Key_Delete);
    QTest::keyClick(page->edt_twmText, Qt::Key_Return);
    // While it is typed, an empty text stays as it is...
    EXPECT_EQ(Watermark().Text.TextInfo.Text, QStringList({"", ""}));
    EXPECT_TRUE(Watermark().TextEnabled);
    // ...and a change of its look uses it: the line "Text" comes back.
    QTest::mouseClick(page->btn_twmB, Qt::LeftButton);
    EXPECT_EQ(Watermark().Text.TextInfo.Text, QStringList({"Text"}));
    EXPECT_EQ(Watermark().Text.TextInfo.FontStyle, fsBold);
    EXPECT_EQ(page->edt_twmText->toPlainText(), "Text");
    // A text without any line (a profile or program can give one) switches it off.
    window->Settings()->Update([](TConversionSettings& s) { s.Watermark.Text.TextInfo.Text.clear(); });
    QTest::mouseClick(page->btn_twmI, Qt::LeftButton);
    EXPECT_FALSE(Watermark().TextEnabled);
    EXPECT_FALSE(page->cb_twmAddText->isChecked());
    EXPECT_EQ(window->SideList->Summary(edWatermark), "None");
}

TEST_F(WatermarkPageTest, TheInsertionMenuPutsWildcardsAndSymbolsAtTheCaret) {
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    QTest::mouseClick(page->btn_wildcard, Qt::LeftButton);
    QMenu* menu = page->skpm_twm;
    ASSERT_TRUE(menu->isVisible());
    // Original Name, Counter, the symbols, then the four groups after separators.
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "Original Name");
    EXPECT_EQ(entries[1]->text(), "Counter");
    ASSERT_NE(entries[2]->menu(), nullptr);
    EXPECT_EQ(entries[2]->text(), "Special Symbol");
    int separators = 0;
    for (QAction* entry : entries)
        separators += entry->isSeparator();
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(entries.size(), 22 + 4 + 1);
    SaveScreenshot(menu, "menu-watermark-wildcards");
    menu->close();

    // The caret after "Te": the token goes there, the caret after it.
    QTextCursor cursor = page->edt_twmText->textCursor();
    cursor.setPosition(2);
    page->edt_twmText->setTextCursor(cursor);
    MenuEntry(menu, "EXIF Model")->trigger();
    EXPECT_EQ(Watermark().Text.TextInfo.Text, QStringList({"Te{EXIF_Model}xt"}));
    EXPECT_EQ(page->edt_twmText->textCursor().position(), 2 + 12);
    QTest::mouseClick(page->btn_wildcard, Qt::LeftButton);
    MenuEntry(menu->actions()[2]->menu(), QString::fromUtf8("Copyright(\u00a9)"))->trigger();
    EXPECT_EQ(Watermark().Text.TextInfo.Text, QStringList({QString::fromUtf8("Te{EXIF_Model}\u00a9xt")}));
    // Cut and Copy only with a selection.
    std::unique_ptr<QMenu> edit(page->BuildEditMenu());
    EXPECT_EQ(edit->actions().size(), 3);
    EXPECT_FALSE(edit->actions()[0]->isEnabled());
    page->edt_twmText->selectAll();
    edit.reset(page->BuildEditMenu());
    EXPECT_TRUE(edit->actions()[0]->isEnabled());
    EXPECT_TRUE(edit->actions()[1]->isEnabled());
}

TEST_F(WatermarkPageTest, AFontThatIsNotInstalledIsNamedWithWhatDrawsInstead) {
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    window->Settings()->Update(
        [](TConversionSettings& s) { s.Watermark.Text.TextInfo.FontName = "No Such Family"; });
    EXPECT_EQ(page->cbb_twmFont->currentText(), "No Such Family");
    EXPECT_TRUE(page->lbl_twmFontMissing->isVisible());
    EXPECT_EQ(page->lbl_twmFontMissing->text(),
              "The font \"No Such Family\" is not installed; the text is drawn with \"" +
                  DrawnFontFamily("No Such Family") + "\".");
    SaveScreenshot(window.get(), "page-watermark-text-font-missing");
    // Every family the list offers draws the text, whatever styles it has (some have
    // no regular style), with every style button pressed or not.
    QStringList families;
    for (int i = 0; i < page->cbb_twmFont->count(); ++i)
        if (!page->cbb_twmFont->itemData(i).isNull())
            families << page->cbb_twmFont->itemText(i);
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(page->cbb_twmFont->count(), families.size() + 1) << "the missing family is the one extra entry";
    for (const QString& family : families) {
        SCOPED_TRACE(family.toStdString());
        page->cbb_twmFont->setCurrentIndex(page->cbb_twmFont->findText(family));
        EXPECT_EQ(Watermark().Text.TextInfo.FontName, family);
        EXPECT_EQ(page->cbb_twmFont->currentText(), family);
        EXPECT_FALSE(page->lbl_twmFontMissing->isVisible());
        for (int style : {0, int(fsBold | fsItalic)}) {
            TTextInfo info = Watermark().Text.TextInfo;
            info.FontStyle = uint8_t(style);
            TZoTextLayer layer;
            layer.SetHeight(120);
            layer.UpdateTextInfo(info);
            EXPECT_FALSE(layer.Bmp().isNull());
            EXPECT_EQ(QFontInfo(layer.Font()).family(), family);
        }
    }
    // The family comes back from the list, not as typed: a profile's own spelling.
    window->Settings()->Update(
        [](TConversionSettings& s) { s.Watermark.Text.TextInfo.FontName = "dejavu sans"; });
    EXPECT_EQ(page->cbb_twmFont->currentText(), "DejaVu Sans");
    EXPECT_FALSE(page->lbl_twmFontMissing->isVisible());
}

TEST_F(WatermarkPageTest, ColourButtonsChooseInTheColourDialog) {
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    AnswerModalsInTurn({ChooseColor(QColor(255, 0, 0))});
    QTest::mouseClick(page->btn_twmFontColor, Qt::LeftButton);
    EXPECT_EQ(Watermark().Text.TextInfo.FontColor, 0xFFFF0000u);
    EXPECT_EQ(page->btn_twmFontColor->property("vt_color").value<QColor>(), QColor(255, 0, 0));
    QTest::mouseClick(page->btn_twmEdge, Qt::LeftButton);
    AnswerModalsInTurn({ChooseColor(QColor(0, 0, 255))});
    QTest::mouseClick(page->btn_twmEdgeColor, Qt::LeftButton);
    EXPECT_EQ(Watermark().Text.TextInfo.EdgeColor, 0xFF0000FFu);
    // The edge's controls follow its box.
    ClickBox(page->cb_twmEdge);
    EXPECT_FALSE(Watermark().Text.TextInfo.EdgeEnable);
    EXPECT_FALSE(page->btn_twmEdgeColor->isEnabled());
    // A colour dialog that is cancelled changes nothing.
    ClickBox(page->cb_twmEdge);
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QTest::mouseClick(page->btn_twmEdgeColor, Qt::LeftButton);
    EXPECT_EQ(Watermark().Text.TextInfo.EdgeColor, 0xFF0000FFu);
    // A change by hand returns the profile row to the user's own settings.
    EXPECT_EQ(window->ProfileBar->SelectedIndex(), 0);
}

// Both watermarks on the preview: the text's wildcard replaced for the selected
// picture, every control acting on its layer without a new picture, and the image
// layer going away leaving the text layer working.
TEST_F(WatermarkPageTest, ThePreviewShowsBothLayersAsThePageSetsThem) {
    const QString logo = Logo();
    AnswerModalsInTurn({ChooseFile(logo)});
    ClickBox(page->cb_iwmAddImage);
    QTest::mouseClick(page->Iwm.Align[amButtomRight], Qt::LeftButton);
    ShowTextTab();
    ClickBox(page->cb_twmAddText);
    page->edt_twmText->setFocus();
    page->edt_twmText->selectAll();
    QTest::keyClicks(page->edt_twmText, "{Original_Name}");
    QTest::mouseClick(page->Twm.Align[amTopLeft], Qt::LeftButton);

    TPreviewSource source;
    source.File = WriteFixture(dir.filePath("holiday.png"), MakeTestPicture(400, 300));
    ASSERT_TRUE(ReadPreviewSource(source.File, source));
    TPreviewPane pane;
    pane.resize(520, 440);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    TConversionSettings shown = window->Settings()->Settings();
    pane.SetSource(source, shown);
    QObject::connect(window->Settings(), &TSettingsModel::Changed, &pane, [&] {
        const TConversionSettings before = shown;
        shown = window->Settings()->Settings();
        pane.SettingsChanged(before, shown);
    });
    TZoWatermarkLayers& layers = pane.Layers().Watermarks();
    ASSERT_NE(layers.TextLayer(), nullptr);
    ASSERT_NE(layers.ImageLayer(), nullptr);
    EXPECT_EQ(layers.TextLayer()->Text(), QStringList({"holiday"}));
    const QRectF content = pane.Preview().ContentRect;
    EXPECT_NEAR(layers.ImageLayer()->X() + layers.ImageLayer()->Width(), content.right(), 1.0);
    EXPECT_NEAR(layers.TextLayer()->X(), content.left(), 1.0);
    SaveScreenshot(&pane, "preview-both-watermarks");

    const qint64 picture = pane.Preview().Picture.cacheKey();
    TypeNumber(page->Twm.Rotate, "30");
    pane.Flush();
    EXPECT_DOUBLE_EQ(layers.TextLayer()->Rotate(), 30.0);
    EXPECT_EQ(pane.Preview().Picture.cacheKey(), picture) << "a watermark change moves only the layers";

    page->pgcl_watermark->setCurrentIndex(0);
    ClickBox(page->cb_iwmAddImage);
    pane.Flush();
    EXPECT_EQ(layers.ImageLayer(), nullptr);
    ASSERT_NE(layers.TextLayer(), nullptr);
    ShowTextTab();
    TypeNumber(page->Twm.Opacity, "50");
    pane.Flush();
    EXPECT_EQ(layers.TextLayer()->Opacity(), 50);
}
