// The deflate step of a PNG file done by libdeflate instead of zlib. libpng still
// makes the file (chunks, row filters, Adam7 interlacing) but stores its image data
// uncompressed (zlib level 0); this writer sits between libpng and the file, passes
// every other chunk through, gathers the filtered rows from the stored IDAT stream and,
// at the end, writes them deflated by libdeflate at the asked level, in IDAT chunks
// where libpng's were. libdeflate compresses the whole buffer at once, several times
// faster than zlib at the same level and to a file no larger. The buffers and the
// compressor are kept for the thread's next picture (up to a size), so a batch of
// small pictures does not pay for fresh memory and a fresh compressor each time.
#pragma once

#include "codecs/uncleared_bytes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct z_stream_s;

class TPngDeflateWriter {
public:
    // `level` 1..9 as zlib counts (libdeflate's levels of the same number are its
    // matches); `expectedRows` is the size of the filtered rows, reserved up front.
    TPngDeflateWriter(FILE* file, int level, size_t expectedRows);
    ~TPngDeflateWriter();
    TPngDeflateWriter(const TPngDeflateWriter&) = delete;
    TPngDeflateWriter& operator=(const TPngDeflateWriter&) = delete;

    // libpng's output, in whatever pieces it comes. False with Error() set when the file
    // could not be written or the stream is not what libpng writes.
    bool Append(const uint8_t* data, size_t size);
    // Room for all `size` bytes of filtered rows, for a caller that filters the rows
    // itself instead of handing them to libpng; the image data then ends the file
    // (Finish adds IEND), so libpng must have written only what comes before it.
    uint8_t* RowsToFill(size_t size);
    // Deflates the gathered rows and writes the image data and the chunks after it.
    // False with Error() set when that fails.
    bool Finish();
    const char* Error() const { return FError.c_str(); }

    // The size of the filtered rows of a picture: per row (of every Adam7 pass when
    // interlaced) one filter byte and the packed samples.
    static size_t FilteredSize(uint32_t width, uint32_t height, int bitsPerPixel, bool interlaced);

private:
    bool Pass(const uint8_t* data, size_t size);
    bool Inflate(const uint8_t* data, size_t size);
    bool WriteChunk(const char type[4], const uint8_t* data, size_t size);
    bool Write(const void* data, size_t size);

    FILE* FFile;
    int FLevel;
    z_stream_s* FInflate = nullptr;
    TUnclearedBytes& FRows;     // the filtered rows, in this thread's kept buffer
    std::vector<uint8_t> FTail; // the chunks after the image data (IEND at least)
    uint8_t FHeader[8] = {};    // the signature, then each chunk's length and type
    size_t FHeaderFill = 0;
    bool FSignatureDone = false;
    bool FInIdat = false;
    bool FSawIdat = false;
    bool FRowsFilled = false; // the caller filled the rows: no chunks after them from libpng
    int FZlibHeaderLeft = 2;  // libpng's zlib header, before the raw deflate stream
    uint64_t FChunkLeft = 0;  // data and CRC bytes of the current chunk still to come
    std::string FError;
};
