// The fuzzer's seeds and every input it ever found a fault with (a crash, a hang, a
// sanitizer report, memory without bound), read through the same path as the fuzz
// target. Under the plain build a fault shows as a crash or a time-out of this test;
// a read that fails must still say why.
#include "fuzz_input.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QFileInfoList FilesIn(const QString& folder) {
    return QDir(QStringLiteral(VANTREL_SOURCE_DIR "/fuzz/") + folder).entryInfoList(QDir::Files, QDir::Name);
}

TFuzzOutcome Replay(const QFileInfo& input, const QString& folder) {
    QFile file(input.filePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << input.filePath().toStdString();
    const QByteArray bytes = file.readAll();
    return ReadFuzzInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), folder);
}

} // namespace

// Each seed is a small valid file of a readable format: it must read, or the fuzzer
// starts from a corpus that never reaches the decoders.
TEST(FuzzCorpus, EverySeedReadsAsAPicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QFileInfoList seeds = FilesIn(QStringLiteral("seeds"));
    ASSERT_GE(seeds.size(), 30);
    for (const QFileInfo& seed : seeds) {
        const TFuzzOutcome outcome = Replay(seed, folder.path());
        EXPECT_GE(outcome.Pictures, 1) << seed.fileName().toStdString();
        EXPECT_TRUE(outcome.Unexplained.isEmpty()) << outcome.Unexplained.join(u'\n').toStdString();
    }
}

TEST(FuzzCorpus, EveryFoundInputEndsWithAReason) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QFileInfo& input : FilesIn(QStringLiteral("regressions"))) {
        const TFuzzOutcome outcome = Replay(input, folder.path());
        EXPECT_TRUE(outcome.Unexplained.isEmpty())
            << input.fileName().toStdString() << ": " << outcome.Unexplained.join(u'\n').toStdString();
    }
}
