/*
 * Makes fixture images and runs outside programs for the tests. MakeTestPicture and WriteFixture
 * produce ordinary pictures through Qt, WriteDngFixture has Python write a raw file,
 * WriteGreyTiffPages writes multi-page TIFFs through libtiff, and RunTool is the shared way to
 * start a program and collect its output and success.
 */
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <tiffio.h>

QImage MakeTestPicture(int width, int height, bool withAlpha) {
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Alpha ramps from 0 at the left column to 255 at the right; with width 5, x = 2 gives
            // 255*2/4 = 127. The max(1, ...) keeps a one-pixel-wide picture from dividing by zero.
            const int alpha = withAlpha ? 255 * x / std::max(1, width - 1) : 255;
            // Red follows x and green follows y the same way while blue stays 128, so each pixel's
            // position shows in its colour.
            line[x] = qRgba(255 * x / std::max(1, width - 1), 255 * y / std::max(1, height - 1), 128, alpha);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // A red disc half the picture's size, centred and drawn over the gradient with an opaque brush
    // even on the alpha variant.
    painter.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
    return image;
}

QString WriteFixture(const QString& path, const QImage& image, int quality) {
    // A null format lets Qt choose by extension; the save result is dropped, so callers check that
    // the file exists.
    image.save(path, nullptr, quality);
    return path;
}

QString RunTool(const QString& program, const QStringList& args, bool* ok, QString* errors) {
    QProcess process;
    process.start(program, args);
    // Waits up to 120 seconds; a run that does not finish, crashes or exits non-zero counts as
    // failure.
    const bool finished = process.waitForFinished(120000);
    const bool success = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = success;
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString IdentifyFile(const QString& path) {
    bool ok = false;
    const QString out = RunTool(QStringLiteral("/usr/bin/identify"),
                                {QStringLiteral("-format"), QStringLiteral("%m %wx%h\\n"), path}, &ok);
    // Only the first line is kept, which is the first frame for multi-frame files; the format
    // gives e.g. "PNG 40x30".
    return ok ? out.section(u'\n', 0, 0).trimmed() : QString();
}

bool HaveTool(const QString& path) {
    return QFileInfo(path).isExecutable();
}

QString CliPath() {
    // VANTREL_CLI runs the tests against another build (an older one, to compare).
    const QString other = qEnvironmentVariable("VANTREL_CLI");
    return other.isEmpty() ? QStringLiteral(VANTREL_BUILD_DIR "/vantrel-cli") : other;
}

namespace {
// A small DNG (LibRaw wants at least 22 pixels a side): 32 x 32 Bayer samples (RGGB),
// red bright and green and blue dark, the directory first as cameras write it.
const char kDngScript[] = R"(
import struct, sys
w = h = 32
pix = bytearray()
for y in range(h):
    for x in range(w):
        red = (y % 2 == 0 and x % 2 == 0)
        pix += struct.pack('<H', 50000 if red else 9000)
entries = []
def e(tag, typ, values):
    entries.append((tag, typ, values))
size = {1: 1, 2: 1, 3: 2, 4: 4, 5: 8, 10: 8}
n = 22
ifd_at = 8
data_at = ifd_at + 2 + 12 * n + 4
strip_at = 4096  # after the directory and its values, as cameras write it
e(254, 4, [0]); e(256, 4, [w]); e(257, 4, [h]); e(258, 3, [16]); e(259, 3, [1]); e(262, 3, [32803])
e(271, 2, b'Vantrel\0'); e(272, 2, b'Test\0'); e(273, 4, [strip_at]); e(274, 3, [1]); e(277, 3, [1])
e(278, 4, [h]); e(279, 4, [len(pix)]); e(284, 3, [1]); e(33421, 3, [2, 2]); e(33422, 1, [0, 1, 1, 2])
e(50706, 1, [1, 4, 0, 0]); e(50708, 2, b'Vantrel Test\0'); e(50717, 4, [65535])
e(50721, 10, [(1, 1), (0, 1), (0, 1), (0, 1), (1, 1), (0, 1), (0, 1), (0, 1), (1, 1)])
e(50728, 5, [(1, 1), (1, 1), (1, 1)]); e(50778, 3, [21])
assert len(entries) == n
out_ifd = struct.pack('<H', len(entries)); extra = b''
for tag, typ, values in entries:
    if typ == 2: raw = values; count = len(values)
    elif typ in (5, 10): raw = b''.join(struct.pack('<ii' if typ == 10 else '<II', *v) for v in values); count = len(values)
    else: raw = b''.join(struct.pack({1: '<B', 3: '<H', 4: '<I'}[typ], v) for v in values); count = len(values)
    if len(raw) <= 4: field = raw.ljust(4, b'\0')
    else:
        field = struct.pack('<I', data_at + len(extra)); extra += raw + (b'\0' if len(raw) % 2 else b'')
    out_ifd += struct.pack('<HHI', tag, typ, count) + field
out_ifd += struct.pack('<I', 0)
head = b'II*\0' + struct.pack('<I', ifd_at) + out_ifd + extra
open(sys.argv[1], 'wb').write(head.ljust(strip_at, b'\0') + bytes(pix))
)";
} // namespace

QString WriteDngFixture(const QString& path) {
    // The temporary folder removes the script when this function returns; the fixture goes to the
    // caller's path outside it.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dng.py"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(kDngScript);
    out.close();
    // Python's exit status is ignored; success is judged by whether the output file now exists.
    RunTool(QStringLiteral("/usr/bin/python3"), {file, path});
    return QFileInfo::exists(path) ? path : QString();
}

bool WriteGreyTiffPages(const QString& path, QSize size, const QList<int>& values) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    // After the first failure ok stays false and the later writes are skipped, but the loop still
    // runs through every value.
    bool ok = true;
    for (const int value : values) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, size.width());
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, size.height());
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        // One strip holds the whole page, so strip 0 is the only strip written.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, size.height());
        if (value < 0) {
            // LZW data that is noise: the header is sound, the pixels cannot be had.
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            // 64 bytes of 0xA5 take the place of the compressed strip, written raw so libtiff does
            // not encode them.
            QByteArray noise(64, '\xA5');
            ok = ok && TIFFWriteRawStrip(tif, 0, noise.data(), noise.size()) >= 0;
        } else {
            // One byte per pixel, each set to value.
            QByteArray rows(size.width() * size.height(), char(value));
            ok = ok && TIFFWriteEncodedStrip(tif, 0, rows.data(), rows.size()) >= 0;
        }
        // Writing the directory ends this page; the next iteration's fields describe a new one.
        ok = ok && TIFFWriteDirectory(tif) == 1;
    }
    TIFFClose(tif);
    return ok;
}
