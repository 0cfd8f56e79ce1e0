// One API for every image format: a probe on the first bytes, a header read apart from
// the pixel read, and a writer. The registry picks the codec from the content.
#pragma once

#include "engine/image_params.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// Why a read or write failed. CannotOpen is the one the batch shows a box for.
enum class TCodecStatus { Ok, CannotOpen, Unsupported, Corrupt, TooLarge, Cancelled, WriteFailed };

struct TCodecResult {
    TCodecStatus Status = TCodecStatus::Ok;
    QString Message; // a reason a person can read, without the file name

    bool ok() const { return Status == TCodecStatus::Ok; }
    static TCodecResult Success() { return {}; }
    static TCodecResult Fail(TCodecStatus status, QString message) { return {status, std::move(message)}; }
};

// What a read or write ends with when its progress callback said stop.
inline TCodecResult Cancelled() {
    return TCodecResult::Fail(TCodecStatus::Cancelled, QStringLiteral("cancelled"));
}

// Reports progress in percent; returns false to abort.
using TProgressFn = std::function<bool(int percent)>;

// Passes the percentage on, when anyone listens; false when the user stopped the work.
inline bool ProgressGoesOn(const TProgressFn& progress, int percent) {
    return !progress || progress(percent);
}

struct TReadOptions {
    int Page = 0;
    // When set, a codec that can decode at a reduced size (JPEG DCT scaling) may deliver
    // a picture no smaller than this on either side; the recorded original size is kept.
    int MinWidth = 0;
    int MinHeight = 0;
    // The size a reduced decode should rather reach, for the reduction that follows it:
    // where the fastest scale that keeps MinWidth x MinHeight stays below it, a JPEG is
    // decoded at the next of libjpeg's eighths instead. 0: no such wish.
    int PreferredWidth = 0;
    int PreferredHeight = 0;
    bool HeaderOnly = false;
    TProgressFn Progress;
};

struct TReadResult {
    TCodecResult Result;
    QImage Image; // RGB32, ARGB32, Grayscale8, Indexed8 or Mono
    TImageParams Params;

    bool ok() const { return Result.ok(); }
};

class TCodec {
public:
    virtual ~TCodec() = default;

    virtual QString Name() const = 0;
    // Lower-case extensions written and usually read, the first one preferred.
    virtual QStringList Extensions() const = 0;
    // Recognises the format from the first bytes of the file (at least 64 when the file
    // has them) and its name, which only a few headerless formats look at.
    virtual bool Probe(const QByteArray& head, const QString& fileName) const = 0;

    virtual bool CanRead() const { return true; }
    virtual TReadResult Read(const QString& path, const TReadOptions& options) const = 0;

    virtual bool CanWrite() const { return false; }
    // Writes `image` to an already opened file; the caller owns the temporary name and
    // the rename into place (TAtomicFile).
    virtual TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                               const TProgressFn& progress) const {
        return TCodecResult::Fail(TCodecStatus::Unsupported, QStringLiteral("this format cannot be written"));
    }
};
