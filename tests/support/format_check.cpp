/*
 * Checks written images against decoders other than the project's own. Python with PIL runs the
 * inline inspector and decoder scripts through RunTool, ImageMagick's convert decodes frames and
 * single pixels, and both hand results back as JSON or as PNG files in temporary folders, loaded
 * into ARGB32 QImages. SettingsWithFormat and FormatAndWrite build default settings around one
 * format record and run the format step, then the writer, on an image.
 */
#include "support/format_check.h"

#include "batch/format_options.h"
#include "codecs/image_io.h"
#include "support/fixtures.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// The inspector: PIL's view of the file and an independent parse of its header.
const char kInspect[] = R"PY(
import sys, json, struct
from PIL import Image
path = sys.argv[1]
probes = [tuple(int(v) for v in p.split(',')) for p in sys.argv[2:]]
data = open(path, 'rb').read()
out = {}
try:
    im = Image.open(path)
    out['format'] = im.format
    out['mode'] = im.mode
    out['size'] = list(im.size)
    out['frames'] = getattr(im, 'n_frames', 1)
    dpi = im.info.get('dpi')
    if dpi:
        out['dpi'] = [float(dpi[0]), float(dpi[1])]
    if 'compression' in im.info:
        out['compression'] = str(im.info['compression'])
    rgba = im.convert('RGBA')
    out['pixels'] = [list(rgba.getpixel(p)) for p in probes]
    if im.format == 'ICO':
        entries = []
        for i in range(len(im.ico.entry)):
            frame = im.ico.frame(i).convert('RGBA')
            entries.append({'size': list(frame.size), 'mode': frame.mode,
                            'centre': list(frame.getpixel((frame.size[0] // 2, frame.size[1] // 2))),
                            'top': list(frame.getpixel((frame.size[0] // 2, 0)))})
        out['entries'] = entries
except Exception as e:
    out['error'] = repr(e)
h = {}
ext = path.rsplit('.', 1)[-1].lower()
if ext == 'tga':
    idlen, maptype, itype, mfirst, mlen, mbits, _, _, w, hh, depth, desc = struct.unpack_from('<BBBHHBHHHHBB', data, 0)
    h.update(type=itype, mapType=maptype, mapLength=mlen, mapBits=mbits, depth=depth, descriptor=desc,
             footer=data[-18:] == b'TRUEVISION-XFILE.\x00')
elif data[:2] == b'BM':
    h['bits'], h['compression'], _, xppm, yppm, h['colors'] = struct.unpack_from('<HIIiiI', data, 28)
    h['dpi'] = [xppm * 0.0254, yppm * 0.0254]
elif data[:4] == b'8BPS':
    h['channels'], h['height'], h['width'], h['depth'], h['mode'] = struct.unpack_from('>HIIHH', data, 12)
    p = 26
    p += 4 + struct.unpack_from('>I', data, p)[0]
    n = struct.unpack_from('>I', data, p)[0]
    p += 4
    end = p + n
    res = {}
    while p + 12 <= end and data[p:p + 4] == b'8BIM':
        rid, namelen = struct.unpack_from('>HB', data, p + 4)
        q = p + 6 + ((namelen + 2) & ~1)
        size = struct.unpack_from('>I', data, q)[0]
        res[str(rid)] = data[q + 4:q + 4 + size].hex()
        p = q + 4 + size + (size & 1)
    h['resources'] = res
    p = end
    n = struct.unpack_from('>I', data, p)[0]
    h['layers'] = struct.unpack_from('>h', data, p + 8)[0] if n >= 6 else 0
    p += 4 + n
    h['compression'] = struct.unpack_from('>H', data, p)[0]
elif data[:4] in (b'\x00\x00\x01\x00', b'\x00\x00\x02\x00'):
    count = struct.unpack_from('<H', data, 4)[0]
    entries = []
    for i in range(count):
        w, hh, colors, _, planes, bits, size, offset = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        blob = data[offset:offset + size]
        entries.append({'size': w or 256, 'height': hh or 256, 'bits': bits,
                        'png': blob[:8] == b'\x89PNG\r\n\x1a\n', 'end': offset + size <= len(data)})
    h['entries'] = entries
elif data[0] == 10:
    h['version'], h['encoding'], h['bits'] = data[1], data[2], data[3]
    h['dpi'] = list(struct.unpack_from('<HH', data, 12))
    h['planes'] = data[65]
    h['bytesPerLine'] = struct.unpack_from('<H', data, 66)[0]
    h['palette256'] = len(data) > 769 and data[-769] == 12
out['header'] = h
print(json.dumps(out))
)PY";

// Converts the first frame to RGBA and saves it to the second argument, whose .png suffix picks
// PNG.
const char kDecode[] = R"PY(
import sys
from PIL import Image
Image.open(sys.argv[1]).convert('RGBA').save(sys.argv[2])
)PY";

} // namespace

bool RunPython(const QString& script, const QStringList& args, QString* errors) {
    bool ok = false;
    // The script runs through -c, so args become sys.argv[1:] inside it; standard output is
    // discarded.
    RunTool(kPython, QStringList{QStringLiteral("-c"), script} + args, &ok, errors);
    return ok;
}

bool RunConvert(const QStringList& args, QString* errors) {
    bool ok = false;
    RunTool(QStringLiteral("/usr/bin/convert"), args, &ok, errors);
    return ok;
}

QJsonObject InspectWithPil(const QString& path, const QList<QPoint>& probes) {
    QStringList args{path};
    // Each probe becomes an "x,y" argument that the inspector splits back into a pixel tuple;
    // QPoint(3, 7) gives "3,7".
    for (const QPoint& p : probes)
        args << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    bool ok = false;
    QString errors;
    const QString out = RunTool(
        kPython, QStringList{QStringLiteral("-c"), QString::fromLatin1(kInspect)} + args, &ok, &errors);
    // A failed run yields an object holding only "error", the same key the inspector sets when PIL
    // cannot open the file, so callers check one field.
    if (!ok)
        return QJsonObject{{"error", QStringLiteral("inspector failed: ") + errors}};
    // Output that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

QImage DecodeWithPil(const QString& path) {
    QTemporaryDir dir;
    // The decoded file lives in a temporary folder removed on return, after QImage has loaded it.
    const QString png = dir.filePath(QStringLiteral("decoded.png"));
    if (!RunPython(QString::fromLatin1(kDecode), {path, png}))
        return {};
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

QImage DecodeWithMagick(const QString& path) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("decoded.png"));
    // "[0]" asks ImageMagick for the first frame unless the caller already named a frame, as in
    // "file.ico[2]".
    const QString frame = path.endsWith(u']') ? path : path + QStringLiteral("[0]");
    // The PNG32: prefix forces 8-bit RGBA output, so alpha survives whatever the source had.
    if (!RunConvert({frame, QStringLiteral("PNG32:") + png}))
        return {};
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

QRgb MagickPixel(const QString& path, QPoint at, bool* ok) {
    bool ran = false;
    // Crops one pixel at the point with alpha on and prints it as text at 8 bits per channel.
    const QString out = RunTool(QStringLiteral("/usr/bin/convert"),
                                {path + QStringLiteral("[0]"), QStringLiteral("-alpha"), QStringLiteral("on"),
                                 QStringLiteral("-crop"), QStringLiteral("1x1+%1+%2").arg(at.x()).arg(at.y()),
                                 QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")},
                                &ran);
    // "0,0: (r,g,b,a)  #RRGGBBAA  srgba(...)"
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("0,0: \\((\\d+),(\\d+),(\\d+),(\\d+)\\)")).match(out);
    // ok needs both a successful run and a matching line; (255,128,0,255) becomes 0xFFFF8000.
    if (ok)
        *ok = ran && m.hasMatch();
    // 0 is also transparent black, so callers must look at ok to tell a missing line from a real
    // pixel.
    if (!m.hasMatch())
        return 0;
    return qRgba(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

TCodecResult FormatAndWrite(TFormatInfo record, TZoWorkImage& image, const QString& path,
                            const TResizeSettings* size) {
    // The format options change image in place, so the caller sees the prepared picture
    // afterwards; the writer gets default-constructed options.
    ApplyFormatOptions(SettingsWithFormat(record, size), image);
    return WriteWorkImage(path, image, {});
}

TConversionSettings SettingsWithFormat(const TFormatInfo& record, const TResizeSettings* size) {
    TConversionSettings settings;
    // The record's index picks the output format, so the settings' format and its record agree.
    settings.Format = TImageFormat(record.index());
    // FormatInfo() is assigned through, giving the record slot of the format just chosen.
    settings.FormatInfo() = record;
    if (size)
        settings.Resize = *size;
    return settings;
}

int MaxChannelDifference(const QImage& a, const QImage& b) {
    // Two null images would have equal sizes, so the null check keeps them from comparing as
    // identical.
    if (a.size() != b.size() || a.isNull())
        return INT_MAX;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // Skipped only when both are fully transparent; one transparent and one opaque pixel
            // still differ by 255 in alpha.
            if (qAlpha(p[col]) == 0 && qAlpha(q[col]) == 0)
                continue;
            // Largest single-channel gap so far; (200,10,10,255) against (195,12,10,255) raises
            // worst to 5.
            worst = std::max(
                {worst, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                 std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return worst;
}
