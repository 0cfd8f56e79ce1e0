#include "engine/document_writer.h"

std::unique_ptr<TDocumentWriter> CreateDocumentWriter(TImageFormat format, const QString& path,
                                                      const TFormatInfo* options) {
    // The multi-page writers (TIFF document, GIF animation, PDF document) plug in here.
    return nullptr;
}
