/*
 * Rewrites a finished TIFF held in memory with Exiv2 so it carries EXIF, IPTC and XMP. The image
 * is opened from the bytes, the blocks are merged into its metadata, and writeMetadata rewrites it
 * in Exiv2's memory I/O. The result is then read back over tiff. Deprecation warnings from Exiv2's
 * AutoPtr API are silenced around both the include and the function.
 */
#include "codecs/tiff_metadata_writer.h"

#include "codecs/exif_output.h"
#include "metadata/exiv2_setup.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace {
const Exiv2::byte* Bytes(const QByteArray& data) {
    return reinterpret_cast<const Exiv2::byte*>(data.constData());
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TCodecResult EmbedTiffMetadata(QByteArray& tiff, const TImageParams& params, const QImage& picture) {
    // With nothing to add, the bytes are returned untouched and Exiv2 is not started.
    if (params.Exif.isEmpty() && params.Iptc.isEmpty() && params.Xmp.isEmpty())
        return TCodecResult::Success();
    EnsureExiv2Ready();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(Bytes(tiff), long(tiff.size()));
        if (!image.get() || image->imageType() != Exiv2::ImageType::tiff)
            return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("not a TIFF file"));
        // Read first so that the merge below can see the tags libtiff already wrote.
        image->readMetadata();

        if (!params.Exif.isEmpty()) {
            const QByteArray block = ExifForPicture(params.Exif, picture, TExifThumbnail::Remove);
            Exiv2::ExifData source;
            Exiv2::ExifParser::decode(source, Bytes(block), uint32_t(block.size()));
            Exiv2::ExifData& target = image->exifData();
            for (const Exiv2::Exifdatum& datum : source) {
                // Thumbnail entries are dropped. Every other entry is set, replacing any target
                // value with the same key, except the file's existing Image tags.
                if (datum.groupName() == "Thumbnail")
                    continue;
                // What the file says about its own pixels (size, depth, resolution,
                // strips) stays as libtiff wrote it.
                if (datum.groupName() == "Image" &&
                    target.findKey(Exiv2::ExifKey(datum.key())) != target.end())
                    continue;
                target[datum.key()] = datum.value();
            }
        }
        if (!params.Iptc.isEmpty()) {
            Exiv2::IptcData iptc;
            // An IPTC block that fails to decode is skipped, and the write still succeeds.
            if (Exiv2::IptcParser::decode(iptc, Bytes(params.Iptc), uint32_t(params.Iptc.size())) == 0)
                image->setIptcData(iptc);
        }
        if (!params.Xmp.isEmpty()) {
            image->setXmpPacket(std::string(params.Xmp.constData(), size_t(params.Xmp.size())));
            // true makes Exiv2 write the packet exactly as given, instead of re-encoding it from
            // parsed XMP data.
            image->writeXmpFromPacket(true);
        }
        image->writeMetadata();

        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0)
            return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                      QStringLiteral("the metadata could not be written"));
        // The whole rewritten file is read back from Exiv2's I/O. tiff is replaced only below, so
        // every earlier return or exception leaves it as passed in.
        const Exiv2::DataBuf written = io.read(long(io.size()));
        io.close();
        if (written.size_ <= 0)
            return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                      QStringLiteral("the metadata could not be written"));
        tiff = QByteArray(reinterpret_cast<const char*>(written.pData_), qsizetype(written.size_));
        return TCodecResult::Success();
    } catch (const std::exception& error) {
        return TCodecResult::Fail(
            TCodecStatus::WriteFailed,
            QStringLiteral("the metadata could not be written: %1").arg(QString::fromUtf8(error.what())));
    }
}
#pragma GCC diagnostic pop
