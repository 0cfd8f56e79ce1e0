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
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

QAbstractButton* ButtonOf(QWidget* box, QMessageBox::StandardButton which) {
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    return messageBox ? messageBox->button(which) : nullptr;
}

void ClickWhenShown(QMessageBox::StandardButton which, QString* seenText = nullptr, QString* seenTitle = nullptr) {
    OnNextModal([=](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (seenText)
                *seenText = box->text();
            if (seenTitle)
                *seenTitle = box->windowTitle();
        }
        if (QAbstractButton* button = ButtonOf(modal, which))
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

TEST(ProcessDialogTest, CancelAsksOnlyWhileConverting) {
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    std::atomic<bool> flag{false};

    TprocessDlg adding(&window);
    adding.InitDialog(10, "Loading...", QString());
    adding.SetFlags({&flag});
    adding.show();
    adding.ProgressBarStep(3);
    EXPECT_EQ(adding.sg_progress->value(), 3);
    EXPECT_EQ(adding.lbl_tip->text(), "Loading...");
    SaveScreenshot(&adding, "dialog-progress-loading");
    QTest::mouseClick(adding.btn_cancel, Qt::LeftButton);
    EXPECT_TRUE(adding.IsCancel());
    EXPECT_TRUE(flag.load());

    flag = false;
    // While the question is open the run is held: it takes no new picture.
    std::atomic<bool> hold{false};
    TprocessDlg converting(&window);
    converting.InitDialog(5, Texts::Converting(), QString());
    converting.SetFlags({&flag, &hold});
    converting.show();
    QString question;
    bool heldWhileAsking = false;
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

    ClickWhenShown(QMessageBox::Yes);
    QTest::mouseClick(converting.btn_cancel, Qt::LeftButton);
    EXPECT_TRUE(converting.IsCancel());
    EXPECT_TRUE(flag.load());
    EXPECT_FALSE(hold.load());
    EXPECT_FALSE(converting.isVisible());
}

TEST(SameNameDialogTest, EveryButtonGivesItsAnswer) {
    struct Case {
        const char* button;
        int result;
    } cases[] = {{"btn_Rename", 4}, {"btn_Overwrite", 1}, {"btn_Skip", 5}, {"btn_Cancel", 2}};
    for (const auto& c : cases) {
        TSameNameMsgDlg dialog;
        dialog.Initialize(QString(), Texts::FileExistsInList(), true);
        dialog.SetFileName("/home/someone/Pictures/converted/photo.jpg");
        EXPECT_EQ(dialog.windowTitle(), "Such A File Already Exists");
        EXPECT_GE(dialog.minimumWidth(), 517);
        OnNextModal([&](QWidget* modal) {
            auto* applyToAll = modal->findChild<QCheckBox*>("cb_applytoall");
            QTest::mouseClick(applyToAll, Qt::LeftButton, {}, QPoint(8, applyToAll->height() / 2));
            if (QString(c.button) == "btn_Rename")
                SaveScreenshot(modal, "dialog-same-name");
            QTest::mouseClick(modal->findChild<QPushButton*>(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
        EXPECT_TRUE(dialog.GetApplyToALL());
    }
    TSameNameMsgDlg single;
    single.Initialize(QString(), Texts::FileAlreadyExists(), false);
    EXPECT_TRUE(single.cb_applytoall->isHidden());
}

TEST(WindowHostTest, CollisionDialogAnswersTheEngine) {
    QMainWindow window;
    TWindowHost host(&window);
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
    ClickWhenShown(QMessageBox::No, &text, &title);
    EXPECT_EQ(host.ShowMessage(TMsgKind::Warning, Texts::SourceVanished(), mbYes | mbNo), mbNo);
    EXPECT_EQ(title, "Vantrel");
    EXPECT_EQ(text, Texts::SourceVanished());
    ClickWhenShown(QMessageBox::Ok);
    EXPECT_EQ(host.ShowMessage(TMsgKind::Error, Texts::CannotOpenFile() + "x.jpg", mbOK), mbOK);
}

TEST(ImageExistDialogTest, RowsLabelAndCaption) {
    TimageExistDlg many;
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
    const int noTop = dialog.btn_no->y(), boxTop = dialog.cb_alwysShow->y(), height = dialog.height();
    EXPECT_TRUE(dialog.AlwaysShow());
    QTest::mouseClick(dialog.cb_alwysShow, Qt::LeftButton, {}, QPoint(8, dialog.cb_alwysShow->height() / 2));
    EXPECT_FALSE(dialog.AlwaysShow());

    dialog.ShowOkOnly();
    EXPECT_TRUE(dialog.btn_yes->isHidden());
    EXPECT_TRUE(dialog.lbl_tip->isHidden());
    EXPECT_EQ(dialog.btn_no->text(), "OK");
    EXPECT_EQ(dialog.btn_no->y(), noTop - 25);
    EXPECT_EQ(dialog.cb_alwysShow->y(), boxTop - 25);
    EXPECT_EQ(dialog.height(), height - 28);
    SaveScreenshot(&dialog, "dialog-completed-ok-only");
    dialog.hide(); // exec() of a dialog already shown modeless never becomes the active modal
    OnNextModal([](QWidget* modal) { QTest::mouseClick(modal->findChild<QPushButton*>("btn_no"), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), TconvertCompletedDlg::mrNo);
}

TEST(SelectFolderDialogTest, NewFolderNamesAndSelection) {
    QTemporaryDir tmp;
    EXPECT_EQ(NextNewFolderName(tmp.path()), "New Folder");
    QDir(tmp.path()).mkdir("New Folder");
    QDir(tmp.path()).mkdir("New Folder(1)");
    EXPECT_EQ(NextNewFolderName(tmp.path()), "New Folder(2)");

    QDir(tmp.path()).mkpath("pick/me");
    QString path = tmp.path() + "/pick/me///";
    bool recursive = false;
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TselectFolderDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->btn_ok->isEnabled());
        EXPECT_TRUE(dialog->cb_traverse->isVisible());
        EXPECT_FALSE(dialog->btn_newFolder->isVisible()); // not asked for
        SaveScreenshot(modal, "dialog-select-folder");
        // A check box only reacts on its box and text, not on the rest of its row.
        QTest::mouseClick(dialog->cb_traverse, Qt::LeftButton, {}, QPoint(8, dialog->cb_traverse->height() / 2));
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(SelectFolder(path, recursive, QString(), sfShowSubfolders | sfShowOk | sfShowCancel,
                             "Select A Folder", nullptr));
    EXPECT_EQ(path, tmp.path() + "/pick/me");
    EXPECT_TRUE(recursive);

    // New Folder in the current folder creates the next free name and selects it.
    TselectFolderDlg dialog;
    dialog.SelectPath(tmp.path());
    dialog.NewFolderClick();
    EXPECT_TRUE(QFileInfo(tmp.path() + "/New Folder(2)").isDir());
    EXPECT_EQ(dialog.CurrentPath(), tmp.path() + "/New Folder(2)");

    // Cancel leaves the path as it was.
    QString unchanged = tmp.path();
    OnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_FALSE(SelectFolder(unchanged, recursive, QString(), 14, QString(), nullptr));
    EXPECT_EQ(unchanged, tmp.path());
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
        QApplication::setActiveWindow(dialog);
        dialog->TreeView->setFocus();
        QTest::keyClick(dialog->TreeView, Qt::Key_F2); // starts editing the folder's name
        QWidget* editor = dialog->focusWidget();
        wasEditing = editor && editor != dialog->TreeView && dialog->TreeView->isAncestorOf(editor);
        if (wasEditing) {
            QTest::keyClicks(editor, "renamed");
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        openAfterFirstEscape = dialog->isVisible();
        QTest::keyClick(dialog->TreeView, Qt::Key_Escape);
    });
    EXPECT_FALSE(SelectFolder(path, recursive, QString(), 15, QString(), nullptr));
    EXPECT_TRUE(wasEditing);
    EXPECT_TRUE(openAfterFirstEscape);
    EXPECT_EQ(path, tmp.path() + "/kept");
    EXPECT_TRUE(QFileInfo(tmp.path() + "/kept").isDir()); // the edit was cancelled, nothing renamed
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"kept"}));
}

} // namespace
