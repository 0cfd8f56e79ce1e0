// One output file built from many pictures: a PDF or TIFF document, one page per
// picture, or an animated GIF, one frame per picture. The one-document routines talk
// to every format through this interface; each format's writer sits behind it.
#pragma once

#include "codecs/codec.h"
#include "engine/atomic_file.h"
#include "engine/data_record.h"

#include <QString>
#include <memory>

class TDocumentWriter {
public:
    virtual ~TDocumentWriter() = default; // without Close, nothing is left behind

    // Creates the (temporary) file before the first page. Writers that create their
    // file with the first page may do nothing here. CannotOpen when the folder refuses.
    virtual TCodecResult Create() { return TCodecResult::Success(); }

    // Adds the next page or frame, written with the options in `params` (the format
    // step fills them). CannotOpen when the file cannot be created; a failed or
    // cancelled page is not part of the document.
    virtual TCodecResult AddPage(const QImage& image, const TImageParams& params,
                                 const TProgressFn& progress) = 0;

    virtual int PageCount() const = 0;

    // Puts the document with its pages so far in place of the output path: over an
    // existing file of that name when `replace`, else under `nextName`'s name for a
    // taken one. Fails without writing anything when no page was added.
    virtual TCodecResult Close(bool replace, const TNextFreeName& nextName) = 0;
    // Where the document went (the output path unless its name was taken).
    virtual QString Path() const = 0;
};

// The writer of a one-document format (PDF, TIFF, GIF) for `path`, with the format's
// record (`options`, may be null: start values); null when this build has no writer
// for the format.
std::unique_ptr<TDocumentWriter> CreateDocumentWriter(TImageFormat format, const QString& path,
                                                      const TFormatInfo* options);
