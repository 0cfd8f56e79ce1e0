#include "codecs/iso_boxes.h"

#include <QtEndian>

namespace {

struct TBox {
    QByteArray Type;
    qsizetype Body = 0; // offset of the contents
    qsizetype End = 0;  // offset after the box
};

// The box at `at` inside [at, end); false when its header is cut or its size lies.
bool BoxAt(const QByteArray& data, qsizetype at, qsizetype end, TBox& box) {
    if (at < 0 || end - at < 8)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    quint64 size = qFromBigEndian<quint32>(p);
    qsizetype header = 8;
    if (size == 1) {
        if (end - at < 16)
            return false;
        size = qFromBigEndian<quint64>(p + 8);
        header = 16;
    } else if (size == 0) {
        size = quint64(end - at); // to the end of the enclosing box
    }
    if (size < quint64(header) || size > quint64(end - at))
        return false;
    box.Type = data.mid(at + 4, 4);
    box.Body = at + header;
    box.End = at + qsizetype(size);
    return true;
}

// The first child of type `type` in [begin, end).
bool FindChild(const QByteArray& data, qsizetype begin, qsizetype end, const char* type, TBox& found) {
    TBox box;
    for (qsizetype at = begin; BoxAt(data, at, end, box); at = box.End)
        if (box.Type == type) {
            found = box;
            return true;
        }
    return false;
}

} // namespace

QList<QByteArray> IsoBrands(const QByteArray& head) {
    if (head.size() < 16 || head.mid(4, 4) != "ftyp")
        return {};
    const qsizetype size = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(head.constData()));
    const qsizetype end = std::min(size, head.size());
    QList<QByteArray> brands{head.mid(8, 4)};
    for (qsizetype at = 16; at + 4 <= end; at += 4) // after the minor version
        brands << head.mid(at, 4);
    return brands;
}

bool IsoHasOrientationProperty(const QByteArray& file) {
    TBox meta, iprp, ipco;
    if (!FindChild(file, 0, file.size(), "meta", meta))
        return false;
    // 'meta' is a full box: version and flags come before its children.
    if (!FindChild(file, meta.Body + 4, meta.End, "iprp", iprp) ||
        !FindChild(file, iprp.Body, iprp.End, "ipco", ipco))
        return false;
    TBox property;
    for (qsizetype at = ipco.Body; BoxAt(file, at, ipco.End, property); at = property.End)
        if (property.Type == "irot" || property.Type == "imir")
            return true;
    return false;
}

bool IsAvifBrands(const QList<QByteArray>& brands) {
    // An AVIF file names "avif" (a still) or "avis" (a sequence) as its major brand, or
    // among the compatible ones of a generic HEIF major brand.
    if (brands.isEmpty())
        return false;
    if (brands.front() == "avif" || brands.front() == "avis")
        return true;
    return (brands.front() == "mif1" || brands.front() == "msf1") &&
           (brands.contains("avif") || brands.contains("avis")) && !brands.contains("heic");
}

QByteArray TiffOfIsoExif(const QByteArray& exif) {
    if (exif.size() < 4)
        return {};
    const quint32 offset = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(exif.constData()));
    if (offset > quint32(exif.size() - 4))
        return {};
    QByteArray tiff = exif.mid(4 + qsizetype(offset));
    if (tiff.startsWith(QByteArray("Exif\0\0", 6)))
        tiff.remove(0, 6);
    return tiff;
}
