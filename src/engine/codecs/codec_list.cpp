#include "engine/codecs/codec_list.h"

std::vector<std::unique_ptr<TCodec>> CreateAllCodecs() {
    std::vector<std::unique_ptr<TCodec>> codecs;
    codecs.push_back(CreateJpegCodec());
    codecs.push_back(CreatePngCodec());
    codecs.push_back(CreatePdfCodec());
    return codecs;
}
