// The JPEG and PNG writers carry the picture's ICC profile into the output unchanged.
#include "engine/image_io.h"
#include "support/exiftool.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

namespace {

QByteArray SrgbProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

TEST(IccProfile, JpegAndPngOutputsEmbedTheProfile) {
    const QByteArray icc = SrgbProfile();
    ASSERT_GT(icc.size(), 128);
    QTemporaryDir dir;
    for (const char* ext : {"jpg", "png"}) {
        SCOPED_TRACE(ext);
        TZoWorkImage image;
        image.Bitmap = QImage(24, 16, QImage::Format_RGB32);
        image.Bitmap.fill(Qt::darkCyan);
        image.Params.Icc = icc;
        const QString path = dir.filePath(QStringLiteral("out.") + QLatin1String(ext));
        ASSERT_TRUE(WriteWorkImage(path, image, {}).ok());
        const QJsonObject tags = ReadMetadata(path, {QStringLiteral("-ICC_Profile")});
        const QString embedded = tags.value(QStringLiteral("ICC_Profile:ICC_Profile")).toString();
        ASSERT_TRUE(embedded.startsWith(QStringLiteral("base64:"))) << "no profile found in " << QJsonDocument(tags).toJson().toStdString();
        EXPECT_EQ(QByteArray::fromBase64(embedded.mid(7).toLatin1()), icc);
    }
}

} // namespace
