// The codecs known to the program, and the choice of one from a file's content.
#pragma once

#include "codecs/codec.h"

#include <memory>
#include <vector>

class TCodecRegistry {
public:
    static const TCodecRegistry& Instance();

    // The codec whose probe accepts the file's first bytes; null for an unknown format.
    const TCodec* ForFile(const QString& path, QString* error = nullptr) const;
    const TCodec* ForContent(const QByteArray& head, const QString& fileName) const;
    // The writer for an output extension (case-insensitive, without the dot).
    const TCodec* ForExtension(const QString& ext) const;
    const TCodec* ByName(const QString& name) const;

    const std::vector<std::unique_ptr<TCodec>>& Codecs() const { return FCodecs; }

    // Reads a file with the codec its content names, refusing pictures above the pixel
    // limit before decoding them.
    TReadResult Read(const QString& path, const TReadOptions& options) const;

    // Largest picture, in pixels, that a reader will decode.
    static qint64 PixelLimit();
    static void SetPixelLimit(qint64 pixels);

private:
    TCodecRegistry();
    std::vector<std::unique_ptr<TCodec>> FCodecs;
};

// Number of bytes handed to the probes.
constexpr int kProbeBytes = 512;
