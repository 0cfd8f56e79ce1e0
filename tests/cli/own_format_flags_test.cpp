// The command-line flags of BMP, TGA, PCX, PSD and ICO reach their writers.
#include "support/fixtures.h"
#include "support/format_check.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>

TEST(OwnFormatFlags, ReachTheWriters) {
    QTemporaryDir dir;
    const QString source = dir.filePath("photo.png");
    WriteFixture(source, MakeTestPicture(50, 30, true));
    struct Case {
        const char* Name;
        QStringList Flags;
        const char* Output;
        // Check receives the header part of PIL's report and tests the fields the flags should
        // set.
        std::function<void(const QJsonObject& header)> Check;
    };
    const Case cases[] = {
        {"bmp",
         {"-f", "bmp", "--bmp-bit-depth", "4", "--bmp-compression", "rle"},
         "photo.bmp",
         [](const QJsonObject& h) {
             EXPECT_EQ(h["bits"].toInt(), 4);
             // 2 is BMP's code for 4-bit run-length compression, which --bmp-compression rle gives
             // at a depth of 4.
             EXPECT_EQ(h["compression"].toInt(), 2);
         }},
        {"tga",
         {"-f", "tga", "--tga-bit-depth", "8", "--tga-compression", "rle"},
         "photo.tga",
         [](const QJsonObject& h) {
             // TGA image type 9 is run-length colour-mapped, as an 8-bit depth with rle should
             // give.
             EXPECT_EQ(h["type"].toInt(), 9);
             EXPECT_EQ(h["depth"].toInt(), 8);
         }},
        {"pcx",
         {"-f", "pcx", "--pcx-bit-depth", "1"},
         "photo.pcx",
         [](const QJsonObject& h) {
             EXPECT_EQ(h["bits"].toInt(), 1);
             EXPECT_EQ(h["planes"].toInt(), 1);
             // PCX encoding 1 is run-length; 1 bit in one plane is a two-colour picture.
             EXPECT_EQ(h["encoding"].toInt(), 1);
         }},
        {"psd",
         {"-f", "psd"},
         "photo.psd",
         [](const QJsonObject& h) { EXPECT_EQ(h["channels"].toInt(), 4); }},
        {"ico",
         {"-f", "ico", "--ico-auto-size", "off", "--ico-sizes", "32,16", "--ico-colors256", "on"},
         "photo.ico",
         [](const QJsonObject& h) {
             QStringList entries;
             for (const QJsonValue& e : h["entries"].toArray())
                 entries << QStringLiteral("%1@%2")
                                .arg(e.toObject()["size"].toInt())
                                .arg(e.toObject()["bits"].toInt());
             // The chosen sizes appear in the order given, 32 then 16, first at 32 bits and then
             // again at 8 bits, the 256-colour copies that --ico-colors256 on adds.
             EXPECT_EQ(entries, QStringList({"32@32", "16@32", "32@8", "16@8"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString out = dir.filePath(QString::fromLatin1(c.Name));
        bool ok = false;
        QString errors;
        RunTool(CliPath(), QStringList{"convert", "-q", "-o", out} + c.Flags + QStringList{source}, &ok,
                &errors);
        ASSERT_TRUE(ok) << errors.toStdString();
        // An "error" key in the report means PIL could not read the file, and the assertion prints
        // that error.
        const QJsonObject report = InspectWithPil(out + "/" + QString::fromLatin1(c.Output));
        ASSERT_FALSE(report.contains("error")) << report["error"].toString().toStdString();
        c.Check(report["header"].toObject());
    }
}

TEST(OwnFormatFlags, IcoWithoutAnySizeFailsWithAReason) {
    QTemporaryDir dir;
    const QString source = dir.filePath("photo.png");
    WriteFixture(source, MakeTestPicture(50, 30));
    bool ok = true;
    QString errors;
    // An empty --ico-sizes with auto size off leaves no size to write: the run must fail, mention
    // "icon size" and leave no icon behind.
    RunTool(CliPath(),
            {"convert", "-q", "-o", dir.filePath("out"), "-f", "ico", "--ico-auto-size", "off", "--ico-sizes",
             "", source},
            &ok, &errors);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(errors.contains(QStringLiteral("icon size"))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/photo.ico")));
    // Without AutoSize and without a choice, the sizes the page starts with: 48, 32, 16.
    RunTool(CliPath(),
            {"convert", "-q", "-o", dir.filePath("page"), "-f", "ico", "--ico-auto-size", "off", source}, &ok,
            &errors);
    EXPECT_TRUE(ok) << errors.toStdString();
    // identify prints each image's width and a semicolon, so the three sizes appear in the order
    // the file holds them.
    EXPECT_EQ(RunTool("/usr/bin/identify", {"-format", "%w;", dir.filePath("page/photo.ico")}), "48;32;16;");
}
