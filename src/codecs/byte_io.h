// Byte-level helpers for the codecs we write ourselves: a bounds-checked reader of
// little- and big-endian fields over a file held in memory, an appending writer, and
// whole-file reads and writes with readable errors.
#pragma once

#include "codecs/codec.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>

class TByteReader {
public:
    explicit TByteReader(const QByteArray& data)
        : FData(reinterpret_cast<const uchar*>(data.constData())), FSize(size_t(data.size())) {}
    TByteReader(const uchar* data, size_t size) : FData(data), FSize(size) {}

    // False once any read or seek went past the end; the failed read returns 0.
    bool Ok() const { return FOk; }
    size_t Pos() const { return FPos; }
    size_t Size() const { return FSize; }
    size_t Remaining() const { return FPos < FSize ? FSize - FPos : 0; }
    const uchar* Data() const { return FData; }

    void Seek(size_t pos) {
        if (pos > FSize)
            FOk = false;
        else
            FPos = pos;
    }
    void Skip(size_t count) { Seek(count > Remaining() ? FSize + 1 : FPos + count); }
    // `count` bytes at the current position, or null (and not Ok) when fewer are left.
    const uchar* Take(size_t count) {
        if (count > Remaining()) {
            FOk = false;
            return nullptr;
        }
        const uchar* p = FData + FPos;
        FPos += count;
        return p;
    }

    uint8_t U8() {
        const uchar* p = Take(1);
        return p ? p[0] : 0;
    }
    uint16_t U16LE() {
        const uchar* p = Take(2);
        return p ? uint16_t(p[0] | (p[1] << 8)) : 0;
    }
    uint32_t U32LE() {
        const uchar* p = Take(4);
        return p ? uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24)
                 : 0;
    }
    int32_t I32LE() { return int32_t(U32LE()); }
    uint16_t U16BE() {
        const uchar* p = Take(2);
        return p ? uint16_t((p[0] << 8) | p[1]) : 0;
    }
    uint32_t U32BE() {
        const uchar* p = Take(4);
        return p ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3])
                 : 0;
    }
    uint64_t U64BE() {
        const uint64_t high = U32BE();
        return (high << 32) | U32BE();
    }

private:
    const uchar* FData;
    size_t FSize;
    size_t FPos = 0;
    bool FOk = true;
};

class TByteWriter {
public:
    explicit TByteWriter(QByteArray& out) : FOut(out) {}

    void U8(int v) { FOut.append(char(v & 0xFF)); }
    void U16LE(int v) {
        U8(v);
        U8(v >> 8);
    }
    void U32LE(uint32_t v) {
        U16LE(int(v & 0xFFFF));
        U16LE(int(v >> 16));
    }
    void U16BE(int v) {
        U8(v >> 8);
        U8(v);
    }
    void U32BE(uint32_t v) {
        U16BE(int(v >> 16));
        U16BE(int(v & 0xFFFF));
    }
    void Bytes(const char* data, qsizetype size) { FOut.append(data, size); }
    void Bytes(const QByteArray& data) { FOut.append(data); }
    void Zeros(qsizetype count) { FOut.append(count, '\0'); }
    qsizetype Size() const { return FOut.size(); }
    // Overwrites a 32-bit field written earlier (sizes known only at the end).
    void PatchU32LE(qsizetype at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            FOut[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    void PatchU32BE(qsizetype at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            FOut[at + i] = char((v >> (8 * (3 - i))) & 0xFF);
    }

private:
    QByteArray& FOut;
};

// The whole file in memory; CannotOpen with the system's reason when it cannot be read.
TCodecResult ReadWholeFile(const QString& path, QByteArray& data);

// Writes `data` to `file`; WriteFailed with the system's reason (a full disk) otherwise.
TCodecResult WriteAll(FILE* file, const QByteArray& data);

// Asks the progress callback every so many rows; false when the user cancelled.
class TRowProgress {
public:
    TRowProgress(const TProgressFn& progress, int rows) : FProgress(progress), FRows(std::max(1, rows)) {}
    bool Step(int row) {
        if (!FProgress || row % 64 != 0)
            return true;
        return FProgress(int(100LL * row / FRows));
    }

private:
    const TProgressFn& FProgress;
    int FRows;
};

inline TCodecResult Truncated() {
    return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the file is truncated"));
}
