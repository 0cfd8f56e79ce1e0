/*
 * Checks that the shipped .skn loads to exactly the text of its source .qss. An .ini naming a
 * sheet beside it loads that sheet. A path that climbs out of the folder, a bare .qss and a
 * missing file all give an empty string, and ApplySkin leaves a widget's sheet alone in that case.
 */
#include "ui/skin.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Returns an empty string when the file cannot be opened, so a missing source sheet fails the
// comparison instead of crashing.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(SkinTest, ShippedSkinIsTheCompressedStyleSheet) {
    const QString sheet = LoadSkinStyleSheet(VANTREL_BUILD_DIR "/data/skin/Laconic.skn");
    EXPECT_FALSE(sheet.isEmpty());
    EXPECT_EQ(sheet, ReadText(VANTREL_SOURCE_DIR "/data/skin/Laconic.qss"));
}

TEST(SkinTest, DescriptionsMissingFilesAndOtherExtensions) {
    QTemporaryDir tmp;
    QFile qss(tmp.path() + "/blue.qss");
    ASSERT_TRUE(qss.open(QIODevice::WriteOnly));
    qss.write("QWidget { color: blue; }");
    qss.close();
    QFile ini(tmp.path() + "/blue.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Skin]\nStyleSheet=blue.qss\n");
    ini.close();
    QFile escape(tmp.path() + "/escape.ini");
    ASSERT_TRUE(escape.open(QIODevice::WriteOnly));
    escape.write("[Skin]\nStyleSheet=../../etc/passwd\n");
    escape.close();

    EXPECT_EQ(LoadSkinStyleSheet(tmp.path() + "/blue.ini"), "QWidget { color: blue; }");
    EXPECT_EQ(LoadSkinStyleSheet(tmp.path() + "/escape.ini"), "");
    EXPECT_EQ(LoadSkinStyleSheet(tmp.path() + "/blue.qss"), ""); // not a skin file
    EXPECT_EQ(LoadSkinStyleSheet(tmp.path() + "/missing.skn"), "");

    QWidget window;
    window.setStyleSheet("QWidget { color: red; }");
    ApplySkin(&window, tmp.path() + "/missing.skn"); // a missing file changes nothing
    EXPECT_EQ(window.styleSheet(), "QWidget { color: red; }");
    // A readable .ini replaces the widget's sheet with the one it names.
    ApplySkin(&window, tmp.path() + "/blue.ini");
    EXPECT_EQ(window.styleSheet(), "QWidget { color: blue; }");
}

} // namespace
