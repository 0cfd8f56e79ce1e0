// PNM (PBM, PGM, PPM), XPM and XBM through Qt's own image readers (reading only; plain
// PBM through plain_pbm.h, whose bits Qt misreads without spaces between them), each
// recognised by our probe and decoded by the reader of that format only: Qt never
// guesses the format from the content here. The declared size is checked against the
// pixel limit before decoding.
#include "codecs/codec_list.h"
#include "codecs/plain_pbm.h"

#include <QFile>
#include <QImageReader>

namespace {

bool IsPnm(const QByteArray& head) {
    return head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
           QByteArrayView(" \t\r\n#").contains(head[2]);
}

bool IsXpm(const QByteArray& head) {
    return head.trimmed().startsWith("/* XPM */");
}

// Qt's XBM reader takes a file cut short and leaves the missing rows blank; the file
// is complete when it holds a hex byte for every 8 pixels of every row.
bool XbmComplete(const QString& path, QSize size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const qsizetype start = text.indexOf('{');
    const qint64 needed = qint64((size.width() + 7) / 8) * size.height();
    return start >= 0 && text.count("0x") + text.count("0X") >= needed;
}

// Qt's XPM reader fills rows that are shorter than the header says (warning about each
// one) and hands the picture over as if it were whole. The file is complete when its
// strings hold the colours and one row of width x characters-per-pixel for every line.
bool XpmComplete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    QList<QByteArray> strings;
    for (qsizetype at = text.indexOf('{'); at >= 0 && at < text.size();) {
        const qsizetype open = text.indexOf('"', at);
        if (open < 0)
            break;
        const qsizetype comment = text.indexOf("/*", at);
        if (comment >= 0 && comment < open) { // a quote inside a comment is no string
            const qsizetype end = text.indexOf("*/", comment + 2);
            at = end < 0 ? text.size() : end + 2;
            continue;
        }
        const qsizetype close = text.indexOf('"', open + 1);
        if (close < 0)
            return false;
        strings << text.mid(open + 1, close - open - 1);
        at = close + 1;
    }
    if (strings.isEmpty())
        return false;
    const QList<QByteArray> values = strings.front().simplified().split(' ');
    if (values.size() < 4)
        return false;
    const qint64 width = values[0].toLongLong(), height = values[1].toLongLong();
    const qint64 colours = values[2].toLongLong(), perPixel = values[3].toLongLong();
    if (width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0 || strings.size() < 1 + colours + height)
        return false;
    for (qint64 row = 0; row < height; ++row)
        if (strings[qsizetype(1 + colours + row)].size() < width * perPixel)
            return false;
    return true;
}

bool IsXbm(const QByteArray& head) {
    const QByteArray text = head.trimmed();
    return text.startsWith("#define") && text.contains("_width");
}

struct TQtFormat {
    const char* Name;     // codec name
    const char* QtFormat; // Qt's reader
    QStringList Extensions;
    bool (*Probe)(const QByteArray&);
};

const TQtFormat kFormats[] = {
    {"pnm", "ppm", {"pnm", "pbm", "pgm", "ppm", "pxm"}, IsPnm},
    {"xpm", "xpm", {"xpm"}, IsXpm},
    {"xbm", "xbm", {"xbm"}, IsXbm},
};

class TQtImageCodec final : public TCodec {
public:
    explicit TQtImageCodec(const TQtFormat& format) : FFormat(format) {}
    QString Name() const override { return QString::fromLatin1(FFormat.Name); }
    QStringList Extensions() const override { return FFormat.Extensions; }
    bool Probe(const QByteArray& head, const QString&) const override { return FFormat.Probe(head); }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;

private:
    const TQtFormat& FFormat;
};

// Plain PBM, whose bits need no whitespace between them: read by our own reader.
TReadResult ReadPlainPbmFile(QFile& file, const QString& codecName, const TReadOptions& options) {
    TReadResult out;
    TImageParams& params = out.Params;
    params.SourceFormat = codecName;
    params.BitsPerSample = 1;
    params.SamplesPerPixel = 1;
    const QByteArray data = file.readAll();
    if (!PlainPbmSize(data, params.OriginalWidth, params.OriginalHeight)) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the header gives no picture size"));
        return out;
    }
    if (options.HeaderOnly)
        return out;
    if (!ProgressGoesOn(options.Progress, 0)) {
        out.Result = Cancelled();
        return out;
    }
    out.Result = ReadPlainPbm(data, out.Image);
    if (!out.ok())
        out.Image = QImage();
    return out;
}

TReadResult TQtImageCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, file.errorString());
        return out;
    }
    if (IsPlainPbm(file.peek(3)))
        return ReadPlainPbmFile(file, Name(), options);
    QImageReader reader(&file, FFormat.QtFormat);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = size.width();
    params.OriginalHeight = size.height();
    params.BitsPerSample = 8;
    params.SamplesPerPixel = 3;
    if (!size.isValid() || size.isEmpty()) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the header gives no picture size"));
        return out;
    }
    if (options.HeaderOnly)
        return out;
    if (out.Result = CheckPixelLimit(size.width(), size.height()); !out.ok())
        return out;
    if (!ProgressGoesOn(options.Progress, 0)) {
        out.Result = Cancelled();
        return out;
    }
    if (QByteArrayView(FFormat.QtFormat) == "xbm" && !XbmComplete(path, size)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the bitmap is cut short"));
        return out;
    }
    if (QByteArrayView(FFormat.QtFormat) == "xpm" && !XpmComplete(path)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                        QStringLiteral("the picture has fewer pixels than its header says"));
        return out;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, reader.errorString());
        return out;
    }
    if (image.size() != size) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt,
                                        QStringLiteral("the picture does not match its header"));
        return out;
    }
    if (!ProgressGoesOn(options.Progress, 100)) {
        out.Result = Cancelled();
        return out;
    }
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    default:
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    if (image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_Mono);
    params.SamplesPerPixel = image.hasAlphaChannel() ? 4 : image.isGrayscale() ? 1 : 3;
    out.Image = std::move(image);
    return out;
}

} // namespace

std::vector<std::unique_ptr<TCodec>> CreateQtImageCodecs() {
    std::vector<std::unique_ptr<TCodec>> codecs;
    for (const TQtFormat& format : kFormats)
        codecs.push_back(std::make_unique<TQtImageCodec>(format));
    return codecs;
}
