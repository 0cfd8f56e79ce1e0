/*
 * Decodes a raw EXIF block with Exiv2 into a TExifInfo and turns that into named texts for people.
 * Small helpers each look up one key and return empty text or -1 when the tag is missing, has no
 * values or cannot be used. ReadExifInfo fills every field through them. Any Exiv2 exception
 * discards everything read so far. ExifInfoFields then lists only the fields that are present.
 */
#include "metadata/exif_info.h"

#include "metadata/exiv2_setup.h"

#include <climits>
#include <cmath>
#include <exiv2/exiv2.hpp>

namespace {

const Exiv2::Exifdatum* Find(const Exiv2::ExifData& data, const char* key) {
    const auto it = data.findKey(Exiv2::ExifKey(key));
    // A key present with zero values counts as missing.
    return it == data.end() || it->count() == 0 ? nullptr : &*it;
}

QString Text(const Exiv2::ExifData& data, const char* key) {
    const Exiv2::Exifdatum* d = Find(data, key);
    if (!d)
        return {};
    QString text = QString::fromUtf8(d->toString().c_str());
    // ASCII values often carry their terminating NULs.
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

double Rational(const Exiv2::ExifData& data, const char* key) {
    const Exiv2::Exifdatum* d = Find(data, key);
    if (!d)
        return -1;
    const Exiv2::Rational r = d->toRational(0);
    if (r.second == 0)
        return -1;
    // Example: 1/250 gives 0.004 and 28/10 gives 2.8.
    return double(r.first) / double(r.second);
}

int Integer(const Exiv2::ExifData& data, const char* key) {
    const Exiv2::Exifdatum* d = Find(data, key);
    if (!d)
        return -1;
    // Only the first value is read. A negative value, or one beyond int, gives -1.
    const long value = d->toLong(0);
    return value < 0 || value > INT_MAX ? -1 : int(value);
}

QString Decimal(double value) {
    // Fifteen significant digits with 'g' hide the noise of the division and drop trailing zeros,
    // so 2.8 prints as "2.8".
    return QString::number(value, 'g', 15);
}

} // namespace

TExifInfo ReadExifInfo(const QByteArray& exif) {
    TExifInfo info;
    if (exif.isEmpty())
        return info;
    // Must run before the parse, because Exiv2's setup is shared by the whole program.
    EnsureExiv2Ready();
    try {
        Exiv2::ExifData data;
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(exif.constData()),
                                  uint32_t(exif.size()));
        info.Make = Text(data, "Exif.Image.Make");
        info.Model = Text(data, "Exif.Image.Model");
        info.Software = Text(data, "Exif.Image.Software");
        info.DateTimeOriginal = Text(data, "Exif.Photo.DateTimeOriginal");
        info.ExposureTime = Rational(data, "Exif.Photo.ExposureTime");
        info.FNumber = Rational(data, "Exif.Photo.FNumber");
        info.FocalLength = Rational(data, "Exif.Photo.FocalLength");
        info.IsoSpeed = Integer(data, "Exif.Photo.ISOSpeedRatings");
        const int orientation = Integer(data, "Exif.Image.Orientation");
        // Values outside 1..8 count as absent and become 0.
        info.Orientation = orientation >= 1 && orientation <= 8 ? orientation : 0;
    } catch (const std::exception&) {
        // A damaged block gives all-missing info rather than partly filled fields.
        return TExifInfo();
    }
    return info;
}

QList<QPair<QString, QString>> ExifInfoFields(const TExifInfo& info) {
    QList<QPair<QString, QString>> fields;
    auto text = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            fields.append({QLatin1String(name), value});
    };
    text("Make", info.Make);
    text("Model", info.Model);
    text("Software", info.Software);
    text("DateTimeOriginal", info.DateTimeOriginal);
    // Zero is left out here, unlike the other numbers, which also keeps 1/t finite.
    if (info.ExposureTime > 0) {
        // A fraction for short exposures that are one, as cameras show them.
        const double t = info.ExposureTime;
        // Example: t = 0.004 gives n = 250 and n*t = 1, so "1/250 s". t = 0.3 gives n = 3 and n*t
        // = 0.9, so "0.3 s". t = 2 is not below 1, so "2 s".
        const double n = std::round(1 / t);
        const bool fraction = t < 1 && std::abs(n * t - 1) < 0.01;
        fields.append({QStringLiteral("ExposureTime"), fraction ? QStringLiteral("1/%1 s").arg(Decimal(n))
                                                                : Decimal(t) + QStringLiteral(" s")});
    }
    if (info.FNumber >= 0)
        fields.append({QStringLiteral("FNumber"), QStringLiteral("f/") + Decimal(info.FNumber)});
    if (info.IsoSpeed >= 0)
        fields.append({QStringLiteral("ISO"), QString::number(info.IsoSpeed)});
    if (info.FocalLength >= 0)
        fields.append({QStringLiteral("FocalLength"), Decimal(info.FocalLength) + QStringLiteral(" mm")});
    if (info.Orientation > 0)
        fields.append({QStringLiteral("Orientation"), QString::number(info.Orientation)});
    return fields;
}
