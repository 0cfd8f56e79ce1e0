// The insertion menus of the watermark text and the rename pattern: the wildcards by
// their descriptions in their groups and, for the watermark text, the special symbols.
// Choosing an entry inserts its token (or symbol) at the editor's caret.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

enum class TWildcardMenuKind { Rename, Watermark };

// Fills `menu` afresh (so it follows the language); `insert` gets the chosen text.
void FillWildcardMenu(QMenu* menu, TWildcardMenuKind kind, const std::function<void(const QString&)>& insert);

// Inserts `text` at the caret (replacing a selection), leaves the caret after it and
// gives the editor the focus.
void InsertAtCaret(QLineEdit* edit, const QString& text);
void InsertAtCaret(QPlainTextEdit* edit, const QString& text);
