// Translations: Qt Linguist catalogues "vantrel_<code>.qm" shipped in
// data/translations, one context ("Vantrel") for the window's and the engine's texts.
// English is the source language and needs no catalogue. Choosing a language installs
// its catalogue, retranslates the open windows and sets the layout direction.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QWidget;

struct TLanguage {
    QString Code; // "en", "de", ...
    QString Name; // the language's own name, e.g. "Deutsch"
};

// The shipped catalogues' folder: data/translations beside the program.
QString TranslationsFolder();

// English first, then one entry per catalogue in `folder`, by code.
QList<TLanguage> ShippedLanguages(const QString& folder);

// The current language's code ("en" at start).
QString CurrentLanguage();

// The language the window starts in: `stored` (the language dialog's last choice) when
// it is shipped; else the first of the system's interface languages (`uiLanguages`, as
// QLocale gives them: "de-AT", "fr", "C") that is English or shipped, by its language
// part; else English.
QString StartLanguage(const QString& stored, const QStringList& uiLanguages, const QList<TLanguage>& shipped);

// Installs the catalogue of `code` from `folder` ("en" removes the installed one),
// retranslates every top-level widget and sets the application's layout direction
// from the language (right to left for Arabic, Hebrew, ...). False when the catalogue
// cannot be loaded; nothing changes then.
bool ApplyLanguage(const QString& code, const QString& folder);

// The text of an English source in the current language. Texts made of a fixed part
// and a translatable part ("24" + "(True color, RGB)", "Advanced" + " >>") are
// translated part by part.
QString TranslateText(const QString& source);
QString TranslateItemText(const QString& text);

// Sets a widget's text from its English source and remembers the source, so that
// a later language change translates it again (for texts the code changes at run
// time; texts set at creation are found without this).
void SetTrText(QWidget* widget, const QString& source);

// Widgets whose text is data (counts, file names) set this, and are left alone.
void MarkDynamicText(QObject* object);

// Translates the texts of `root` and its children from their remembered sources.
void RetranslateWidgets(QWidget* root);

// "Select Language": the shipped languages, the current one selected.
class TLanguageDlg : public QDialog {
    Q_OBJECT
public:
    TLanguageDlg(const QList<TLanguage>& languages, const QString& skinName, QWidget* parent = nullptr);
    QString SelectedCode() const;

    QListWidget* lst_languages;

private:
    QList<TLanguage> FLanguages;
};
