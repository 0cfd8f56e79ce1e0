// A multi-page TIFF built one page at a time ("in one document"): the first page
// creates the file, every later page is appended after the pages before it. The file
// is written under a temporary name and renamed into place by Close, so an abandoned
// or failed document never leaves a truncated file behind; a page whose write fails
// or is cancelled is taken out again and the pages before it stay valid.
#pragma once

#include "codecs/codec.h"
#include "engine/atomic_file.h"

#include <QString>
#include <memory>

class TTiffDocumentWriter {
public:
    explicit TTiffDocumentWriter(QString path);
    ~TTiffDocumentWriter(); // without Close, nothing is left behind
    TTiffDocumentWriter(const TTiffDocumentWriter&) = delete;
    TTiffDocumentWriter& operator=(const TTiffDocumentWriter&) = delete;

    // Adds `image` as the next page, written with the options in `params` (as for a
    // single TIFF). The first call creates the temporary file: CannotOpen when the
    // folder refuses it. A failed or cancelled page is not part of the document.
    TCodecResult AddPage(const QImage& image, const TImageParams& params, const TProgressFn& progress);

    int PageCount() const { return FPages; }

    // Puts the document with its pages so far in place (over an existing file when
    // `replace`; else a taken name moves on to `nextName`, or without one the close
    // fails). Path() then tells where it went. Without any page nothing is written and
    // the result is WriteFailed.
    TCodecResult Close(bool replace = true, const TNextFreeName& nextName = {});
    // Drops the document; an existing file of the name is left alone.
    void Discard();

    QString Path() const { return FPath; }

private:
    bool RemoveTrailingPages(QString* error);

    QString FPath;
    std::unique_ptr<TAtomicFile> FFile;
    int FPages = 0;
    bool FBroken = false; // the temporary file could not be repaired after a failed page
};
