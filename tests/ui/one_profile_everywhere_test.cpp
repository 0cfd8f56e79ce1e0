// One stored profile per output format, with a resize, a crop, a border and both
// watermarks, converted the four ways a person can: the window's Convert, vantrel-cli
// --profile, mini mode from the file manager, and the window's preview, which must
// promise the size the others write. All of them plan their run the same way, so the
// files are the same (PDF documents differ only in the fields each program fills in, so
// their pages are compared as rendered).
#include "../cli/cli_run.h"
#include "../mini/mini_run.h"
#include "batch/preview_builder.h"
#include "codecs/codec_registry.h"
#include "engine/working_folders.h"
#include "support/fixtures.h"
#include "support/url_catcher.h"
#include "support/widget_helpers.h"
#include "ui/convert_group.h"
#include "ui/main_form.h"
#include "ui/profile_toolbar.h"
#include "ui/settings/settings_model.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct TFormatCase {
    const char* Flag; // -f
    const char* Ext;  // of the output
};

// Every output format; PDF and ICO take no resize, whichever way they are converted.
const TFormatCase kFormats[] = {
    {"jpg", "jpg"},   {"bmp", "bmp"},   {"png", "png"}, {"pdf", "pdf"}, {"tga", "tga"},
    {"tif", "tif"},   {"gif", "gif"},   {"psd", "psd"}, {"pcx", "pcx"}, {"ico", "ico"},
    {"webp", "webp"}, {"avif", "avif"}, {"jxl", "jxl"},
};

QString ProfileName(const TFormatCase& format) {
    return QStringLiteral("everything %1").arg(QLatin1String(format.Flag));
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF's pages as rendered, one PNG's bytes after another; empty when it cannot be read.
QByteArray RenderedPages(const QString& pdf, const QString& folder) {
    QDir().mkpath(folder);
    bool ok = false;
    RunTool(QStringLiteral("/usr/bin/pdftoppm"), {"-r", "72", "-png", pdf, folder + "/page"}, &ok);
    if (!ok)
        return {};
    QByteArray pages;
    for (const QString& page : QDir(folder).entryList({"page*.png"}, QDir::Files, QDir::Name))
        pages += Bytes(folder + u'/' + page);
    return pages;
}

// The picture size our own reader finds in a file (the first picture of an icon).
QSize PictureSize(const QString& path) {
    TReadOptions header;
    header.HeaderOnly = true;
    const TReadResult read = TCodecRegistry::Instance().Read(path, header);
    return read.ok() ? QSize(read.Params.OriginalWidth, read.Params.OriginalHeight) : QSize();
}

class OneProfileEverywhere : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // A clean profile folder: the window lists exactly the profiles saved below.
        QDir(GetWorkingFolders(QString()).ProfileFolder).removeRecursively();
        QDir().mkpath(FDir.filePath("src"));
        FSource = WriteFixture(FDir.filePath("src/photo.jpg"), MakeTestPicture(320, 240), 90);
        ASSERT_TRUE(QFile::exists(FSource));
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(QColor(255, 0, 0, 200));
        FLogo = WriteFixture(FDir.filePath("logo.png"), logo);
    }

    // Saves the profile of `format` through the command line, as a person would.
    bool SaveProfile(const TFormatCase& format) {
        const TCliRun run = RunCli({"profile",
                                    "save",
                                    ProfileName(format),
                                    "-f",
                                    format.Flag,
                                    "--resize",
                                    "160x120",
                                    "--filter",
                                    "bicubic",
                                    "--border",
                                    "4,4,4,4:#3366ff",
                                    "--crop",
                                    "rect",
                                    "5,5,90,90",
                                    "--image-watermark",
                                    FLogo,
                                    "--align",
                                    "br",
                                    "--scale",
                                    "30",
                                    "--text-watermark",
                                    "V {Counter}",
                                    "--font",
                                    "DejaVu Sans",
                                    "--brightness",
                                    "10"});
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        return run.Exit == 0;
    }

    QTemporaryDir FDir;
    QString FSource;
    QString FLogo;
};

TEST_F(OneProfileEverywhere, TheWindowTheCommandLineMiniModeAndThePreviewAgree) {
    if (!HaveTool("/usr/bin/pdftoppm") || !HaveTool("/usr/bin/identify"))
        GTEST_SKIP() << "poppler-utils or ImageMagick is not installed";
    for (const TFormatCase& format : kFormats)
        ASSERT_TRUE(SaveProfile(format));

    // The window lists the profiles when it opens.
    auto window = std::make_unique<TMainForm>();
    window->resize(1024, 750);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->AddFiles({FSource});
    QComboBox* profiles = window->ProfileBar->cbb_profileList;
    TUrlCatcher catcher; // mini mode opens its folder when it is done

    for (int index = 0; index < int(std::size(kFormats)); ++index) {
        const TFormatCase& format = kFormats[index];
        SCOPED_TRACE(format.Flag);
        const QString name = QStringLiteral("photo.") + QLatin1String(format.Ext);

        // The window: the profile chosen from the list, then Convert.
        const int entry = profiles->findText(ProfileName(format));
        ASSERT_GE(entry, 0);
        profiles->setCurrentIndex(entry);
        const QString windowOut = FDir.filePath(QStringLiteral("window-%1").arg(format.Flag));
        QDir().mkpath(windowOut);
        TypeInto(window->ConvertGroup->cbb_desFolder->lineEdit(), windowOut);
        QString completion;
        AnswerCompletion(&completion);
        QTest::mouseClick(window->ConvertGroup->btn_Convert, Qt::LeftButton);
        EXPECT_EQ(completion, "1/1 image(s) are converted.");
        const QString byWindow = windowOut + u'/' + name;

        // The command line with the stored profile.
        const QString cliOut = FDir.filePath(QStringLiteral("cli-%1").arg(format.Flag));
        const TCliRun cli =
            RunCli({"convert", "-q", "--profile", ProfileName(format), "-o", cliOut, FSource});
        ASSERT_EQ(cli.Exit, 0) << cli.Err.toStdString();
        const QString byCli = cliOut + u'/' + name;

        // Mini mode, with the profile's place in the list, beside a copy of the source.
        const QString miniFolder = FDir.filePath(QStringLiteral("mini-%1").arg(format.Flag));
        QDir().mkpath(miniFolder);
        ASSERT_TRUE(QFile::copy(FSource, miniFolder + "/photo.jpg"));
        TForm1 mini({QString::number(entry - 1), miniFolder + "/photo.jpg"});
        ASSERT_TRUE(RunUntilFinished(mini));
        const QString byMini = miniFolder + "/Vantrel Converted/" + name;

        for (const QString& output : {byWindow, byCli, byMini})
            ASSERT_TRUE(QFile::exists(output)) << output.toStdString();
        if (QLatin1String(format.Ext) == QLatin1String("pdf")) {
            const QByteArray pages = RenderedPages(byCli, FDir.filePath("pages-cli"));
            ASSERT_FALSE(pages.isEmpty());
            EXPECT_EQ(RenderedPages(byWindow, FDir.filePath("pages-window")), pages);
            EXPECT_EQ(RenderedPages(byMini, FDir.filePath("pages-mini")), pages);
            // The page holds the picture at its own size, bordered and cropped: no resize
            // for a PDF (the 320 x 240 photo with 4 pixels a side is 328 x 248, of which
            // 90 % is 295.2 x 223.2).
            bool ok = false;
            const QString images = RunTool(QStringLiteral("/usr/bin/pdfimages"), {"-list", byCli}, &ok);
            EXPECT_TRUE(images.contains(QRegularExpression("\\s295\\s+223\\s"))) << images.toStdString();
        } else {
            const QByteArray bytes = Bytes(byCli);
            ASSERT_FALSE(bytes.isEmpty());
            EXPECT_TRUE(Bytes(byWindow) == bytes) << "the window's file differs";
            EXPECT_TRUE(Bytes(byMini) == bytes) << "mini mode's file differs";

            // The preview of the same settings promises the size written; an icon's sizes
            // are its entries'.
            TPreviewSource source;
            ASSERT_TRUE(ReadPreviewSource(FSource, source));
            const TPreviewPicture preview =
                BuildPreview(source, window->Settings()->Settings(), QSize(800, 600));
            const QSize written = PictureSize(byCli);
            if (QLatin1String(format.Ext) == QLatin1String("ico"))
                EXPECT_EQ(written, QSize(256, 256)) << "the largest entry, not a resized picture";
            else
                EXPECT_EQ(preview.FinalSize, written);
        }
    }
}

} // namespace
