#include "engine/codecs/codec_list.h"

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
    // TGA has no magic number: it is asked after every other codec.
    codecs.push_back(CreateTgaCodec());
    return codecs;
}
