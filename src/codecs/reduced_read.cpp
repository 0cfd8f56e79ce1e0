/*
 * Three thin wrappers over the registry's single Read call: one asks for the header only, one
 * passes a least size and a cancel check through the progress callback, and one turns a result
 * into a failure message.
 */
#include "codecs/reduced_read.h"

#include "codecs/codec_registry.h"

TReadResult ReadHeader(const QString& path) {
    TReadOptions header;
    header.HeaderOnly = true;
    return TCodecRegistry::Instance().Read(path, header);
}

TReadResult ReadCovering(const QString& path, const QSize& least, const std::function<bool()>& stillWanted) {
    TReadOptions options;
    if (!least.isEmpty()) {
        options.MinWidth = least.width();
        options.MinHeight = least.height();
    }
    // The lambda holds stillWanted by reference, which works only because Read finishes before
    // this function returns.
    if (stillWanted)
        options.Progress = [&](int) { return stillWanted(); };
    return TCodecRegistry::Instance().Read(path, options);
}

QString ReadFailure(const TReadResult& read) {
    if (!read.ok())
        return read.Result.Message;
    // A read that succeeded but brought no pixels still counts as a failure here.
    return read.Image.isNull() ? QStringLiteral("the reader delivered no picture") : QString();
}
