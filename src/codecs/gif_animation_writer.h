// An animated GIF built one frame at a time: the first frame creates the file, every
// later frame is appended, each with its own palette, the delay, disposal and
// interlacing its parameters ask for, and the animation repeats for ever. The file is
// written under a temporary name and renamed into place by Close; a frame that fails
// or is cancelled is left out and the frames before it stay. The logical screen is the
// largest frame, so frames of different sizes are all shown whole.
#pragma once

#include "codecs/codec.h"
#include "engine/atomic_file.h"

#include <QString>
#include <memory>

class TGifAnimationWriter {
public:
    explicit TGifAnimationWriter(QString path);
    ~TGifAnimationWriter(); // without Close, nothing is left behind
    TGifAnimationWriter(const TGifAnimationWriter&) = delete;
    TGifAnimationWriter& operator=(const TGifAnimationWriter&) = delete;

    // Appends `image` as the next frame at the top left corner. The first call creates
    // the temporary file: CannotOpen when the folder refuses it.
    TCodecResult AddFrame(const QImage& image, const TImageParams& params, const TProgressFn& progress);

    int FrameCount() const { return FFrames; }

    // Finishes the animation and puts it in place (over an existing file when
    // `replace`; else a taken name moves on to `nextName`, or without one the close
    // fails). Path() then tells where it went. Without any frame nothing is written and
    // the result is WriteFailed.
    TCodecResult Close(bool replace = true, const TNextFreeName& nextName = {});
    void Discard();

    QString Path() const { return FPath; }

private:
    QString FPath;
    std::unique_ptr<TAtomicFile> FFile;
    int FFrames = 0;
    int FWidth = 0;
    int FHeight = 0;
};
