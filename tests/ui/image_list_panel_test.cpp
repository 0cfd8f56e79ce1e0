// The "Image List" panel driven by real events over real files: both view modes, every
// command, the enabling rules, thumbnails, drops, vanished and undecodable files.
#include "batch/run_preparation.h"
#include "engine/rotation_list.h"
#include "engine/rounding.h"
#include "engine/texts.h"
#include "first_run_window.h"
#include "library/image_list_model.h"
#include "library/preview_manager.h"
#include "support/exiftool.h"
#include "support/fixtures.h"
#include "support/widget_helpers.h"
#include "ui/convert_group.h"
#include "ui/dialogs/image_exist_dlg.h"
#include "ui/dialogs/process_dlg.h"
#include "ui/imagelist/add_images_dialog.h"
#include "ui/imagelist/drop_area.h"
#include "ui/imagelist/image_list_commands.h"
#include "ui/imagelist/image_list_panel.h"
#include "ui/imagelist/image_list_view.h"
#include "ui/imagelist/list_tip.h"
#include "ui/imagelist/thumbnail_delegate.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/pages/format_page.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "ui/window_host.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// A landscape scene a camera might take: sky, sun, hills, a house.
QImage Scene(int width, int height, int seed) {
    // Each seed shifts the sky hue to 200 + (seed * 7) % 30 and the hill hue to 100 + (seed * 11)
    // % 40; seed 3, for instance, gives a sky hue of 221. Every file thus differs while the
    // drawing stays reproducible.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv(200 + seed * 7 % 30, 160, 230));
    sky.setColorAt(1, QColor::fromHsv(40, 60, 250));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(255, 214, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(width * 0.75, height * 0.25), width * 0.08, width * 0.08);
    QPainterPath hills;
    hills.moveTo(0, height * 0.65);
    hills.cubicTo(width * 0.3, height * 0.45, width * 0.6, height * 0.85, width, height * 0.6);
    hills.lineTo(width, height);
    hills.lineTo(0, height);
    p.fillPath(hills, QColor::fromHsv(100 + seed * 11 % 40, 150, 140));
    p.fillRect(QRectF(width * 0.2, height * 0.5, width * 0.15, height * 0.15), QColor(180, 60, 50));
    p.setBrush(QColor(90, 50, 40));
    p.drawPolygon(QPolygonF({QPointF(width * 0.18, height * 0.5), QPointF(width * 0.275, height * 0.4),
                             QPointF(width * 0.37, height * 0.5)}));
    return image;
}

// A logo with a transparent background.
QImage Logo(int side) {
    // The corners stay fully transparent, so a PNG of it keeps an alpha channel, which the
    // screenshot test expects in its thumbnail.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(31, 111, 208, 230));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(side * 0.1, side * 0.1, side * 0.8, side * 0.8));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRect(QRectF(side * 0.35, side * 0.3, side * 0.3, side * 0.4));
    return image;
}

class ImageListPanelTest : public ::testing::Test {
protected:
    // Every test gets a fresh first-run window. The panel, the list model and the view are cached
    // because nearly every step reaches them.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        panel = window->ImageListPanel;
        list = window->ImageList();
        view = panel->iem;
    }

    // Creates any sub-folder in the name first, so names such as "mixed/good0.jpg" work. Writes at
    // quality 90.
    QString Write(const QString& name, const QImage& image) {
        const QString path = dir.path() + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        return WriteFixture(path, image, 90);
    }

    // The index is padded to two digits, e.g. prefix "more" and i 1 give more01.jpg, so name order
    // equals add order.
    QStringList AddScenes(int count, const QString& prefix = "photo", int width = 64, int height = 48) {
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << Write(QStringLiteral("%1%2.jpg").arg(prefix).arg(i, 2, 10, QLatin1Char('0')),
                           Scene(width, height, i));
        window->AddFiles(files);
        Settle();
        return files;
    }

    // Lets the follow-up steps that wait for the event loop run.
    static void Settle() { QTest::qWait(20); }

    // Waits up to 30 seconds for the rows currently on screen only. first is clamped at 0, and
    // when no row is visible the loop is empty and the wait ends at once.
    bool WaitForThumbnails() {
        return QTest::qWaitFor(
            [&] {
                const auto [first, last] = view->VisibleRows();
                for (int row = std::max(0, first); row <= last; ++row)
                    if (list->ThumbnailState(row) != TZoImageListModel::tsReady)
                        return false;
                return true;
            },
            30000);
    }

    // Scrolling first puts the row inside the viewport, so the centre of its visual rectangle is a
    // point the click can hit.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        view->scrollTo(list->index(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(list->index(row)).center());
        Settle();
    }

    // The preview button toggles between the grid and the strip, so two calls return to the
    // starting mode.
    void SwitchMode() {
        QTest::mouseClick(panel->btn_preview, Qt::LeftButton);
        Settle();
    }

    // File names only, without folders, so the expectations stay independent of the temporary
    // folder.
    QStringList Names() const {
        QStringList names;
        for (const QString& file : list->FileNames())
            names << QFileInfo(file).fileName();
        return names;
    }

    QList<int> Selected() const { return list->SelectedRows(); }

    // Reads the turn stored for the file in the window's settings.
    float Rotation(const QString& file) const {
        return GetRotation(&window->Settings()->Settings().Rotations, file);
    }

    // The drag-enter must be accepted, or the drop that follows would not count. Both events go
    // straight to the view area's middle.
    void Drop(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPointF at(panel->gp_view->width() / 2, panel->gp_view->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(panel->gp_view, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(panel->gp_view, &drop);
        Settle();
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> window;
    TImageListPanel* panel = nullptr;
    TZoImageListModel* list = nullptr;
    TImageListView* view = nullptr;
};

// ------------------------------------------------------------------ the list's states

TEST_F(ImageListPanelTest, EmptyListShowsTheTipAndOffersOnlyAdding) {
    EXPECT_TRUE(panel->pl_tip->isVisible());
    EXPECT_EQ(panel->pl_tip->lbl_Tip->text(), "Click here to add images");
    EXPECT_EQ(panel->pl_tip->lbl_dragTip->text(), "or drag&drop your images here ");
    EXPECT_EQ(panel->lbl_imagecount->text(), "No images");
    // Every remove command, in both the panel's menus and the window's, plus the sort menu, must
    // be off while the list is empty.
    const QList<QAction*> offItems = {
        panel->mni_removeRemove, panel->mni_removeAll,  panel->mni_iemRemove,         panel->mni_iemRemoveAll,
        window->mni_remove,      window->mni_removeAll, panel->mni_Sort->menuAction()};
    for (QAction* item : offItems)
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    for (QToolButton* button :
         {panel->btn_sort, panel->btn_Remove, panel->btn_ImageFront, panel->btn_ImageBack,
          panel->btn_rotateLeft, panel->btn_rotateRight, panel->btn_rotateAll})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(panel->btn_Add->isEnabled());
    SaveScreenshot(window.get(), "image-list-empty");

    // A click on the tip, in either mode, opens the Add dialog; it fits the screen and its
    // filter of all supported files still names every extension.
    for (int mode = 0; mode < 2; ++mode) {
        bool opened = false;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TAddImagesDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            // The width the dialog asks for: a window manager gives it that much.
            const QRect screen = dialog->screen()->availableGeometry();
            // On a screen narrower than 1024 the requested width must still fit the screen.
            EXPECT_LE(dialog->sizeHint().width(), std::min(screen.width(), 1024));
            EXPECT_LE(dialog->frameGeometry().width(), screen.width());
            EXPECT_EQ(dialog->windowTitle(), "Select images");
            const QStringList filters = dialog->nameFilters();
            ASSERT_FALSE(filters.isEmpty());
            // The first filter is the one of all supported files; a sample of extensions from
            // different families must be in it.
            for (const char* ext : {"*.jpg", "*.tiff", "*.cr2", "*.psd", "*.miff"})
                EXPECT_TRUE(filters.first().contains(QLatin1String(ext))) << ext;
            // The combo is checked only when a child with that object name exists.
            if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
                EXPECT_EQ(types->currentText(), "All Supported Files");
            }
            if (mode == 0)
                SaveScreenshot(dialog, "dialog-add-images");
            dialog->reject();
        });
        // The click lands in the middle of the tip panel.
        QTest::mouseClick(panel->pl_tip, Qt::LeftButton, {}, panel->pl_tip->rect().center());
        EXPECT_TRUE(opened) << mode;
        EXPECT_EQ(list->Count(), 0);
        // Switching after each pass makes the second pass run in the other mode.
        SwitchMode();
    }
}

TEST_F(ImageListPanelTest, OneEntryThenMoveLimitsInBothModes) {
    AddScenes(1);
    EXPECT_EQ(panel->lbl_imagecount->text(), "1 images");
    EXPECT_FALSE(panel->pl_tip->isVisible());
    EXPECT_EQ(list->SelectedIndex(), 0); // the first entry is selected after adding
    EXPECT_FALSE(panel->btn_ImageFront->isEnabled());
    EXPECT_FALSE(panel->btn_ImageBack->isEnabled());
    EXPECT_TRUE(panel->btn_rotateLeft->isEnabled());
    EXPECT_TRUE(window->mni_remove->isEnabled());

    // The three new entries are appended after photo00.jpg.
    AddScenes(3, "more");
    EXPECT_EQ(Names(), QStringList({"photo00.jpg", "more00.jpg", "more01.jpg", "more02.jpg"}));
    for (int mode = 0; mode < 2; ++mode) {
        // Grid: photo00 moves back to row 1, then more02 at row 3 moves front to row 2, giving
        // more00, photo00, more02, more01. The strip then moves more00 back and more01 front,
        // restoring the first order.
        ClickRow(0);
        EXPECT_FALSE(panel->btn_ImageFront->isEnabled()) << mode;
        ASSERT_TRUE(panel->btn_ImageBack->isEnabled()) << mode;
        QTest::mouseClick(panel->btn_ImageBack, Qt::LeftButton);
        Settle();
        EXPECT_EQ(list->SelectedIndex(), 1);
        EXPECT_EQ(Selected(), QList<int>({1}));
        ClickRow(3);
        EXPECT_FALSE(panel->btn_ImageBack->isEnabled()) << mode;
        QTest::mouseClick(panel->btn_ImageFront, Qt::LeftButton);
        Settle();
        EXPECT_EQ(list->SelectedIndex(), 2);
        SwitchMode();
    }
    // Each mode moved one entry back and another forward, and undid the other's moves.
    EXPECT_EQ(Names(), QStringList({"photo00.jpg", "more00.jpg", "more01.jpg", "more02.jpg"}));
    // In the grid, two selected entries cannot move.
    ASSERT_EQ(panel->ViewMode(), TImageListPanel::vmThumbnail);
    // A second entry is added to the selection with Ctrl.
    ClickRow(1);
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QList<int>({1, 2}));
    EXPECT_FALSE(panel->btn_ImageFront->isEnabled());
    EXPECT_FALSE(panel->btn_ImageBack->isEnabled());
    // In the strip only one entry is ever selected, so moving is allowed again.
    SwitchMode();
    EXPECT_EQ(Selected().size(), 1);
    EXPECT_TRUE(panel->btn_ImageFront->isEnabled());
}

TEST_F(ImageListPanelTest, SortingKeepsTheSelectionAndBothMenusCheckAlike) {
    QStringList made;
    // A day back, so all four modification times lie in the past.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    // Names and modification times in different orders.
    const struct {
        const char* Name;
        int Minutes;
    } entries[] = {{"delta.jpg", 3}, {"bravo.jpg", 1}, {"alpha.jpg", 4}, {"charlie.jpg", 2}};
    for (const auto& e : entries) {
        const QString path = Write(e.Name, Scene(64, 48, e.Minutes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Each file's modification time is set to base plus its minutes.
        ASSERT_TRUE(file.setFileTime(base.addSecs(60 * e.Minutes), QFileDevice::FileModificationTime));
        made << path;
    }
    window->AddFiles(made);
    Settle();
    // Concatenates the checked key and "/" with the checked order of menu set 0 (the button's
    // menu) or 1 (the context menu). "Name/Ascending" means both are checked there.
    auto checks = [&](int which) {
        QString text;
        for (QAction* key : panel->FSortKeys[size_t(which)])
            if (key->isChecked())
                text += key->text();
        for (QAction* order : panel->FSortOrders[size_t(which)])
            if (order->isChecked())
                text += u'/' + order->text();
        return text;
    };
    EXPECT_EQ(checks(0), "Name/Ascending");

    // Grid: bravo and charlie selected; "Descending" chosen from the context menu.
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    panel->FSortOrders[1][1]->trigger();
    Settle();
    // Descending by name moves the two selected files to rows 2 and 1, and the selection follows
    // them to {1, 2}.
    EXPECT_EQ(Names(), QStringList({"delta.jpg", "charlie.jpg", "bravo.jpg", "alpha.jpg"}));
    EXPECT_EQ(Selected(), QList<int>({1, 2}));
    EXPECT_EQ(checks(0), "Name/Descending");
    EXPECT_EQ(checks(1), "Name/Descending");
    // "Date Modified" from the button's menu: both menus, and the newest first.
    panel->FSortKeys[0][1]->trigger();
    Settle();
    // Newest first: alpha (4 minutes) leads and bravo (1) comes last, so charlie and bravo are now
    // rows 2 and 3.
    EXPECT_EQ(Names(), QStringList({"alpha.jpg", "delta.jpg", "charlie.jpg", "bravo.jpg"}));
    EXPECT_EQ(Selected(), QList<int>({2, 3}));
    EXPECT_EQ(checks(1), "Date Modified/Descending");
    EXPECT_EQ(checks(0), checks(1));

    // Preview mode: the previewed file stays previewed.
    SwitchMode();
    ClickRow(1); // delta
    // The order is set from the button's menu and the key from the context menu; both menus must
    // still agree afterwards.
    panel->FSortOrders[0][0]->trigger();
    panel->FSortKeys[1][0]->trigger();
    Settle();
    EXPECT_EQ(Names(), QStringList({"alpha.jpg", "bravo.jpg", "charlie.jpg", "delta.jpg"}));
    // made[0] is delta.jpg, the previewed file, now at row 3.
    EXPECT_EQ(list->FileName(list->SelectedIndex()), made[0]);
    EXPECT_EQ(Selected(), QList<int>({3}));
    EXPECT_EQ(checks(0), "Name/Ascending");
    EXPECT_EQ(checks(1), "Name/Ascending");
}

// ------------------------------------------------------------------ turning

TEST_F(ImageListPanelTest, TurnsWorkOnAFreshThumbnailAndReachTheConversion) {
    const QStringList files = AddScenes(2, "photo", 64, 48);
    // The turns are made on a finished thumbnail, so the thumbnail itself has to turn.
    ASSERT_TRUE(WaitForThumbnails());
    ClickRow(0);
    // The reference image before any turn.
    const QImage unturned = list->DecodedThumbnail(0);
    ASSERT_FALSE(unturned.isNull());
    // Four left turns come back to 0 and the unturned thumbnail.
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseClick(panel->btn_rotateLeft, Qt::LeftButton);
        Settle();
        // Each left turn adds 90, and the fourth gives 0 rather than 360.
        EXPECT_FLOAT_EQ(Rotation(files[0]), i == 4 ? 0.0f : 90.0f * i) << i;
        // Width and height swap after odd turns only.
        EXPECT_EQ(list->Thumbnail(0).size(),
                  i % 2 ? QSize(unturned.height(), unturned.width()) : unturned.size());
    }
    EXPECT_EQ(list->Thumbnail(0), unturned);
    // Only the selected entry is turned.
    EXPECT_FLOAT_EQ(Rotation(files[1]), 0);
    // The rotations are the window's settings, so they are no profile change.
    EXPECT_EQ(window->ProfileBar->cbb_profileList->currentIndex(), 0);

    // In preview mode a right turn also turns the preview.
    SwitchMode();
    // The spy records the angle the preview is told to turn by.
    QSignalSpy turned(window->ListCommands(), &TImageListCommands::PreviewRotated);
    QTest::mouseClick(panel->btn_rotateRight, Qt::LeftButton);
    Settle();
    ASSERT_EQ(turned.size(), 1);
    // A right turn is reported as -90.
    EXPECT_FLOAT_EQ(turned.at(0).at(0).toFloat(), -90);
    // After four left turns and one right turn, the thumbnail equals the reference turned
    // clockwise on screen, which is Qt's rotate(90) with y pointing down.
    EXPECT_EQ(list->Thumbnail(0), unturned.transformed(QTransform().rotate(90)));

    // The conversion takes the turn: the 64 x 48 picture comes out 48 x 64.
    if (!HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    const QString out = dir.path() + "/out";
    QDir().mkpath(out);
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifPng], Qt::LeftButton);
    TypeInto(window->ConvertGroup->cbb_desFolder->lineEdit(), out);
    QString info;
    // The completion message blocks the click, so its answer is registered first and fills info.
    AnswerCompletion(&info);
    QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(info, "2/2 image(s) are converted.");
    // The net right turn makes photo00 come out upright at 48 x 64, while the untouched photo01
    // keeps 64 x 48.
    EXPECT_EQ(IdentifyFile(out + "/photo00.png"), "PNG 48x64");
    EXPECT_EQ(IdentifyFile(out + "/photo01.png"), "PNG 64x48");
}

TEST_F(ImageListPanelTest, RotateAllShowsProgressAndCancelKeepsWhatWasDone) {
    const QStringList files = AddScenes(8);
    // All entries, half a turn, with the "Rotating..." progress.
    QString caption;
    int steps = 0;
    // A zero-interval timer fires on each pass of the event loop that runs while the command
    // works, so it can read the progress dialog during the run.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (TprocessDlg* dialog = window->Host()->ProgressDialog(TProgressSlot::Adding)) {
            caption = dialog->lbl_tip->text();
            // The largest maximum seen is kept: one step per file, 8 in all.
            steps = std::max(steps, dialog->sg_progress->maximum());
            // The window body must stay disabled for as long as the dialog shows.
            EXPECT_FALSE(window->centralWidget()->isEnabled());
        }
    });
    watch.start(0);
    panel->mni_rotateAll180->trigger();
    watch.stop();
    EXPECT_EQ(caption, "Rotating...");
    EXPECT_EQ(steps, 8);
    for (const QString& file : files)
        EXPECT_FLOAT_EQ(Rotation(file), 180) << file.toStdString();
    EXPECT_TRUE(window->centralWidget()->isEnabled());

    // Cancel once the first step shows: the turns made so far stay, the rest never happen.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        TprocessDlg* dialog = window->Host()->ProgressDialog(TProgressSlot::Adding);
        if (dialog && dialog->sg_progress->value() >= 1) {
            cancel.stop();
            QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
        }
    });
    cancel.start(0);
    // A left turn on top of 180 gives 270 for each file reached before the cancel.
    panel->mni_rotateAllLeft->trigger();
    cancel.stop();
    int turned = 0;
    for (const QString& file : files)
        turned += Rotation(file) == 270 ? 1 : 0;
    // At least one turn was made, and not all eight.
    EXPECT_GE(turned, 1);
    EXPECT_LT(turned, 8);
    // The turns go in list order, so the first turned files are 270 and the rest keep 180.
    for (int i = 0; i < files.size(); ++i)
        EXPECT_FLOAT_EQ(Rotation(files[i]), i < turned ? 270 : 180) << i;
    // After cancelling, the progress dialog is gone and the window is usable again.
    EXPECT_EQ(window->Host()->ProgressDialog(TProgressSlot::Adding), nullptr);
    EXPECT_TRUE(window->centralWidget()->isEnabled());
}

// ------------------------------------------------------------------ adding and removing

TEST_F(ImageListPanelTest, DropsAddFilesAndFoldersWithoutSubfoldersInBothModes) {
    for (int mode = 0; mode < 2; ++mode) {
        // A separate root per pass keeps the second mode's files apart from the first's.
        const QString root = QStringLiteral("drop%1").arg(mode);
        // a.jpg lies directly in the dropped folder, while sub/b.png lies one level deeper and
        // must not be added.
        const QString folder = Write(root + "/folder/a.jpg", Scene(40, 30, 1));
        Write(root + "/folder/sub/b.png", Scene(40, 30, 2));
        // The upper-case extension is still recognised as a picture.
        const QString loose = Write(root + "/loose.PNG", Scene(40, 30, 3));
        // A text file dropped with the pictures is ignored.
        const QString notes = dir.path() + u'/' + root + "/notes.txt";
        QFile text(notes);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        Drop({QFileInfo(folder).absolutePath(), notes, loose});
        // The files first, then each folder.
        EXPECT_EQ(Names(), QStringList({"loose.PNG", "a.jpg"})) << mode;
        // Empties the list so that the second pass starts from nothing.
        window->RemoveAllClick();
        SwitchMode();
    }
}

TEST_F(ImageListPanelTest, CommandLineItemsStartInTheList) {
    const QString folder = QFileInfo(Write("args/one.jpg", Scene(40, 30, 1))).absolutePath();
    Write("args/deeper/two.jpg", Scene(40, 30, 2));
    const QString file = Write("three.png", Scene(40, 30, 3));
    const QString before = QDir::currentPath();
    // "three.png" is relative, so the current folder is set to dir while the items are added and
    // restored right after.
    QDir::setCurrent(dir.path());
    // The missing folder adds nothing, and the folder adds only one.jpg, not deeper/two.jpg.
    window->AddItems({"three.png", folder, dir.path() + "/missing-folder"});
    QDir::setCurrent(before);
    Settle();
    EXPECT_EQ(list->FileNames(), QStringList({file, folder + "/one.jpg"}));
}

TEST_F(ImageListPanelTest, RemoveByKeyMenuAndContextMenu) {
    AddScenes(5);
    // Delete removes the selection and selects the entry that took its place.
    ClickRow(1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Names(), QStringList({"photo00.jpg", "photo02.jpg", "photo03.jpg", "photo04.jpg"}));
    EXPECT_EQ(Selected(), QList<int>({1}));
    // A right-button press selects the entry under the pointer; on empty room, none.
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, view->visualRect(list->index(3)).center());
    Settle();
    EXPECT_EQ(Selected(), QList<int>({3}));
    EXPECT_TRUE(panel->mni_iemRemove->isEnabled());
    // An open popup would take the next mouse events, so it is closed.
    if (QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        shown->close();
    // Three pixels inside the viewport's bottom-right corner, below the four remaining cells.
    QTest::mousePress(view->viewport(), Qt::RightButton, {},
                      QPoint(view->viewport()->width() - 3, view->viewport()->height() - 3));
    Settle();
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_FALSE(panel->mni_iemRemove->isEnabled());
    EXPECT_TRUE(panel->mni_iemRemoveAll->isEnabled());
    if (QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        shown->close();
    // A double-click opens the Add dialog.
    bool opened = false;
    OnNextModal([&](QWidget* modal) {
        opened = qobject_cast<TAddImagesDialog*>(modal) != nullptr;
        // Cancelling keeps the list as it is.
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list->index(0)).center());
    EXPECT_TRUE(opened);
    // Remove All from the context menu forgets the turns and the cached previews.
    ClickRow(0);
    QTest::mouseClick(panel->btn_rotateLeft, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(window->Settings()->Settings().Rotations.InfoList.empty());
    EXPECT_GT(window->PreviewManager()->CachedCount(), 0);
    panel->mni_iemRemoveAll->trigger();
    Settle();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(window->Settings()->Settings().Rotations.InfoList.empty());
    EXPECT_EQ(window->PreviewManager()->CachedCount(), 0);
    EXPECT_EQ(panel->lbl_imagecount->text(), "No images");
    EXPECT_TRUE(panel->pl_tip->isVisible());
}

TEST_F(ImageListPanelTest, FilesDeletedOnDiskLeaveTheListWithTheirTurns) {
    const QStringList files = AddScenes(4);
    ClickRow(2);
    QTest::mouseClick(panel->btn_rotateLeft, Qt::LeftButton);
    Settle();
    ASSERT_FLOAT_EQ(Rotation(files[2]), 90);
    // The file goes from disk only; the list still holds it.
    ASSERT_TRUE(QFile::remove(files[2]));
    // The next view change (here a resize of the window) finds it gone.
    window->resize(window->width() + 20, window->height());
    // Up to 10 seconds for the view change to drop the missing file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->Count() == 3; }, 10000));
    EXPECT_EQ(Names(), QStringList({"photo00.jpg", "photo01.jpg", "photo03.jpg"}));
    // Its 90-degree turn is gone: a missing entry reads as 0 and the rotation list is empty.
    EXPECT_FLOAT_EQ(Rotation(files[2]), 0);
    EXPECT_TRUE(window->Settings()->Settings().Rotations.InfoList.empty());
    EXPECT_FALSE(window->PreviewManager()->IsCached(files[2]));
    EXPECT_EQ(panel->lbl_imagecount->text(), "3 images");
    // When the last ones go, the list is empty and says so.
    QSignalSpy emptied(window->ListCommands(), &TImageListCommands::ListEmptied);
    // Files 0, 1 and 3 go as well; files[2] was removed already.
    for (int i : {0, 1, 3})
        ASSERT_TRUE(QFile::remove(files[i]));
    view->verticalScrollBar()->setValue(0);
    // Another view change, back to the former width, makes the view find them gone.
    window->resize(window->width() - 20, window->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->Count() == 0; }, 10000));
    // The list empties once, so ListEmptied is emitted once.
    EXPECT_EQ(emptied.size(), 1);
    EXPECT_EQ(panel->lbl_imagecount->text(), "No images");
    EXPECT_TRUE(panel->pl_tip->isVisible());
}

TEST_F(ImageListPanelTest, ClosingWhileThumbnailsAndPreviewsAreMadeWaitsForNothing) {
    QStringList files;
    for (int i = 0; i < 30; ++i)
        files << Write(QStringLiteral("big/p%1.jpg").arg(i), Scene(2400, 1800, i));
    window->AddFiles(files);
    // Thumbnails are still pending and previews are being cached when the window is destroyed.
    EXPECT_GT(list->PendingThumbnails(), 0);
    EXPECT_GT(window->PreviewManager()->CachedCount(), 0);
    QElapsedTimer clock;
    clock.start();
    window.reset();
    // The running decodes stop at their next progress report.
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(ImageListPanelTest, RubberBandSelectsSeveralInTheGridOnly) {
    AddScenes(6);
    // From the empty room below the cells up to the middle of the first one.
    const QPoint from(view->viewport()->width() - 5, view->viewport()->height() - 5);
    const QPoint to = view->visualRect(list->index(0)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // (to - from) * step / 10 walks a tenth of the way per move, so the band grows over ten moves.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(view->viewport(), from + (to - from) * step / 10);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    Settle();
    // The band from the bottom-right corner to the first cell's middle covers all six cells.
    EXPECT_EQ(Selected(), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(panel->btn_ImageFront->isEnabled());
    EXPECT_TRUE(panel->btn_rotateLeft->isEnabled());
    // Turning the grid's selection turns each of them.
    QTest::mouseClick(panel->btn_rotateLeft, Qt::LeftButton);
    Settle();
    for (const QString& file : list->FileNames())
        EXPECT_FLOAT_EQ(Rotation(file), 90) << file.toStdString();
    // The strip keeps one.
    SwitchMode();
    EXPECT_EQ(Selected().size(), 1);
}

TEST_F(ImageListPanelTest, AnUndecodableFileAmongGoodOnesIsRemovedAndReportedOnce) {
    QStringList good;
    for (int i = 0; i < 6; ++i)
        good << Write(QStringLiteral("mixed/good%1.jpg").arg(i), Scene(320, 240, i));
    // A sound header with most of the picture data cut off: it passes the add.
    QFile whole(good[0]);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString broken = dir.path() + "/mixed/broken.jpg";
    QFile cut(broken);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // A third of a good JPEG's bytes, keeping its header.
    cut.write(bytes.left(bytes.size() / 3));
    cut.close();

    QStringList reported;
    int reports = 0;
    // std::function lets the lambda call itself: after each report it registers a new answer, so a
    // second report would be answered and counted too. Each wait lasts up to 15 seconds.
    std::function<void()> answer = [&] {
        OnNextModal(
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<TimageExistDlg*>(modal);
                // Any other modal is left unanswered and not counted.
                if (!dialog)
                    return;
                ++reports;
                // Each reported row is read as its first and second columns joined by " | ".
                for (int i = 0; i < dialog->lv1->topLevelItemCount(); ++i)
                    reported << dialog->lv1->topLevelItem(i)->text(0) + " | " +
                                    dialog->lv1->topLevelItem(i)->text(1);
                SaveScreenshot(dialog, "dialog-undecodable-thumbnail");
                QTest::mouseClick(dialog->btn_Ok, Qt::LeftButton);
                answer();
            },
            15000);
    };
    answer();
    window->AddItems({dir.path() + "/mixed"});
    // Right after the add all seven are listed, the broken file among them.
    EXPECT_EQ(list->Count(), 7);
    // Up to 20 seconds for its thumbnail to fail and be reported.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 20000));
    QTest::qWait(600); // no second report follows
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("broken.jpg")) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains(Texts::InvalidImage())) << reported[0].toStdString();
    // The broken file left the list, and the count label follows.
    EXPECT_EQ(list->Count(), 6);
    EXPECT_FALSE(list->Contains(broken));
    EXPECT_EQ(panel->lbl_imagecount->text(), "6 images");
    ASSERT_TRUE(WaitForThumbnails());
}

// ------------------------------------------------------------------ how the cells look

TEST_F(ImageListPanelTest, CellsKeepTheirSizeCaptionsAndAClearSelection) {
    QStringList files;
    // A long name, a portrait, and a picture smaller than a cell.
    files << Write("wide_landscape_picture_with_a_long_name_0001.jpg", Scene(300, 200, 1));
    files << Write("tall.jpg", Scene(200, 300, 2));
    files << Write("tiny.png", Scene(20, 12, 3));
    window->AddFiles(files);
    // Right after adding, before any thumbnail exists: every cell has its full size.
    for (int row = 0; row < list->Count(); ++row)
        EXPECT_EQ(view->visualRect(list->index(row)).size(), TImageListPanel::kGridCell) << row;
    // The cell size must not change once the thumbnails arrive either.
    ASSERT_TRUE(WaitForThumbnails());
    Settle();
    for (int row = 0; row < list->Count(); ++row)
        EXPECT_EQ(view->visualRect(list->index(row)).size(), TImageListPanel::kGridCell) << row;

    // The caption lies below the picture area, and the picture of a portrait keeps out of it.
    const QRect cell = view->visualRect(list->index(1));
    // Splits the cell into a picture area and a caption line below it.
    const auto layout = TThumbnailDelegate::Layout(cell, view->fontMetrics());
    EXPECT_LT(layout.Picture.bottom(), layout.Caption.top());
    // Fits the thumbnail's size into the picture area.
    const QRect picture = TThumbnailDelegate::PictureRect(list->Thumbnail(1).size(), layout.Picture);
    EXPECT_LE(picture.bottom(), layout.Picture.bottom());
    EXPECT_EQ(picture.height(), layout.Picture.height()); // a portrait fills the height

    // The caption is drawn: dark text pixels in the caption line of every cell, and a
    // long name keeps its end.
    ClickRow(2);
    const QImage shot = view->viewport()->grab().toImage();
    for (int row = 0; row < list->Count(); ++row) {
        const auto rowLayout =
            TThumbnailDelegate::Layout(view->visualRect(list->index(row)), view->fontMetrics());
        int dark = 0;
        // Counts pixels with a grey value below 100 in the caption line; more than 20 means text
        // was drawn there.
        for (int y = rowLayout.Caption.top(); y <= rowLayout.Caption.bottom(); ++y)
            for (int x = rowLayout.Caption.left(); x <= rowLayout.Caption.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(dark, 20) << row;
    }
    // Eliding on the left with the cell's font metrics keeps the end of the long name, which is
    // what tells pictures from one camera apart.
    const QString shown =
        view->fontMetrics().elidedText(QFileInfo(files[0]).fileName(), Qt::ElideLeft, layout.Caption.width());
    EXPECT_TRUE(shown.endsWith("_0001.jpg")) << shown.toStdString();

    // A selected cell stands out from an unselected one.
    auto background = [&](int row) {
        const QRect r = view->visualRect(list->index(row));
        return QColor(shot.pixel(r.left() + 5, r.top() + 5));
    };
    const QColor on = background(2), off = background(0);
    // The sum of the three channel differences must exceed 60.
    const int distance = std::abs(on.red() - off.red()) + std::abs(on.green() - off.green()) +
                         std::abs(on.blue() - off.blue());
    EXPECT_GT(distance, 60) << on.name().toStdString() << " vs " << off.name().toStdString();
}

TEST_F(ImageListPanelTest, ModeSwitchesKeepTheSelectionCentredAndTheStripFollowsTheSplitter) {
    // Sixty entries make row 45 lie off screen at the start, so each mode has to scroll to it.
    AddScenes(60);
    ClickRow(45);
    // Centred along the way the view scrolls, once it has its size and its cells their
    // places: down the grid, along the strip.
    auto centred = [&] {
        const QRect cell = view->visualRect(list->index(45));
        const QPoint middle = view->viewport()->rect().center();
        return view->Layout() == TImageListView::lyGrid
                   ? std::abs(cell.center().y() - middle.y()) <= cell.height() / 2 + 4
                   : std::abs(cell.center().x() - middle.x()) <= cell.width() / 2 + 4;
    };
    // Four switches end in the starting mode, and the selection must survive each one.
    for (int i = 0; i < 4; ++i) {
        SwitchMode();
        EXPECT_EQ(list->SelectedIndex(), 45) << i;
        EXPECT_EQ(Selected(), QList<int>({45})) << i;
        // Up to 2 seconds, since sizes and cell places settle after the switch.
        EXPECT_TRUE(QTest::qWaitFor(centred, 2000)) << i;
    }
    // Preview mode: the strip is 105 high with 80 x 70 cells and a horizontal bar.
    SwitchMode();
    ASSERT_EQ(panel->ViewMode(), TImageListPanel::vmPreview);
    EXPECT_EQ(panel->btn_preview->text(), "Thumbnail");
    EXPECT_TRUE(panel->pl_preview->isVisible());
    EXPECT_EQ(view->height(), TImageListPanel::kStripHeight);
    EXPECT_EQ(view->CellSize(), TImageListPanel::kStripCell);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    // The wheel scrolls the strip sideways.
    const int before = view->horizontalScrollBar()->value();
    // No pixel delta and an angle delta of (0, -120), one notch turned down. The horizontal bar is
    // expected to move 120 to the right, clamped at its maximum.
    QWheelEvent wheel(QPointF(20, 20), view->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->horizontalScrollBar()->value(),
              std::min(before + 120, view->horizontalScrollBar()->maximum()));
    // Dragging the splitter far up stops at half the view area; the cells grow with it.
    QSplitterHandle* handle = panel->spl_view->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // 900 pixels up is farther than the area allows, so the limit decides the height.
    QTest::mouseMove(handle, grip - QPoint(0, 900));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 900));
    Settle();
    const int area = panel->gp_view->height();
    EXPECT_NEAR(view->height(), area / 2, 1);
    // The cells scale 70 per 105 of strip height and keep 80 x 70 proportions. A 210-high strip,
    // for example, gives cells 140 high and 160 wide.
    const int cellHeight = RoundHalfEven(view->height() * 70.0L / 105);
    EXPECT_EQ(view->CellSize(), QSize(RoundHalfEven(cellHeight * 80.0L / 70), cellHeight));
    SaveScreenshot(window.get(), "image-list-strip-enlarged");
    // Opening a page other than Formats keeps preview mode and locks the switch.
    window->ShowPage(edResize);
    EXPECT_FALSE(panel->btn_preview->isEnabled());
    window->ShowPage(edFormat);
    EXPECT_TRUE(panel->btn_preview->isEnabled());
}

TEST_F(ImageListPanelTest, ScreenshotsOfBothModesWithPhotos) {
    QStringList files;
    for (int i = 0; i < 5; ++i)
        files << Write(QStringLiteral("shots/landscape%1.jpg").arg(i), Scene(1600, 1200, i));
    files << Write("shots/portrait.jpg", Scene(1200, 1600, 7));
    const QString turned = Write("shots/camera_turned.jpg", Scene(1600, 1200, 9));
    if (HaveTool("/usr/bin/exiftool")) {
        // Writes the EXIF Orientation tag as a number. The thumbnail is expected to stand upright
        // from it, as a portrait.
        ASSERT_TRUE(SetMetadata(turned, {"-Orientation#=6"}));
    }
    files << turned;
    files << Write("shots/logo_transparent.png", Logo(600));
    files << Write("shots/a_very_long_file_name_from_a_camera_IMG_20240612_153022.jpg", Scene(1600, 900, 3));
    window->AddFiles(files);
    ASSERT_TRUE(WaitForThumbnails());
    // Two entries are selected so the screenshots show a selection spanning several cells.
    ClickRow(1);
    ClickRow(6, Qt::ControlModifier);
    Settle();
    // The turned photo stands upright: a portrait thumbnail.
    const QImage upright = list->Thumbnail(6);
    EXPECT_GT(upright.height(), upright.width());
    // The logo's PNG keeps its transparency in the thumbnail.
    EXPECT_TRUE(list->Thumbnail(7).hasAlphaChannel());
    SaveScreenshot(window.get(), "image-list-thumbnails");
    SaveScreenshot(panel, "image-list-thumbnails-panel");
    SwitchMode();
    ASSERT_TRUE(WaitForThumbnails());
    Settle();
    SaveScreenshot(window.get(), "image-list-preview-mode");
    SaveScreenshot(panel, "image-list-preview-mode-panel");
}

TEST_F(ImageListPanelTest, ButtonsKeepTheirTextsAtTheSmallestWindowInGerman) {
    AddScenes(3);
    // English comes first as the reference, then German with its longer labels.
    for (const char* code : {"en", "de"}) {
        ASSERT_TRUE(ApplyLanguage(code, TranslationsFolder())) << code;
        for (int mode = 0; mode < 2; ++mode) {
            // 1024 x 750 is the size OpenFirstRunWindow gives the window, the smallest it allows.
            window->resize(1024, 750);
            Settle();
            // Every visible tool button must be at least as wide as its size hint, so no label is
            // cut.
            for (QToolButton* button : panel->findChildren<QToolButton*>()) {
                if (button->isVisible()) {
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << code << " " << button->objectName().toStdString();
                }
            }
            SaveScreenshot(panel,
                           QStringLiteral("image-list-%1-%2").arg(code).arg(mode ? "preview" : "thumbnails"));
            // Two switches per language bring the panel back to the mode it started in.
            SwitchMode();
        }
    }
    // German is still active, and in this mode the button names the preview mode.
    EXPECT_EQ(panel->btn_preview->text(), "Vorschau");
    EXPECT_EQ(panel->lbl_imagecount->text(), "3 Bilder");
    // Switches back to English, which the last checks read.
    ASSERT_TRUE(ApplyLanguage("en", TranslationsFolder()));
    EXPECT_EQ(panel->btn_preview->text(), "Preview");
    EXPECT_EQ(panel->btn_rotateAll->toolTip(), "Rotate All");
}

} // namespace
