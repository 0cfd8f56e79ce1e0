/*
 * Implements the codec test helpers. They run ImageMagick's convert and python3 through RunTool
 * and load ImageMagick decodes as ARGB32 pictures through PNG files written beside the input. They
 * also measure the largest channel difference and PSNR, read and write through the codec registry,
 * truncate copies of files and scope the registry's pixel limit. Writes go through an atomic file
 * that is committed only after the codec reports success.
 */
#include "codec_test_support.h"

#include "codecs/codec_registry.h"
#include "engine/atomic_file.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {
// ImageMagick's OpenMP threads spin while they wait; on a busy machine that makes each
// fixture take seconds. One thread per ImageMagick run is plenty for small pictures.
const bool gSingleThreadedMagick = qputenv("MAGICK_THREAD_LIMIT", "1");
} // namespace

// QTemporaryDir replaces the trailing XXXXXX with random characters, giving each folder a unique
// name.
TTestFolder::TTestFolder() : FDir(QDir::tempPath() + QStringLiteral("/vantrel-codec-XXXXXX")) {
    // For looking at the files of a failing test.
    if (qEnvironmentVariableIsSet("VANTREL_KEEP_TEST_FILES"))
        FDir.setAutoRemove(false);
}

bool Magick(const QStringList& args, QString* errors) {
    bool ok = false;
    RunTool(QStringLiteral("/usr/bin/convert"), args, &ok, errors);
    return ok;
}

QString Python(const QString& script, bool* ok) {
    return RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script}, ok);
}

QImage MagickDecode(const QString& path, int page) {
    // The page number in the name keeps decodes of several pages of one file apart, for example
    // anim.gif.page-2.png.
    const QString png = path + QStringLiteral(".page-%1.png").arg(page);
    // path[page] selects one frame, +repage drops its page offset so the PNG has the frame's own
    // size, and PNG32: forces 8-bit RGBA output.
    if (!Magick({QStringLiteral("%1[%2]").arg(path).arg(page), QStringLiteral("+repage"),
                 QStringLiteral("PNG32:") + png}))
        return {};
    QImage image(png);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QList<QImage> MagickCoalesced(const QString& path) {
    // The %d in the output name makes ImageMagick write one numbered file per frame, and -scene 0
    // starts the numbering at 0.
    const QString pattern = path + QStringLiteral(".coalesced-%d.png");
    if (!Magick({path, QStringLiteral("-coalesce"), QStringLiteral("+repage"), QStringLiteral("-scene"),
                 QStringLiteral("0"), QStringLiteral("PNG32:") + pattern}))
        return {};
    QList<QImage> frames;
    // Frames are loaded as 0, 1, 2 and so on, stopping at the first file that does not load.
    for (int i = 0;; ++i) {
        QImage frame(QString(pattern).replace(QStringLiteral("%d"), QString::number(i)));
        if (frame.isNull())
            break;
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
    }
    return frames;
}

QImage SamplePicture(int width, int height, bool alpha) {
    return MakeTestPicture(width, height, alpha);
}

int MaxDifference(const QImage& a, const QImage& b) {
    // -1 can never be a real difference, so a caller that expects 0 fails on a size mismatch.
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            worst = std::max(worst, std::abs(qAlpha(p[col]) - qAlpha(q[col])));
            // Colour is ignored where either pixel is fully transparent, since it cannot be seen
            // there. For example (a=0, 10,10,10) against (a=0, 200,0,0) counts as 0.
            if (qAlpha(p[col]) == 0 || qAlpha(q[col]) == 0)
                continue;
            worst = std::max({worst, std::abs(qRed(p[col]) - qRed(q[col])),
                              std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col]))});
        }
    }
    return worst;
}

double Psnr(const QImage& a, const QImage& b) {
    // Null or mismatched pictures give 0 dB, far below any threshold a test would set.
    if (a.size() != b.size() || a.isNull())
        return 0;
    // RGB32 drops alpha, so only colour contributes to the error.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int dr = qRed(p[col]) - qRed(q[col]), dg = qGreen(p[col]) - qGreen(q[col]),
                      db = qBlue(p[col]) - qBlue(q[col]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    // The mean is taken over all three channels of every pixel. If every channel is off by 1, mse
    // is 1 and PSNR is 10*log10(65025), about 48.13 dB.
    const double mse = sum / (3.0 * x.width() * x.height());
    // Identical pictures would give an infinite value, so 99 is returned instead.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TReadResult ReadImage(const QString& path, int page, bool headerOnly, const TProgressFn& progress) {
    TReadOptions options;
    options.Page = page;
    options.HeaderOnly = headerOnly;
    options.Progress = progress;
    return TCodecRegistry::Instance().Read(path, options);
}

TCodecResult WriteImage(const QString& path, const QImage& image, const TImageParams& params,
                        const TProgressFn& progress) {
    // Writes pick the codec by extension, unlike reads, which pick it from the content.
    const TCodec* codec = TCodecRegistry::Instance().ForExtension(QFileInfo(path).suffix());
    if (!codec)
        return TCodecResult::Fail(TCodecStatus::Unsupported, QStringLiteral("no writer"));
    TAtomicFile file(path);
    if (!file.Open())
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.Error());
    TCodecResult result = codec->Write(file.Stream(), image, params, progress);
    // Commit is attempted only after the codec reports success, and a failed commit becomes
    // WriteFailed.
    if (result.ok() && !file.Commit())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, file.Error());
    return result;
}

QString Truncated(const QString& from, const QString& to, qint64 bytes) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = in.readAll();
    // A negative count is taken from the end: 1000 bytes with -10 keeps 990. The max with 0 makes
    // -2000 keep nothing instead of going negative.
    data.truncate(bytes >= 0 ? bytes : std::max<qint64>(0, data.size() + bytes));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(data);
    return to;
}

// The current limit is saved before the new one is set, and the destructor restores it.
TPixelLimitGuard::TPixelLimitGuard(qint64 pixels) : FSaved(TCodecRegistry::PixelLimit()) {
    TCodecRegistry::SetPixelLimit(pixels);
}

TPixelLimitGuard::~TPixelLimitGuard() {
    TCodecRegistry::SetPixelLimit(FSaved);
}

QString ToolOutput(const QString& program, const QStringList& args) {
    bool ok = false;
    QString errors;
    const QString out = RunTool(program, args, &ok, &errors);
    EXPECT_TRUE(ok) << program.toStdString() << " failed: " << errors.toStdString();
    // Standard error is appended so callers can search both streams in one string.
    return out + errors;
}
