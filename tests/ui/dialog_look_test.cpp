// Every dialog of the window, in the shipped skin, in English and in German: no text
// cut off, no control over another or outside the window, every control reachable
// with Tab, and a screenshot of each under build/screenshots.
#include "engine/texts.h"
#include "engine/working_folders.h"
#include "look_checks.h"
#include "support/widget_helpers.h"
#include "ui/dialogs/about_dlg.h"
#include "ui/dialogs/convert_completed_dlg.h"
#include "ui/dialogs/image_exist_dlg.h"
#include "ui/dialogs/load_from_url_dlg.h"
#include "ui/dialogs/process_dlg.h"
#include "ui/dialogs/same_name_msg_dlg.h"
#include "ui/dialogs/same_profile_name_dlg.h"
#include "ui/dialogs/save_profile_dlg.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// The controls Tab reaches from the focused one. A label with links takes several
// presses (one per link), so this keeps pressing well past one round.
QSet<QWidget*> TabReach(QWidget* window, int presses) {
    // Each press records the focused widget and then moves focus on. The loop stops early when
    // nothing has focus or focus leaves the window, so only widgets met before then are in the
    // result.
    QSet<QWidget*> reached;
    for (int i = 0; i < presses; ++i) {
        QWidget* current = QApplication::focusWidget();
        if (!current || !window->isAncestorOf(current))
            break;
        reached.insert(current);
        QTest::keyClick(current, Qt::Key_Tab);
    }
    return reached;
}

// Lets the folder model fill in until the current folder is inside the visible part of
// the tree, or gives up after a while.
bool CurrentFolderInView(TselectFolderDlg* dialog) {
    // Up to 250 tries of 20 ms, about five seconds; each qWait serves events so the model can fill
    // in and the tree can scroll to the current folder.
    for (int i = 0; i < 250; ++i) {
        const QRect item = dialog->TreeView->visualRect(dialog->TreeView->currentIndex());
        // An invalid rect means there is no current item yet; a valid one must lie wholly inside
        // the viewport.
        if (item.isValid() && dialog->TreeView->viewport()->rect().contains(item))
            return true;
        QTest::qWait(20);
    }
    return false;
}

// One dialog to check. Its name goes into the trace and the screenshot name, and make builds it
// parented to the main window, with the skin and a prepared empty folder.
struct TDialogCase {
    const char* name;
    std::function<QDialog*(QWidget* main, const QString& skin, const QString& folder)> make;
};

const TAboutInfo kAbout{"Vantrel",
                        "3.0",
                        "1024",
                        QString::fromUtf8("Copyright \u00a9 2024 The Vantrel developers"),
                        "https://vantrel.example.org",
                        "https://vantrel.example.org/support"};

// Each maker returns its dialog unshown, and the test takes ownership. Several makers feed long
// texts, such as the long profile name and the deep file path, which the layout checks must then
// find fully shown.
const TDialogCase kDialogs[] = {
    {"save-profile",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TSaveProfileDlg(main);
         d->Initialize(skin);
         return d;
     }},
    {"same-profile-name",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TSameProfileNameDlg(main);
         d->Initialize(skin, "Holiday pictures for the family album, large and sharp, with a border");
         return d;
     }},
    {"same-file-name",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TSameNameMsgDlg(main);
         d->Initialize(skin, Texts::FileExistsInList(), true);
         d->SetFileName(
             "/home/someone/Pictures/converted/holidays/2024/summer at the lake with the whole family/"
             "IMG_20240812_173501_very_long_name.jpg");
         return d;
     }},
    {"cant-add-images",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TimageExistDlg(main);
         d->Initialize(skin);
         d->FillFileList({"/home/someone/Pictures/exists.jpg"},
                         {"/home/someone/Pictures/broken.png", "/home/someone/Pictures/notes.txt"});
         return d;
     }},
    {"completed",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TconvertCompletedDlg(main);
         // Following the format checked in the dialog tests, this reads "1234/1240 image(s) are
         // converted.", which is wider than the other completed case.
         d->Initialize(skin, TconvertCompletedDlg::ResultText(1234, 1240));
         return d;
     }},
    {"completed-ok-only",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TconvertCompletedDlg(main);
         d->Initialize(skin, TconvertCompletedDlg::ResultText(4, 5));
         d->ShowOkOnly();
         return d;
     }},
    {"progress",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TprocessDlg(main);
         d->InitDialog(10, Texts::Converting(), skin);
         // Four of ten steps, so the gauge is drawn part filled.
         d->ProgressBarStep(4);
         return d;
     }},
    {"select-folder",
     [](QWidget* main, const QString& skin, const QString& folder) {
         auto* d = new TselectFolderDlg(main);
         d->Initialize(skin);
         // folder is the temporary Pictures/holidays path, which CurrentFolderInView later waits
         // to see inside the tree's visible area.
         d->SelectPath(folder);
         return d;
     }},
    {"about",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TFormAboutDlg(main);
         d->Initialize(&kAbout, skin);
         return d;
     }},
    {"load-from-url",
     [](QWidget* main, const QString& skin, const QString&) {
         auto* d = new TLoadFromURLDlg(main);
         d->Initialize(skin);
         return d;
     }},
};

// Switches back to English when the test ends, even after an ASSERT returns early, so later tests
// see English texts.
struct TLanguageGuard {
    ~TLanguageGuard() { ApplyLanguage("en", TranslationsFolder()); }
};

TEST(DialogLookTest, NothingCutOrOverlappingAndTabReachesEveryControl) {
    const QString skin = GetWorkingFolders(QString()).DefaultSkin;
    ASSERT_TRUE(QFileInfo::exists(skin)) << skin.toStdString();
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("Pictures/holidays");
    QMainWindow main;
    main.resize(1024, 750);
    main.show();
    TLanguageGuard restore;
    QMap<QString, QString> englishTitles;
    // English runs first; its captions are stored, and each German caption must then differ from
    // them.
    for (const char* language : {"en", "de"}) {
        ASSERT_TRUE(ApplyLanguage(language, TranslationsFolder())) << language;
        for (const TDialogCase& c : kDialogs) {
            SCOPED_TRACE(std::string(c.name) + " " + language);
            // The unique_ptr deletes the dialog at the end of each case, before the next one is
            // made, although the main window is also its parent.
            std::unique_ptr<QDialog> dialog(c.make(&main, skin, tmp.path() + "/Pictures/holidays"));
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->activateWindow();
            // The dialog is made the active window so that focusWidget reports its controls, and
            // posted events are flushed so focus and layout settle before the checks.
            QApplication::setActiveWindow(dialog.get());
            QCoreApplication::sendPostedEvents();
            if (auto* folders = qobject_cast<TselectFolderDlg*>(dialog.get())) {
                EXPECT_TRUE(CurrentFolderInView(folders));
            }
            SaveScreenshot(dialog.get(), QStringLiteral("dialog-%1-%2").arg(c.name, language));
            const QStringList problems = LookProblems(dialog.get());
            EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

            // Tab goes round every enabled control that takes the focus.
            if (!QApplication::focusWidget() || !dialog->isAncestorOf(QApplication::focusWidget()))
                for (QWidget* w = dialog->nextInFocusChain(); w != dialog.get(); w = w->nextInFocusChain())
                    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::TabFocusReason);
                        break;
                    }
            // Three presses per child widget: a dialog with 20 children gets 60 presses, which
            // leaves room for labels whose links each take a press.
            const QSet<QWidget*> reached =
                TabReach(dialog.get(), 3 * int(dialog->findChildren<QWidget*>().size()));
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                // Only widgets that IsControl accepts, that are enabled and that take Tab focus
                // must have been reached.
                if (IsControl(w, dialog.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    EXPECT_TRUE(reached.contains(w)) << NameOf(w).toStdString() << " is not reached with Tab";
                }
            }

            // Every caption is translated.
            if (QString(language) == "en")
                englishTitles[c.name] = dialog->windowTitle();
            else
                EXPECT_NE(dialog->windowTitle(), englishTitles[c.name]);
        }
    }
}

} // namespace
