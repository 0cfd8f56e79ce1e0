// A writer that runs out of room says so in the system's words, whatever the format:
// every writer of the registry writes to /dev/full, which refuses every byte with
// ENOSPC, unbuffered so the refusal reaches the writer itself.
#include "codecs/codec_registry.h"
#include "codecs/codec_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

TEST(FullDiskTest, EveryWriterNamesTheSystemsReason) {
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // Large and varied enough that no format compresses it into a few bytes.
    const QImage picture = SamplePicture(320, 240, true);
    int writers = 0;
    for (const auto& codec : TCodecRegistry::Instance().Codecs()) {
        if (!codec->CanWrite())
            continue;
        ++writers;
        FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        std::setvbuf(full, nullptr, _IONBF, 0);
        TImageParams params;
        params.OriginalWidth = picture.width();
        params.OriginalHeight = picture.height();
        const TCodecResult written = codec->Write(full, picture, params, {});
        std::fclose(full);
        EXPECT_FALSE(written.ok()) << codec->Name().toStdString();
        EXPECT_TRUE(written.Message.contains(noSpace))
            << codec->Name().toStdString() << " said: " << written.Message.toStdString();
    }
    EXPECT_GE(writers, 13);
}

} // namespace
