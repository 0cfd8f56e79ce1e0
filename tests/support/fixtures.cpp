#include "support/fixtures.h"

#include <QFileInfo>
#include <QPainter>
#include <QProcess>

QImage MakeTestPicture(int width, int height, bool withAlpha) {
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = withAlpha ? 255 * x / std::max(1, width - 1) : 255;
            line[x] = qRgba(255 * x / std::max(1, width - 1), 255 * y / std::max(1, height - 1), 128, alpha);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
    return image;
}

QString WriteFixture(const QString& path, const QImage& image, int quality) {
    image.save(path, nullptr, quality);
    return path;
}

QString RunTool(const QString& program, const QStringList& args, bool* ok, QString* errors) {
    QProcess process;
    process.start(program, args);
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
    const QString out = RunTool(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-format"),
                                                                        QStringLiteral("%m %wx%h\\n"), path},
                                &ok);
    return ok ? out.section(u'\n', 0, 0).trimmed() : QString();
}

bool HaveTool(const QString& path) { return QFileInfo(path).isExecutable(); }

QString CliPath() { return QStringLiteral(VANTREL_BUILD_DIR "/vantrel-cli"); }
