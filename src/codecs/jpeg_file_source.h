// libjpeg's input from a stdio stream through a buffer of our size.
//
// libjpeg's own stdio source (jpeg_stdio_src) holds 4 KB, and libjpeg-turbo's Huffman
// decoder takes its fast path only while the buffer holds 512 bytes for every block of
// the unit it decodes (3 KB for a 4:2:0 photo): with 4 KB that was a quarter of the
// time. Everything else is as libjpeg's own source does it, a file that ends early
// included (a warning, then an end-of-image marker).
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
// jpeglib.h needs the types of cstdio first.
#include <jpeglib.h>

class TJpegFileSource {
public:
    static constexpr size_t kDefaultBufferSize = 256 * 1024;

    TJpegFileSource(FILE* file, size_t bufferSize = kDefaultBufferSize);
    TJpegFileSource(const TJpegFileSource&) = delete;
    TJpegFileSource& operator=(const TJpegFileSource&) = delete;

    // The decompressor reads through this source from now on; the source must outlive
    // its use by `cinfo`.
    void Attach(j_decompress_ptr cinfo);

private:
    static void Init(j_decompress_ptr cinfo);
    static boolean Fill(j_decompress_ptr cinfo);
    static void Skip(j_decompress_ptr cinfo, long count);
    static void Term(j_decompress_ptr cinfo);

    // What libjpeg holds a pointer to, and the way back from it to this source.
    struct TLink {
        jpeg_source_mgr Manager;
        TJpegFileSource* Owner;
    };
    static TJpegFileSource& Of(j_decompress_ptr cinfo) {
        return *reinterpret_cast<TLink*>(cinfo->src)->Owner;
    }

    TLink FLink{};
    FILE* FFile;
    size_t FSize;
    std::unique_ptr<JOCTET[]> FBuffer;
    bool FStartOfFile = true;
};
