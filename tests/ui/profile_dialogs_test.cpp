// The Save Profile command through its own dialogs, driven by real key and mouse events:
// the name edit, the taken-name question with Rename / Overwrite / Cancel, the refused
// names and the file that cannot be replaced.
#include "engine/texts.h"
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "first_run_window.h"
#include "settings/profile_file.h"
#include "settings/profile_manager.h"
#include "support/widget_helpers.h"
#include "ui/dialogs/same_profile_name_dlg.h"
#include "ui/dialogs/save_profile_dlg.h"
#include "ui/main_form.h"
#include "ui/pages/format_page.h"
#include "ui/profile_toolbar.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using TModalStep = std::function<void(QWidget*)>;

// Answers the coming modal windows in turn, one step each. A window of the wrong kind
// fails the test and is closed, so the command under test never waits for ever.
void RunModals(QList<TModalStep> steps) {
    if (steps.isEmpty())
        return;
    OnNextModal([steps](QWidget* modal) {
        RunModals(steps.mid(1));
        steps.first()(modal);
    });
}

template <class T> T* Expect(QWidget* modal) {
    auto* typed = qobject_cast<T*>(modal);
    EXPECT_NE(typed, nullptr) << "unexpected window " << modal->metaObject()->className();
    if (!typed)
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    return typed;
}

// Types a name into the Save Profile dialog (nothing typed keeps "Untitled") and
// presses Enter.
TModalStep NameIs(const QString& name, bool keepPreset = false) {
    return [=](QWidget* modal) {
        auto* dialog = Expect<TSaveProfileDlg>(modal);
        if (!dialog)
            return;
        EXPECT_EQ(dialog->edt_profileName->text(), "Untitled");
        if (!keepPreset)
            TypeInto(dialog->edt_profileName, name);
        QTest::keyClick(dialog->edt_profileName, Qt::Key_Return);
    };
}

TModalStep CancelNaming() {
    return [](QWidget* modal) {
        if (auto* dialog = Expect<TSaveProfileDlg>(modal))
            QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
    };
}

// Clicks one of the taken-name dialog's buttons, keeping the name it showed.
TModalStep AnswerTaken(const char* button, QString* shownName) {
    return [=](QWidget* modal) {
        auto* dialog = Expect<TSameProfileNameDlg>(modal);
        if (!dialog)
            return;
        EXPECT_EQ(dialog->windowTitle(), "Profile Already Exists");
        EXPECT_EQ(dialog->lbl_tip->text(), "The profile already exists");
        *shownName = dialog->lbl_profileName->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    };
}

TModalStep AnswerMessage(QMessageBox::StandardButton which, QString* text) {
    return [=](QWidget* modal) {
        auto* box = Expect<QMessageBox>(modal);
        if (!box)
            return;
        *text = box->text();
        EXPECT_EQ(box->windowTitle(), "Vantrel");
        QAbstractButton* button = box->button(which);
        EXPECT_NE(button, nullptr);
        QTest::mouseClick(button ? button : box->buttons().first(), Qt::LeftButton);
    };
}

QStringList StoredFiles(const QString& folder) {
    return QDir(folder).entryList({"*.xml"}, QDir::Files, QDir::Name);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ------------------------------------------------------------------ the name dialog

TEST(SaveProfileDialogTest, SlashesCannotBeTypedAndEnterIsOk) {
    struct Case {
        QString typed;
        QString kept;
    } cases[] = {
        {"web/site", "website"},
        {"back\\slash", "backslash"},
        {"  ", "  "},
        {"size 50%", "size 50%"},
        // A refused key does not even replace the selected preset.
        {"/\\/x", "x"},
    };
    for (const Case& c : cases) {
        TSaveProfileDlg dialog;
        dialog.Initialize(QString());
        QString seen;
        OnNextModal([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>("edt_profileName");
            ASSERT_NE(edit, nullptr);
            // The preset is selected, so typing replaces it.
            EXPECT_EQ(edit->selectedText(), "Untitled");
            QTest::keyClicks(edit, c.typed);
            seen = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.exec(), TSaveProfileDlg::mrOk) << c.typed.toStdString();
        EXPECT_EQ(seen, c.kept);
        EXPECT_EQ(dialog.ProfileName(), c.kept);
    }
    // Escape and the Cancel button both answer Cancel.
    for (bool escape : {true, false}) {
        TSaveProfileDlg dialog;
        OnNextModal([&](QWidget* modal) {
            auto* d = qobject_cast<TSaveProfileDlg*>(modal);
            ASSERT_NE(d, nullptr);
            if (escape)
                QTest::keyClick(d->edt_profileName, Qt::Key_Escape);
            else
                QTest::mouseClick(d->btn_cancel, Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), TSaveProfileDlg::mrCancel) << (escape ? "Escape" : "Cancel");
    }
}

TEST(SameProfileNameDialogTest, ButtonsAndShortenedName) {
    struct Case {
        const char* button;
        Qt::Key key; // Qt::Key_unknown: clicked with the mouse
        int result;
    } cases[] = {
        {"btn_Rename", Qt::Key_unknown, TSameProfileNameDlg::mrRename},
        {"btn_Overwrite", Qt::Key_unknown, TSameProfileNameDlg::mrOverwrite},
        {"btn_Cancel", Qt::Key_unknown, TSameProfileNameDlg::mrCancel},
        {"", Qt::Key_Return, TSameProfileNameDlg::mrRename}, // Rename is the default
        {"", Qt::Key_Escape, TSameProfileNameDlg::mrCancel},
    };
    const QString longName = QString(70, u'n');
    for (const Case& c : cases) {
        TSameProfileNameDlg dialog;
        dialog.Initialize(QString(), longName);
        EXPECT_EQ(dialog.lbl_profileName->text(), ShortenText(longName, 56));
        EXPECT_TRUE(dialog.lbl_profileName->text().endsWith("..."));
        EXPECT_LE(dialog.lbl_profileName->text().size(), 56);
        OnNextModal([&](QWidget* modal) {
            if (c.key == Qt::Key_unknown)
                QTest::mouseClick(modal->findChild<QPushButton*>(c.button), Qt::LeftButton);
            else
                QTest::keyClick(modal, c.key);
        });
        EXPECT_EQ(dialog.exec(), c.result) << c.button << c.key;
    }
    TSameProfileNameDlg shortName;
    shortName.Initialize(QString(), "web");
    EXPECT_EQ(shortName.lbl_profileName->text(), "web");
}

// ------------------------------------------------------------------ the command

class SaveProfileCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
        folder = IncludePathSlash(window->Folders().ProfileFolder);
    }

    // Runs Save Profile with the given answers, from "Custom".
    void Save(QList<TModalStep> steps) {
        window->ProfileBar->cbb_profileList->setCurrentIndex(0);
        ASSERT_TRUE(window->ProfileBar->btn_saveProfile->isEnabled());
        RunModals(steps);
        QTest::mouseClick(window->ProfileBar->btn_saveProfile, Qt::LeftButton);
    }

    void ChooseFormat(TImageFormat format) {
        QTest::mouseClick(window->FormatPage->FFormatButtons[format], Qt::LeftButton);
    }

    // The format stored in the library's profile of that name, read back from its file.
    int StoredFormat(const QString& name) {
        TProfilePtr profile = ReadProfileXml(ReadAll(folder + name + ".xml"), nullptr);
        return profile ? int(profile->Format()) : -1;
    }

    QString Selected() const { return window->ProfileBar->cbb_profileList->currentText(); }

    std::unique_ptr<TMainForm> window;
    QString folder;
};

TEST_F(SaveProfileCommandTest, TakenNameRenameOverwriteAndCancel) {
    struct Step {
        TImageFormat format;
        const char* answer; // the taken-name dialog's button, or null when none comes
        QString selected;   // the profile row's entry afterwards
        QStringList files;  // the profile folder afterwards
    } steps[] = {
        {ifJpg, nullptr, "Untitled", {"Untitled.xml"}},
        {ifGif, "btn_Rename", "Untitled_001", {"Untitled.xml", "Untitled_001.xml"}},
        {ifBmp, "btn_Rename", "Untitled_002", {"Untitled.xml", "Untitled_001.xml", "Untitled_002.xml"}},
        {ifPng, "btn_Overwrite", "Untitled", {"Untitled.xml", "Untitled_001.xml", "Untitled_002.xml"}},
        {ifTga, "btn_Cancel", "Custom", {"Untitled.xml", "Untitled_001.xml", "Untitled_002.xml"}},
    };
    int storedUntitled = -1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected.toStdString() + " " + (step.answer ? step.answer : "-"));
        ChooseFormat(step.format);
        const QByteArray before = ReadAll(folder + "Untitled.xml");
        QString shown;
        QList<TModalStep> answers{NameIs(QString(), true)};
        if (step.answer)
            answers << AnswerTaken(step.answer, &shown);
        Save(answers);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(StoredFiles(folder), step.files);
        if (step.answer) {
            EXPECT_EQ(shown, "Untitled");
        }
        if (step.selected != "Custom") {
            // The new entry is selected without touching the pages: Delete is possible.
            EXPECT_EQ(StoredFormat(step.selected), int(step.format));
            EXPECT_EQ(window->FormatPage->Format(), step.format);
            EXPECT_TRUE(window->ProfileBar->btn_deleteProfile->isEnabled());
            EXPECT_FALSE(window->ProfileBar->btn_saveProfile->isEnabled());
        } else {
            EXPECT_EQ(ReadAll(folder + "Untitled.xml"), before); // Cancel saved nothing
        }
        if (step.selected == "Untitled")
            storedUntitled = StoredFormat("Untitled");
    }
    EXPECT_EQ(storedUntitled, int(ifPng)); // overwritten by the fourth save
    EXPECT_EQ(StoredFormat("Untitled"), int(ifPng));
    // The row lists every stored profile once.
    EXPECT_EQ(window->ProfileBar->cbb_profileList->count(), 4);
}

TEST_F(SaveProfileCommandTest, RefusedNamesAskAgainOrFail) {
    const QString tooLong = QString(129, u'p');
    struct Case {
        QString typed;
        QString message; // the message's text
        bool asksAgain;  // the name dialog comes back after the message
    } cases[] = {
        {"", "Profile name can't be empty", true},
        {tooLong,
         ShortenText(tooLong, 128) + "\r\n" + "The profile name is to long." + "\r\n" + "Try a shorter name.",
         true},
        {".hidden", "Failed to save profile", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        QString text;
        QList<TModalStep> answers{NameIs(c.typed), AnswerMessage(QMessageBox::Yes, &text)};
        if (!c.asksAgain)
            answers.last() = AnswerMessage(QMessageBox::Ok, &text);
        else
            answers << CancelNaming();
        Save(answers);
        if (c.asksAgain)
            EXPECT_EQ(text, c.message);
        else
            EXPECT_TRUE(text.startsWith(c.message)) << text.toStdString();
        EXPECT_EQ(StoredFiles(folder), QStringList());
        EXPECT_EQ(Selected(), "Custom");
    }
    // One character less than too long is a name; so is a name of blanks.
    for (const QString& name : {QString(128, u'p'), QStringLiteral("   ")}) {
        Save({NameIs(name)});
        EXPECT_TRUE(QFileInfo::exists(folder + name + ".xml")) << name.size();
        EXPECT_EQ(Selected(), name);
    }
}

TEST_F(SaveProfileCommandTest, StoredFileThatCannotBeReplaced) {
    // A folder where the profile's file would be: the name is taken, the "file" can
    // never be overwritten.
    struct Case {
        QMessageBox::StandardButton answer;
        QString selected;
        QStringList files;
    } cases[] = {
        {QMessageBox::No, "Custom", {}},
        {QMessageBox::Yes, "blocked_001", {"blocked_001.xml"}},
    };
    for (const Case& c : cases) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder + "blocked.xml"));
        window->ProfileBar->cbb_profileList->setCurrentIndex(0);
        QString shown, question;
        Save({NameIs("blocked"), AnswerTaken("btn_Overwrite", &shown), AnswerMessage(c.answer, &question)});
        EXPECT_EQ(shown, "blocked");
        EXPECT_EQ(question, Texts::CannotOverwrite(folder + "blocked.xml"));
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(StoredFiles(folder), c.files);
        EXPECT_TRUE(QFileInfo(folder + "blocked.xml").isDir());
    }
}

} // namespace
