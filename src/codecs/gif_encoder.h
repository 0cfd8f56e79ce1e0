// Pieces of a GIF file, encoded by giflib into memory: the header (signature, logical
// screen, optional loop block) and one frame (graphic control block, image descriptor
// with its own colour table, LZW data). A file is the header, the frames and the
// trailer byte; the single-picture writer and TGifAnimationWriter both build files
// this way, so a frame that fails half way never reaches the file.
#pragma once

#include "codecs/codec.h"

#include <QByteArray>
#include <QImage>

constexpr char kGifTrailer = 0x3B;

struct TGifFrameOptions {
    int Delay = 0;    // hundredths of a second
    int Disposal = 0; // 0 unspecified, 1 keep, 2 restore to background, 3 restore to previous
    bool Interlaced = false;
};

// Delay and interlacing from the GIF options record (when the format step set one),
// disposal from the parameters.
TGifFrameOptions GifFrameOptionsOf(const TImageParams& params);

// A frame ready for the encoder: Indexed8 with at most 256 entries, and the entry that
// stands for fully transparent pixels (-1 when none).
struct TGifPalettedFrame {
    QImage Indexed;
    int Transparent = -1;
};

// Chooses the frame's palette: a picture of at most 256 colours keeps them; any other is
// reduced by median cut with ordered dithering (steady from frame to frame). Only fully
// transparent pixels become transparent; partly transparent ones keep their colour.
TGifPalettedFrame MakeGifFrame(const QImage& image);

// GIF89a signature and logical screen of the given size, without a global colour
// table; with `loop` the block that makes viewers repeat the animation forever.
TCodecResult EncodeGifHeader(int width, int height, bool loop, QByteArray& out);

// One frame at the screen's top left corner.
TCodecResult EncodeGifFrame(const TGifPalettedFrame& frame, const TGifFrameOptions& options,
                            const TProgressFn& progress, QByteArray& out);
