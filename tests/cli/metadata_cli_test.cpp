// vantrel-cli --metadata: keep everything, remove everything, or remove where the
// photo was taken and whose camera took it while the rest of EXIF, XMP, IPTC and the
// ICC profile stay; checked with exiftool on JPEG and TIFF outputs.
#include "cli_run.h"
#include "support/exif_fixture.h"
#include "support/exiftool.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <lcms2.h>

namespace {

// Builds Little CMS's built-in sRGB profile and saves it as an ICC file, returning whether the
// save worked; the profile handle is closed whether or not it did.
bool WriteSrgbProfile(const QString& path) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    const bool ok = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return ok;
}

// A phone photo's private and public fields.
const QStringList kPhotoTags = {
    "-Model=TestPhone",
    "-Make=Testmaker",
    "-Artist=Ann Example",
    "-Copyright=CC BY 4.0",
    "-DateTimeOriginal=2024:05:01 10:20:30",
    "-GPSLatitude=48.8584",
    "-GPSLatitudeRef=N",
    "-GPSLongitude=2.2945",
    "-GPSLongitudeRef=E",
    "-GPSAltitude=35",
    "-OwnerName=Ann Example",
    "-SerialNumber=SN-123456",
    "-LensSerialNumber=LS-987",
    "-XMP-photoshop:City=Paris",
    "-XMP-dc:Title=Tower",
    "-XMP-exif:GPSLatitude=48.8584",
    "-XMP-aux:SerialNumber=SN-123456",
    "-IPTC:City=Paris",
    "-IPTC:Keywords=tower",
};

// What one exiftool reading found in a file, compared field by field with each case's expectation.
struct TFound {
    bool Gps = false;     // any GPS tag, in EXIF or XMP
    bool Private = false; // owner, serial numbers, place names
    bool Public = false;  // model, artist, date, title and keywords all there
    bool Icc = false;
};

// Keys come as group:name; over every tag, the name part after the first colon marks GPS and
// private hits, while Public needs five values that must all match exactly. GPS names in the
// Composite group are not counted, since exiftool derives those from other tags.
TFound Look(const QString& path) {
    const QJsonObject tags = ReadMetadata(path);
    TFound found;
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        const QString tag = it.key().section(u':', 1);
        found.Gps |=
            tag.startsWith(QStringLiteral("GPS")) && !it.key().startsWith(QStringLiteral("Composite"));
        found.Private |= tag == QLatin1String("OwnerName") || tag.contains(QLatin1String("SerialNumber")) ||
                         tag == QLatin1String("City");
    }
    found.Public =
        tags.value("IFD0:Model").toString() == QLatin1String("TestPhone") &&
        tags.value("IFD0:Artist").toString() == QLatin1String("Ann Example") &&
        tags.value("ExifIFD:DateTimeOriginal").toString() == QLatin1String("2024:05:01 10:20:30") &&
        tags.value("XMP-dc:Title").toString() == QLatin1String("Tower") &&
        tags.value("IPTC:Keywords").toString() == QLatin1String("tower");
    // The ICC profile is read in a second call with -ICC_Profile, and a key ending in
    // ":ICC_Profile" counts whatever its group.
    const QJsonObject icc = ReadMetadata(path, {QStringLiteral("-ICC_Profile")});
    for (auto it = icc.begin(); it != icc.end(); ++it)
        found.Icc |= it.key().endsWith(QLatin1String(":ICC_Profile"));
    return found;
}

} // namespace

TEST(CliMetadata, KeepStripOrStripLocation) {
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    const QString icc = dir.filePath("srgb.icc");
    ASSERT_TRUE(WriteSrgbProfile(icc));
    QString error;
    ASSERT_TRUE(WriteJpegWithExif(photo, 64, 48, kPhotoTags + QStringList{"-ICC_Profile<=" + icc}, &error))
        << error.toStdString();
    // The fixture holds what the cases look for.
    const TFound source = Look(photo);
    // The source must show all four findings; otherwise a case that expects false could pass on a
    // fixture that never held the data.
    ASSERT_TRUE(source.Gps && source.Private && source.Public && source.Icc);

    struct Case {
        const char* Choice; // null: the option left out
        TFound Expected;
    };
    // Leaving the option out must act like keep; strip removes all four findings, the ICC profile
    // too; strip-location removes GPS and private fields but keeps the public fields and the
    // profile.
    const Case cases[] = {
        {nullptr, {true, true, true, true}},
        {"keep", {true, true, true, true}},
        {"strip", {false, false, false, false}},
        {"strip-location", {false, false, true, true}},
    };
    // Each case runs for JPEG and for TIFF into its own folder named format-choice, such as
    // tif-strip, and the output keeps the source's base name, photo, with the new extension.
    for (const char* format : {"jpg", "tif"}) {
        for (const Case& c : cases) {
            const QString choice = c.Choice ? QLatin1String(c.Choice) : QStringLiteral("default");
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(format), choice).toStdString());
            const QString out = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(format), choice));
            QStringList args = {"convert", "-q", "-o", out, "-f", QLatin1String(format)};
            if (c.Choice)
                args << "--metadata" << QLatin1String(c.Choice);
            const TCliRun run = RunCli(args + QStringList{photo});
            ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
            const TFound found = Look(out + "/photo." + QLatin1String(format));
            EXPECT_EQ(found.Gps, c.Expected.Gps);
            EXPECT_EQ(found.Private, c.Expected.Private);
            EXPECT_EQ(found.Public, c.Expected.Public);
            EXPECT_EQ(found.Icc, c.Expected.Icc);
        }
    }
    // An unknown --metadata value is a usage error: exit code 2 and a message that names the
    // option.
    const TCliRun bad = RunCli({"convert", "-q", "-o", dir.filePath("x"), "--metadata", "some", photo});
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_TRUE(bad.Err.contains("--metadata")) << bad.Err.toStdString();
}
