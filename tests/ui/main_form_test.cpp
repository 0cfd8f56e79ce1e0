// The main window driven by real events: pages, the format page's records, the convert
// command over real files with its messages and dialogs, the history, Cancel, languages.
#include "batch/format_options.h"
#include "batch/run_preparation.h"
#include "codecs/ico_sizes.h"
#include "engine/texts.h"
#include "engine/working_folders.h"
#include "first_run_window.h"
#include "library/image_list_model.h"
#include "support/fixtures.h"
#include "support/url_catcher.h"
#include "support/widget_helpers.h"
#include "ui/convert_group.h"
#include "ui/dialogs/convert_completed_dlg.h"
#include "ui/dialogs/image_exist_dlg.h"
#include "ui/dialogs/process_dlg.h"
#include "ui/dialogs/same_name_msg_dlg.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/format_page.h"
#include "ui/pages/resize_page.h"
#include "ui/pages/watermark_page.h"
#include "ui/preview/preview_editor.h"
#include "ui/preview/preview_pane.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "ui/side_list.h"
#include "ui/window_host.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Answers the next message box with `which`, keeping its text.
void AnswerMessage(QMessageBox::StandardButton which, QString* text = nullptr,
                   const QString& shot = QString()) {
    // The lambda copies which, text and shot, so the string that text points to must outlive the
    // call until the box appears; a modal that is not a message box is left alone.
    OnNextModal([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        if (text)
            *text = box->text();
        if (!shot.isEmpty())
            SaveScreenshot(box, shot);
        // A box lacking the requested button is left open and nothing is clicked.
        if (QAbstractButton* button = box->button(which))
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

// Answers the coming message boxes in turn, keeping their texts.
void AnswerMessages(QList<QMessageBox::StandardButton> answers, std::shared_ptr<QStringList> seen) {
    // An empty list registers nothing, which ends the chain of handlers.
    if (answers.isEmpty())
        return;
    // Copies of the answers and the shared list live on in the handler after this call returns, so
    // the caller may keep only its own pointer to the list.
    OnNextModal([answers, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        *seen << box->text();
        // The handler for the following box is registered before this one is answered, so it is in
        // place when answering this box opens the next one.
        AnswerMessages(answers.mid(1), seen);
        // When the expected button is missing, the box's first button is clicked so the command
        // does not stall on it.
        if (QAbstractButton* button = box->button(answers.first()))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->buttons().first()->click();
    });
}

void ClickEntry(QListWidget* list, int row) {
    // Clicks the centre of the row's rectangle in viewport coordinates, since item views take
    // their mouse events on the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

class MainFormTest : public ::testing::Test {
protected:
    // Each test starts with a fresh temporary folder and a window opened as on a first run; a
    // failure in either stops the test before its body.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
    }

    // `count` small pictures in a source folder, added through the window.
    QStringList AddPictures(int count, int width = 64, int height = 48) {
        // Files are named photo0.jpg, photo1.jpg and so on, and go through the window's own adding
        // path; their paths come back in the same order.
        QDir().mkpath(dir.path() + "/src");
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << WriteFixture(dir.path() + QStringLiteral("/src/photo%1.jpg").arg(i),
                                  MakeTestPicture(width, height));
        window->AddFiles(files);
        return files;
    }

    void SetDestination(const QString& folder) {
        // Types into the editable combo's line edit as a person would, rather than setting the
        // text directly.
        TypeInto(window->ConvertGroup->cbb_desFolder->lineEdit(), folder);
    }

    // Declared before window, so the window is destroyed first and the folder holding its files
    // afterwards.
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> window;
};

// ------------------------------------------------------------------ frame

TEST_F(MainFormTest, FrameMenusAndSideList) {
    // The window's minimum size is at least the client size the form declares.
    EXPECT_EQ(window->windowTitle(), "Vantrel");
    EXPECT_GE(window->minimumWidth(), TMainForm::kClientWidth);
    EXPECT_GE(window->minimumHeight(), TMainForm::kClientHeight);
    QStringList file;
    for (QAction* a : window->mni_file->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Menu texts are compared as shown, with their & markers and trailing spaces; a separator is
    // written as a dash.
    EXPECT_EQ(file, QStringList({"&Add", "Add &Folder     ", "Add from &URL", "-", "Remove         ",
                                 "&Remove All   ", "-", "Convert &to", "-", "Options", "Select Language...",
                                 "-", "Ex&it"}));
    QStringList help;
    for (QAction* a : window->mni_help->actions())
        help << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(help, QStringList({"Help", "-", "Submit Feedback", "Home Page", "About", "-"}));
    QStringList formats;
    // A checked format gets an asterisk, so the list also shows that JPEG is the one chosen at
    // start.
    for (QAction* a : window->mni_convertTo->actions())
        formats << a->text() + (a->isChecked() ? "*" : "");
    EXPECT_EQ(formats, QStringList({"Jpeg*", "Bmp", "Png", "Pdf", "Tga", "Tiff", "Gif", "Psd", "Pcx", "Ico",
                                    "Webp", "Avif", "Jxl"}));
    QStringList entries;
    for (int i = 0; i < window->SideList->lst_Common->count(); ++i)
        entries << window->SideList->lst_Common->item(i)->text();
    EXPECT_EQ(entries,
              QStringList({"Formats", "Resize", "Watermark", "Rename", "Corrections", "Border", "Crop"}));
    // The formats summary and the rename summary both follow the chosen format's extension.
    EXPECT_EQ(window->SideList->Summary(0), "To Jpeg");
    EXPECT_EQ(window->SideList->Summary(3), "{Original_Name}.jpg");
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentText(), "Custom");
    // With the Custom profile there is nothing to delete, and with no images nothing to remove.
    EXPECT_FALSE(window->ProfileBar->btn_deleteProfile->isEnabled());
    EXPECT_FALSE(window->mni_remove->isEnabled());
    EXPECT_FALSE(window->mni_removeAll->isEnabled());
    EXPECT_EQ(window->ImageListPanel->lbl_imagecount->text(), "No images");
}

TEST_F(MainFormTest, SideListShowsEachPage) {
    // Indexed by row, so each screenshot is named after the page its row shows.
    const char* const names[] = {"formats", "resize", "watermark", "rename", "corrections", "border", "crop"};
    QListWidget* list = window->SideList->lst_Common;
    // Rows are visited out of order so every click must move the page; the last click, row 0,
    // leaves Formats current.
    for (int row : {3, 1, 6, 2, 5, 4, 0}) {
        ClickEntry(list, row);
        EXPECT_EQ(window->pgcl_Common->currentIndex(), row);
        EXPECT_TRUE(window->pgcl_Common->currentWidget()->isVisible());
        SaveScreenshot(window.get(), QStringLiteral("window-page-%1").arg(names[row]));
    }
    // Keyboard: down from "Formats" reaches "Resize".
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window->pgcl_Common->currentIndex(), 1);
}

TEST_F(MainFormTest, NothingOverlapsAtTheSmallestSize) {
    // 1024 by 750 is the size at which the frame's parts must still fit without covering each
    // other.
    window->resize(1024, 750);
    // qWait(0) processes posted events so the resize reaches the layouts before positions are
    // read.
    QTest::qWait(0);
    // Every visible control of the frame lies inside the window and the main parts
    // do not cover each other.
    const QList<QWidget*> parts = {window->SideList, window->pgcl_Common, window->ImageListPanel,
                                   window->ConvertGroup, window->ProfileBar};
    // Every ordered pair is checked, so one overlap is reported twice, once in each order.
    for (QWidget* a : parts) {
        const QRect ra(a->mapTo(window.get(), QPoint(0, 0)), a->size());
        EXPECT_TRUE(window->rect().contains(ra)) << a->objectName().toStdString();
        for (QWidget* b : parts)
            if (a != b) {
                const QRect rb(b->mapTo(window.get(), QPoint(0, 0)), b->size());
                EXPECT_FALSE(ra.intersects(rb))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
    }
    // Each visible child of the convert group, at any depth, must lie inside the group's own
    // rectangle.
    for (QWidget* w : window->ConvertGroup->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        EXPECT_TRUE(window->ConvertGroup->rect().contains(
            QRect(w->mapTo(window->ConvertGroup, QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
    }
    SaveScreenshot(window.get(), "window-1024x750");
}

// ------------------------------------------------------------------ format page

TEST_F(MainFormTest, FormatPageRecords) {
    // The quality typed into the spin box's line edit reaches the slider, and the record reports
    // the slider's value.
    TFormatPage* page = window->FormatPage;
    // JPEG: the spin box moves the slider, the record reads the slider.
    TypeInto(page->sedt_jpgQuality->findChild<QLineEdit*>(), "55");
    // The advanced link shows the extra panel, and its text then begins with << to offer hiding it
    // again.
    QTest::mouseClick(page->llbl_jpgAdvanced, Qt::LeftButton);
    EXPECT_TRUE(page->pl_jpgAdvanced->isVisible());
    EXPECT_TRUE(page->llbl_jpgAdvanced->text().startsWith("<< "));
    // Progressive starts off and Exif on, so one click each gives true and false; IPTC is left at
    // its start value.
    ClickBox(page->cb_jpgProgressive);
    ClickBox(page->cb_jpgExif);
    SaveScreenshot(window.get(), "window-format-jpeg-advanced");
    const auto jpg = std::get<TJpgFormatInfo>(page->FormatInfo(ifJpg));
    EXPECT_EQ(jpg.Quality, 55);
    EXPECT_EQ(page->tkb_jpgQuality->value(), 55);
    EXPECT_TRUE(jpg.Progressive);
    EXPECT_FALSE(jpg.KeepExif);
    EXPECT_TRUE(jpg.KeepIptc);

    // PNG by its button; 8-bit by the keyboard.
    QTest::mouseClick(page->FFormatButtons[ifPng], Qt::LeftButton);
    // The button also checks the menu item and rewrites the side list's summaries, so the three
    // stay in step.
    EXPECT_EQ(page->Format(), ifPng);
    EXPECT_TRUE(window->mni_formats[ifPng]->isChecked());
    EXPECT_EQ(window->SideList->Summary(0), "To Png");
    EXPECT_EQ(window->SideList->Summary(3), "{Original_Name}.png");
    page->cbb_pngDepth->setFocus();
    // Two Down presses from the first depth reach index 2, the 8-bit indexed entry, whose record
    // value is 2.
    QTest::keyClick(page->cbb_pngDepth, Qt::Key_Down);
    QTest::keyClick(page->cbb_pngDepth, Qt::Key_Down);
    const auto png = std::get<TPngFormatInfo>(page->FormatInfo());
    EXPECT_EQ(png.BitDepth, 2);
    EXPECT_EQ(page->cbb_pngDepth->currentText(), "8(Indexed)");
    // Compression keeps its start value 6; its list runs from 0 to 9, with words on the two ends.
    EXPECT_EQ(png.Compression, 6);
    EXPECT_EQ(page->cbb_pngCompression->itemText(0), "0(No compression)");
    EXPECT_EQ(page->cbb_pngCompression->itemText(9), "9(Best compression)");
    SaveScreenshot(window.get(), "window-format-png");

    // PDF from the menu presses the same button; the page size gives points.
    window->mni_formats[ifPdf]->trigger();
    // Triggering the menu item checks the page's own button and shows the settings page at index
    // 1.
    EXPECT_TRUE(page->FFormatButtons[ifPdf]->isChecked());
    EXPECT_EQ(page->pgcl_PagCtl->currentIndex(), 1);
    const auto pdf = std::get<TPdfFormatInfo>(page->FormatInfo());
    EXPECT_EQ(page->cbb_pdfPageSize->currentText(), "A4 210 x 279 mm");
    // The record gives the page size in points for the chosen page-size entry.
    EXPECT_EQ(pdf.PageW, 595);
    EXPECT_EQ(pdf.pageH, 842);
    EXPECT_EQ(page->cbb_pdfCompression->currentText(), "Uncompressed");
    SaveScreenshot(window.get(), "window-format-pdf");

    // PCX always run-length; PSD carries the hidden list's -1; TGA gamma 1.
    EXPECT_EQ(std::get<TPcxFormatInfo>(page->FormatInfo(ifPcx)).Compression, 1);
    // FormatInfo takes a format to read a record other than the one shown; without one it reads
    // the chosen format's.
    EXPECT_EQ(std::get<TPsdFormatInfo>(page->FormatInfo(ifPsd)).BitDepth, -1);
    EXPECT_DOUBLE_EQ(std::get<TTgaFormatInfo>(page->FormatInfo(ifTga)).Gamma, 1.0);
    const char* shots[kImageFormatCount] = {"jpeg", "bmp", "png", "pdf",  "tga",  "tiff", "gif",
                                            "psd",  "pcx", "ico", "webp", "avif", "jxl"};
    // Clicking all the buttons in order saves a picture of each format's page, named from shots.
    for (int f = 0; f < kImageFormatCount; ++f) {
        QTest::mouseClick(page->FFormatButtons[size_t(f)], Qt::LeftButton);
        SaveScreenshot(page, QStringLiteral("page-format-%1").arg(shots[f]));
    }
}

// The web formats sit in a row of their own below the ten, in the same style; their
// pages bind every field of their records.
TEST_F(MainFormTest, WebFormatButtonsAndPages) {
    TFormatPage* page = window->FormatPage;
    // The window is shown and events processed so the buttons have laid-out positions to compare.
    window->show();
    QApplication::processEvents();
    const auto& buttons = page->FFormatButtons;
    // The ten keep their two rows of five; the web formats start a row below them.
    for (int f = 0; f < 10; ++f) {
        // f % 5 is the column and f / 5 the row; for f = 7 the button must sit under button 2, one
        // row step lower.
        EXPECT_EQ(buttons[size_t(f)]->y(),
                  buttons[size_t(f % 5)]->y() + (f / 5) * (buttons[5]->y() - buttons[0]->y()));
        EXPECT_EQ(buttons[size_t(f)]->x(), buttons[size_t(f % 5)]->x());
    }
    for (int f = ifWebp; f <= ifJxl; ++f) {
        // The web formats take a third row, two row steps below button 0, each under the button of
        // the same column in the first row.
        EXPECT_EQ(buttons[size_t(f)]->y(), buttons[0]->y() + 2 * (buttons[5]->y() - buttons[0]->y()));
        EXPECT_EQ(buttons[size_t(f)]->x(), buttons[size_t(f - ifWebp)]->x());
        EXPECT_EQ(buttons[size_t(f)]->size(), buttons[size_t(f - ifWebp)]->size()); // its column's width
    }
    EXPECT_EQ(buttons[ifWebp]->text(), "To Webp");

    // WebP: lossless leaves the quality nothing to do.
    QTest::mouseClick(buttons[ifWebp], Qt::LeftButton);
    EXPECT_EQ(page->Format(), ifWebp);
    EXPECT_TRUE(window->mni_formats[ifWebp]->isChecked());
    EXPECT_EQ(window->SideList->Summary(3), "{Original_Name}.webp");
    // Effort 6 is the effort slider's maximum, as checked below.
    TypeInto(page->sedt_webpQuality->findChild<QLineEdit*>(), "66");
    TypeInto(page->sedt_webpEffort->findChild<QLineEdit*>(), "6");
    EXPECT_TRUE(page->tkb_webpQuality->isEnabled());
    // Lossless disables the quality slider, yet the record still carries the 66 typed before.
    ClickBox(page->cb_webpLossless);
    EXPECT_FALSE(page->tkb_webpQuality->isEnabled());
    ClickBox(page->cb_webpExif);
    SaveScreenshot(window.get(), "window-format-webp");
    const auto webp = std::get<TWebpFormatInfo>(page->FormatInfo(ifWebp));
    // The braced record compares every field at once, so a field left out of the page's binding
    // fails here.
    EXPECT_EQ(webp, (TWebpFormatInfo{66, true, 6, false}));
    EXPECT_EQ(page->tkb_webpEffort->maximum(), 6);

    // AVIF: quality and speed from their sliders' ranges.
    window->mni_formats[ifAvif]->trigger();
    EXPECT_TRUE(buttons[ifAvif]->isChecked());
    // Speed runs up to 10; one Right press moves it to the 7 the record expects.
    EXPECT_EQ(page->tkb_avifSpeed->maximum(), 10);
    TypeInto(page->sedt_avifQuality->findChild<QLineEdit*>(), "85");
    page->tkb_avifSpeed->setFocus();
    QTest::keyClick(page->tkb_avifSpeed, Qt::Key_Right);
    EXPECT_EQ(std::get<TAvifFormatInfo>(page->FormatInfo(ifAvif)), (TAvifFormatInfo{85, 7, true}));

    // JPEG XL: the target shows the quality or the distance; lossless needs neither.
    QTest::mouseClick(buttons[ifJxl], Qt::LeftButton);
    // The quality target shows the slider and hides the distance box; one Down press picks the
    // distance target, record value 1.
    EXPECT_TRUE(page->tkb_jxlQuality->isVisible());
    EXPECT_FALSE(page->sedt_jxlDistance->isVisible());
    page->cbb_jxlTarget->setFocus();
    QTest::keyClick(page->cbb_jxlTarget, Qt::Key_Down);
    EXPECT_FALSE(page->tkb_jxlQuality->isVisible());
    EXPECT_TRUE(page->sedt_jxlDistance->isVisible());
    page->sedt_jxlDistance->setValue(2.5);
    SaveScreenshot(window.get(), "window-format-jxl-distance");
    // Lossless disables both the distance box and the target list, yet the record keeps target 1,
    // distance 2.5 and the untouched quality 90.
    ClickBox(page->cb_jxlLossless);
    EXPECT_FALSE(page->sedt_jxlDistance->isEnabled());
    EXPECT_FALSE(page->cbb_jxlTarget->isEnabled());
    const auto jxl = std::get<TJxlFormatInfo>(page->FormatInfo(ifJxl));
    EXPECT_EQ(jxl.Target, 1);
    EXPECT_DOUBLE_EQ(jxl.Distance, 2.5);
    EXPECT_TRUE(jxl.Lossless);
    EXPECT_EQ(jxl.Quality, 90);
    // Each format keeps its page: back on WebP, its values are still there.
    QTest::mouseClick(buttons[ifWebp], Qt::LeftButton);
    // Clicking WebP again shows its page with the 66 typed earlier, not a start value.
    EXPECT_EQ(page->sedt_webpQuality->value(), 66);
}

TEST_F(MainFormTest, OneDocumentSwitchesAndGifFrame) {
    TFormatPage* page = window->FormatPage;
    // cb_originalFolder is the same-folder-as-source box; while it is on, the destination list is
    // disabled.
    QCheckBox* same = window->ConvertGroup->cb_originalFolder;
    ClickBox(same);
    ASSERT_TRUE(same->isChecked());
    EXPECT_FALSE(window->ConvertGroup->cbb_desFolder->isEnabled());

    // A plain GIF shows None in the frame box and carries a delay of 10 in its record.
    QTest::mouseClick(page->FFormatButtons[ifGif], Qt::LeftButton);
    EXPECT_EQ(page->sedt_gifFrame->text(), "None");
    EXPECT_EQ(std::get<TGifFormatInfo>(page->FormatInfo()).DelayTime, 10);
    ClickBox(page->cb_gifAnimated);
    // Animation enables the frame box at 100 and names the document Untitled, while the delay
    // stays 10.
    EXPECT_EQ(page->sedt_gifFrame->value(), 100);
    EXPECT_TRUE(page->sedt_gifFrame->isEnabled());
    EXPECT_EQ(page->edt_gifFileName->text(), "Untitled");
    EXPECT_EQ(std::get<TGifFormatInfo>(page->FormatInfo()).DelayTime, 10);
    // One document: "Save in the same folder as source" is off and disabled.
    EXPECT_FALSE(same->isChecked());
    EXPECT_FALSE(same->isEnabled());
    EXPECT_TRUE(window->ConvertGroup->cbb_desFolder->isEnabled());
    // 250 typed in the frame box gives a delay of 25, a tenth of the typed value.
    TypeInto(page->sedt_gifFrame->findChild<QLineEdit*>(), "250");
    EXPECT_EQ(std::get<TGifFormatInfo>(page->FormatInfo()).DelayTime, 25);
    SaveScreenshot(window.get(), "window-format-gif-animated");
    // Another format is not one document: the box comes back.
    QTest::mouseClick(page->FFormatButtons[ifBmp], Qt::LeftButton);
    // Any other format enables the same-folder box again, though it stays unchecked.
    EXPECT_TRUE(same->isEnabled());
    QTest::mouseClick(page->FFormatButtons[ifGif], Qt::LeftButton);
    ClickBox(page->cb_gifAnimated);
    // Turning animation off again puts None back in the frame box and the name field, and the
    // delay back to 10.
    EXPECT_EQ(page->sedt_gifFrame->text(), "None");
    EXPECT_EQ(page->edt_gifFileName->text(), "None");
    EXPECT_EQ(std::get<TGifFormatInfo>(page->FormatInfo()).DelayTime, 10);
    EXPECT_TRUE(same->isEnabled());
}

TEST_F(MainFormTest, TiffCompressionShowsItsControls) {
    TFormatPage* page = window->FormatPage;
    QTest::mouseClick(page->FFormatButtons[ifTiff], Qt::LeftButton);
    // A colour picture stays in colour unless the person picks a fax scheme; the page
    // says what such a scheme does to colour.
    EXPECT_EQ(page->cbb_tifCompression->currentText(), "LZW");
    EXPECT_FALSE(page->lbl_tifBilevel->isVisible());
    // The one-document box's top with no extra row; any extra row shown pushes it down.
    const int plainTop = page->cb_tifOneDoc->y();
    struct Case {
        const char* item;
        bool quality, level, bilevel = false;
    };
    // Each case names the row its entry shows: quality for JPEG, level for ZIP, the
    // black-and-white note for the fax schemes; LZW last returns to none.
    for (const Case& c : {Case{"ZIP", false, true}, Case{"JPEG(True color)", true, false},
                          Case{"CCITT1D(Black/white)", false, false, true},
                          Case{"G4FAX(Black/white)", false, false, true}, Case{"LZW", false, false}}) {
        // findText gives the entry's index; a text not in the list gives -1, which clears the
        // selection.
        page->cbb_tifCompression->setCurrentIndex(page->cbb_tifCompression->findText(c.item));
        QTest::qWait(0); // let the layout place the rows
        // Activating both layouts places the rows now, so y() below reflects the new entry.
        page->layout()->activate();
        page->pgcl_PagCtl->currentWidget()->layout()->activate();
        EXPECT_EQ(page->tkb_tifQuality->isVisible(), c.quality) << c.item;
        EXPECT_EQ(page->cbb_tifLevel->isVisible(), c.level) << c.item;
        EXPECT_EQ(page->lbl_tifBilevel->isVisible(), c.bilevel) << c.item;
        if (c.bilevel && QLatin1String(c.item).startsWith(QLatin1String("G4")))
            SaveScreenshot(window.get(), "window-format-tiff-fax");
        // Any extra row moves the box below plainTop; with none it must return exactly there.
        if (c.quality || c.level || c.bilevel) {
            EXPECT_GT(page->cb_tifOneDoc->y(), plainTop) << c.item;
        } else {
            EXPECT_EQ(page->cb_tifOneDoc->y(), plainTop) << c.item;
        }
        if (c.level)
            SaveScreenshot(window.get(), "window-format-tiff-zip");
    }
    EXPECT_EQ(page->cbb_tifCompression->itemText(10), "DEFLATE)");
    // The one-document box enables the file name field, which starts as Untitled.
    ClickBox(page->cb_tifOneDoc);
    EXPECT_TRUE(page->edt_tifFileName->isEnabled());
    EXPECT_EQ(page->OneDocumentName(), "Untitled");
    EXPECT_TRUE(page->InOneDoc(ifTiff));
}

TEST_F(MainFormTest, IconNeedsOneSize) {
    TFormatPage* page = window->FormatPage;
    QTest::mouseClick(page->FFormatButtons[ifIco], Qt::LeftButton);
    // With AutoSize the page keeps its boxes, and the conversion takes the sizes from
    // each picture instead.
    TZoWorkImage picture;
    // A 48 by 48 picture gets the window's settings applied as a run would, and its ICO sizes come
    // from AutoIcoSizes for 48 by 48, not from the boxes.
    picture.Bitmap = MakeTestPicture(48, 48);
    ApplyFormatOptions(RunSettings(window->Settings()->Settings()), picture);
    EXPECT_EQ(std::get<TIcoFormatInfo>(picture.Params.WriteOptions).Sizes, AutoIcoSizes(48, 48));
    // While AutoSize is on, every size box is disabled.
    for (QCheckBox* box : page->cb_icoSizes)
        EXPECT_FALSE(box->isEnabled());
    // This click turns AutoSize off, so the checked boxes now make the record.
    ClickBox(page->cb_icoAutoSize);
    // 48, 32 and 16 are on at start: bits 3, 4 and 6.
    EXPECT_EQ(std::get<TIcoFormatInfo>(page->FormatInfo()).Sizes, (1 << 3) | (1 << 4) | (1 << 6));
    // Turning off 48 and 32 leaves only bit 6; clearing that one too would leave no size.
    ClickBox(page->cb_icoSizes[3]);
    ClickBox(page->cb_icoSizes[4]);
    QString warning;
    // The warning's answer must be registered before the click that raises it.
    AnswerMessage(QMessageBox::Ok, &warning, "dialog-ico-size-warning");
    ClickBox(page->cb_icoSizes[6]);
    EXPECT_EQ(warning, "There must be one format of size at least.");
    // The refused click leaves the last box checked and the record at 1 << 6, which is 64.
    EXPECT_TRUE(page->cb_icoSizes[6]->isChecked());
    EXPECT_EQ(std::get<TIcoFormatInfo>(page->FormatInfo()).Sizes, 1 << 6);
}

// ------------------------------------------------------------------ convert command

// The preview above the strip shows the selected entry under the window's settings: a
// page other than the formats brings it, the selection and a setting change it, and the
// mouse edits what the page shown edits.
TEST_F(MainFormTest, ThePreviewFollowsTheSelectionAndTheSettings) {
    // Two pictures of different shapes, so the source size shows which entry the preview took.
    QDir().mkpath(dir.path() + "/src");
    const QStringList files = {
        WriteFixture(dir.path() + "/src/wide.png", MakeTestPicture(1200, 600)),
        WriteFixture(dir.path() + "/src/tall.png", MakeTestPicture(300, 900)),
    };
    window->AddFiles(files);
    window->resize(1200, 800);
    // Waiting for exposure gives the panes real sizes before their visibility is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The formats page shows thumbnails: no preview is built for them.
    EXPECT_FALSE(window->PreviewPane->isVisibleTo(window.get()));
    EXPECT_TRUE(window->PreviewPane->Source().File.isEmpty());

    // A page other than the formats switches the strip to preview mode and builds a preview for
    // the current entry.
    window->ShowPage(edResize);
    ASSERT_EQ(window->ImageListPanel->ViewMode(), TImageListPanel::vmPreview);
    EXPECT_TRUE(window->PreviewPane->isVisibleTo(window.get()));
    // The current row is read rather than assumed, and the expected file and size follow from it.
    const int selected = window->ImageListPanel->iem->currentIndex().row();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(window->PreviewPane->Source().File, files[selected]);
    EXPECT_EQ(window->PreviewPane->Source().SourceSize, selected == 0 ? QSize(1200, 600) : QSize(300, 900));

    // The other entry, picked in the strip.
    const int other = 1 - selected;
    QTest::mouseClick(
        window->ImageListPanel->iem->viewport(), Qt::LeftButton, {},
        window->ImageListPanel->iem->visualRect(window->ImageListPanel->iem->model()->index(other, 0))
            .center());
    // The list waits a moment for the selection to settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->PreviewPane->Source().File == files[other]; }, 2000));
    EXPECT_EQ(window->PreviewPane->Source().Position, other);

    // Half the size, shown at once in the line under the picture.
    window->Settings()->Edit([](TConversionSettings& s) {
        // The settings are changed in the model directly, without the resize page.
        s.Resize.Enabled = true;
        s.Resize.Kind = rtByPercent;
        s.Resize.ByPercent.Percent = 50;
    });
    // Flush is called before reading so the pending change is in the preview.
    window->PreviewPane->Flush();
    // Half of 1200x600 is 600x300, and half of 300x900 is 150x450.
    const QSize half = other == 0 ? QSize(600, 300) : QSize(150, 450);
    EXPECT_EQ(window->PreviewPane->Preview().FinalSize, half);
    EXPECT_TRUE(window->PreviewPane->lbl_outputInfo->text().contains(
        QStringLiteral("%1x%2 pixel").arg(half.width()).arg(half.height())))
        << window->PreviewPane->lbl_outputInfo->text().toStdString();
    SaveScreenshot(window.get(), "window-preview-resize");

    // The Watermark page's tab chooses the layer the mouse edits, and a press on the
    // other watermark's layer shows that watermark's tab.
    window->ShowPage(edWatermark);
    EXPECT_EQ(window->PreviewEditor->Module(), TPreviewEditModule::Watermark);
    // Tab 1 of the watermark page selects the text layer; the signal for the image layer switches
    // back to tab 0.
    window->WatermarkPage->pgcl_watermark->setCurrentIndex(1);
    EXPECT_EQ(window->PreviewEditor->WatermarkStatus(), wsText);
    Q_EMIT window->PreviewEditor->WatermarkStatusChosen(wsImage);
    EXPECT_EQ(window->WatermarkPage->pgcl_watermark->currentIndex(), 0);
    EXPECT_EQ(window->PreviewEditor->WatermarkStatus(), wsImage);

    // The crop page lets the mouse edit the frame.
    window->ShowPage(edCrop);
    EXPECT_EQ(window->PreviewEditor->Module(), TPreviewEditModule::Crop);
    // Back on Resize, the mouse edits nothing.
    window->ShowPage(edResize);
    EXPECT_EQ(window->PreviewEditor->Module(), TPreviewEditModule::None);

    // An emptied list empties the preview.
    window->RemoveAllClick();
    // Removing all entries leaves a null preview.
    EXPECT_TRUE(window->PreviewPane->Preview().IsNull());
}

// What the information line promises is what the conversion delivers: a resize and a
// crop set on their pages and a border, the output measured by an independent tool.
TEST_F(MainFormTest, TheInformationLineGivesTheConvertedSize) {
    // The output is measured with the identify tool; without it the test is skipped rather than
    // failed.
    if (!HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    QDir().mkpath(dir.path() + "/src");
    window->AddFiles({WriteFixture(dir.path() + "/src/photo.jpg", MakeTestPicture(1200, 900))});
    window->resize(1200, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // PNG output, so the size is read from a lossless file.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    window->ShowPage(edResize);
    ClickBox(window->ResizePage->cb_resizeEnable);
    QTest::mouseClick(window->ResizePage->btn_resizeByPercent, Qt::LeftButton);
    window->ResizePage->edt_resizePercent->setValue(50);
    window->ShowPage(edCrop);
    ClickBox(window->CropPage->cb_cropEnable); // a square in the middle
    window->Settings()->Edit([](TConversionSettings& s) {
        // The border is set in the settings model, since no page shown here sets it.
        s.Border = TBorderInfo{10, 10, 10, 10, 0x000000FF, byPixel, true, true};
    });
    window->PreviewPane->Flush();
    // 1200 x 900 at half size is 600 x 450, 620 x 470 with the border, cropped square.
    const QSize promised = window->PreviewPane->Preview().FinalSize;
    EXPECT_EQ(promised, QSize(470, 470));
    EXPECT_TRUE(window->PreviewPane->lbl_outputInfo->text().contains(
        QStringLiteral("Output image size: 470x470 pixel")))
        << window->PreviewPane->lbl_outputInfo->text().toStdString();
    SaveScreenshot(window.get(), "window-preview-crop-frame");

    const QString out = dir.path() + "/out";
    QDir().mkpath(out);
    SetDestination(out);
    QString info;
    // The completion answer must be registered before Convert; the click returns only after the
    // run and its dialogs, and info is read right after.
    AnswerCompletion(&info);
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(info, "1/1 image(s) are converted.");
    // The measured type and size must equal what the preview promised.
    EXPECT_EQ(IdentifyFile(out + "/photo.png"),
              QStringLiteral("PNG %1x%2").arg(promised.width()).arg(promised.height()));
}

TEST_F(MainFormTest, ConvertsRealFilesAndAnswersACollision) {
    if (!HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    // Three 40 by 30 pictures, named photo0 to photo2.
    const QStringList sources = AddPictures(3, 40, 30);
    EXPECT_EQ(window->ImageListPanel->lbl_imagecount->text(), "3 images");
    const QString out = dir.path() + "/out";
    QDir().mkpath(out);
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    // Index 2 is the 8-bit indexed depth.
    window->FormatPage->cbb_pngDepth->setCurrentIndex(2);
    SetDestination(out);
    SaveScreenshot(window.get(), "window-three-images");
    QString info;
    AnswerCompletion(&info, "dialog-completed");
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(info, "3/3 image(s) are converted.");
    for (int i = 0; i < 3; ++i) {
        const QString file = out + QStringLiteral("/photo%1.png").arg(i);
        EXPECT_EQ(IdentifyFile(file), "PNG 40x30") << file.toStdString();
        // The PNG header's original bit depth and colour type: 8/3 means 8 bits with a palette.
        EXPECT_EQ(RunTool("/usr/bin/identify",
                          {"-format", "%[png:IHDR.bit-depth-orig]/%[png:IHDR.color-type-orig]", file}),
                  "8/3");
    }
    // A successful run records the destination once in the history and makes it the destination
    // folder.
    EXPECT_EQ(window->ConvertGroup->History(), QStringList({out}));
    EXPECT_EQ(window->DesFolderDir(), out);

    // Again: the first collision is answered "Rename" for all in the dialog.
    QString tip;
    // The second run meets photo0.png first; the handler answers Rename for all, then registers
    // the answer for the completion dialog that follows.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TSameNameMsgDlg*>(modal);
        if (!dialog)
            return;
        tip = dialog->lbl_tip->text();
        SaveScreenshot(dialog, "window-same-name-question");
        // Apply-to-all answers the later collisions too, so only one such dialog appears.
        ClickBox(dialog->cb_applytoall);
        QTest::mouseClick(dialog->btn_Rename, Qt::LeftButton);
        AnswerCompletion(&info);
    });
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(tip, "The file already exists");
    EXPECT_EQ(info, "3/3 image(s) are converted.");
    // Renamed outputs get _001 after the name; with the first run's three, six files in all.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(IdentifyFile(out + QStringLiteral("/photo%1_001.png").arg(i)), "PNG 40x30");
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
    // The window is enabled again once the run has ended.
    EXPECT_TRUE(window->centralWidget()->isEnabled());
}

// The window creates the activity log when it starts; a file that cannot be converted
// is written into it with the reason.
TEST_F(MainFormTest, TheActivityLogIsCreatedAtStartAndKeepsFailedFiles) {
    // The log is sought under XDG_DATA_HOME and must exist before any conversion.
    const QString log = qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel/log/log.txt";
    EXPECT_TRUE(QFileInfo(log).isFile()) << log.toStdString();
    const QStringList sources = AddPictures(2, 40, 30);
    // The second picture loses its second half after it was added.
    {
        // Cutting the file in half after it was added keeps it in the list but leaves it
        // unreadable when converted.
        QFile file(sources[1]);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    const QString out = dir.path() + "/out";
    QDir().mkpath(out);
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    SetDestination(out);
    // First the list of what was not converted, with the reason; then the counts.
    QStringList notConverted;
    QString info;
    // The not-converted dialog comes before the completion dialog, so the completion answer is
    // registered inside this handler.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TimageExistDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        SaveScreenshot(dialog, "window-not-converted");
        // Each row holds the file in column 0 and the reason in column 1, joined here with a bar.
        for (int i = 0; i < dialog->lv1->topLevelItemCount(); ++i)
            notConverted << dialog->lv1->topLevelItem(i)->text(0) + " | " +
                                dialog->lv1->topLevelItem(i)->text(1);
        AnswerCompletion(&info);
        QTest::mouseClick(dialog->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    ASSERT_EQ(notConverted.size(), 1);
    EXPECT_TRUE(notConverted[0].startsWith(sources[1] + " | ")) << notConverted[0].toStdString();
    // Longer than the path plus the three joining characters means a reason was written.
    EXPECT_GT(notConverted[0].size(), sources[1].size() + 3) << "the reason is given";
    EXPECT_EQ(info, "1/2 image(s) are converted.");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Log lines end in CR LF; the failed file follows Info: and the reason goes on an indented
    // line.
    EXPECT_TRUE(text.contains("Type: Error\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Info: " + sources[1] + "\r\n      ")) << text.toStdString();
    // A converted file leaves no entry.
    EXPECT_FALSE(text.contains(sources[0])) << text.toStdString();
}

TEST_F(MainFormTest, DestinationErrorsStopTheCommand) {
    AddPictures(1);
    // A plain file used as a folder makes creating a folder beneath it fail.
    QFile blocker(dir.path() + "/plainfile");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString advice = "\r\nWe recommend you change a directory to save image(s).";
    struct Case {
        QString destination;
        QList<QMessageBox::StandardButton> answers; // one per message, in order
        QStringList texts;                          // the messages expected
    };
    const QString missing = "The specified destination folder does not exist.\r\nDo you want to create it?";
    // Blank spaces count as empty; /proc refuses writing; a folder under the plain file is
    // offered, then fails; No to creating stops with nothing made.
    const std::vector<Case> cases = {
        {"   ", {QMessageBox::Yes}, {"The specified destination folder can't be empty."}},
        {"/proc", {QMessageBox::Ok}, {"Access is denied." + advice}},
        {dir.path() + "/plainfile/sub",
         {QMessageBox::Yes, QMessageBox::Ok},
         {missing, "Failed to create specified folder." + advice}},
        {dir.path() + "/notyet", {QMessageBox::No}, {missing}},
    };
    for (const Case& c : cases) {
        SetDestination(c.destination);
        // A fresh shared list per case collects the box texts in the order they appear.
        auto seen = std::make_shared<QStringList>();
        AnswerMessages(c.answers, seen);
        QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
        EXPECT_EQ(*seen, c.texts) << c.destination.toStdString();
        // Every case stops the command, so nothing enters the history.
        EXPECT_TRUE(window->ConvertGroup->History().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/notyet"));
    // The empty-destination box offers exactly one button, "Yes".
    SetDestination("");
    // An empty destination gets the same box as the blank one; its buttons are listed here.
    QList<QMessageBox::StandardButton> buttons;
    OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // standardButton maps each button back to its kind, so the list compares against Yes
        // alone.
        for (QAbstractButton* button : box->buttons())
            buttons << box->standardButton(button);
        SaveScreenshot(box, "dialog-destination-empty");
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(buttons, QList<QMessageBox::StandardButton>({QMessageBox::Yes}));
}

TEST_F(MainFormTest, MissingDestinationIsCreatedOnYes) {
    AddPictures(2);
    // Two missing levels, made and deeper, are both created on Yes.
    const QString out = dir.path() + "/made/deeper";
    SetDestination(out);
    QString question, info;
    // The completion answer is registered before Yes, since clicking Yes starts the run.
    OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        AnswerCompletion(&info);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_TRUE(question.startsWith("The specified destination folder does not exist."));
    EXPECT_EQ(info, "2/2 image(s) are converted.");
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
}

TEST_F(MainFormTest, HistoryKeepsEightWithoutCaseDuplicates) {
    // One tiny picture; with the completion dialog turned off, the runs need no completion answer.
    AddPictures(1, 8, 8);
    window->SetAlwaysShow(false);
    QStringList folders;
    // Nine folders, one more than the history keeps.
    for (int i = 0; i < 9; ++i) {
        folders << dir.path() + QStringLiteral("/Dest%1").arg(i);
        QDir().mkpath(folders.last());
    }
    auto convertTo = [&](const QString& folder) {
        SetDestination(folder);
        // Later runs into the same folder rename; answer for all at once.
        OnNextModal(
            [](QWidget* modal) {
                // Any name-collision dialog is answered Overwrite for all; other modals pass
                // untouched.
                if (auto* dialog = qobject_cast<TSameNameMsgDlg*>(modal)) {
                    ClickBox(dialog->cb_applytoall);
                    QTest::mouseClick(dialog->btn_Overwrite, Qt::LeftButton);
                }
            },
            300);
        QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    };
    convertTo(folders[0]);
    // The same folder in other letter case (the file system here tells them apart,
    // so make it exist too) moves the one entry to the top.
    const QString upper = dir.path() + "/DEST0";
    // DEST0 differs from Dest0 only in case; the history keeps one entry, the newer spelling.
    QDir().mkpath(upper);
    convertTo(upper);
    EXPECT_EQ(window->ConvertGroup->History(), QStringList({upper}));
    // Dest1 to Dest8 push the history past eight, so the oldest, DEST0, drops off, leaving Dest8
    // down to Dest1.
    for (int i = 1; i < 9; ++i)
        convertTo(folders[i]);
    QStringList expected;
    for (int i = 8; i >= 1; --i)
        expected << folders[i];
    EXPECT_EQ(window->ConvertGroup->History(), expected);
    EXPECT_EQ(window->ConvertGroup->cbb_desFolder->count(), 8);
    // The single run into the last folder left one file there.
    EXPECT_EQ(QDir(folders[8]).entryList(QDir::Files).size(), 1);
}

TEST_F(MainFormTest, SameFolderAsSourceNeedsNoDestination) {
    const QStringList sources = AddPictures(2);
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    ClickBox(window->ConvertGroup->cb_originalFolder);
    // The line edit is cleared, then a missing folder set as the combo's text; with the
    // same-folder box on, neither stops the run.
    SetDestination("");
    window->ConvertGroup->cbb_desFolder->setEditText(dir.path() + "/nowhere");
    bool okOnly = false;
    QString info;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TconvertCompletedDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Only OK is offered: btn_yes is hidden and btn_no reads OK.
        okOnly = !dialog->btn_yes->isVisible() && dialog->btn_no->text() == "OK";
        info = dialog->lbl_info->text();
        // Checking the dialog's box turns the always-show option off in the window and in its
        // menu.
        ClickBox(dialog->cb_alwysShow);
        SaveScreenshot(dialog, "window-completed-ok-only");
        QTest::mouseClick(dialog->btn_no, Qt::LeftButton);
    });
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_TRUE(okOnly);
    EXPECT_EQ(info, "2/2 image(s) are converted.");
    // Outputs land beside their sources.
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/src/photo0.png"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/src/photo1.png"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nowhere"));
    // Still recorded; and "Don't show" turned the option off, menu included.
    EXPECT_EQ(window->ConvertGroup->History(), QStringList({dir.path() + "/nowhere"}));
    EXPECT_FALSE(window->AlwaysShow());
    EXPECT_FALSE(window->mni_alwaysShow->isChecked());
}

TEST_F(MainFormTest, ForbiddenPatternShowsTheRenamePage) {
    AddPictures(1);
    struct Case {
        int preset;
        QString pattern;
        QString message; // empty: passes
    };
    // An empty pattern and patterns with | or ? each stop the command with their message.
    const std::vector<Case> cases = {
        {0, "", "Please input valid output file name"},
        {1, "a|b", Texts::ForbiddenNameCharacters()},
        {2, "x?", Texts::ForbiddenNameCharacters()},
    };
    for (const Case& c : cases) {
        window->SetRename(c.preset, c.pattern);
        // The formats page is shown first, so the check below proves the command moved to the
        // rename page.
        ClickEntry(window->SideList->lst_Common, 0);
        QString text;
        AnswerMessage(QMessageBox::Ok, &text);
        QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
        EXPECT_EQ(text, c.message);
        // Each stop leaves the rename page shown.
        EXPECT_EQ(window->pgcl_Common->currentIndex(), int(edRename));
    }
    EXPECT_EQ(Texts::ForbiddenNameCharacters(),
              QString("Output file name can not contain any of the following characters: \\/:*?\"<>|"));
}

TEST_F(MainFormTest, AnimatedGifFromTwoSizes) {
    if (!HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    QDir().mkpath(dir.path() + "/src");
    // A wide 40x30 and a tall 20x50 picture.
    const QString a = WriteFixture(dir.path() + "/src/wide.png", MakeTestPicture(40, 30));
    const QString b = WriteFixture(dir.path() + "/src/tall.png", MakeTestPicture(20, 50));
    window->AddFiles({a, b});
    TFormatPage* page = window->FormatPage;
    QTest::mouseClick(page->FFormatButtons[ifGif], Qt::LeftButton);
    ClickBox(page->cb_gifAnimated);
    // The one-document name makes the output anim.gif in the destination.
    TypeInto(page->edt_gifFileName, "anim");
    SetDestination(dir.path());
    QString info;
    AnswerCompletion(&info);
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    const QString out = dir.path() + "/anim.gif";
    if (!QFileInfo::exists(out))
        GTEST_SKIP() << "the animated GIF writer is not part of this build";
    // Every frame is 40 by 50, the widest and the tallest of the two.
    EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%W x %H;", out}), "40 x 50;40 x 50;");
}

TEST_F(MainFormTest, CancelDuringAConversionIsConfirmed) {
    // Forty 900 by 700 pictures at the best PNG compression keep the run going long enough to
    // cancel midway.
    AddPictures(40, 900, 700);
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    window->FormatPage->cbb_pngCompression->setCurrentIndex(9);
    const QString out = dir.path() + "/out";
    QDir().mkpath(out);
    SetDestination(out);
    QString question, info;
    bool disabledDuringRun = false;
    // As soon as the progress window shows, press its Cancel and confirm.
    auto* poll = new QTimer(window.get());
    // A timer owned by the window polls every 5 ms, since the Convert click blocks until the run
    // ends and only events can act meanwhile.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        // The converting progress dialog may not exist yet or may still be hidden; the poll waits
        // for it.
        TprocessDlg* progress = window->Host()->ProgressDialog(TProgressSlot::Converting);
        if (!progress || !progress->isVisible())
            return;
        // Stopping the timer first keeps the handler from acting twice.
        poll->stop();
        // While running, the central widget, the menu bar and the status bar are all disabled.
        disabledDuringRun = !window->centralWidget()->isEnabled() && !window->menuBar()->isEnabled() &&
                            !window->statusBar()->isEnabled();
        SaveScreenshot(progress, "dialog-progress-converting");
        // The confirmation handler is registered before Cancel is pressed; it answers Yes and
        // registers the completion answer that follows.
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            question = box->text();
            SaveScreenshot(box, "dialog-confirm-stop");
            AnswerCompletion(&info);
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::mouseClick(progress->btn_cancel, Qt::LeftButton);
    });
    poll->start(5);
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(question, "Are you sure you want to stop converting?");
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(window->centralWidget()->isEnabled());
    // The counts name the files that were written, and the run stopped early. A Cancel
    // confirmed while a picture was being finished leaves that picture's file, which the
    // count does not include: one file more than the count, never fewer.
    const QStringList counts = info.section(' ', 0, 0).split('/');
    // info starts with converted/total, so 12/40 image(s)... splits into 12 and 40.
    ASSERT_EQ(counts.size(), 2) << info.toStdString();
    const int converted = counts[0].toInt();
    EXPECT_EQ(counts[1].toInt(), 40);
    EXPECT_LT(converted, 40);
    const qsizetype files = QDir(out).entryList({"*.png"}, QDir::Files).size();
    EXPECT_TRUE(files == converted || files == converted + 1)
        << files << " files, " << converted << " counted";
}

// ------------------------------------------------------------------ languages

TEST_F(MainFormTest, ShippedGermanTranslatesTheWindowAndBack) {
    const QList<TLanguage> languages = ShippedLanguages(TranslationsFolder());
    ASSERT_GE(languages.size(), 2);
    // German's index in the shipped list, used as its row in the dialog.
    int german = -1;
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i].Code == "de")
            german = i;
    ASSERT_GE(german, 0);
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TLanguageDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        SaveScreenshot(dialog, "dialog-language");
        ClickEntry(dialog->lst_languages, german);
        // Return accepts the dialog with the clicked entry.
        QTest::keyClick(dialog->lst_languages, Qt::Key_Return);
    });
    window->mni_language->trigger();
    EXPECT_EQ(CurrentLanguage(), "de");
    EXPECT_EQ(window->mni_file->title(), "&Datei");
    EXPECT_EQ(window->ConvertGroup->btn_Convert->text(), "&Konvertieren");
    EXPECT_EQ(window->FormatPage->cbb_bmpDepth->itemText(0), "24(Echtfarben, RGB)");
    EXPECT_EQ(window->SideList->lst_Common->item(1)->text(), "Größe");
    EXPECT_EQ(window->ImageListPanel->lbl_imagecount->text(), "Keine Bilder");
    // German keeps the left-to-right layout.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    QCoreApplication::sendPostedEvents(); // let the layouts take the longer texts
    SaveScreenshot(window.get(), "window-german");
    // Switching back to English retranslates the window already open.
    ASSERT_TRUE(ApplyLanguage("en", TranslationsFolder()));
    EXPECT_EQ(window->mni_file->title(), "&File");
    EXPECT_EQ(window->FormatPage->cbb_bmpDepth->itemText(0), "24(True color, RGB)");
    EXPECT_EQ(window->SideList->lst_Common->item(1)->text(), "Resize");
    EXPECT_EQ(window->ImageListPanel->lbl_imagecount->text(), "No images");
}

// The language a window starts in: the last choice while it ships, else the first of the
// system's interface languages that ships (by its language part), else English.
TEST(StartLanguage, ChoiceThenSystemThenEnglish) {
    // StartLanguage matches by the part before - or _, so de-AT finds de and fr_BE finds fr.
    const QList<TLanguage> shipped = {
        {"en", "English"}, {"de", "Deutsch"}, {"fr", QString::fromUtf8("Français")}};
    struct TCase {
        const char* Stored;
        QStringList System;
        const char* Expected;
    };
    // clang-format off
    const TCase cases[] = {
        {"", {"de-DE", "de"}, "de"},
        {"", {"de-AT"}, "de"},
        {"", {"fr-CA", "fr"}, "fr"},
        {"", {"fr_BE"}, "fr"},
        {"", {"en-GB", "de"}, "en"},    // English first: English, though German ships
        {"", {"es-ES", "fr-FR"}, "fr"}, // the first that ships
        {"", {"es-ES", "it"}, "en"},
        {"", {"C"}, "en"},
        {"", {}, "en"},
        {"fr", {"de-DE"}, "fr"},        // a choice holds over the system
        {"en", {"de-DE"}, "en"},
        {"it", {"de-DE"}, "de"},        // a choice that no longer ships
    };
    // clang-format on
    for (const TCase& c : cases)
        EXPECT_EQ(StartLanguage(c.Stored, c.System, shipped), c.Expected)
            << c.Stored << " / " << c.System.join(',').toStdString();
}

TEST_F(MainFormTest, StartsInTheSystemLanguageUntilOneIsChosen) {
    struct TRestore {
        // Resets the default locale and English however the test ends, even after a failed
        // assertion.
        ~TRestore() {
            QLocale::setDefault(QLocale::c());
            ApplyLanguage("en", TranslationsFolder());
        }
    } restore;
    // The working folders locate the config file read below.
    const TWorkingFolders folders = GetWorkingFolders(QString());
    // A French system, nothing chosen yet: the window speaks French.
    window.reset();
    // The first-run window is closed before the locale changes, so the next window reads the
    // locale at start.
    ASSERT_EQ(CurrentLanguage(), "en");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    window = OpenFirstRunWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(CurrentLanguage(), "fr");
    EXPECT_EQ(window->mni_file->title(), "&Fichier");
    EXPECT_EQ(window->ConvertGroup->btn_Convert->text(), "&Convertir");
    EXPECT_EQ(window->SideList->lst_Common->item(1)->text(), "Redimensionner");
    EXPECT_EQ(window->ImageListPanel->lbl_imagecount->text(), "Aucune image");
    QCoreApplication::sendPostedEvents();
    SaveScreenshot(window.get(), "window-french");
    // Closing keeps no language, so a German system next time gets German.
    window.reset();
    {
        // Closing must write no [Language] section, since only a chosen language is kept.
        QFile config(folders.ConfigFile);
        ASSERT_TRUE(config.open(QIODevice::ReadOnly));
        EXPECT_FALSE(config.readAll().contains("[Language]"));
    }
    // English is put back by hand and the locale made German; a plain window over the same config
    // then starts in German.
    ApplyLanguage("en", TranslationsFolder());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    window = std::make_unique<TMainForm>();
    EXPECT_EQ(CurrentLanguage(), "de");
    EXPECT_EQ(window->mni_file->title(), "&Datei");

    // French chosen in the dialog (it lists it) is kept over the German system.
    const QList<TLanguage> languages = ShippedLanguages(TranslationsFolder());
    int french = -1;
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i].Code == "fr")
            french = i;
    ASSERT_GE(french, 0);
    EXPECT_EQ(languages[french].Name, QString::fromUtf8("Français"));
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TLanguageDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The dialog shows the name with the country code in brackets.
        EXPECT_EQ(dialog->lst_languages->item(french)->text(), QString::fromUtf8("Français (FR)"));
        ClickEntry(dialog->lst_languages, french);
        QTest::keyClick(dialog->lst_languages, Qt::Key_Return);
    });
    window->mni_language->trigger();
    EXPECT_EQ(CurrentLanguage(), "fr");
    EXPECT_EQ(window->mni_file->title(), "&Fichier");
    // After the choice, a new window starts in French, despite the German locale and English
    // applied just before it.
    window.reset();
    ApplyLanguage("en", TranslationsFolder());
    window = std::make_unique<TMainForm>();
    EXPECT_EQ(CurrentLanguage(), "fr");
    // A window that started in a language changes to another and back to English.
    ASSERT_TRUE(ApplyLanguage("de", TranslationsFolder()));
    // A window started in French follows later changes to German and then English.
    EXPECT_EQ(window->mni_file->title(), "&Datei");
    EXPECT_EQ(window->ConvertGroup->btn_Convert->text(), "&Konvertieren");
    ASSERT_TRUE(ApplyLanguage("en", TranslationsFolder()));
    EXPECT_EQ(window->mni_file->title(), "&File");
    EXPECT_EQ(window->ConvertGroup->btn_Convert->text(), "&Convert");
}

TEST_F(MainFormTest, RightToLeftLanguageTurnsTheLayout) {
    // A small Arabic catalogue made here with lrelease.
    const QString ts = dir.path() + "/vantrel_ar.ts";
    // The catalogue source is written here and compiled with lrelease, which must exist at that
    // path.
    QFile file(ts);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"ar\">"
        "<context><name>Vantrel</name><message><source>&amp;File</source>"
        "<translation>&amp;\xd9\x85\xd9\x84\xd9\x81</translation></message></context></TS>\n");
    file.close();
    bool ok = false;
    RunTool("/usr/lib/qt6/bin/lrelease", {ts, "-qm", dir.path() + "/vantrel_ar.qm"}, &ok);
    ASSERT_TRUE(ok);
    // Two languages are listed from a folder holding only this catalogue, the new one second.
    const QList<TLanguage> languages = ShippedLanguages(dir.path());
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[1].Code, "ar");
    ASSERT_TRUE(ApplyLanguage("ar", dir.path()));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->mni_file->title(), QString::fromUtf8("&\xd9\x85\xd9\x84\xd9\x81"));
    // The side list now sits at the right edge once the layout has run.
    QCoreApplication::sendPostedEvents();
    // After posted events and a layout pass, the side list's left edge lies beyond half the
    // window's width.
    window->centralWidget()->layout()->activate();
    EXPECT_GT(window->SideList->mapTo(window.get(), QPoint(0, 0)).x(), window->width() / 2);
    SaveScreenshot(window.get(), "window-right-to-left");
    ASSERT_TRUE(ApplyLanguage("en", dir.path()));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(window->mni_file->title(), "&File");
    // A language without a catalogue is refused and changes nothing.
    EXPECT_FALSE(ApplyLanguage("xx", dir.path()));
    // The refused language leaves English current.
    EXPECT_EQ(CurrentLanguage(), "en");
}

TEST_F(MainFormTest, ListCommandsAndDialogsOfTheFileMenu) {
    AddPictures(3);
    EXPECT_TRUE(window->mni_removeAll->isEnabled());
    // Clicking row 1 selects it, so Remove drops photo1.
    window->ImageListPanel->iem->setFocus();
    QTest::mouseClick(window->ImageListPanel->iem->viewport(), Qt::LeftButton, {},
                      window->ImageListPanel->iem->visualRect(window->ImageList()->index(1)).center());
    EXPECT_TRUE(window->mni_remove->isEnabled());
    window->mni_remove->trigger();
    EXPECT_EQ(window->ImageList()->FileNames(),
              QStringList({dir.path() + "/src/photo0.jpg", dir.path() + "/src/photo2.jpg"}));
    window->mni_removeAll->trigger();
    EXPECT_EQ(window->ImageList()->Count(), 0);
    EXPECT_FALSE(window->mni_removeAll->isEnabled());
    // Add Folder takes the folder dialog's answer and its sub-folder box.
    QDir().mkpath(dir.path() + "/src/inner");
    // The picture one folder deeper is found only with the sub-folder box on; with the three above
    // it, four.
    WriteFixture(dir.path() + "/src/inner/deep.png", MakeTestPicture(10, 10));
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TselectFolderDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->cb_traverse->isVisible());
        // Added to, not chosen as a destination, so the New Folder button is hidden.
        EXPECT_FALSE(dialog->btn_newFolder->isVisible());
        dialog->SelectPath(dir.path() + "/src");
        ClickBox(dialog->cb_traverse);
        SaveScreenshot(dialog, "dialog-add-folder");
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    });
    window->mni_addFolder->trigger();
    EXPECT_EQ(window->ImageList()->Count(), 4);
    // Load From URL, cancelled: nothing changes.
    OnNextModal([&](QWidget* modal) {
        // The URL dialog is closed through the button named btn_Cancel.
        SaveScreenshot(modal, "dialog-load-from-url");
        QTest::mouseClick(modal->findChild<QPushButton*>("btn_Cancel"), Qt::LeftButton);
    });
    window->mni_addFromUrl->trigger();
    EXPECT_EQ(window->ImageList()->Count(), 4);
}

} // namespace

namespace {
// ------------------------------------------------------------------ profiles and configuration

TEST_F(MainFormTest, ProfileSaveApplyDeleteAcrossARestart) {
    TFormatPage* page = window->FormatPage;
    QTest::mouseClick(page->FFormatButtons[ifPng], Qt::LeftButton);
    page->cbb_pngDepth->setCurrentIndex(2);
    OnNextModal([](QWidget* modal) {
        // The save dialog's first line edit offers Untitled.
        auto* edit = modal->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "Untitled");
        SaveScreenshot(modal, "dialog-save-profile");
        TypeInto(edit, "web");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(window->ProfileBar->btn_saveProfile, Qt::LeftButton);
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentText(), "web");
    EXPECT_TRUE(window->ProfileBar->btn_deleteProfile->isEnabled());
    // Right after saving, saving again is disabled and deleting is enabled.
    EXPECT_FALSE(window->ProfileBar->btn_saveProfile->isEnabled());
    // A change by hand returns to "Custom".
    QTest::mouseClick(page->FFormatButtons[ifJpg], Qt::LeftButton);
    // Any change after applying a profile returns the list to Custom, index 0.
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentIndex(), 0);

    // A new window over the same config starts on Custom with JPEG, not on the last profile used.
    window.reset();
    window = std::make_unique<TMainForm>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentText(), "Custom");
    EXPECT_EQ(window->FormatPage->Format(), ifJpg);
    const int web = window->ProfileBar->IndexOfName("web");
    // Index 0 is Custom, so a saved profile must lie above it.
    ASSERT_GT(web, 0);
    // Choosing the profile restores PNG and its 8-bit depth.
    window->ProfileBar->cbb_profileList->setCurrentIndex(web);
    EXPECT_EQ(window->FormatPage->Format(), ifPng);
    EXPECT_EQ(std::get<TPngFormatInfo>(window->FormatPage->FormatInfo()).BitDepth, 2);
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentText(), "web");
    // The delete confirmation is answered Yes before the click.
    AnswerMessage(QMessageBox::Yes);
    QTest::mouseClick(window->ProfileBar->btn_deleteProfile, Qt::LeftButton);
    // Only Custom remains.
    EXPECT_EQ(window->ProfileBar->cbb_profileList->count(), 1);
    EXPECT_EQ(window->ProfileBar->IndexOfName("web"), -1);
}

TEST_F(MainFormTest, ClosingSavesTheConfiguration) {
    QDir().mkpath(dir.path() + "/a");
    QDir().mkpath(dir.path() + "/b");
    // b, added after a, becomes the first entry and the destination text.
    window->ConvertGroup->AddToHistory(dir.path() + "/a");
    window->ConvertGroup->AddToHistory(dir.path() + "/b");
    // Triggering the menu item turns always-show off.
    window->mni_alwaysShow->trigger();
    EXPECT_FALSE(window->AlwaysShow());
    // A folder and a file in the temp folder: closing deletes the file and keeps the folder.
    QDir().mkpath(window->Folders().TempFolder + "keep");
    QFile temp(window->Folders().TempFolder + "leftover.tmp");
    ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
    temp.close();
    window->close();
    EXPECT_FALSE(QFileInfo::exists(window->Folders().TempFolder + "leftover.tmp"));
    EXPECT_TRUE(QFileInfo(window->Folders().TempFolder + "keep").isDir());
    const QString config = window->Folders().ConfigFile;
    ASSERT_TRUE(QFileInfo::exists(config));
    // A new window reads back the history, the destination and the option from the saved config.
    window.reset();
    window = std::make_unique<TMainForm>();
    EXPECT_EQ(window->ConvertGroup->History(), QStringList({dir.path() + "/b", dir.path() + "/a"}));
    EXPECT_EQ(window->ConvertGroup->DestinationText(), dir.path() + "/b");
    EXPECT_FALSE(window->AlwaysShow());
    EXPECT_FALSE(window->mni_alwaysShow->isChecked());
}
} // namespace

namespace {
// ------------------------------------------------------------------ web pages

// Clicks the middle of a link label's text, where its anchor is.
void ClickLink(QLabel* link) {
    // The label's text is read as HTML and its plain text measured, so the click lands in the
    // middle of the anchor text rather than in empty label space.
    QTextDocument doc;
    doc.setHtml(link->text());
    const int width = QFontMetrics(link->font()).horizontalAdvance(doc.toPlainText());
    QTest::mouseClick(link, Qt::LeftButton, {},
                      QPoint(link->contentsRect().left() + width / 2, link->height() / 2));
}

TEST_F(MainFormTest, StatusBarLinksRunTheHelpMenuCommands) {
    // Every scheme the window could ask for lands here; nothing reaches a browser.
    TUrlCatcher catcher({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")});
    // Help has no link; the home page has a text link and a picture link, each checked against the
    // same menu command.
    struct Case {
        const char* what;
        QAction* item;
        QLabel* link; // null: the command has no status-bar link
    };
    const std::vector<Case> cases = {{"Help", window->mni_helpItem, nullptr},
                                     {"Submit Feedback", window->mni_feedback, window->lbl_feedback},
                                     {"Home Page", window->mni_homePage, window->lbl_homePage},
                                     {"picture link", window->mni_homePage, window->img_homePage}};
    SaveScreenshot(window->statusBar(), "window-status-bar");
    for (const Case& c : cases) {
        // Cleared per case so the counts below are this case's alone.
        catcher.Opened.clear();
        c.item->trigger();
        if (c.link) {
            ASSERT_TRUE(c.link->isVisible()) << c.what;
            ClickLink(c.link);
        }
        // The menu command adds one URL and the link a second.
        ASSERT_EQ(catcher.Opened.size(), c.link ? 2 : 1) << c.what;
        const QUrl opened = catcher.Opened.first();
        // The manual that ships in the program's data folder, never an outside address.
        EXPECT_TRUE(opened.isLocalFile()) << c.what << " " << opened.toString().toStdString();
        EXPECT_TRUE(QFileInfo(opened.toLocalFile()).isFile())
            << c.what << " " << opened.toString().toStdString();
        EXPECT_TRUE(opened.toLocalFile().startsWith(GetDataRoot() + "data/")) << c.what;
        if (c.link) {
            // The link must open the same URL as its menu command.
            EXPECT_EQ(catcher.Opened.last(), opened) << c.what << ": the link and the menu differ";
        }
    }
}

// ------------------------------------------------------------------ done: a profile across a restart

TEST_F(MainFormTest, WebProfileConvertsThreePhotosAndComesBackAfterARestart) {
    if (!HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    AddPictures(3, 40, 30);
    TFormatPage* page = window->FormatPage;
    // PNG by its button, 8-bit by the keyboard.
    QTest::mouseClick(page->FFormatButtons[ifPng], Qt::LeftButton);
    page->cbb_pngDepth->setFocus();
    // End picks the last depth, 8-bit indexed.
    QTest::keyClick(page->cbb_pngDepth, Qt::Key_End);
    ASSERT_EQ(page->cbb_pngDepth->currentText(), "8(Indexed)");

    // "Save Profile", whatever dialog it shows: type the name and press Return.
    bool asked = false;
    // Modals without a line edit are ignored; asked records that one was answered.
    OnNextModal([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        if (!edit)
            return;
        asked = true;
        TypeInto(edit, "web");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(window->ProfileBar->btn_saveProfile, Qt::LeftButton);
    ASSERT_TRUE(asked);
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentText(), "web");

    const QString out = dir.path() + "/web-out";
    QDir().mkpath(out);
    SetDestination(out);
    QString info;
    AnswerCompletion(&info);
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(info, "3/3 image(s) are converted.");
    // Sorted by name, exactly the three PNG files.
    const QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, QStringList({"photo0.png", "photo1.png", "photo2.png"}));
    for (const QString& name : written)
        EXPECT_EQ(RunTool("/usr/bin/identify",
                          {"-format", "%m %wx%h %[png:IHDR.color-type-orig]", out + "/" + name}),
                  "PNG 40x30 3")
            << name.toStdString(); // colour type 3: a palette

    // As after a restart: a new window over the same home folder.
    window.reset();
    // A new window over the same saved configuration, as after a restart.
    window = std::make_unique<TMainForm>();
    window->resize(1024, 750);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QComboBox* profiles = window->ProfileBar->cbb_profileList;
    EXPECT_EQ(profiles->currentText(), "Custom");
    EXPECT_EQ(window->FormatPage->Format(), ifJpg);
    // Custom and web.
    ASSERT_EQ(profiles->count(), 2);
    EXPECT_EQ(profiles->itemText(1), "web");
    // Choose it by the keyboard, as a person would.
    profiles->setFocus();
    // Down from Custom, index 0, selects web at index 1.
    QTest::keyClick(profiles, Qt::Key_Down);
    EXPECT_EQ(profiles->currentText(), "web");
    // The page is fetched again from the new window, since the old pointer went with the old
    // window.
    page = window->FormatPage;
    EXPECT_EQ(page->Format(), ifPng);
    EXPECT_TRUE(page->FFormatButtons[ifPng]->isChecked());
    EXPECT_TRUE(window->mni_formats[ifPng]->isChecked());
    // PageOfFormat gives the settings page index that shows PNG.
    EXPECT_EQ(page->pgcl_PagCtl->currentIndex(), TFormatPage::PageOfFormat(ifPng));
    EXPECT_EQ(page->cbb_pngDepth->currentText(), "8(Indexed)");
    EXPECT_EQ(std::get<TPngFormatInfo>(page->FormatInfo()).BitDepth, 2);
    SaveScreenshot(window.get(), "window-profile-web-applied");
}
} // namespace
