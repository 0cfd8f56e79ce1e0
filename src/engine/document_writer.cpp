/*
 * Creates the writers that gather many pictures into one output file: PDF has one here, and every
 * other format gets null. The PDF writer opens its document at the first page if no Create came
 * before. It refuses to close a document that was never opened, so no empty file is written.
 */
#include "engine/document_writer.h"

#include "engine/codecs/pdf_document.h"

namespace {

class TPdfDocumentWriter final : public TDocumentWriter {
public:
    TPdfDocumentWriter(QString path, TPdfFormatInfo options) : FPath(std::move(path)), FDocument(std::move(options)) {}

    TCodecResult Create() override {
        // Returns success when the document is already open, so AddPage and a caller's own Create
        // can both run it.
        return FDocument.IsOpen() ? TCodecResult::Success() : FDocument.Create(FPath);
    }

    TCodecResult AddPage(const QImage& image, const TImageParams& params, const TProgressFn& progress) override {
        if (!FDocument.IsOpen())
            if (TCodecResult created = Create(); !created.ok())
                return created;
        return FDocument.AddPage(image, params, progress);
    }

    int PageCount() const override { return FDocument.PageCount(); }

    TCodecResult Close() override {
        if (!FDocument.IsOpen())
            return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document has no pages"));
        return FDocument.Close();
    }

private:
    QString FPath;
    TPdfDocument FDocument;
};

template <class T>
T OptionsOr(const TFormatInfo* options) {
    // A null pointer or a record of another format gives T's defaults, such as an A4 page for PDF.
    const T* record = options ? std::get_if<T>(options) : nullptr;
    return record ? *record : T{};
}

} // namespace

std::unique_ptr<TDocumentWriter> CreateDocumentWriter(TImageFormat format, const QString& path,
                                                      const TFormatInfo* options) {
    switch (format) {
    case ifPdf:
        return std::make_unique<TPdfDocumentWriter>(path, OptionsOr<TPdfFormatInfo>(options));
    default:
        // The TIFF document and GIF animation writers plug in here.
        return nullptr;
    }
}
