#include "codecs/codec_list.h"

std::vector<std::unique_ptr<TCodec>> CreateAllCodecs() {
    std::vector<std::unique_ptr<TCodec>> codecs;
    codecs.push_back(CreateJpegCodec());
    codecs.push_back(CreatePngCodec());
    codecs.push_back(CreatePdfCodec());
    codecs.push_back(CreateBmpCodec());
    codecs.push_back(CreatePcxCodec());
    codecs.push_back(CreateDcxCodec());
    codecs.push_back(CreatePsdCodec());
    codecs.push_back(CreateIcoCodec());
    // Camera raw before TIFF: most raw files are TIFF containers.
    codecs.push_back(CreateRawCodec());
    codecs.push_back(CreateTiffCodec());
    codecs.push_back(CreateGifCodec());
    codecs.push_back(CreateWebpCodec());
    codecs.push_back(CreateHeifCodec());
    codecs.push_back(CreateAvifCodec());
    codecs.push_back(CreateJxlCodec());
    codecs.push_back(CreateJpeg2000Codec());
    codecs.push_back(CreateJbigCodec());
    codecs.push_back(CreateSvgCodec());
    for (auto& codec : CreateQtImageCodecs())
        codecs.push_back(std::move(codec));
    // TGA has no magic number: it is asked after every codec of ours.
    codecs.push_back(CreateTgaCodec());
    // The ImageMagick fallback stays last: it only takes what no codec of ours reads.
    codecs.push_back(CreateMagickCodec());
    return codecs;
}
