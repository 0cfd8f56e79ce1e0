// Wildcard expansion over real JPEG files whose EXIF exiftool wrote, in both renderings.
#include "codecs/codec_registry.h"
#include "engine/utility.h"
#include "naming/picture_info_manager.h"
#include "operations/border_info.h"
#include "operations/resize_info.h"
#include "support/exif_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <sys/time.h>

namespace {

// Only the header is decoded, which is enough for the EXIF values and dimensions the wildcards
// read. A failed read is a non-fatal expectation carrying the path and the codec's message, so the
// caller still gets whatever Params the read produced.
TImageParams ReadParams(const QString& path) {
    TReadOptions options;
    options.HeaderOnly = true;
    TReadResult read = TCodecRegistry::Instance().Read(path, options);
    EXPECT_TRUE(read.ok()) << path.toStdString() << ": " << read.Result.Message.toStdString();
    return read.Params;
}

// Sets a file's last-write time to a local wall-clock moment.
bool SetModifiedTime(const QString& path, const QDateTime& local) {
    // The local wall-clock moment is turned into epoch seconds, so the modified-date wildcards
    // read back the same local 08:07:06. Access and modification time are both set to that whole
    // second, and the result is true only when utimes returns 0.
    const qint64 seconds = local.toSecsSinceEpoch();
    const timeval times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

// Each test gets a fresh temporary directory holding two JPEGs written by exiftool: FPhoto with
// every EXIF value and a fixed modification time, and FBare with no tags. Without exiftool the
// whole test is skipped in SetUp.
class WildcardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveExifTool())
            GTEST_SKIP() << "exiftool is not installed";
        ASSERT_TRUE(FDir.isValid());
        // 40 x 30 at 300 dpi, every EXIF value the wildcards read.
        FPhoto = FDir.filePath(QStringLiteral("holiday.shot.jpg"));
        QString error;
        ASSERT_TRUE(WriteJpegWithExif(FPhoto, 40, 30,
                                      {"-Model=TestCam 3000", "-Software=Darkroom 2.1", "-ExposureTime=0.004",
                                       "-FNumber=5.6", "-FocalLength=35",
                                       "-DateTimeOriginal=2012:07:04 14:05:09", "-JFIF:XResolution=300",
                                       "-JFIF:YResolution=300", "-JFIF:ResolutionUnit=inches"},
                                      &error))
            << error.toStdString();
        // The modification time is set after the write, because writing the file would otherwise
        // overwrite it. The moment 2011-03-09 08:07:06 gives "03-09-2011- 08-07-06" in names and
        // "03/09/2011 08:07:06" in watermarks.
        ASSERT_TRUE(SetModifiedTime(FPhoto, QDateTime(QDate(2011, 3, 9), QTime(8, 7, 6))));
        FBare = FDir.filePath(QStringLiteral("bare.jpg"));
        // An empty argument list leaves the file without the EXIF tags, so text values expand to
        // empty and numeric ones to -1.
        ASSERT_TRUE(WriteJpegWithExif(FBare, 20, 10, {}, &error)) << error.toStdString();
    }

    void TearDown() override {
        // Both the user date formats and the default locale are put back, so the German settings
        // of one test cannot change the expected strings of the next.
        ResetLocaleDateFormats();
        QLocale::setDefault(QLocale::system());
    }

    // Parameters are read anew for every call and the counter is reset, so each expansion starts
    // from the same state whatever ran before. Resize and border are null, so the destination size
    // equals the source size.
    QString Expand(const QString& pattern, PicFlag flag, const QString& file) {
        const TImageParams params = ReadParams(file);
        FManager.SetFlag(flag);
        FManager.ResetCounter();
        QString error;
        const QString out = FManager.ReplaceWildCard(pattern, &params, nullptr, nullptr, file, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }

    QTemporaryDir FDir;
    QString FPhoto;
    QString FBare;
    TZoPictureInfoManager FManager;
};

TEST_F(WildcardTest, ExpandsEveryPictureValueInBothRenderings) {
    struct Case {
        const char* Pattern;
        const char* Name;      // Rename
        const char* Watermark; // WarterMark
        bool Bare;             // the file without EXIF
    };
    // Token names match in any case, as {exif_model} and {EXIF_SOFTWARE} show. Original_Name drops
    // only the last extension ("holiday.shot.jpg" gives "holiday.shot"). Names swap '/' and ':'
    // for '-', so an exposure of 0.004 s gives "1-250" there and "1/250" on a watermark.
    const Case cases[] = {
        {"{Original_Name}", "holiday.shot", "holiday.shot", false},
        {"{EXIF_Model}", "TestCam 3000", "TestCam 3000", false},
        {"{exif_model}/{EXIF_SOFTWARE}", "TestCam 3000/Darkroom 2.1", "TestCam 3000/Darkroom 2.1", false},
        {"{EXIF_ExposureTime}", "1-250", "1/250", false},
        {"f{EXIF_FNumber} {EXIF_FocalLength}mm", "f5.6 35mm", "f5.6 35mm", false},
        {"{EXIF_DateOriginal}", "07-04-2012", "07/04/2012", false},
        {"{EXIF_TimeOriginal}", "14-05-09", "14:05:09", false},
        {"{IMAGE_Width}x{IMAGE_Height} {IMAGE_BitDepth}bit {IMAGE_DPI}dpi", "40x30 24bit 300dpi",
         "40x30 24bit 300dpi", false},
        {"{IMAGE_ModifiedDate}", "03-09-2011- 08-07-06", "03/09/2011 08:07:06", false},
        {"{IMAGE_DstSize} {IMAGE_DstWidth} {IMage_DstHeight}", "40x30 40 30", "40x30 40 30", false},
        // What a file without EXIF gives.
        {"[{EXIF_Model}][{EXIF_Software}]", "[][]", "[][]", true},
        {"{EXIF_ExposureTime} {EXIF_FNumber} {EXIF_FocalLength}", "-1 -1 -1", "-1 -1 -1", true},
        // Tokens that match no wildcard stay as typed.
        {"{Unknown}_{Original_Name", "{Unknown}_{Original_Name", "{Unknown}_{Original_Name", false},
    };
    // Every pattern is expanded twice, once per rendering, against the same file.
    for (const Case& c : cases) {
        const QString file = c.Bare ? FBare : FPhoto;
        EXPECT_EQ(Expand(c.Pattern, Rename, file), QString::fromUtf8(c.Name)) << c.Pattern;
        EXPECT_EQ(Expand(c.Pattern, WarterMark, file), QString::fromUtf8(c.Watermark)) << c.Pattern;
    }
}

TEST_F(WildcardTest, TodayAndFileCreationComeFromTheClockAndTheFile) {
    const QDate before = QDate::currentDate();
    // The date may roll over between the two clock reads, so the text may match either day.
    const QString text = Expand("{TIME_Date}|{TIME_Year}|{TIME_Month}|{TIME_Day}", Rename, FPhoto);
    const QDate after = QDate::currentDate();
    auto expected = [](const QDate& d) { return d.toString(QStringLiteral("MM-dd-yyyy|yyyy|MM|dd")); };
    EXPECT_TRUE(text == expected(before) || text == expected(after)) << text.toStdString();

    // The creation time falls back to the status-change time, which is the set-up's.
    const QString created = Expand("{IMAGE_CreateDate}", WarterMark, FPhoto);
    const QDateTime birth = GetFileCreatedTime(FPhoto);
    // The expected text uses the watermark rendering: slashes in the date, colons in the time.
    EXPECT_EQ(created, birth.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
}

TEST_F(WildcardTest, UserSeparatorsShapeWatermarkTextsOnly) {
    // Only the third format, the time one, shows in the results: the watermark time uses its dots,
    // the German locale turns 5.6 into "5,6", and the modified date keeps its slashes with a
    // dotted time. A name keeps hyphens.
    SetLocaleDateFormats(
        {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dddd, d. MMMM yyyy"), QStringLiteral("HH.mm.ss")});
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Expand("{EXIF_TimeOriginal} f{EXIF_FNumber}", WarterMark, FPhoto),
              QStringLiteral("14.05.09 f5,6"));
    EXPECT_EQ(Expand("{EXIF_TimeOriginal}", Rename, FPhoto), QStringLiteral("14-05-09"));
    EXPECT_EQ(Expand("{IMAGE_ModifiedDate}", WarterMark, FPhoto), QStringLiteral("03/09/2011 08.07.06"));
}

TEST_F(WildcardTest, AMissingFileGivesTheZeroDate) {
    TImageParams params = ReadParams(FPhoto);
    FManager.SetFlag(Rename);
    const QString gone = FDir.filePath(QStringLiteral("gone.jpg"));
    // This overload takes no error pointer; a file that does not exist yields the zero date
    // 12-30-1899 00:00:00 in the name rendering.
    EXPECT_EQ(FManager.ReplaceWildCard("{IMAGE_ModifiedDate}", &params, nullptr, nullptr, gone),
              QStringLiteral("12-30-1899- 00-00-00"));
}

TEST_F(WildcardTest, ADateThatIsNoDateReachesTheCaller) {
    const QString odd = FDir.filePath(QStringLiteral("odd.jpg"));
    QString error;
    // -n writes the text as given, without exiftool's own date check.
    ASSERT_TRUE(WriteJpegWithExif(odd, 8, 8, {"-n", "-DateTimeOriginal=2012:13:45 14:05:09"}, &error))
        << error.toStdString();
    const TImageParams params = ReadParams(odd);
    FManager.SetFlag(Rename);
    const QString out =
        FManager.ReplaceWildCard("d{EXIF_DateOriginal}", &params, nullptr, nullptr, odd, &error);
    EXPECT_EQ(out, QStringLiteral("d"));
    EXPECT_TRUE(error.contains(QStringLiteral("2012:13:45 14:05:09"))) << error.toStdString();
}

TEST_F(WildcardTest, ValuesInNamesNeverHoldSeparatorsOrControlCharacters) {
    const QString odd = FDir.filePath(QStringLiteral("odd.jpg"));
    QString error;
    // In a name '/', '\' and the newline each become '_', while the dots stay: "../../etc/Cam\X"
    // gives ".._.._etc_Cam_X".
    ASSERT_TRUE(WriteJpegWithExif(odd, 8, 8, {"-Model=../../etc/Cam\\X", "-Software=line\none"}, &error))
        << error.toStdString();
    EXPECT_EQ(Expand("{EXIF_Model}_{EXIF_Software}", Rename, odd),
              QStringLiteral(".._.._etc_Cam_X_line_one"));
    // Text drawn on a picture keeps them.
    EXPECT_EQ(Expand("{EXIF_Model}", WarterMark, odd), QStringLiteral("../../etc/Cam\\X"));
}

TEST_F(WildcardTest, ReducedFormKnowsNeitherFileNorOutput) {
    const TImageParams params = ReadParams(FPhoto);
    FManager.SetFlag(Rename);
    // With only a pattern and parameters there is no file and no output, so the file name,
    // destination size and modified date expand to empty; the EXIF model still comes from the
    // parameters.
    EXPECT_EQ(FManager.ReplaceWildCard(
                  "[{Original_Name}][{EXIF_Model}][{IMAGE_DstSize}][{IMAGE_ModifiedDate}]", &params),
              QStringLiteral("[][TestCam 3000][][]"));
    // Without read parameters the text comes back unchanged, counter untouched.
    FManager.ResetCounter();
    EXPECT_EQ(FManager.ReplaceWildCard("{Counter}_{EXIF_Model}", nullptr, nullptr, nullptr, FPhoto),
              QStringLiteral("{Counter}_{EXIF_Model}"));
    EXPECT_EQ(FManager.Counter, 0);
    // Without parameters a single lookup also gives an empty string.
    EXPECT_TRUE(FManager.FindStringByWildcard(wcExifModel, nullptr).isEmpty());
}

} // namespace

// ---------------------------------------------------------------- without files

TEST(WildcardCounter, AdvancesOncePerTextThatHoldsIt) {
    TZoPictureInfoManager manager;
    TImageParams params;
    manager.SetFlag(Rename);
    manager.ResetCounter();
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << manager.ReplaceWildCard("photo_{Counter}", &params, nullptr, nullptr, "/p/a.jpg");
    // The counter is padded to three digits and steps once per call that holds it.
    EXPECT_EQ(names, QStringList({"photo_001", "photo_002", "photo_003"}));
    // Twice in one text, any case: the same number, one step.
    EXPECT_EQ(manager.ReplaceWildCard("{counter}-{COUNTER}", &params, nullptr, nullptr, "/p/a.jpg"),
              QStringLiteral("004-004"));
    // A text without the token leaves the counter alone.
    manager.ReplaceWildCard("{Original_Name}", &params, nullptr, nullptr, "/p/a.jpg");
    // One step for the text holding two tokens and none for the text holding none leaves the
    // counter at 4.
    EXPECT_EQ(manager.Counter, 4);

    struct Step {
        int32_t Before;
        const char* Text;
    };
    // ConvertCounter first adds one and then formats the result: 8 becomes "009", 999 becomes
    // "1000" with no cut, and negatives come back unpadded, so -5 becomes "-4".
    const Step steps[] = {{8, "009"},    {9, "010"}, {98, "099"}, {99, "100"},
                          {999, "1000"}, {-1, "0"},  {-5, "-4"}};
    for (const Step& s : steps) {
        int32_t counter = s.Before;
        EXPECT_EQ(TZoPictureInfoManager::ConvertCounter(counter), QString::fromLatin1(s.Text)) << s.Before;
        EXPECT_EQ(counter, s.Before + 1);
    }
}

TEST(WildcardCounter, ANameHoldingATokenIsExpandedAgain) {
    TZoPictureInfoManager manager;
    TImageParams params;
    manager.SetFlag(Rename);
    manager.ResetCounter();
    // The file name "{Counter}.jpg" gives the value "{Counter}", which is expanded in turn to
    // "001".
    EXPECT_EQ(manager.ReplaceWildCard("{Original_Name}", &params, nullptr, nullptr, "/p/{Counter}.jpg"),
              QStringLiteral("001"));
    // An earlier token in a value is not looked at again.
    manager.SetCounter(0);
    EXPECT_EQ(manager.ReplaceWildCard("{Counter}", &params, nullptr, nullptr, "/p/x.jpg"),
              QStringLiteral("001"));
}

TEST(WildcardValues, DestinationSizeFollowsResizeAndBorder) {
    TZoPictureInfoManager manager;
    TImageParams params;
    params.OriginalWidth = 4000;
    params.OriginalHeight = 3000;
    TResizeSettings resize;
    resize.Enabled = true;
    resize.Kind = rtByPercent;
    resize.ByPercent.Percent = 50;
    TBorderInfo border;
    border.ApplyBorder = true;
    border.BorderMethod = byPixel;
    border.Left = border.Right = border.Top = border.Bottom = 10;
    // The 50 percent resize makes 4000 x 3000 into 2000 x 1500, and the 10-pixel sides add 20 to
    // each dimension, giving 2020 x 1520.
    EXPECT_EQ(manager.ReplaceWildCard("{IMAGE_DstSize} {IMAGE_DstWidth} {IMage_DstHeight}", &params, &resize,
                                      &border, "/p/a.jpg"),
              QStringLiteral("2020x1520 2020 1520"));
}

TEST(WildcardValues, ExposureTimeTurnsIntoItsReciprocal) {
    // Through a real file: exiftool writes the rational, our reader gives it back.
    if (!HaveExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    struct Case {
        const char* Exposure;
        const char* Name;
        const char* Watermark;
    };
    // The reciprocal is never rounded up: 2 s gives "1/0", and 0.4 s (reciprocal 2.5) gives "1/2".
    // The same path is rewritten in every round.
    const Case cases[] = {
        {"0.004", "1-250", "1/250"}, {"2", "1-0", "1/0"}, {"0.4", "1-2", "1/2"}, {"1/3", "1-3", "1/3"}};
    TZoPictureInfoManager manager;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("e.jpg"));
        QString error;
        ASSERT_TRUE(WriteJpegWithExif(path, 8, 8, {QStringLiteral("-ExposureTime=") + c.Exposure}, &error))
            << error.toStdString();
        const TImageParams params = ReadParams(path);
        manager.SetFlag(Rename);
        EXPECT_EQ(manager.FindStringByWildcard(wcExifExposureTime, &params), QString::fromLatin1(c.Name))
            << c.Exposure;
        manager.SetFlag(WarterMark);
        EXPECT_EQ(manager.FindStringByWildcard(wcExifExposureTime, &params), QString::fromLatin1(c.Watermark))
            << c.Exposure;
    }
}

// The counter is not reset between calls, so numbering runs on across lines and across lists.
// Empty lines stay empty and do not advance it. An empty list gives one empty string.
TEST(WildcardList, ExpandsLineByLine) {
    TZoPictureInfoManager manager;
    TImageParams params;
    manager.SetCounter(0);
    manager.SetFlag(WarterMark);
    const QStringList lines = {"Shot {Counter}", "", "of {Counter}"};
    EXPECT_EQ(manager.ReplaceWildcardByList(lines, &params, nullptr, nullptr, "/p/a.jpg"),
              QStringList({"Shot 001", "", "of 002"}));
    EXPECT_EQ(manager.ReplaceWildcardByList(lines, &params, nullptr, nullptr, "/p/b.jpg"),
              QStringList({"Shot 003", "", "of 004"}));
    EXPECT_EQ(manager.ReplaceWildcardByList({}, &params), QStringList({QString()}));
    EXPECT_EQ(manager.ReplaceWildcardByList({"", ""}, &params), QStringList({"", ""}));
}

TEST(WildcardTable, LookupsAndInsertionMenu) {
    TZoPictureInfoManager manager;
    // A new manager starts in the watermark rendering with the counter at 0.
    EXPECT_EQ(manager.Flag(), WarterMark);
    EXPECT_EQ(manager.Counter, 0);
    EXPECT_EQ(manager.FindWildCardByDes("EXIF ExposureTime"), QStringLiteral("{EXIF_ExposureTime}"));
    // Descriptions are matched exactly as the table spells them, including "Destionation".
    EXPECT_EQ(manager.FindWildCardByDes("Destionation Image Height"), QStringLiteral("{IMage_DstHeight}"));
    EXPECT_TRUE(manager.FindWildCardByDes("Nothing").isEmpty());
    EXPECT_EQ(manager.IndexOf("Counter"), 1);
    EXPECT_EQ(manager.IndexOf("Source Image DPI"), 16);
    // An unknown description gives 0.
    EXPECT_EQ(manager.IndexOf("Nothing"), 0);
    // Each info entry sits at the index equal to its own id.
    for (int id = 0; id < kWildcardCount; ++id)
        EXPECT_EQ(manager.info[size_t(id)].WildcatId, id);

    // Original Name, Counter | four dates | seven EXIF | six source | three destination.
    const std::vector<int> menu = manager.MenuLayout();
    // Negative menu entries mark separators; each one opens a new group, so the layout splits into
    // five groups.
    std::vector<std::vector<int>> groups(1);
    for (int item : menu) {
        if (item < 0)
            groups.emplace_back();
        else
            groups.back().push_back(item);
    }
    const std::vector<std::vector<int>> expected = {
        {0, 1}, {2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}, {19, 20, 21}};
    EXPECT_EQ(groups, expected);
}
