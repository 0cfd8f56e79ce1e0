// The text watermark's wildcards are expanded per picture before it is drawn.
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace {

// SHA-1 of the file's contents; empty when it cannot be opened, so a missing output is caught
// rather than compared.
QByteArray HashOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

TEST(WatermarkWildcards, ExifModelIsDrawnAsTheCameraName) {
    QTemporaryDir tmp;
    const QString photo = WriteFixture(tmp.path() + "/photo.jpg", MakeTestPicture(320, 240));
    bool ok = false;
    // The model name holds a slash and a blank, which the wildcard's text must keep.
    RunTool("/usr/bin/exiftool", {"-q", "-overwrite_original", "-Model=Cam/X 100", photo}, &ok);
    ASSERT_TRUE(ok);
    struct Case {
        const char* text;
        const char* folder;
    } cases[] = {{"{EXIF_Model}", "/wild"}, {"Cam/X 100", "/plain"}, {"{EXIF_Make}", "/other"}};
    for (const auto& c : cases) {
        RunTool(
            CliPath(),
            {"convert", "-q", "-f", "png", "--text-watermark", c.text, "-o", tmp.path() + c.folder, photo},
            &ok);
        ASSERT_TRUE(ok) << c.text;
    }
    const QByteArray wild = HashOf(tmp.path() + "/wild/photo.png");
    ASSERT_FALSE(wild.isEmpty());
    // Equal hashes show the wildcard was drawn exactly as the literal model name.
    EXPECT_EQ(wild, HashOf(tmp.path() + "/plain/photo.png"));
    // The other wildcard gave a different picture, so the output does depend on the watermark's
    // text.
    EXPECT_NE(wild, HashOf(tmp.path() + "/other/photo.png"));
}

} // namespace
