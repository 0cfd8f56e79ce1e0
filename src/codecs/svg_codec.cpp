// SVG through QtSvg (reading only): the drawing rasterised at its natural size (its
// width and height, else its view box) on a transparent canvas. Plain and gzip-packed
// (.svgz) files.
#include "codecs/codec_list.h"
#include "codecs/whole_file.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// SVG files are text, so a picture this large in bytes is not a drawing we can raster.
constexpr qint64 kMaxSvgBytes = qint64(64) << 20;

bool LooksLikeSvg(const QByteArray& head) {
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    const bool markup = text.startsWith("<?xml") || text.startsWith("<svg") || text.startsWith("<!--") ||
                        text.startsWith("<!DOCTYPE svg");
    return markup && text.contains("<svg");
}

class TSvgCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("svg"); }
    QStringList Extensions() const override { return {"svg", "svgz"}; }
    bool Probe(const QByteArray& head, const QString& fileName) const override {
        if (LooksLikeSvg(head))
            return true;
        // A long preamble can push the <svg> element past the probed bytes, and packed
        // drawings show only gzip's signature: for those the name decides.
        const QString ext = QFileInfo(fileName).suffix().toLower();
        const bool gzip = head.size() >= 2 && uchar(head[0]) == 0x1f && uchar(head[1]) == 0x8b;
        return (ext == QLatin1String("svgz") && gzip) ||
               (ext == QLatin1String("svg") && (gzip || head.trimmed().startsWith('<')));
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
};

TReadResult TSvgCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, kMaxSvgBytes, data); !out.ok())
        return out;
    QSvgRenderer renderer;
    if (!renderer.load(data) || !renderer.isValid()) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not a valid SVG drawing"));
        return out;
    }
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        size = renderer.viewBoxF().size().toSize();
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = size.width();
    params.OriginalHeight = size.height();
    params.BitsPerSample = 8;
    params.SamplesPerPixel = 4;
    if (size.isEmpty()) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the drawing has no size"));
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
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::TooLarge, QStringLiteral("not enough memory for the picture"));
        return out;
    }
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!ProgressGoesOn(options.Progress, 100)) {
        out.Result = Cancelled();
        return out;
    }
    out.Image = canvas.convertToFormat(QImage::Format_ARGB32);
    return out;
}

} // namespace

std::unique_ptr<TCodec> CreateSvgCodec() {
    return std::make_unique<TSvgCodec>();
}
