// PDF as a single-picture output: a one-page document per converted image. PDF files
// are recognised so that they are never handed to another reader, but not read.
#include "codecs/codec_list.h"
#include "codecs/pdf_document.h"

namespace {

class TPdfCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("pdf"); }
    QStringList Extensions() const override { return {QStringLiteral("pdf")}; }
    bool Probe(const QByteArray& head, const QString&) const override { return head.startsWith("%PDF-"); }
    bool CanRead() const override { return false; }
    TReadResult Read(const QString&, const TReadOptions&) const override {
        TReadResult out;
        out.Result =
            TCodecResult::Fail(TCodecStatus::Unsupported, QStringLiteral("PDF documents cannot be read"));
        return out;
    }
    bool CanWrite() const override { return true; }
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override {
        TPdfFormatInfo options;
        if (params.HasWriteOptions && std::holds_alternative<TPdfFormatInfo>(params.WriteOptions))
            options = std::get<TPdfFormatInfo>(params.WriteOptions);
        TPdfDocument document(options);
        if (TCodecResult begun = document.Begin(file); !begun.ok())
            return begun;
        const TCodecResult added = document.AddPage(image, params, progress);
        if (!added.ok())
            return added; // the caller throws the unfinished file away
        return document.Close();
    }
};

} // namespace

std::unique_ptr<TCodec> CreatePdfCodec() {
    return std::make_unique<TPdfCodec>();
}
