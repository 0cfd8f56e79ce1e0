#include "engine/codecs/codec_list.h"

std::vector<std::unique_ptr<TCodec>> CreateAllCodecs() {
    std::vector<std::unique_ptr<TCodec>> codecs;
    codecs.push_back(CreateJpegCodec());
    codecs.push_back(CreatePngCodec());
    // Camera raw before TIFF: most raw files are TIFF containers.
    codecs.push_back(CreateRawCodec());
    codecs.push_back(CreateTiffCodec());
    codecs.push_back(CreateGifCodec());
    codecs.push_back(CreateWebpCodec());
    codecs.push_back(CreateJpeg2000Codec());
    codecs.push_back(CreateJbigCodec());
    codecs.push_back(CreateSvgCodec());
    for (auto& codec : CreateQtImageCodecs())
        codecs.push_back(std::move(codec));
    // The ImageMagick fallback stays last: it only takes what no codec of ours reads.
    codecs.push_back(CreateMagickCodec());
    return codecs;
}
