/*
 * Turns a QImage into the body and dictionary entries of a PDF image XObject. MakePdfImageStream
 * blends transparency onto white and sorts the picture into one-bit, grey or colour. It then takes
 * one of three paths: pack one-bit rows for libtiff's CCITT coder, hand the pixels to the JPEG
 * writer, or pack raw samples and optionally run-length or LZW code them. The CCITT path writes a
 * single-strip TIFF into an in-memory file through libtiff client callbacks, then reopens that
 * file to read the raw strip back as the stream. Packing asks for progress every 64 rows over 0 to
 * 50 percent, and the result is asked once more at 100.
 */
#include "codecs/pdf_image.h"

#include "codecs/jpeg_memory.h"
#include "codecs/pdf_filters.h"

#include <QPainter>
#include <cstdio>
#include <cstring>
#include <tiffio.h>
#include <vector>

namespace {

// The sample layout the uncompressed and plain-filter paths write: 1-bit DeviceGray, 8-bit
// DeviceGray or 8-bit DeviceRGB.
enum class TSampleKind { OneBit, Grey, Colour };

// Packing loops ask the progress callback at row 0 and then at every 64th row.
constexpr int kRowsPerProgress = 64;

// The default SourceOver drawing onto an opaque white RGB32 canvas turns transparent pixels white.
// The entries written here carry no soft mask, so any alpha must be gone beforehand.
QImage OnWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// An Indexed8 picture counts as grey only when every palette entry is grey, so a black-and-white
// palette picture is Grey, not OneBit, and gets 8-bit samples.
TSampleKind KindOf(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return TSampleKind::OneBit;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return TSampleKind::Grey;
    case QImage::Format_Indexed8:
        return image.allGray() ? TSampleKind::Grey : TSampleKind::Colour;
    default:
        return TSampleKind::Colour;
    }
}

// MonoLSB only needs its bit order swapped. Anything else is thresholded to two colours with an
// ordered dither.
QImage ToOneBit(const QImage& image) {
    if (image.format() == QImage::Format_Mono)
        return image;
    if (image.format() == QImage::Format_MonoLSB)
        return image.convertToFormat(QImage::Format_Mono);
    return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::OrderedDither);
}

// Rows of a one-bit picture, MSB first, each padded to whole bytes. With `oneIsBlack`
// a set bit is black (CCITT's convention), otherwise white (DeviceGray's).
bool PackOneBit(const QImage& mono, bool oneIsBlack, const TProgressFn& progress, QByteArray& out) {
    // A colour table shorter than two entries falls back to white for index 0 and black for index
    // 1.
    const QList<QRgb> table = mono.colorTable();
    bool isBlack[2];
    for (int i = 0; i < 2; ++i)
        isBlack[i] = qGray(table.value(i, i ? qRgb(0, 0, 0) : qRgb(255, 255, 255))) < 128;
    // want0 and want1 say whether pixels of index 0 and index 1 must come out as set bits. For
    // example, a table {white, black} with oneIsBlack gives want0 false and want1 true, so rows
    // are copied; without oneIsBlack the same table inverts them.
    const bool want0 = oneIsBlack ? isBlack[0] : !isBlack[0];
    const bool want1 = oneIsBlack ? isBlack[1] : !isBlack[1];
    // Rows are padded to whole bytes, e.g. width 10 takes 2 bytes a row.
    const int rowBytes = (mono.width() + 7) / 8;
    out.resize(qsizetype(rowBytes) * mono.height());
    for (int y = 0; y < mono.height(); ++y) {
        if (y % kRowsPerProgress == 0 && !ProgressGoesOn(progress, 50 * y / mono.height()))
            return false;
        const uchar* src = mono.constScanLine(y);
        auto* dst = reinterpret_cast<uchar*>(out.data()) + qsizetype(y) * rowBytes;
        // The index bits already match, or they must be inverted. When both indexes map the same
        // way, the row is a solid fill.
        if (!want0 && want1)
            std::memcpy(dst, src, size_t(rowBytes));
        else if (want0 && !want1)
            for (int i = 0; i < rowBytes; ++i)
                dst[i] = uchar(~src[i]);
        else
            std::memset(dst, want0 ? 0xFF : 0x00, size_t(rowBytes));
    }
    return true;
}

// One byte per pixel with no padding. Rows are copied one at a time because Grayscale8 scanlines
// may be padded beyond the width.
bool PackGrey(const QImage& source, const TProgressFn& progress, QByteArray& out) {
    const QImage grey = source.format() == QImage::Format_Grayscale8
                            ? source
                            : source.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    out.resize(qsizetype(w) * grey.height());
    for (int y = 0; y < grey.height(); ++y) {
        if (y % kRowsPerProgress == 0 && !ProgressGoesOn(progress, 50 * y / grey.height()))
            return false;
        std::memcpy(out.data() + qsizetype(y) * w, grey.constScanLine(y), size_t(w));
    }
    return true;
}

// qRed, qGreen and qBlue read the 0xffRRGGBB value, so the R, G, B byte order does not depend on
// the machine's endianness.
bool PackRgb(const QImage& source, const TProgressFn& progress, QByteArray& out) {
    const QImage rgb =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    out.resize(qsizetype(w) * 3 * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        if (y % kRowsPerProgress == 0 && !ProgressGoesOn(progress, 50 * y / rgb.height()))
            return false;
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* dst = reinterpret_cast<uchar*>(out.data()) + qsizetype(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = uchar(qRed(src[x]));
            dst[3 * x + 1] = uchar(qGreen(src[x]));
            dst[3 * x + 2] = uchar(qBlue(src[x]));
        }
    }
    return true;
}

// ---- CCITT through libtiff: a one-strip TIFF in memory whose raw strip is the stream.

struct TMemoryFile {
    // Grows as libtiff writes. The same object serves the write pass and then the read pass.
    QByteArray Data;
    // The single offset shared by read, write and seek.
    qint64 Pos = 0;
};

tmsize_t MemRead(thandle_t handle, void* buffer, tmsize_t size) {
    auto* f = static_cast<TMemoryFile*>(handle);
    // Clamped to the bytes left; at or past the end the read returns 0.
    const qint64 n = std::max<qint64>(0, std::min<qint64>(size, f->Data.size() - f->Pos));
    std::memcpy(buffer, f->Data.constData() + f->Pos, size_t(n));
    f->Pos += n;
    return tmsize_t(n);
}

tmsize_t MemWrite(thandle_t handle, void* buffer, tmsize_t size) {
    auto* f = static_cast<TMemoryFile*>(handle);
    // A write past the end, after a seek beyond it, zero-fills the gap.
    if (f->Pos + size > f->Data.size())
        f->Data.resize(f->Pos + size, '\0');
    std::memcpy(f->Data.data() + f->Pos, buffer, size_t(size));
    f->Pos += size;
    return size;
}

toff_t MemSeek(thandle_t handle, toff_t offset, int whence) {
    auto* f = static_cast<TMemoryFile*>(handle);
    // Any whence other than SEEK_CUR or SEEK_END is treated as SEEK_SET; a negative result is
    // refused with -1.
    const qint64 base = whence == SEEK_CUR ? f->Pos : whence == SEEK_END ? f->Data.size() : 0;
    const qint64 pos = base + qint64(offset);
    if (pos < 0)
        return toff_t(-1);
    f->Pos = pos;
    return toff_t(pos);
}

// Nothing to release: the caller owns the TMemoryFile.
int MemClose(thandle_t) {
    return 0;
}
toff_t MemSize(thandle_t handle) {
    return toff_t(static_cast<TMemoryFile*>(handle)->Data.size());
}
// Returning 0 tells libtiff that mapping is unavailable, so it reads through MemRead.
int MemMap(thandle_t, void**, toff_t*) {
    return 0;
}
void MemUnmap(thandle_t, void*, toff_t) {}

// The TMemoryFile must outlive the returned TIFF.
TIFF* OpenMemoryTiff(TMemoryFile& file, const char* mode) {
    return TIFFClientOpen("pdf-ccitt", mode, &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                          MemUnmap);
}

// With a vertical resolution above 150 dpi libtiff's Group 3 coder allows up to
// three two-dimensional lines after each one-dimensional one; /K says the same.
constexpr int kG3Resolution = 200;
constexpr int kG3K = 4;

// Expects `rows` to hold height times ((width + 7) / 8) bytes, laid out as PackOneBit writes them
// with set bits black.
TCodecResult CcittEncode(const QByteArray& rows, int width, int height, bool group4, QByteArray& out) {
    const TCodecResult failed =
        TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the CCITT coder failed"));
    TMemoryFile file;
    TIFF* tif = OpenMemoryTiff(file, "w");
    if (!tif)
        return failed;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // MINISWHITE makes a set bit black, matching the rows packed with oneIsBlack.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The whole picture is one strip, so the raw strip is one complete CCITT stream.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(kG3Resolution));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(kG3Resolution));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, group4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3);
    if (!group4)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, uint32_t(GROUP3OPT_2DENCODING));
    const int rowBytes = (width + 7) / 8;
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        // The row is copied out because TIFFWriteScanline takes a non-const buffer.
        std::memcpy(row.data(), rows.constData() + qsizetype(y) * rowBytes, row.size());
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
    }
    // The directory must be written before closing, or the read pass finds no strip.
    ok = ok && TIFFWriteDirectory(tif);
    TIFFClose(tif);
    if (!ok)
        return failed;

    // The read pass starts again from the TIFF header.
    file.Pos = 0;
    tif = OpenMemoryTiff(file, "r");
    if (!tif)
        return failed;
    const tmsize_t size = TIFFRawStripSize(tif, 0);
    // A zero size or a short read leaves out empty, which is reported as failure.
    if (size > 0) {
        out.resize(size);
        if (TIFFReadRawStrip(tif, 0, out.data(), size) != size)
            out.clear();
    }
    TIFFClose(tif);
    return out.isEmpty() ? failed : TCodecResult::Success();
}

// E.g. 640 by 480 gives "/Width 640 /Height 480".
QByteArray Dimensions(int width, int height) {
    return "/Width " + QByteArray::number(width) + " /Height " + QByteArray::number(height);
}

} // namespace

TPdfImageStream MakePdfImageStream(const QImage& source, int compression, const TProgressFn& progress) {
    TPdfImageStream out;
    if (source.isNull()) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("there is no picture to write"));
        return out;
    }
    const QImage image = source.hasAlphaChannel() ? OnWhite(source) : source;
    out.Width = image.width();
    out.Height = image.height();
    const QByteArray size = Dimensions(out.Width, out.Height);
    // The kind is taken from the flattened picture. A picture with alpha becomes RGB32 and is
    // therefore always Colour.
    const TSampleKind kind = KindOf(image);

    // Both CCITT schemes ignore the kind: any picture is dithered to one bit.
    if (compression == pcCcittG4 || compression == pcCcittG3TwoD) {
        const bool group4 = compression == pcCcittG4;
        QByteArray rows;
        if (!PackOneBit(ToOneBit(image), true, progress, rows)) {
            out.Result = Cancelled();
            return out;
        }
        out.Result = CcittEncode(rows, out.Width, out.Height, group4, out.Data);
        // Group 4 is announced as /K -1, Group 3 as /K 4 with end-of-line codes. /Columns and
        // /Rows repeat the size.
        out.Entries =
            size +
            " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K " +
            QByteArray::number(group4 ? -1 : kG3K) + (group4 ? "" : " /EndOfLine true") + " /Columns " +
            QByteArray::number(out.Width) + " /Rows " + QByteArray::number(out.Height) + " >>";
    } else if (compression == pcDct) {
        // On the DCT path, one-bit and grey pictures alike are coded as 8-bit grey.
        const bool colour = kind == TSampleKind::Colour;
        const QImage pixels =
            colour ? (image.format() == QImage::Format_RGB32 ? image
                                                             : image.convertToFormat(QImage::Format_RGB32))
                   : image.convertToFormat(QImage::Format_Grayscale8);
        // The JPEG writer's own defaults (quality 80): the record has no quality.
        out.Result = EncodeJpegToMemory(pixels, TJpgFormatInfo{}, out.Data, progress);
        out.Entries = size + (colour ? " /ColorSpace /DeviceRGB" : " /ColorSpace /DeviceGray") +
                      " /BitsPerComponent 8 /Filter /DCTDecode";
    } else {
        // Reached for pcNone, pcRunLength, pcLzw and any unknown index; only the last step
        // differs.
        QByteArray samples;
        bool done = false;
        switch (kind) {
        case TSampleKind::OneBit:
            done = PackOneBit(ToOneBit(image), false, progress, samples);
            out.Entries = size + " /ColorSpace /DeviceGray /BitsPerComponent 1";
            break;
        case TSampleKind::Grey:
            done = PackGrey(image, progress, samples);
            out.Entries = size + " /ColorSpace /DeviceGray /BitsPerComponent 8";
            break;
        case TSampleKind::Colour:
            done = PackRgb(image, progress, samples);
            out.Entries = size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
            break;
        }
        if (!done) {
            out.Result = Cancelled();
            return out;
        }
        if (compression == pcRunLength) {
            out.Data = RunLengthEncode(samples);
            out.Entries += " /Filter /RunLengthDecode";
        } else if (compression == pcLzw) {
            out.Data = LzwEncode(samples);
            out.Entries += " /Filter /LZWDecode";
        } else {
            out.Data = std::move(samples);
        }
    }
    // The final 100 percent is only asked after success. A cancel at that point still discards the
    // finished data.
    if (out.Result.ok() && !ProgressGoesOn(progress, 100))
        out.Result = Cancelled();
    // A failed or cancelled result always carries empty Data, so callers never receive a partial
    // stream.
    if (!out.Result.ok())
        out.Data.clear();
    return out;
}
