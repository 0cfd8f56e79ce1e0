// File names are cut by bytes against the 255 a folder entry takes, at whole letters.
#include "engine/name_bytes.h"

#include <gtest/gtest.h>

namespace {

// Each expected length is the most whole letters that fit in 255 bytes less the tail. ".png"
// leaves 251 bytes, which holds 125 two-byte letters, 83 three-byte ones or 62 four-byte pairs.
// "_001.png" leaves 247 bytes, so 82 three-byte letters.
TEST(NameBytesTest, NamesAreCutAtWholeLettersToFitTheEntry) {
    const QString accent(QChar(0x00e9));                          // 2 bytes
    const QString kanji(QChar(0x65e5));                           // 3 bytes
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // 4 bytes, a surrogate pair
    // 83 of these take 249 bytes. The two bytes left would hold another "e" but not its accent, so
    // the cut stops before that "e".
    const QString accented = QStringLiteral("e") + QChar(0x0301); // 3 bytes, one letter
    const struct {
        const char* Name;
        QString Base;
        QString Tail;
        QString Expected;
    } cases[] = {
        {"short names stay", QStringLiteral("photo"), QStringLiteral(".jpg"), QStringLiteral("photo")},
        {"ASCII to the byte", QString(300, u'a'), QStringLiteral(".jpg"), QString(251, u'a')},
        {"two-byte letters", accent.repeated(200), QStringLiteral(".png"), accent.repeated(125)},
        {"three-byte letters", kanji.repeated(150), QStringLiteral(".png"), kanji.repeated(83)},
        {"a suffix takes its room", kanji.repeated(150), QStringLiteral("_001.png"), kanji.repeated(82)},
        {"a pair is never split", emoji.repeated(70), QStringLiteral(".png"), emoji.repeated(62)},
        {"an accent stays with its letter", accented.repeated(100), QStringLiteral(".png"),
         accented.repeated(83)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the base comes back, so the tail is added before the byte check below.
        const QString fitted = FitFileName(c.Base, c.Tail);
        EXPECT_EQ(fitted, c.Expected);
        EXPECT_LE(FileNameBytes(fitted + c.Tail), kMaxFileNameBytes);
    }
}

} // namespace
