#include "codecs/png_deflate_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <libdeflate.h>
#include <zlib.h>

namespace {

// Image data is written in chunks of this size: large enough that chunk overhead is
// nothing, small enough for decoders that read a chunk at a time.
constexpr size_t kIdatChunk = 256 * 1024;

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Buffers larger than this are let go after each picture instead of being kept.
constexpr size_t kKeepBytes = 32u << 20;

// What one thread keeps between pictures: the compressor of the level it used last and
// the two large buffers. New pages cost a fault and a clearing by the kernel each, and a
// compressor allocates and clears its tables when it is made.
struct TDeflateScratch {
    int Level = 0;
    libdeflate_compressor* Compressor = nullptr;
    TUnclearedBytes Rows;
    TUnclearedBytes Deflated;

    ~TDeflateScratch() {
        if (Compressor)
            libdeflate_free_compressor(Compressor);
    }
    libdeflate_compressor* CompressorFor(int level) {
        if (Compressor && Level != level) {
            libdeflate_free_compressor(Compressor);
            Compressor = nullptr;
        }
        if (!Compressor) {
            Compressor = libdeflate_alloc_compressor(level);
            Level = level;
        }
        return Compressor;
    }
    static void Release(TUnclearedBytes& buffer) {
        buffer.clear();
        if (buffer.capacity() > kKeepBytes)
            TUnclearedBytes().swap(buffer);
    }
};

TDeflateScratch& Scratch() {
    thread_local TDeflateScratch scratch;
    return scratch;
}

} // namespace

TPngDeflateWriter::TPngDeflateWriter(FILE* file, int level, size_t expectedRows)
    : FFile(file), FLevel(std::clamp(level, 1, 12)), FRows(Scratch().Rows) {
    FRows.clear();
    // A little room past the rows, so the end of the stream never needs a larger buffer.
    FRows.reserve(expectedRows + 1024);
    // libpng's stream is read raw, past its two-byte header, and left at the end of its
    // blocks: its checksum guards nothing that memory does not already keep, and it cost
    // a pass over the rows.
    FInflate = new z_stream{};
    if (inflateInit2(FInflate, -15) != Z_OK) {
        delete FInflate;
        FInflate = nullptr;
    }
}

TPngDeflateWriter::~TPngDeflateWriter() {
    if (FInflate) {
        inflateEnd(FInflate);
        delete FInflate;
    }
    TDeflateScratch::Release(FRows);
}

size_t TPngDeflateWriter::FilteredSize(uint32_t width, uint32_t height, int bitsPerPixel, bool interlaced) {
    const auto rowBytes = [&](uint64_t columns) { return (columns * uint64_t(bitsPerPixel) + 7) / 8; };
    if (!interlaced)
        return size_t(uint64_t(height) * (1 + rowBytes(width)));
    // Adam7: the first column and row of each pass, and the steps between them.
    static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : kPass) {
        const uint64_t columns = width > uint32_t(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
        const uint64_t rows = height > uint32_t(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
        if (columns > 0)
            total += rows * (1 + rowBytes(columns));
    }
    return size_t(total);
}

bool TPngDeflateWriter::Append(const uint8_t* data, size_t size) {
    while (size > 0) {
        if (FChunkLeft == 0) {
            // The signature, then each chunk's length and type: eight bytes each time.
            const size_t take = std::min(sizeof(FHeader) - FHeaderFill, size);
            std::memcpy(FHeader + FHeaderFill, data, take);
            FHeaderFill += take;
            data += take;
            size -= take;
            if (FHeaderFill < sizeof(FHeader))
                break;
            FHeaderFill = 0;
            if (!FSignatureDone) {
                FSignatureDone = true;
                if (!Pass(FHeader, sizeof(FHeader)))
                    return false;
                continue;
            }
            FInIdat = std::memcmp(FHeader + 4, "IDAT", 4) == 0;
            FChunkLeft = uint64_t(BigEndian32(FHeader)) + 4; // data and CRC
            if (FInIdat)
                FSawIdat = true;
            else if (!Pass(FHeader, sizeof(FHeader)))
                return false;
            continue;
        }
        const size_t take = size_t(std::min<uint64_t>(FChunkLeft, size));
        if (FInIdat) {
            // The image data goes to the inflater; libpng's CRC is dropped with its chunk.
            const uint64_t dataLeft = FChunkLeft > 4 ? FChunkLeft - 4 : 0;
            const size_t rows = size_t(std::min<uint64_t>(take, dataLeft));
            if (rows > 0 && !Inflate(data, rows))
                return false;
        } else if (!Pass(data, take)) {
            return false;
        }
        FChunkLeft -= take;
        data += take;
        size -= take;
    }
    return true;
}

uint8_t* TPngDeflateWriter::RowsToFill(size_t size) {
    FSawIdat = true;
    FRowsFilled = true;
    FRows.resize(size);
    return FRows.data();
}

// Chunks before the image data go straight to the file; those after it wait until the
// deflated image data is written.
bool TPngDeflateWriter::Pass(const uint8_t* data, size_t size) {
    if (!FSawIdat)
        return Write(data, size);
    FTail.insert(FTail.end(), data, data + size);
    return true;
}

bool TPngDeflateWriter::Inflate(const uint8_t* data, size_t size) {
    if (!FInflate) {
        FError = std::string("out of memory");
        return false;
    }
    const size_t header = std::min<size_t>(size_t(FZlibHeaderLeft), size);
    FZlibHeaderLeft -= int(header);
    data += header;
    size -= header;
    if (size == 0)
        return true;
    FInflate->next_in = const_cast<Bytef*>(data);
    FInflate->avail_in = uInt(size);
    while (FInflate->avail_in > 0) {
        if (FRows.size() == FRows.capacity())
            FRows.reserve(std::max<size_t>(FRows.capacity() * 2, 64 * 1024));
        const size_t filled = FRows.size();
        const size_t room = FRows.capacity() - filled;
        FRows.resize(FRows.capacity());
        FInflate->next_out = FRows.data() + filled;
        FInflate->avail_out = uInt(std::min<size_t>(room, 1u << 30));
        const int status = inflate(FInflate, Z_NO_FLUSH);
        FRows.resize(filled + (std::min<size_t>(room, 1u << 30) - FInflate->avail_out));
        if (status == Z_STREAM_END)
            return true; // nothing follows the end of the stream
        if (status != Z_OK && status != Z_BUF_ERROR) {
            FError = "the image data could not be gathered (zlib " + std::to_string(status) + ")";
            return false;
        }
    }
    return true;
}

bool TPngDeflateWriter::Write(const void* data, size_t size) {
    if (size == 0 || std::fwrite(data, 1, size, FFile) == size)
        return true;
    FError = std::strerror(errno);
    return false;
}

bool TPngDeflateWriter::WriteChunk(const char type[4], const uint8_t* data, size_t size) {
    uint8_t head[8];
    PutBigEndian32(head, uint32_t(size));
    std::memcpy(head + 4, type, 4);
    uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (size > 0) // libdeflate takes a null buffer as "start a new checksum"
        crc = libdeflate_crc32(crc, data, size);
    uint8_t tail[4];
    PutBigEndian32(tail, crc);
    return Write(head, sizeof(head)) && Write(data, size) && Write(tail, sizeof(tail));
}

bool TPngDeflateWriter::Finish() {
    if (!FSawIdat) {
        FError = std::string("libpng wrote no image data");
        return false;
    }
    TDeflateScratch& scratch = Scratch();
    libdeflate_compressor* compressor = scratch.CompressorFor(FLevel);
    if (!compressor) {
        FError = "out of memory";
        return false;
    }
    TUnclearedBytes& deflated = scratch.Deflated;
    deflated.resize(libdeflate_zlib_compress_bound(compressor, FRows.size()));
    const size_t size =
        libdeflate_zlib_compress(compressor, FRows.data(), FRows.size(), deflated.data(), deflated.size());
    TDeflateScratch::Release(FRows);
    if (size == 0) {
        TDeflateScratch::Release(deflated);
        FError = "the image data could not be compressed";
        return false;
    }
    deflated.resize(size);
    bool written = true;
    for (size_t at = 0; written && at < deflated.size(); at += kIdatChunk)
        written = WriteChunk("IDAT", deflated.data() + at, std::min(kIdatChunk, deflated.size() - at));
    TDeflateScratch::Release(deflated);
    if (FRowsFilled)
        return written && WriteChunk("IEND", nullptr, 0);
    return written && Write(FTail.data(), FTail.size());
}
