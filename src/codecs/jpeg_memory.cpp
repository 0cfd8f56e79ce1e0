/*
 * Encodes a picture as JPEG into a byte array by running the JPEG codec's writer over an in-memory
 * FILE stream, then copying the bytes out once the stream is closed.
 */
#include "codecs/jpeg_memory.h"

#include "codecs/codec_list.h"

#include <cstdio>
#include <cstdlib>

TCodecResult EncodeJpegToMemory(const QImage& image, const TJpgFormatInfo& options, QByteArray& out,
                                const TProgressFn& progress) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("out of memory"));
    TImageParams params;
    params.HasWriteOptions = true;
    params.WriteOptions = options;
    const TCodecResult result = CreateJpegCodec()->Write(stream, image, params, progress);
    // Closing flushes the stream, and only then are open_memstream's buffer and size final; `out`
    // is set only when both the write and the close succeed.
    const bool closed = std::fclose(stream) == 0;
    if (result.ok() && closed)
        out = QByteArray(buffer, qsizetype(size));
    // The stream's buffer is freed on every path, even when the write failed.
    std::free(buffer);
    if (result.ok() && !closed)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("out of memory"));
    return result;
}
