// Factories of every codec, in probe order (the registry asks them one after another).
#pragma once

#include "codecs/codec.h"

#include <memory>
#include <vector>

std::unique_ptr<TCodec> CreateJpegCodec();
std::unique_ptr<TCodec> CreatePngCodec();
std::unique_ptr<TCodec> CreatePdfCodec();
std::unique_ptr<TCodec> CreateBmpCodec();
std::unique_ptr<TCodec> CreatePcxCodec();
std::unique_ptr<TCodec> CreateDcxCodec();
std::unique_ptr<TCodec> CreatePsdCodec();
std::unique_ptr<TCodec> CreateIcoCodec();
std::unique_ptr<TCodec> CreateTgaCodec();
std::unique_ptr<TCodec> CreateTiffCodec();
std::unique_ptr<TCodec> CreateGifCodec();
std::unique_ptr<TCodec> CreateRawCodec();
std::unique_ptr<TCodec> CreateWebpCodec();
std::unique_ptr<TCodec> CreateHeifCodec();
std::unique_ptr<TCodec> CreateAvifCodec();
std::unique_ptr<TCodec> CreateJxlCodec();
std::unique_ptr<TCodec> CreateJpeg2000Codec();
std::unique_ptr<TCodec> CreateJbigCodec();
std::unique_ptr<TCodec> CreateSvgCodec();
std::vector<std::unique_ptr<TCodec>> CreateQtImageCodecs(); // PNM, XPM, XBM
std::unique_ptr<TCodec> CreateMagickCodec();

std::vector<std::unique_ptr<TCodec>> CreateAllCodecs();

// Refuses a picture above the registry's pixel limit before it is decoded.
TCodecResult CheckPixelLimit(qint64 width, qint64 height);
