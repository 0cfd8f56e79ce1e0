// The window converts a folder tree into the same tree under the destination with
// "Keep the folder structure", and leaves the location out of the photos with the
// format page's metadata choice.
#include "first_run_window.h"
#include "library/image_list_model.h"
#include "support/exif_fixture.h"
#include "support/exiftool.h"
#include "support/fixtures.h"
#include "support/widget_helpers.h"
#include "ui/convert_group.h"
#include "ui/dialogs/select_folder_dlg.h"
#include "ui/pages/format_page.h"
#include "ui/settings/settings_model.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Relative paths of every file under the folder and its sub-folders, hidden ones too. They are
// sorted so the comparison does not depend on the order in which the iterator walks the disk.
QStringList TreeOf(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

TEST(FolderTreeWindow, MirrorsTheTreeWithoutLocation) {
    // The test is skipped when HaveExifTool finds no exiftool, since the fixtures carry their tags
    // through it and the checks read them back.
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    const QString tree = dir.filePath("phone");
    // Two files are named p0.jpg at different depths. Output that flattened the tree would make
    // them collide, so the four expected paths appear only when the structure is kept.
    const QStringList files = {"p0.jpg", "2024/p1.jpg", "2024/may/p2.jpg", "2024/may/p0.jpg"};
    for (const QString& file : files) {
        // mkpath creates every missing level, e.g. phone/2024/may for the deepest file.
        QDir().mkpath(QFileInfo(tree + u'/' + file).path());
        QString error;
        // Each 40 x 30 JPEG carries a camera model and a GPS latitude, so the output can show the
        // model kept and the location gone.
        ASSERT_TRUE(WriteJpegWithExif(tree + u'/' + file, 40, 30,
                                      {"-Model=TestPhone", "-GPSLatitude=48.85", "-GPSLatitudeRef=N"},
                                      &error))
            << error.toStdString();
    }
    const std::unique_ptr<TMainForm> window = OpenFirstRunWindow();
    ASSERT_TRUE(window);
    // "Add Folder" with its sub-folders, as a person does it.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TselectFolderDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPath(tree);
        // The box is clicked only when it is off, since a click on a ticked box would untick it
        // and leave the sub-folders out.
        if (!dialog->cb_traverse->isChecked())
            ClickBox(dialog->cb_traverse);
        QTest::mouseClick(dialog->btn_ok, Qt::LeftButton);
    });
    window->mni_addFolder->trigger();
    // Four entries show that the sub-folders were walked, not only phone itself with its single
    // p0.jpg.
    ASSERT_EQ(window->ImageList()->Count(), 4);

    TConvertGroup* group = window->ConvertGroup;
    ClickBox(group->cb_keepFolders);
    EXPECT_TRUE(window->Settings()->Settings().KeepFolders);
    // Beside the sources the tree is kept anyway: the box has nothing to say then.
    ClickBox(group->cb_originalFolder);
    EXPECT_FALSE(group->cb_keepFolders->isEnabled());
    // A second click unticks it again, and the folder box becomes available once the destination
    // is no longer beside the sources.
    ClickBox(group->cb_originalFolder);
    EXPECT_TRUE(group->cb_keepFolders->isEnabled());

    QComboBox* metadata = window->FormatPage->cbb_metadata;
    EXPECT_EQ(metadata->count(), 3);
    EXPECT_EQ(metadata->currentText(), QStringLiteral("Keep all metadata"));
    metadata->setFocus();
    // Starting from "Keep all metadata", two Down presses reach the third and last of the three
    // entries.
    QTest::keyClick(metadata, Qt::Key_Down);
    QTest::keyClick(metadata, Qt::Key_Down);
    EXPECT_EQ(metadata->currentText(), QStringLiteral("Remove location and personal fields"));
    // The combo's choice has to reach the settings as mcRemovePrivate, not only the visible text.
    EXPECT_EQ(window->Settings()->Settings().Metadata.Metadata, int(mcRemovePrivate));
    // BMP keeps no metadata: the choice is off for it.
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifBmp], Qt::LeftButton);
    EXPECT_FALSE(metadata->isEnabled());
    QTest::mouseClick(window->FormatPage->FFormatButtons[ifJpg], Qt::LeftButton);
    EXPECT_TRUE(metadata->isEnabled());
    SaveScreenshot(window.get(), "window-keep-folders-metadata");

    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    TypeInto(group->cbb_desFolder->lineEdit(), out);
    QString info;
    // The completion message is a modal that would block the click below, so its answer is
    // registered first and puts its text into info.
    AnswerCompletion(&info);
    QTest::mouseClick(group->btn_Convert, Qt::LeftButton);
    EXPECT_EQ(info, "4/4 image(s) are converted.");
    // The same relative paths as the sources, with the two p0.jpg files kept apart.
    EXPECT_EQ(TreeOf(out), QStringList({"2024/may/p0.jpg", "2024/may/p2.jpg", "2024/p1.jpg", "p0.jpg"}));
    for (const QString& file : TreeOf(out)) {
        const QJsonObject tags = ReadMetadata(out + u'/' + file);
        EXPECT_EQ(tags.value("IFD0:Model").toString(), QStringLiteral("TestPhone")) << file.toStdString();
        // No tag of the GPS group may remain in any output, while the model checked just above
        // survives.
        EXPECT_TRUE(TagsInGroups(tags, {"GPS:"}).isEmpty()) << file.toStdString();
    }
}
