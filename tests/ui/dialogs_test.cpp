/*
 * Drives the window's dialogs and its host as a user would. Clicks, keys and typed text go through
 * QTest, while OnNextModal callbacks answer the dialogs that exec() opens and blocks on. The tests
 * cover the progress dialog's stop question, hold flag, count, file label and time-left estimate,
 * and the answer codes of the same-name and completed dialogs. They also cover the can't-add rows
 * and captions, the host's messages and collision replies, and folder selection with new folders,
 * places, a typed path and Escape.
 */
#include "engine/texts.h"
#include "support/widget_helpers.h"
#include "ui/dialogs/convert_completed_dlg.h"
#include "ui/dialogs/image_exist_dlg.h"
#include "ui/dialogs/process_dlg.h"
#include "ui/dialogs/same_name_msg_dlg.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/window_host.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Returns null when the modal is not a message box or has no such button.
QAbstractButton* ButtonOf(QWidget* box, QMessageBox::StandardButton which) {
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    return messageBox ? messageBox->button(which) : nullptr;
}

// This must be called before the call that opens the box, because that call blocks until the box
// closes. The texts are written through the pointers when the box appears, so the strings must
// outlive it.
void ClickWhenShown(QMessageBox::StandardButton which, QString* seenText = nullptr,
                    QString* seenTitle = nullptr) {
    OnNextModal([=](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (seenText)
                *seenText = box->text();
            if (seenTitle)
                *seenTitle = box->windowTitle();
        }
        // With no matching button, nothing is clicked.
        if (QAbstractButton* button = ButtonOf(modal, which))
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

TEST(ProcessDialogTest, CancelAsksOnlyWhileConverting) {
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    // The flag is shared with the dialog through SetFlags, and a Cancel click sets it.
    std::atomic<bool> flag{false};

    TprocessDlg adding(&window);
    adding.InitDialog(10, "Loading...", QString());
    // With the loading text and no hold flag, Cancel takes effect at once, without a question.
    adding.SetFlags({&flag});
    adding.show();
    adding.ProgressBarStep(3);
    EXPECT_EQ(adding.sg_progress->value(), 3);
    EXPECT_EQ(adding.lbl_tip->text(), "Loading...");
    SaveScreenshot(&adding, "dialog-progress-loading");
    QTest::mouseClick(adding.btn_cancel, Qt::LeftButton);
    EXPECT_TRUE(adding.IsCancel());
    EXPECT_TRUE(flag.load());

    // Reset, so the converting part starts from an uncancelled flag.
    flag = false;
    // While the question is open the run is held: it takes no new picture.
    std::atomic<bool> hold{false};
    TprocessDlg converting(&window);
    converting.InitDialog(5, Texts::Converting(), QString());
    // The second flag is the hold, set while the stop question is open.
    converting.SetFlags({&flag, &hold});
    converting.show();
    QString question;
    bool heldWhileAsking = false;
    // This runs inside the question's exec(), so the hold is read while the question is open.
    // Answering No lets the run go on and clears the hold.
    OnNextModal([&](QWidget* modal) {
        heldWhileAsking = hold.load();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            question = box->text();
        QTest::mouseClick(ButtonOf(modal, QMessageBox::No), Qt::LeftButton);
    });
    QTest::mouseClick(converting.btn_cancel, Qt::LeftButton);
    EXPECT_EQ(question, "Are you sure you want to stop converting?");
    EXPECT_TRUE(heldWhileAsking);
    EXPECT_FALSE(hold.load()) << "No lets the run go on";
    EXPECT_FALSE(converting.IsCancel());
    EXPECT_FALSE(flag.load());
    EXPECT_TRUE(converting.isVisible());

    // Yes on the second try cancels the run, clears the hold and closes the dialog.
    ClickWhenShown(QMessageBox::Yes);
    QTest::mouseClick(converting.btn_cancel, Qt::LeftButton);
    EXPECT_TRUE(converting.IsCancel());
    EXPECT_TRUE(flag.load());
    EXPECT_FALSE(hold.load());
    EXPECT_FALSE(converting.isVisible());
}

// Below the gauge: the file being converted, how many of how many are done and the time
// left, as the window's host shows them during a run.
TEST(ProcessDialogTest, ConvertingShowsTheFileTheCountAndTheTimeLeft) {
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    TWindowHost host(&window);
    std::atomic<bool> cancel{false};
    // BeginProgress through the window host creates the converting dialog with a total of 4, so
    // the count starts at "0 of 4".
    host.BeginProgress(TProgressSlot::Converting, 4, Texts::Converting(), TProgressFlags{&cancel});
    TprocessDlg* dialog = host.ProgressDialog(TProgressSlot::Converting);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lbl_count->text(), "0 of 4");
    EXPECT_TRUE(dialog->lbl_timeLeft->text().isEmpty()) << "no estimate before the first picture";
    EXPECT_FALSE(dialog->lbl_file->isVisible());
    // A 60-letter folder makes the full path wider than the label can show, so the checks below
    // see it shortened while the tooltip keeps it whole.
    const QString longPath = "/home/someone/" + QString(60, u'p') + "/holiday.jpg";
    host.SetFileLabel(Texts::ConvertingFile() + longPath);
    EXPECT_TRUE(dialog->lbl_file->isVisible());
    EXPECT_EQ(dialog->lbl_file->toolTip(), Texts::ConvertingFile() + longPath);
    // Shortened in the middle: the start and the file's own name stay readable.
    EXPECT_TRUE(dialog->lbl_file->text().startsWith(Texts::ConvertingFile() + "/home"))
        << dialog->lbl_file->text().toStdString();
    EXPECT_TRUE(dialog->lbl_file->text().endsWith("holiday.jpg")) << dialog->lbl_file->text().toStdString();
    // The shortened label must not ask for more width than the dialog has.
    EXPECT_LE(dialog->lbl_file->sizeHint().width(), dialog->width());
    // The short wait gives the first picture a measurable elapsed time, so an estimate can appear.
    QTest::qWait(30);
    host.StepProgress(TProgressSlot::Converting, 1);
    EXPECT_EQ(dialog->lbl_count->text(), "1 of 4");
    // One of four done after about 30 ms leaves an estimate far under ten seconds, hence the "0:0"
    // prefix.
    EXPECT_TRUE(dialog->lbl_timeLeft->text().startsWith("Time left: 0:0"))
        << dialog->lbl_timeLeft->text().toStdString();
    // Flushes posted layout events, so the labels have their final widths before they are compared
    // with their size hints.
    QCoreApplication::sendPostedEvents();
    for (QLabel* label : {dialog->lbl_file, dialog->lbl_count, dialog->lbl_timeLeft})
        EXPECT_GE(label->width(), label->sizeHint().width())
            << label->objectName().toStdString() << " is cut";
    SaveScreenshot(dialog, "dialog-progress-file");
    // Stepping by 3 reaches 4 of 4; with nothing left, the estimate is cleared.
    host.StepProgress(TProgressSlot::Converting, 3);
    EXPECT_EQ(dialog->lbl_count->text(), "4 of 4");
    EXPECT_TRUE(dialog->lbl_timeLeft->text().isEmpty()) << "nothing left";
    host.EndProgress(TProgressSlot::Converting);

    // The estimate: the time per picture so far, times the pictures left, rounded up.
    struct TCase {
        qint64 Elapsed;
        int Done, Total;
        const char* Left;
    };
    // 2000 ms for 1 picture is 2 s each, times 3 left, giving "0:06". 1 ms for 3 pictures rounds
    // up to "0:01". 3725000 ms for 1 of 2 is 3725 s, shown as "1:02:05" once past an hour. None
    // done or all done give an empty text.
    const TCase cases[] = {{2000, 1, 4, "0:06"},       {1, 3, 4, "0:01"}, {90000, 1, 2, "1:30"},
                           {3725000, 1, 2, "1:02:05"}, {5000, 0, 4, ""},  {5000, 4, 4, ""}};
    for (const TCase& c : cases)
        EXPECT_EQ(TprocessDlg::TimeLeftText(c.Elapsed, c.Done, c.Total), c.Left)
            << c.Elapsed << " " << c.Done;
}

TEST(SameNameDialogTest, EveryButtonGivesItsAnswer) {
    struct Case {
        const char* button;
        int result;
    } cases[] = {{"btn_Rename", 4}, {"btn_Overwrite", 1}, {"btn_Skip", 5}, {"btn_Cancel", 2}};
    // Each case uses a fresh dialog, ticks apply-to-all inside the modal callback and then clicks
    // the button. exec() must return that button's code, and the tick must still be set
    // afterwards.
    for (const auto& c : cases) {
        TSameNameMsgDlg dialog;
        dialog.Initialize(QString(), Texts::FileExistsInList(), true);
        dialog.SetFileName("/home/someone/Pictures/converted/photo.jpg");
        EXPECT_EQ(dialog.windowTitle(), "Such A File Already Exists");
        EXPECT_GE(dialog.minimumWidth(), 517);
        OnNextModal([&](QWidget* modal) {
            auto* applyToAll = modal->findChild<QCheckBox*>("cb_applytoall");
            // The click lands 8 pixels in, on the box itself, because a check box ignores clicks
            // in the empty room right of its text.
            QTest::mouseClick(applyToAll, Qt::LeftButton, {}, QPoint(8, applyToAll->height() / 2));
            if (QString(c.button) == "btn_Rename")
                SaveScreenshot(modal, "dialog-same-name");
            QTest::mouseClick(modal->findChild<QPushButton*>(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
        EXPECT_TRUE(dialog.GetApplyToALL());
    }
    // With the third Initialize argument false, the apply-to-all box is hidden.
    TSameNameMsgDlg single;
    single.Initialize(QString(), Texts::FileAlreadyExists(), false);
    EXPECT_TRUE(single.cb_applytoall->isHidden());
}

TEST(WindowHostTest, CollisionDialogAnswersTheEngine) {
    QMainWindow window;
    TWindowHost host(&window);
    // The host's collision question opens the same-name dialog. Skip is clicked without ticking
    // apply-to-all, so ApplyToAll comes back false.
    OnNextModal([](QWidget* modal) {
        EXPECT_TRUE(modal->findChild<QLabel*>("lbl_fileName")->text().contains("photo.jpg"));
        QTest::mouseClick(modal->findChild<QPushButton*>("btn_Skip"), Qt::LeftButton);
    });
    const TCollisionReply reply = host.AskNameCollision({Texts::FileAlreadyExists(), "/tmp/photo.jpg", true});
    EXPECT_EQ(reply.Answer, TCollisionAnswer::Skip);
    EXPECT_FALSE(reply.ApplyToAll);
}

TEST(WindowHostTest, MessagesCarryTheProductCaptionAndReturnTheButton) {
    QMainWindow window;
    TWindowHost host(&window);
    QString text, title;
    // No is clicked, so ShowMessage returns mbNo, and the box's title and text are captured for
    // the checks below.
    ClickWhenShown(QMessageBox::No, &text, &title);
    EXPECT_EQ(host.ShowMessage(TMsgKind::Warning, Texts::SourceVanished(), mbYes | mbNo), mbNo);
    EXPECT_EQ(title, "Vantrel");
    EXPECT_EQ(text, Texts::SourceVanished());
    ClickWhenShown(QMessageBox::Ok);
    EXPECT_EQ(host.ShowMessage(TMsgKind::Error, Texts::CannotOpenFile() + "x.jpg", mbOK), mbOK);
}

TEST(ImageExistDialogTest, RowsLabelAndCaption) {
    TimageExistDlg many;
    // One existing and two invalid files give three rows: the existing one first, then the invalid
    // ones in order, with the kind in column 1 and the path in column 0.
    many.FillFileList({"/a/exists.jpg"}, {"/a/bad1.jpg", "/a/bad2.png"});
    ASSERT_EQ(many.lv1->topLevelItemCount(), 3);
    EXPECT_EQ(many.lv1->topLevelItem(0)->text(1), "Existing image");
    EXPECT_EQ(many.lv1->topLevelItem(1)->text(1), "Invalid image");
    EXPECT_EQ(many.lv1->topLevelItem(2)->text(0), "/a/bad2.png");
    EXPECT_EQ(many.windowTitle(), "Can't Add These Images");
    EXPECT_EQ(many.lbl_fileList->text(), "Can't add these images to image list.");
    many.show();
    SaveScreenshot(&many, "dialog-cant-add-images");

    TimageExistDlg one;
    // A single file switches the caption and the label to the singular wording.
    one.FillFileList({}, {"/a/bad.jpg"});
    EXPECT_EQ(one.windowTitle(), "Can't Add This Image");
    EXPECT_EQ(one.lbl_fileList->text(), "Can't add this image to image list.");
}

TEST(CompletedDialogTest, CountsAndOkOnlyForm) {
    EXPECT_EQ(TconvertCompletedDlg::ResultText(4, 5), "4/5 image(s) are converted.");
    TconvertCompletedDlg dialog;
    dialog.Initialize(QString(), TconvertCompletedDlg::ResultText(4, 5));
    dialog.show();
    SaveScreenshot(&dialog, "dialog-completed");
    // Positions and height are taken before ShowOkOnly, to measure how far it moves things.
    const int noTop = dialog.btn_no->y(), boxTop = dialog.cb_alwysShow->y(), height = dialog.height();
    // The always-show box starts ticked, and a click on the box clears it.
    EXPECT_TRUE(dialog.AlwaysShow());
    QTest::mouseClick(dialog.cb_alwysShow, Qt::LeftButton, {}, QPoint(8, dialog.cb_alwysShow->height() / 2));
    EXPECT_FALSE(dialog.AlwaysShow());

    // OK-only hides Yes and the tip and relabels No as OK. It also lifts No and the check box by
    // 25 pixels and shrinks the dialog by 28.
    dialog.ShowOkOnly();
    EXPECT_TRUE(dialog.btn_yes->isHidden());
    EXPECT_TRUE(dialog.lbl_tip->isHidden());
    EXPECT_EQ(dialog.btn_no->text(), "OK");
    EXPECT_EQ(dialog.btn_no->y(), noTop - 25);
    EXPECT_EQ(dialog.cb_alwysShow->y(), boxTop - 25);
    EXPECT_EQ(dialog.height(), height - 28);
    SaveScreenshot(&dialog, "dialog-completed-ok-only");
    dialog.hide(); // exec() of a dialog already shown modeless never becomes the active modal
    OnNextModal(
        [](QWidget* modal) { QTest::mouseClick(modal->findChild<QPushButton*>("btn_no"), Qt::LeftButton); });
    // The button relabelled OK still returns the No code.
    EXPECT_EQ(dialog.exec(), TconvertCompletedDlg::mrNo);
}

TEST(SelectFolderDialogTest, NewFolderNamesAndSelection) {
    QTemporaryDir tmp;
    // An empty folder gives the plain name; with that name and "(1)" taken, the next name is
    // "(2)".
    EXPECT_EQ(NextNewFolderName(tmp.path()), "New Folder");
    QDir(tmp.path()).mkdir("New Folder");
    QDir(tmp.path()).mkdir("New Folder(1)");
    EXPECT_EQ(NextNewFolderName(tmp.path()), "New Folder(2)");

    QDir(tmp.path()).mkpath("pick/me");
    // The trailing slashes are removed in the path that comes back.
    QString path = tmp.path() + "/pick/me///";
    bool recursive = false;
    // This runs inside SelectFolder's exec(). The flags ask for subfolders, OK and Cancel but not
    // New Folder, so that button is hidden. Ticking the subfolder box makes recursive come back
    // true.
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TselectFolderDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->btn_ok->isEnabled());
        EXPECT_TRUE(dialog->cb_traverse->isVisible());
        EXPECT_FALSE(dialog->btn_newFolder->isVisible()); // not asked for
        SaveScreenshot(modal, "dialog-select-folder");
        // A check box only reacts on its box and text, not on the rest of its row.
        QTest::mouseClick(dialog->cb_traverse, Qt::LeftButton, {},
                          QPoint(8, dialog->cb_traverse->height() / 2));
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(SelectFolder(path, recursive, QString(), sfShowSubfolders | sfShowOk | sfShowCancel,
                             "Select A Folder", nullptr));
    EXPECT_EQ(path, tmp.path() + "/pick/me");
    EXPECT_TRUE(recursive);

    // New Folder in the current folder creates the next free name and selects it.
    TselectFolderDlg dialog;
    // "New Folder(2)" is the next free name, because "New Folder" and "New Folder(1)" were made
    // above; the dialog then selects the new folder.
    dialog.SelectPath(tmp.path());
    dialog.NewFolderClick();
    EXPECT_TRUE(QFileInfo(tmp.path() + "/New Folder(2)").isDir());
    EXPECT_EQ(dialog.CurrentPath(), tmp.path() + "/New Folder(2)");

    // Cancel leaves the path as it was.
    QString unchanged = tmp.path();
    // Escape rejects the dialog, so SelectFolder returns false and the path keeps its value.
    OnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_FALSE(SelectFolder(unchanged, recursive, QString(), 14, QString(), nullptr));
    EXPECT_EQ(unchanged, tmp.path());
}

// The dialog opens at the folder it is given, with the usual places beside the tree and
// a path field above it that takes a typed folder.
TEST(SelectFolderDialogTest, PlacesAndAPathField) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("start/here");
    QDir(tmp.path()).mkpath("typed/folder");
    // Makes sure a Pictures folder exists under home before FolderPlaces is called.
    QDir().mkpath(QDir::homePath() + "/Pictures");
    const QList<TFolderPlace> places = FolderPlaces();
    QStringList names;
    for (const TFolderPlace& place : places)
        names << place.Name;
    // Home comes first and a File System place is among them; every place must be an existing
    // folder.
    ASSERT_GE(places.size(), 2);
    EXPECT_EQ(places.first().Name, "Home");
    EXPECT_EQ(places.first().Path, QDir::homePath());
    EXPECT_TRUE(names.contains("File System"));
    for (const TFolderPlace& place : places)
        EXPECT_TRUE(QFileInfo(place.Path).isDir()) << place.Path.toStdString();

    QString path = tmp.path() + "/start/here";
    bool recursive = false;
    QString shownAtStart, problem;
    bool placeSelects = false;
    // Checked inside the dialog: the field shows the start path, and a click on the first place
    // selects home in both tree and field. A missing typed folder is refused with a message and
    // leaves home current. OK then takes the typed folder without Enter.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TselectFolderDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownAtStart = dialog->edt_path->text();
        EXPECT_EQ(dialog->lst_places->count(), places.size());
        SaveScreenshot(dialog, "dialog-select-folder-places");
        // A place selects its folder in the tree and in the field.
        QListWidgetItem* home = dialog->lst_places->item(0);
        // The click goes to the centre of the item's rect in viewport coordinates, where the list
        // items receive mouse input.
        QTest::mouseClick(dialog->lst_places->viewport(), Qt::LeftButton, {},
                          dialog->lst_places->visualItemRect(home).center());
        placeSelects =
            dialog->CurrentPath() == QDir::homePath() && dialog->edt_path->text() == QDir::homePath();
        // A folder that does not exist is said beside the field and is not taken.
        TypeInto(dialog->edt_path, tmp.path() + "/nowhere");
        QTest::keyClick(dialog->edt_path, Qt::Key_Return);
        // This stays empty if the problem label is hidden, which then fails the check against the
        // expected message.
        problem = dialog->lbl_pathProblem->isVisible() ? dialog->lbl_pathProblem->text() : QString();
        EXPECT_EQ(dialog->CurrentPath(), QDir::homePath());
        // A typed folder is taken by OK without Enter.
        TypeInto(dialog->edt_path, tmp.path() + "/typed/folder");
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(
        SelectFolder(path, recursive, QString(), sfShowOk | sfShowCancel, "Select A Folder", nullptr));
    EXPECT_EQ(shownAtStart, tmp.path() + "/start/here");
    EXPECT_TRUE(placeSelects);
    EXPECT_EQ(problem, "The folder \"" + tmp.path() + "/nowhere\" does not exist.");
    EXPECT_EQ(path, tmp.path() + "/typed/folder");
}

TEST(SelectFolderDialogTest, EscapeEndsANameEditBeforeItClosesTheDialog) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkdir("kept");
    QString path = tmp.path() + "/kept";
    bool recursive = false;
    bool openAfterFirstEscape = false;
    bool wasEditing = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TselectFolderDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Activates the dialog and focuses the tree, so F2 reaches its current item.
        QApplication::setActiveWindow(dialog);
        dialog->TreeView->setFocus();
        QTest::keyClick(dialog->TreeView, Qt::Key_F2); // starts editing the folder's name
        QWidget* editor = dialog->focusWidget();
        // Editing is detected by focus moving to a child editor inside the tree rather than
        // staying on the tree itself.
        wasEditing = editor && editor != dialog->TreeView && dialog->TreeView->isAncestorOf(editor);
        if (wasEditing) {
            QTest::keyClicks(editor, "renamed");
            // This first Escape is expected only to cancel the name edit; the dialog must still be
            // open afterwards.
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        openAfterFirstEscape = dialog->isVisible();
        // The second Escape, sent to the tree, closes the dialog, so SelectFolder returns false.
        QTest::keyClick(dialog->TreeView, Qt::Key_Escape);
    });
    EXPECT_FALSE(SelectFolder(path, recursive, QString(), 15, QString(), nullptr));
    EXPECT_TRUE(wasEditing);
    EXPECT_TRUE(openAfterFirstEscape);
    EXPECT_EQ(path, tmp.path() + "/kept");
    EXPECT_TRUE(QFileInfo(tmp.path() + "/kept").isDir()); // the edit was cancelled, nothing renamed
    // Only the one folder remains, so there was neither a rename nor a new folder.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"kept"}));
}

} // namespace
