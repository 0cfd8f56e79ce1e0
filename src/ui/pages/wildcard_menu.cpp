#include "ui/pages/wildcard_menu.h"

#include "engine/texts.h"
#include "naming/picture_info_manager.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {
// The special symbols of the watermark text, shown as their name and the symbol.
struct TSymbol {
    const char* Name;
    const char16_t* Symbol;
};
const TSymbol kSymbols[] = {{QT_TRANSLATE_NOOP("Vantrel", "Copyright"), u"\u00A9"},
                            {QT_TRANSLATE_NOOP("Vantrel", "Registered"), u"\u00AE"},
                            {QT_TRANSLATE_NOOP("Vantrel", "Trademark"), u"\u2122"}};
// Where the symbols' submenu sits among the wildcard entries.
constexpr int kSymbolsPosition = 2;
} // namespace

void FillWildcardMenu(QMenu* menu, TWildcardMenuKind kind,
                      const std::function<void(const QString&)>& insert) {
    menu->clear();
    const TZoPictureInfoManager wildcards;
    int position = 0;
    for (const int id : wildcards.MenuLayout()) {
        if (kind == TWildcardMenuKind::Watermark && position++ == kSymbolsPosition) {
            QMenu* symbols = menu->addMenu(Texts::tr("Special Symbol"));
            symbols->setObjectName(QStringLiteral("mni_specialSymbol"));
            for (const TSymbol& symbol : kSymbols) {
                const QString text = QString::fromUtf16(symbol.Symbol);
                symbols->addAction(Texts::tr(symbol.Name) + u'(' + text + u')', menu,
                                   [insert, text] { insert(text); });
            }
        }
        if (id < 0) {
            menu->addSeparator();
            continue;
        }
        // The token is looked up by the entry's description when it is chosen.
        const QString description = wildcards.info[size_t(id)].strWildcatDesc;
        menu->addAction(description, menu, [insert, description] {
            const TZoPictureInfoManager table;
            const QString token = table.FindWildCardByDes(description);
            if (!token.isEmpty())
                insert(token);
        });
    }
}

void InsertAtCaret(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->insert(text); // replaces a selection, leaves the caret after the text
}

void InsertAtCaret(QPlainTextEdit* edit, const QString& text) {
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(text);
    edit->setTextCursor(cursor);
}
