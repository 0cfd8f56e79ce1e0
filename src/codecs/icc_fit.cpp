/*
 * Checks whether an embedded ICC profile matches the colour space of the pixels a writer stores.
 * The check works from the profile's 128-byte header. IccForPixels passes a profile on unchanged
 * only when the header names the wanted space. Otherwise it notes a warning and returns nothing.
 */
#include "codecs/icc_fit.h"

#include "engine/activity_notes.h"

namespace {

constexpr int kHeaderSize = 128;

// Reads 4 bytes at `at`, most significant first. The caller must have checked that they lie inside
// `data`.
uint32_t BigEndian32(const QByteArray& data, int at) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

QString IccColorSpaceName(const QByteArray& icc) {
    // The header: the profile's size first, the data colour space at 16, "acsp" at 36.
    if (icc.size() < kHeaderSize || icc.mid(36, 4) != "acsp" || BigEndian32(icc, 0) > uint32_t(icc.size()))
        return {};
    // The 4-byte field is space-padded, so "RGB " is trimmed to "RGB" before it is compared.
    return QString::fromLatin1(icc.mid(16, 4)).trimmed();
}

QByteArray IccForPixels(const QByteArray& icc, TIccPixels pixels) {
    if (icc.isEmpty())
        return {};
    const QString space = IccColorSpaceName(icc);
    const QString wanted = pixels == TIccPixels::Grey ? QStringLiteral("GRAY") : QStringLiteral("RGB");
    // A header that names CMYK for Rgb pixels gives the note "for CMYK, not for the RGB pixels
    // written".
    if (space == wanted)
        return icc;
    const QString stored = pixels == TIccPixels::Grey ? QStringLiteral("grey") : QStringLiteral("RGB");
    NoteWarning(
        space.isEmpty()
            ? QStringLiteral("the embedded ICC profile is damaged; it was left out")
            : QStringLiteral(
                  "the embedded ICC profile is for %1, not for the %2 pixels written; it was left out")
                  .arg(space, stored));
    return {};
}
