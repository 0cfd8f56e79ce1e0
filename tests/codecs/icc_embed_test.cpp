// The writers carry the picture's ICC profile into the output unchanged where it fits
// the pixels they store, leave it out where it does not, and never fail a file for it.
#include "codecs/image_io.h"
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

namespace {

QByteArray SavedProfile(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray SrgbProfile() {
    return SavedProfile(cmsCreate_sRGBProfile());
}

// A grey profile with a gamma of 2.2, as scanners embed in grey and colour scans alike.
QByteArray GreyProfile() {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    const QByteArray bytes = SavedProfile(cmsCreateGrayProfile(cmsD50_xyY(), gamma));
    cmsFreeToneCurve(gamma);
    return bytes;
}

// The sRGB profile of countless photos (HP and Microsoft, 1998, 3144 bytes), which
// libpng calls "known incorrect": taken from the picture ImageMagick has built in.
QByteArray PhotoSrgbProfile(const QString& folder) {
    const QString path = folder + QStringLiteral("/photo.icc");
    bool ok = false;
    RunTool(QStringLiteral("/usr/bin/convert"), {QStringLiteral("wizard:"), path}, &ok);
    QFile file(path);
    return ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The embedded profile exiftool finds, whatever group the format keeps it in.
QByteArray EmbeddedProfile(const QString& path) {
    const QJsonObject tags = ReadMetadata(path, {QStringLiteral("-ICC_Profile")});
    for (auto it = tags.begin(); it != tags.end(); ++it)
        if (it.key().endsWith(QStringLiteral(":ICC_Profile")) &&
            it.value().toString().startsWith(QStringLiteral("base64:")))
            return QByteArray::fromBase64(it.value().toString().mid(7).toLatin1());
    return {};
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
        ASSERT_TRUE(embedded.startsWith(QStringLiteral("base64:")))
            << "no profile found in " << QJsonDocument(tags).toJson().toStdString();
        EXPECT_EQ(QByteArray::fromBase64(embedded.mid(7).toLatin1()), icc);
    }
}

TEST(IccProfile, KeptWhereItFitsLeftOutWhereNotNeverAFailure) {
    if (!HaveTool(QStringLiteral("/usr/bin/convert")))
        GTEST_SKIP() << "ImageMagick is not installed";
    QTemporaryDir dir;
    const QByteArray photo = PhotoSrgbProfile(dir.path());
    ASSERT_EQ(photo.size(), 3144);
    struct TProfile {
        const char* Name;
        QByteArray Bytes;
        bool Grey;
    };
    const TProfile profiles[] = {
        {"photo sRGB", photo, false}, {"lcms sRGB", SrgbProfile(), false}, {"grey", GreyProfile(), true}};
    struct TPixels {
        const char* Name;
        QImage::Format Format;
    };
    const TPixels pixels[] = {{"rgb", QImage::Format_RGB32}, {"grey", QImage::Format_Grayscale8}};
    // PSD files are always RGB; the others store grey pixels as grey.
    const char* formats[] = {"png", "jpg", "tif", "psd"};
    for (const TProfile& profile : profiles)
        for (const TPixels& kind : pixels)
            for (const char* ext : formats) {
                const QString name = QStringLiteral("%1-%2.%3")
                                         .arg(QString::fromLatin1(profile.Name).replace(u' ', u'-'),
                                              QLatin1String(kind.Name), QLatin1String(ext));
                SCOPED_TRACE(name.toStdString());
                TZoWorkImage image;
                image.Bitmap = QImage(24, 16, kind.Format);
                image.Bitmap.fill(Qt::darkCyan);
                image.Params.Icc = profile.Bytes;
                const QString path = dir.filePath(name);
                const TCodecResult written = WriteWorkImage(path, image, {});
                ASSERT_TRUE(written.ok()) << written.Message.toStdString();
                const bool storedGrey =
                    kind.Format == QImage::Format_Grayscale8 && QLatin1String(ext) != "psd";
                const bool fits = profile.Grey == storedGrey;
                EXPECT_EQ(EmbeddedProfile(path), fits ? profile.Bytes : QByteArray());
                EXPECT_FALSE(IdentifyFile(path).isEmpty()) << "ImageMagick cannot read the file";
            }
}

} // namespace
