// HEIC and other HEIF pictures (reading only) through libheif with Debian's HEVC
// decoder: what phones take. AVIF, the same container with AV1 inside, has its own
// codec (avif_codec.cpp) since it is also written.
#include "codecs/codec_list.h"
#include "codecs/heif_read.h"
#include "codecs/iso_boxes.h"

namespace {

// Brands of the HEVC-coded and the generic HEIF files.
const char* const kHeifBrands[] = {"heic", "heix", "heim", "heis", "hevc",
                                   "hevx", "hevm", "hevs", "mif1", "msf1"};

class THeifCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("heif"); }
    QStringList Extensions() const override { return {"heic", "heif", "hif"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        const QList<QByteArray> brands = IsoBrands(head);
        if (IsAvifBrands(brands))
            return false;
        for (const char* brand : kHeifBrands)
            if (brands.contains(brand))
                return true;
        return false;
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override {
        return ReadHeifFile(path, options, Name());
    }
};

} // namespace

std::unique_ptr<TCodec> CreateHeifCodec() {
    return std::make_unique<THeifCodec>();
}
