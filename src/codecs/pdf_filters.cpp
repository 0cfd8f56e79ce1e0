#include "codecs/pdf_filters.h"

#include <array>
#include <cstdint>
#include <memory>

QByteArray RunLengthEncode(const QByteArray& data) {
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    QByteArray out;
    out.reserve(n + n / 128 + 2);
    qsizetype i = 0;
    while (i < n) {
        qsizetype run = 1;
        while (i + run < n && run < 128 && d[i + run] == d[i])
            ++run;
        if (run >= 2) {
            out.append(char(257 - run));
            out.append(char(d[i]));
            i += run;
            continue;
        }
        // A literal stretch ends where two equal bytes begin a run.
        const qsizetype start = i;
        qsizetype len = 0;
        while (i < n && len < 128 && !(i + 1 < n && d[i] == d[i + 1])) {
            ++i;
            ++len;
        }
        out.append(char(len - 1));
        out.append(data.constData() + start, len);
    }
    out.append(char(128));
    return out;
}

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstCode = 258;
// The table is cleared when its next code would reach this value, so that no code
// ever needs 13 bits (the decoder widens one code early).
constexpr int kTableLimit = 4094;

class TBitWriter {
public:
    explicit TBitWriter(QByteArray& out) : FOut(out) {}
    void Put(int code, int width) {
        FAcc = (FAcc << width) | uint32_t(code);
        FBits += width;
        while (FBits >= 8) {
            FBits -= 8;
            FOut.append(char((FAcc >> FBits) & 0xFF));
        }
        FAcc &= (1u << FBits) - 1;
    }
    void Flush() {
        if (FBits > 0)
            FOut.append(char((FAcc << (8 - FBits)) & 0xFF));
        FBits = 0;
        FAcc = 0;
    }

private:
    QByteArray& FOut;
    uint32_t FAcc = 0;
    int FBits = 0;
};

// Open-addressing table from (prefix code, next byte) to the code of that string.
class TLzwTable {
public:
    TLzwTable() { Clear(); }
    void Clear() { FKeys.fill(-1); }
    int Find(int32_t key) const {
        for (size_t slot = Hash(key);; slot = (slot + 1) % kSize) {
            if (FKeys[slot] == key)
                return FCodes[slot];
            if (FKeys[slot] < 0)
                return -1;
        }
    }
    void Insert(int32_t key, int code) {
        size_t slot = Hash(key);
        while (FKeys[slot] >= 0)
            slot = (slot + 1) % kSize;
        FKeys[slot] = key;
        FCodes[slot] = int16_t(code);
    }

private:
    // Prime, a little over twice the number of codes, so probes stay short.
    static constexpr size_t kSize = 9001;
    static size_t Hash(int32_t key) { return (uint32_t(key) * 2654435761u) % kSize; }
    std::array<int32_t, kSize> FKeys;
    std::array<int16_t, kSize> FCodes;
};

} // namespace

QByteArray LzwEncode(const QByteArray& data) {
    QByteArray out;
    out.reserve(data.size() / 2 + 16);
    TBitWriter bits(out);
    auto table = std::make_unique<TLzwTable>();
    int width = 9;
    int next = kFirstCode;
    bits.Put(kClearCode, width);
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();

    // After a code is written the decoder adds one entry; both sides then widen or clear.
    auto afterCode = [&] {
        ++next;
        if (next == kTableLimit) {
            bits.Put(kClearCode, width);
            table->Clear();
            next = kFirstCode;
            width = 9;
        } else if (next == (1 << width)) {
            ++width;
        }
    };

    if (n > 0) {
        int prefix = d[0];
        for (qsizetype i = 1; i < n; ++i) {
            const int c = d[i];
            const int32_t key = (int32_t(prefix) << 8) | c;
            const int code = table->Find(key);
            if (code >= 0) {
                prefix = code;
                continue;
            }
            bits.Put(prefix, width);
            // The new entry takes the number `next`; a clear in afterCode empties the
            // table again before it could be used.
            table->Insert(key, next);
            afterCode();
            prefix = c;
        }
        bits.Put(prefix, width);
        afterCode();
    }
    bits.Put(kEndCode, width);
    bits.Flush();
    return out;
}
