// Every text the main window shows, on every page, sheet and tab, in German and French: a text
// that still reads as its English source is a text someone forgot to translate.
#include "first_run_window.h"
#include "look_checks.h"
#include "support/widget_helpers.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/pages/border_page.h"
#include "ui/pages/watermark_page.h"
#include "ui/settings/settings_model.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Words that are the same in German: names of formats, filters and units.
const QStringList kSameInGerman = {"Format", "Text", "Filter", "Name",   "Tahoma",   "Jpeg", "Bmp",  "Png",
                                   "Pdf",    "Tga",  "Tiff",   "Gif",    "Psd",      "Pcx",  "Ico",  "Sub",
                                   "Paeth",  "Avg",  "Up",     "Normal", "Bilinear", "Web",  "Full", "HD",
                                   "UHD",    "mm",   "ms",     "Webp",   "Avif",     "Jxl"};
// And in French: the names, and words French spells as English does.
const QStringList kSameInFrench = {
    "Format",   "Formats", "Options",    "Corrections", "Image",    "Images",     "Type",     "Orientation",
    "Distance", "Angle",   "Saturation", "Horizontal",  "Vertical", "Copyright",  "Simple",   "Tahoma",
    "Jpeg",     "Bmp",     "Png",        "Pdf",         "Tga",      "Tiff",       "Gif",      "Psd",
    "Pcx",      "Ico",     "Sub",        "Paeth",       "Avg",      "Up",         "Bilinear", "Web",
    "Full",     "HD",      "UHD",        "mm",          "ms",       "Portable",   "Network",  "Graphics",
    "Olive",    "Fuchsia", "Webp",       "Avif",        "Jxl",      "compression"};

// Pairs a language code for ApplyLanguage with the list of words that language writes exactly as
// English does, so those words can stand unchanged without being reported.
struct TLanguageCase {
    const char* Code;
    const QStringList* SameWords;
};
// German is checked before French, so after the loop in the first test the window is left in
// French.
const TLanguageCase kLanguages[] = {{"de", &kSameInGerman}, {"fr", &kSameInFrench}};

// Whether a text has a word a translation would change (not numbers, units, single
// letters such as the "B", "I", "U" style buttons, or names that German keeps).
bool HasWords(const QString& text, const QStringList& sameWords) {
    // Matches runs of two or more ASCII letters, so digits, signs and single letters never count
    // as words; being static, it is compiled only once.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QString plain = text;
    // Dropping the mnemonic marker joins a word it splits: "Fi&le" would otherwise give "Fi" and
    // "le" instead of "File".
    plain.remove(u'&');
    for (auto it = word.globalMatch(plain); it.hasNext();) {
        const QString found = it.next().captured();
        // A word counts only if it has a lower-case letter (so "HD" or "RGB" pass) and is not in
        // the list. The check is case-sensitive. For example, "Png 24 bit" returns true because of
        // "bit", while "Png 24" returns false.
        if (found != found.toUpper() && !sameWords.contains(found))
            return true;
    }
    // An empty text, or one made only of numbers, capitals and listed words, has nothing a
    // translation would change.
    return false;
}

// Walks from the object up through all its parents. If any of them has the "vt_dynamic" property
// set true, the text is data rather than a translatable label. A property that was never set reads
// as false.
bool IsDataText(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent())
        if (o->property("vt_dynamic").toBool())
            return true;
    return false;
}

// Every translatable text below `root`, by where it is shown.
QMap<QString, QString> Texts(QWidget* root) {
    // Texts are keyed by where they are shown, never by their wording, so two calls made in
    // different languages produce the same keys for the same widgets.
    QMap<QString, QString> texts;
    // Empty texts and texts under a data widget are skipped. Both tests therefore compare only
    // texts that had content in English.
    const auto add = [&](QObject* owner, const QString& what, const QString& text) {
        if (text.isEmpty() || IsDataText(owner))
            return;
        // Collects the names of named ancestors up to `root`, each one put in front, so the path
        // reads outermost first, for example "WatermarkPage/btn_twmFont". Unnamed objects and Qt's
        // internal "qt_" objects add nothing to the path.
        QString path;
        for (QObject* o = owner; o && o != root; o = o->parent())
            if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
                path = o->objectName() + (path.isEmpty() ? QString() : u'/' + path);
        // The hex address keeps apart unnamed widgets that share a path and kind of text. Because
        // the window's widgets stay the same across language switches, the full key still matches
        // between snapshots. Messages cut the key at '@' to leave out the address.
        texts[path + u'#' + what + u'@' + QString::number(quintptr(owner), 16)] = text;
    };
    // Searches recursively, so hidden pages, sheets and tabs are collected too, not only what is
    // on screen.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Each widget gives at most one text from this chain; the label case is tested first.
        // Editable combos are skipped because their items are user text.
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, QStringLiteral("text"), label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, QStringLiteral("text"), button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, QStringLiteral("title"), group->title());
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                add(w, QStringLiteral("item%1").arg(i), combo->itemText(i));
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                add(w, QStringLiteral("item%1").arg(i), list->item(i)->text());
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, QStringLiteral("tab%1").arg(i), tabs->tabText(i));
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            add(w, QStringLiteral("special"), spin->specialValueText());
        else if (auto* menu = qobject_cast<QMenu*>(w))
            add(w, QStringLiteral("title"), menu->title());
        // Outside the else-if chain, so every widget's tooltip is collected, whatever its kind.
        add(w, QStringLiteral("tooltip"), w->toolTip());
    }
    // Actions are not widgets, so they are collected separately. Separators are left out because
    // they have no text.
    for (QAction* action : root->findChildren<QAction*>())
        if (!action->isSeparator())
            add(action, QStringLiteral("action"), action->text());
    return texts;
}

class WindowTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenFirstRunWindow();
        ASSERT_TRUE(window);
    }
    // Puts English back after every test, so the next test starts in English whatever language
    // this one left behind.
    void TearDown() override { ApplyLanguage("en", TranslationsFolder()); }
    // Switched on, so that every control shows its text as a person meets it.
    void SwitchEverythingOn() {
        // Turns on the watermark text, the border and the resize, so controls that depend on these
        // settings show their texts as well.
        window->Settings()->Update([](TConversionSettings& s) {
            s.Watermark.TextEnabled = true;
            s.Border.ApplyBorder = true;
            s.Resize.Enabled = true;
        });
    }
    std::unique_ptr<TMainForm> window;
};

} // namespace

TEST_F(WindowTextsTest, EveryTextOfTheWindowIsGermanAndFrench) {
    SwitchEverythingOn();
    // The English snapshot is taken once. It is the baseline for both translations and for the
    // final switch back.
    const QMap<QString, QString> english = Texts(window.get());
    // Makes sure a window that yields few or no texts cannot pass the checks below without testing
    // anything.
    ASSERT_GT(english.size(), 300);
    for (const TLanguageCase& language : kLanguages) {
        SCOPED_TRACE(language.Code);
        ASSERT_TRUE(ApplyLanguage(language.Code, TranslationsFolder()));
        // Handles events queued during the switch before the texts are read again.
        QCoreApplication::sendPostedEvents();
        const QMap<QString, QString> translated = Texts(window.get());
        QStringList untranslated;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            // A key missing from the translated snapshot reads as an empty string. That can never
            // equal the English text, because empty texts were never collected, so a missing key
            // is not reported here.
            const QString now = translated.value(it.key());
            // A text is reported only if it is unchanged and still holds a word that should
            // change. For example, "Png" or "100 %" left as they are pass.
            if (now == it.value() && HasWords(now, *language.SameWords))
                untranslated << it.key().section(u'@', 0, 0) + ": \"" + now + "\"";
        }
        // Unnamed widgets with the same path and the same text give the same message; each message
        // is kept once.
        untranslated.removeDuplicates();
        EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " texts still in English:\n"
                                            << untranslated.join(u'\n').toStdString();
    }
    // French is still applied from the last pass of the loop.
    EXPECT_EQ(window->findChild<QAbstractButton*>("ToPng")->text(), "En Png");
    ASSERT_TRUE(ApplyLanguage("de", TranslationsFolder()));
    QCoreApplication::sendPostedEvents();
    // The format buttons name the format in German too; notes the page writes follow.
    EXPECT_EQ(window->findChild<QAbstractButton*>("ToPng")->text(), QString::fromUtf8("In Png"));
    // An unknown font name makes the watermark page write a note at run time. The check shows that
    // such notes also come out in German.
    window->Settings()->Update(
        [](TConversionSettings& s) { s.Watermark.Text.TextInfo.FontName = "No Such Family"; });
    EXPECT_TRUE(window->WatermarkPage->lbl_twmFontMissing->text().startsWith("Die Schrift"))
        << window->WatermarkPage->lbl_twmFontMissing->text().toStdString();
    // Puts the default font name back, taken from a default-built TTextInfo, so the note does not
    // carry over into the checks that follow.
    window->Settings()->Update(
        [](TConversionSettings& s) { s.Watermark.Text.TextInfo.FontName = TTextInfo().FontName; });

    // And back: every text is its English source again.
    ASSERT_TRUE(ApplyLanguage("en", TranslationsFolder()));
    // Handles the queued events again before the English texts are compared.
    QCoreApplication::sendPostedEvents();
    const QMap<QString, QString> again = Texts(window.get());
    QStringList changed;
    // Here a key missing after the switch reads as an empty string and is reported as changed.
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (again.value(it.key()) != it.value())
            changed << it.key().section(u'@', 0, 0) + ": \"" + again.value(it.key()) + "\" instead of \"" +
                           it.value() + "\"";
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

// Every page and sheet in English, German and French: nothing cut, nothing over another.
TEST_F(WindowTextsTest, PagesLookRightInEnglishGermanAndFrench) {
    // Besides the switches already turned on, this enables the image watermark, the text shadow,
    // the advanced renaming and the crop, so that all of their controls are laid out.
    SwitchEverythingOn();
    window->Settings()->Update([](TConversionSettings& s) {
        s.Watermark.ImageEnabled = true;
        s.Watermark.Text.HasShadow = true;
        s.Rename.Index = 0;
        s.Rename.IsAdvance = true;
        s.Crop.Enabled = true;
    });
    TWatermarkPage* watermark = window->WatermarkPage;
    struct TView {
        const char* Name;
        std::function<void()> Show;
    };
    // The views run in order and some depend on the one before. The text tab relies on the
    // watermark page being shown already, the edge and shadow views stay on that tab, and the
    // advanced border view follows the simple one.
    const std::vector<TView> views = {
        {"page-format", [&] { window->ShowPage(edFormat); }},
        {"page-resize", [&] { window->ShowPage(edResize); }},
        {"page-watermark-image",
         [&] {
             window->ShowPage(edWatermark);
             watermark->pgcl_watermark->setCurrentIndex(0);
         }},
        {"page-watermark-text",
         [&] {
             watermark->pgcl_watermark->setCurrentIndex(1);
             watermark->btn_twmFont->click();
         }},
        {"page-watermark-text-edge", [&] { watermark->btn_twmEdge->click(); }},
        {"page-watermark-text-shadow", [&] { watermark->btn_twmShadow->click(); }},
        {"page-rename", [&] { window->ShowPage(edRename); }},
        {"page-correction", [&] { window->ShowPage(edCorrect); }},
        {"page-border-simple",
         [&] {
             window->ShowPage(edBorder);
             window->BorderPage->btn_borderbySimple->click();
         }},
        {"page-border-advanced", [&] { window->BorderPage->btn_borderbyAdvance->click(); }},
        {"page-crop", [&] { window->ShowPage(edCrop); }},
    };
    // German comes last, so the window is left in German for the check after the loop.
    for (const char* language : {"en", "fr", "de"}) {
        ASSERT_TRUE(ApplyLanguage(language, TranslationsFolder()));
        for (const TView& view : views) {
            SCOPED_TRACE(std::string(view.Name) + " " + language);
            view.Show();
            // Each view handles its queued events before the screenshot, which covers the language
            // switch at the first view as well.
            QCoreApplication::sendPostedEvents();
            // Files are named by view and language, for example "page-crop-fr".
            SaveScreenshot(window.get(), QStringLiteral("%1-%2").arg(view.Name, language));
            // Only the page currently shown in the common stack is checked.
            const QStringList problems = LookProblems(window->pgcl_Common->currentWidget());
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        }
    }
    EXPECT_EQ(window->WatermarkPage->pgcl_watermark->tabText(1), "Textwasserzeichen");
}
