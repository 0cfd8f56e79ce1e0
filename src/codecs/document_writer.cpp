/*
 * Implements CreateDocumentWriter, which puts each multi-page format behind TDocumentWriter. PDF
 * gets its own adapter, because its document must be opened before pages go in. TIFF and GIF share
 * one template that forwards AddPage and PageCount to member pointers, since their writers create
 * the file with the first page. OptionsOr hands the PDF writer its format record, or start values
 * when there is none.
 */
#include "codecs/document_writer.h"

#include "codecs/gif_animation_writer.h"
#include "codecs/pdf_document.h"
#include "codecs/tiff_document_writer.h"

namespace {

class TPdfDocumentWriter final : public TDocumentWriter {
public:
    TPdfDocumentWriter(QString path, TPdfFormatInfo options)
        : FPath(std::move(path)), FDocument(std::move(options)) {}

    TCodecResult Create() override {
        // Create can be called again without harm: an open document is left as it is and reports
        // success.
        return FDocument.IsOpen() ? TCodecResult::Success() : FDocument.Create(FPath);
    }

    TCodecResult AddPage(const QImage& image, const TImageParams& params,
                         const TProgressFn& progress) override {
        // A caller may skip Create, so the first AddPage opens the document; a failed open is
        // returned before any page is attempted.
        if (!FDocument.IsOpen())
            if (TCodecResult created = Create(); !created.ok())
                return created;
        return FDocument.AddPage(image, params, progress);
    }

    int PageCount() const override { return FDocument.PageCount(); }

    TCodecResult Close(bool replace, const TNextFreeName& nextName) override {
        // A document that was never opened has no pages, so Close fails here rather than asking
        // TPdfDocument to commit nothing.
        if (!FDocument.IsOpen())
            return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document has no pages"));
        return FDocument.Close(replace, nextName);
    }
    // Until the document reports a non-empty path of its own, the requested output path is the
    // answer.
    QString Path() const override { return FDocument.Path().isEmpty() ? FPath : FDocument.Path(); }

private:
    QString FPath;
    TPdfDocument FDocument;
};

// TIFF pages and GIF frames: both writers create their file with the first page.
template <class W, TCodecResult (W::*Add)(const QImage&, const TImageParams&, const TProgressFn&),
          int (W::*Count)() const>
class TAppendingDocumentWriter final : public TDocumentWriter {
public:
    // The wrapped writer owns the path and opens its file only inside its own add call, so the
    // inherited Create stays a no-op here.
    explicit TAppendingDocumentWriter(QString path) : FWriter(std::move(path)) {}

    TCodecResult AddPage(const QImage& image, const TImageParams& params,
                         const TProgressFn& progress) override {
        // Calls the member chosen by the template argument, e.g. TGifAnimationWriter::AddFrame for
        // TGifFramesWriter.
        return (FWriter.*Add)(image, params, progress);
    }
    int PageCount() const override { return (FWriter.*Count)(); }
    TCodecResult Close(bool replace, const TNextFreeName& nextName) override {
        return FWriter.Close(replace, nextName);
    }
    QString Path() const override { return FWriter.Path(); }

private:
    W FWriter;
};

using TTiffPagesWriter = TAppendingDocumentWriter<TTiffDocumentWriter, &TTiffDocumentWriter::AddPage,
                                                  &TTiffDocumentWriter::PageCount>;
using TGifFramesWriter = TAppendingDocumentWriter<TGifAnimationWriter, &TGifAnimationWriter::AddFrame,
                                                  &TGifAnimationWriter::FrameCount>;

// A null pointer or a variant holding another format's record both give a value-initialised T. For
// example, a TIFF record passed when the PDF record is asked for yields default PDF options.
template <class T> T OptionsOr(const TFormatInfo* options) {
    const T* record = options ? std::get_if<T>(options) : nullptr;
    return record ? *record : T{};
}

} // namespace

// Only the PDF writer takes the options record; TIFF and GIF get the path alone. Any other format
// gives null.
std::unique_ptr<TDocumentWriter> CreateDocumentWriter(TImageFormat format, const QString& path,
                                                      const TFormatInfo* options) {
    switch (format) {
    case ifPdf:
        return std::make_unique<TPdfDocumentWriter>(path, OptionsOr<TPdfFormatInfo>(options));
    case ifTiff:
        return std::make_unique<TTiffPagesWriter>(path);
    case ifGif:
        return std::make_unique<TGifFramesWriter>(path);
    default:
        return nullptr;
    }
}
