// The JPEG reader's file source against libjpeg's own stdio source: the same pixels,
// warnings and errors, whatever the buffer size, for the stream layouts that take the
// decoder down its different paths (and a file that ends early, and an empty one).
#include "codecs/jpeg_file_source.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csetjmp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <jerror.h>

namespace {

struct TStream {
    const char* Name;
    int ChromaStep; // 2: 4:2:0, 1: 4:4:4
    bool Progressive;
    int RestartRows;  // 0: no restart markers
    int CommentBytes; // a comment marker the decoder skips
    double Keep;      // the share of the file kept
};

struct TJpegFailure {
    jpeg_error_mgr Mgr;
    jmp_buf Jump;
};

void OnFailure(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<TJpegFailure*>(cinfo->err)->Jump, 1);
}

// Noise over a gradient: little for the Huffman coder to squeeze, so the stream spans
// many buffers of every size tried.
QByteArray Encode(const TStream& stream) {
    constexpr int kWidth = 700, kHeight = 500;
    std::mt19937 random(7);
    std::vector<JSAMPLE> pixels(size_t(kWidth) * kHeight * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = JSAMPLE((i / 3 % kWidth) * 200 / kWidth + random() % 56);
    jpeg_compress_struct cinfo;
    TJpegFailure failure;
    cinfo.err = jpeg_std_error(&failure.Mgr);
    jpeg_create_compress(&cinfo);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &data, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = stream.ChromaStep;
    cinfo.restart_in_rows = stream.RestartRows;
    if (stream.Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    if (stream.CommentBytes > 0) {
        const std::string comment(size_t(stream.CommentBytes), 'c');
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                          unsigned(comment.size()));
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = pixels.data() + size_t(cinfo.next_scanline) * kWidth * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(data), int(size));
    free(data);
    return out.left(int(out.size() * stream.Keep));
}

struct TDecoded {
    std::vector<JSAMPLE> Pixels;
    long Warnings = 0;
    std::string Error;
};

// bufferSize 0: libjpeg's own stdio source.
TDecoded Decode(const QString& path, size_t bufferSize) {
    TDecoded out;
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) {
        out.Error = "cannot open";
        return out;
    }
    std::optional<TJpegFileSource> source;
    jpeg_decompress_struct cinfo;
    TJpegFailure failure;
    cinfo.err = jpeg_std_error(&failure.Mgr);
    failure.Mgr.error_exit = OnFailure;
    if (setjmp(failure.Jump)) {
        char message[JMSG_LENGTH_MAX];
        (*failure.Mgr.format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
        out.Error = message;
        out.Warnings = failure.Mgr.num_warnings;
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return out;
    }
    jpeg_create_decompress(&cinfo);
    if (bufferSize > 0) {
        source.emplace(file, bufferSize);
        source->Attach(&cinfo);
    } else {
        jpeg_stdio_src(&cinfo, file);
    }
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const size_t rowBytes = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    out.Pixels.resize(rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.Pixels.data() + rowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out.Warnings = failure.Mgr.num_warnings;
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return out;
}

} // namespace

TEST(JpegFileSource, DecodesAsLibjpegsOwnSourceDoes) {
    const TStream streams[] = {
        {"baseline 4:2:0", 2, false, 0, 0, 1.0},
        {"baseline 4:4:4 with restart markers", 1, false, 2, 0, 1.0},
        {"progressive 4:2:0", 2, true, 0, 0, 1.0},
        {"a skipped comment longer than the small buffers", 2, false, 0, 60000, 1.0},
        {"baseline cut short", 2, false, 0, 0, 0.6},
        {"progressive cut short", 2, true, 0, 0, 0.6},
        {"empty", 2, false, 0, 0, 0.0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TStream& stream : streams) {
        SCOPED_TRACE(stream.Name);
        const QString path = dir.filePath(QStringLiteral("stream.jpg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Encode(stream));
        file.close();

        const TDecoded reference = Decode(path, 0);
        // The reference itself shows the case: a picture, a warning when cut, an error
        // when empty.
        if (stream.Keep == 0.0) {
            EXPECT_FALSE(reference.Error.empty());
        } else {
            ASSERT_TRUE(reference.Error.empty()) << reference.Error;
            EXPECT_EQ(reference.Pixels.size(), size_t(700 * 500 * 3));
            EXPECT_EQ(reference.Warnings > 0, stream.Keep < 1.0);
        }
        // 1,000 bytes hold less than a 4:2:0 unit's worth, the default holds the file.
        for (size_t bufferSize : {size_t(1000), size_t(4096), TJpegFileSource::kDefaultBufferSize}) {
            SCOPED_TRACE(bufferSize);
            const TDecoded ours = Decode(path, bufferSize);
            EXPECT_EQ(ours.Error, reference.Error);
            EXPECT_EQ(ours.Warnings, reference.Warnings);
            EXPECT_TRUE(ours.Pixels == reference.Pixels);
        }
    }
}
