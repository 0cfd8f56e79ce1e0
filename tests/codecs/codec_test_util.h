// Shared bits of the codec tests: the test picture, probe points and a temporary folder.
#pragma once

#include "codecs/codec_registry.h"
#include "support/fixtures.h"
#include "support/format_check.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

class CodecTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }

    // The test picture (odd size, so row padding matters) as the reader would hand it
    // over, with a resolution.
    static TZoWorkImage Picture(bool alpha, int width = 61, int height = 37, double dpi = 150) {
        TZoWorkImage image;
        image.Bitmap = MakeTestPicture(width, height, alpha);
        image.Params.DpiX = dpi;
        image.Params.DpiY = dpi;
        return image;
    }

    static QList<QPoint> Probes(QSize size) {
        const int w = size.width() - 1, h = size.height() - 1;
        return {{0, 0}, {w, h}, {w / 2, h / 2}, {w / 6, h * 5 / 6}, {w * 3 / 4, h / 8}, {w, 0}};
    }

    static QRgb ReportPixel(const QJsonObject& report, int index) {
        const QJsonArray p = report["pixels"].toArray()[index].toArray();
        return qRgba(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
    }

    // Every probe of PIL's decode equals the picture we handed to the writer.
    static void ExpectProbesMatch(const QJsonObject& report, const QImage& expected) {
        const QList<QPoint> probes = Probes(expected.size());
        ASSERT_EQ(report["pixels"].toArray().size(), probes.size())
            << report["error"].toString().toStdString();
        for (int i = 0; i < probes.size(); ++i)
            EXPECT_EQ(ReportPixel(report, i), expected.pixel(probes[i]))
                << "probe " << probes[i].x() << "," << probes[i].y();
    }

    static TReadResult ReadBack(const QString& path) {
        return TCodecRegistry::Instance().Read(path, TReadOptions());
    }

    // A copy of `path` cut to `bytes`.
    QString Cut(const QString& path, qint64 bytes) const {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QString out = Path(QStringLiteral("cut-") + QFileInfo(path).fileName());
        QFile file(out);
        file.open(QIODevice::WriteOnly);
        file.write(in.read(bytes));
        return out;
    }

    QTemporaryDir FDir;
};
