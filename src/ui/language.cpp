/*
 * Translates the window's texts through one installed Qt catalogue and keeps, on each widget, the
 * English text it was first shown with, so every later language change starts again from English
 * and not from the previous translation. TranslateText tries the whole text first and falls back
 * to TranslateItemText, which splits off known pieces. RetranslateWidgets walks a window and its
 * actions, keeping the source and the last text it set in dynamic properties; combo and list items
 * keep their source in an item data role. ApplyLanguage swaps the installed translators, then
 * retranslates every top-level window and sends it LanguageChange. TLanguageDlg lists the shipped
 * languages and returns the chosen code.
 */
#include "ui/language.h"

#include "engine/texts.h"
#include "engine/working_folders.h"
#include "ui/skin.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
// Dynamic property names: the English source of a widget's text, the text last set from it, and
// the mark that leaves a widget and its children untranslated.
const char* const kSourceProperty = "vt_source";
const char* const kSetProperty = "vt_set";
const char* const kDynamicProperty = "vt_dynamic";
// Item data role under which combo-box and list items keep their English source.
constexpr int kItemSourceRole = Qt::UserRole + 77;

// Parts of list items and links that translate on their own (marked here so that the
// catalogue has them).
const char* const kPieces[] = {
    QT_TRANSLATE_NOOP("Vantrel", "(True color, RGBA)"),
    QT_TRANSLATE_NOOP("Vantrel", "(True color, RGB)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Indexed)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Only 16 or 256 color bitmap)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Only black/white images)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Only color images)"),
    QT_TRANSLATE_NOOP("Vantrel", "(No compression)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Best compression)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Black/white)"),
    QT_TRANSLATE_NOOP("Vantrel", "(True color)"),
    QT_TRANSLATE_NOOP("Vantrel", "(Preserve hard edges)"),
    QT_TRANSLATE_NOOP("Vantrel", "(For smooth gradients)"),
    QT_TRANSLATE_NOOP("Vantrel", "compression"),
    QT_TRANSLATE_NOOP("Vantrel", "Uncompressed"),
    QT_TRANSLATE_NOOP("Vantrel", "Faster"),
    QT_TRANSLATE_NOOP("Vantrel", "Normal"),
    QT_TRANSLATE_NOOP("Vantrel", "Max"),
    QT_TRANSLATE_NOOP("Vantrel", "Advanced"),
    QT_TRANSLATE_NOOP("Vantrel", "Simple"),
    QT_TRANSLATE_NOOP("Vantrel", "Nearest"),
    QT_TRANSLATE_NOOP("Vantrel", "Bicubic"),
    QT_TRANSLATE_NOOP("Vantrel", "Wide Screen"),
    QT_TRANSLATE_NOOP("Vantrel", "inch"),
};

// The current code and the installed catalogues; a QPointer turns null once its translator is
// deleted, which the checks in ApplyLanguage rely on.
QString g_language = QStringLiteral("en");
QPointer<QTranslator> g_translator;
QPointer<QTranslator> g_qtTranslator;

// Looks the text up in the single "Vantrel" context; when no catalogue has it, Qt returns the
// source itself, which TranslateText uses to detect a miss.
QString Translated(const QString& source) {
    return QCoreApplication::translate("Vantrel", source.toUtf8().constData());
}

// The text a widget shows, and its remembered source (recorded the first time).
QString SourceOf(QObject* object, const QString& current) {
    // Returns the recorded source while the widget still shows the text last set from it;
    // otherwise the current text is recorded as the source and returned.
    const QVariant source = object->property(kSourceProperty);
    const QVariant set = object->property(kSetProperty);
    // A text the code replaced since our last change becomes the new source.
    if (source.isValid() && set.isValid() && set.toString() == current)
        return source.toString();
    object->setProperty(kSourceProperty, current);
    return current;
}

void Remember(QObject* object, const QString& text) {
    object->setProperty(kSetProperty, text);
}

// Walks the object and all its parents, so one mark on a container leaves everything inside it
// alone.
bool IsDynamic(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent())
        if (o->property(kDynamicProperty).toBool())
            return true;
    return false;
}

// Empty texts are skipped and get no source recorded; otherwise the text is translated from its
// source and the result remembered, so the next pass still finds the English source.
template <class Get, class Set> void Retranslate(QObject* object, Get get, Set set) {
    const QString current = get();
    if (current.isEmpty())
        return;
    const QString text = TranslateText(SourceOf(object, current));
    set(text);
    Remember(object, text);
}

// A widget's other texts (its window title, its hint, its tab's text), each remembered
// under its own pair of properties.
template <class Set> void RetranslateAlso(QObject* object, const char* key, const QString& current, Set set) {
    // Same rule as SourceOf, but with the property pair "vt_<key>_source" and "vt_<key>_set", so
    // the title, tooltip and tab text of one widget never overwrite each other's sources.
    if (current.isEmpty())
        return;
    const QByteArray sourceKey = QByteArray("vt_") + key + "_source";
    const QByteArray setKey = QByteArray("vt_") + key + "_set";
    const QVariant source = object->property(sourceKey);
    const QString src =
        source.isValid() && object->property(setKey).toString() == current ? source.toString() : current;
    object->setProperty(sourceKey, src);
    const QString text = TranslateText(src);
    object->setProperty(setKey, text);
    set(text);
}
} // namespace

namespace {
// False outside the text, so a piece touching either end of the text counts as standing on its
// own.
bool IsLetter(const QString& text, qsizetype at) {
    return at >= 0 && at < text.size() && text[at].isLetter();
}
} // namespace

// The first piece that matches wins and the rest is translated recursively. Example: "24 (True
// color, RGB)" ends with "(True color, RGB)", which starts with "(", so no letter check applies;
// the result is TranslateItemText("24 "), which matches nothing and stays "24 ", followed by the
// translated piece.
QString TranslateItemText(const QString& text) {
    // A piece counts at the start or the end of the text as a word of its own ("Normal"
    // in "Normal compression", not in "Normalize"); what is left is looked at again.
    for (const char* piece : kPieces) {
        const QString p = QString::fromLatin1(piece);
        if (text == p)
            return Translated(p);
        // The letter check applies only when the piece begins with a letter, so such a piece
        // cannot be the tail of a longer word.
        if (text.endsWith(p) && !(p.front().isLetter() && IsLetter(text, text.size() - p.size() - 1)))
            return TranslateItemText(text.left(text.size() - p.size())) + Translated(p);
        // "Advanced >>" splits into the translated "Advanced" and " >>", since a space follows the
        // piece.
        if (text.startsWith(p) && !(p.back().isLetter() && IsLetter(text, p.size())))
            return Translated(p) + TranslateItemText(text.mid(p.size()));
    }
    return text;
}

// A catalogue entry for the whole text takes precedence; only when the lookup returns the source
// unchanged (no entry, or English) is the text split into pieces.
QString TranslateText(const QString& source) {
    const QString whole = Translated(source);
    return whole != source ? whole : TranslateItemText(source);
}

// The source is recorded together with the text set, so SourceOf finds them matching and later
// passes start from this source; widgets other than buttons and labels only get the properties.
void SetTrText(QWidget* widget, const QString& source) {
    const QString text = TranslateText(source);
    widget->setProperty(kSourceProperty, source);
    widget->setProperty(kSetProperty, text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
}

void MarkDynamicText(QObject* object) {
    object->setProperty(kDynamicProperty, true);
}

// The root itself is handled first, then every descendant widget, then every descendant action.
void RetranslateWidgets(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (IsDynamic(w))
            continue;
        // A window showing the application title keeps it; other window titles and every tooltip
        // are translated under their own property pairs.
        if (w->isWindow() && w->windowTitle() != Texts::AppTitle())
            RetranslateAlso(w, "title", w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
        RetranslateAlso(w, "tip", w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
        // Tab texts are remembered on each tab's page widget under the "tab" key, since a tab is
        // not an object of its own.
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                RetranslateAlso(tabs->widget(i), "tab", tabs->tabText(i),
                                [tabs, i](const QString& t) { tabs->setTabText(i, t); });
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Rich text, and any text containing '<', is markup and is left alone here; such
            // labels have to rebuild their text on LanguageChange themselves.
            if (label->textFormat() != Qt::RichText && !label->text().contains(u'<'))
                Retranslate(
                    label, [&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            Retranslate(
                button, [&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            Retranslate(
                group, [&] { return group->title(); }, [&](const QString& t) { group->setTitle(t); });
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // An editable combo box is skipped entirely, its items included.
            if (combo->isEditable())
                continue;
            for (int i = 0; i < combo->count(); ++i) {
                // The first visit stores each item's text as its English source in
                // kItemSourceRole; every later visit translates from that stored source.
                QVariant source = combo->itemData(i, kItemSourceRole);
                if (!source.isValid()) {
                    source = combo->itemText(i);
                    combo->setItemData(i, source, kItemSourceRole);
                }
                combo->setItemText(i, TranslateText(source.toString()));
            }
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                QVariant source = item->data(kItemSourceRole);
                if (!source.isValid()) {
                    source = item->text();
                    item->setData(kItemSourceRole, source);
                }
                item->setText(TranslateText(source.toString()));
            }
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            Retranslate(
                spin, [&] { return spin->specialValueText(); },
                [&](const QString& t) { spin->setSpecialValueText(t); });
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            Retranslate(
                menu, [&] { return menu->title(); }, [&](const QString& t) { menu->setTitle(t); });
        }
    }
    // Actions are not widgets and are found separately; separators carry no text, and a menu's own
    // action is skipped because its text is the menu title, which the QMenu branch handles.
    for (QAction* action : root->findChildren<QAction*>()) {
        if (action->isSeparator() || IsDynamic(action) || action->menu())
            continue;
        Retranslate(
            action, [&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
    }
}

QString TranslationsFolder() {
    return GetDataRoot() + QStringLiteral("data/translations");
}

QList<TLanguage> ShippedLanguages(const QString& folder) {
    QList<TLanguage> languages{{QStringLiteral("en"), QStringLiteral("English")}};
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("vantrel_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Strips the 8-character "vantrel_" prefix and the 3-character ".qm" suffix:
        // "vantrel_de.qm" gives "de". An empty code or an "en" catalogue adds no second English
        // entry.
        const QString code = file.mid(8, file.size() - 8 - 3);
        if (code.isEmpty() || code == QLatin1String("en"))
            continue;
        const QLocale locale(code);
        QString name = locale.nativeLanguageName();
        // Without a native name the code itself is shown.
        if (name.isEmpty())
            name = code;
        else
            name[0] = name[0].toUpper();
        languages.append({code, name});
    }
    return languages;
}

QString CurrentLanguage() {
    return g_language;
}

QString StartLanguage(const QString& stored, const QStringList& uiLanguages,
                      const QList<TLanguage>& shipped) {
    // isShipped looks only at the codes in `shipped`.
    const auto isShipped = [&](const QString& code) {
        return std::any_of(shipped.begin(), shipped.end(),
                           [&](const TLanguage& l) { return l.Code == code; });
    };
    if (!stored.isEmpty() && isShipped(stored))
        return stored;
    for (const QString& entry : uiLanguages) {
        // Keeps the part before the first '-' or '_', in lower case: "de-AT" and "de_AT" give
        // "de", "C" gives "c".
        const QString code = entry.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        // English is accepted even when `shipped` lacks it; the first acceptable entry wins, so
        // the system's order of preference decides.
        if (code == QLatin1String("en") || isShipped(code))
            return code;
    }
    return QStringLiteral("en");
}

bool ApplyLanguage(const QString& code, const QString& folder) {
    // Parented to qApp, so a translator that stays installed is freed with the application.
    auto* translator = new QTranslator(qApp);
    const bool english = code == QLatin1String("en");
    // For English nothing is loaded; any other code must load before the old catalogues are
    // touched, so a failure returns with everything as it was.
    if (!english && !translator->load(QStringLiteral("vantrel_") + code, folder)) {
        delete translator;
        return false;
    }
    // The old program and Qt catalogues are removed and deleted; deleting through the QPointer
    // leaves it null.
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator.data();
    }
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator.data();
    }
    // English installs nothing, so every lookup returns its English source.
    if (english) {
        delete translator;
    } else {
        QCoreApplication::installTranslator(translator);
        g_translator = translator;
        // Qt's own texts (standard buttons of message boxes), when the system has them.
        auto* qt = new QTranslator(qApp);
        // A missing Qt catalogue is not a failure; only Qt's own texts stay English then.
        if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            g_qtTranslator = qt;
        } else {
            delete qt;
        }
    }
    // Set before retranslating, so CurrentLanguage already gives the new code inside the
    // LanguageChange handlers.
    g_language = code;
    QApplication::setLayoutDirection(QLocale(code).textDirection());
    // Each top-level window is retranslated first and then gets the event, so its handler sees the
    // translated widget texts.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        RetranslateWidgets(window);
        // Windows remake the texts they build from data (counts, summaries) on this.
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &changed);
    }
    return true;
}

TLanguageDlg::TLanguageDlg(const QList<TLanguage>& languages, const QString& skinName, QWidget* parent)
    : QDialog(parent), FLanguages(languages) {
    setObjectName(QStringLiteral("languageDlg"));
    setWindowTitle(Texts::tr("Select Language"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Texts::tr("&Language:"), this);
    lst_languages = new QListWidget(this);
    lst_languages->setObjectName(QStringLiteral("lst_languages"));
    label->setBuddy(lst_languages);
    // Rows follow the order of `languages`, which SelectedCode relies on to map a row back to its
    // entry.
    for (const TLanguage& language : languages) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 (%2)").arg(language.Name, language.Code.toUpper()));
        lst_languages->addItem(item);
        if (language.Code == CurrentLanguage())
            lst_languages->setCurrentItem(item);
    }
    // The names are data; the mark keeps RetranslateWidgets from recording and translating them.
    MarkDynamicText(lst_languages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lst_languages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(lst_languages);
    layout->addWidget(buttons);
    resize(320, 280);
    ApplySkin(this, skinName);
}

QString TLanguageDlg::SelectedCode() const {
    const int row = lst_languages->currentRow();
    // Empty when no row is current; the caller treats that as no choice.
    return row >= 0 && row < FLanguages.size() ? FLanguages[row].Code : QString();
}
