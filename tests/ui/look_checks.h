// What a person would see is wrong with a laid-out window or page: a text cut off, a
// control over another or outside the window.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QWidget>

// A control a person sees and uses: not a part of a list, a text editor, a combo or a
// spin box (a scrolled page's controls count).
inline bool IsControl(QWidget* w, QWidget* window) {
    // Hidden widgets, including those under a hidden parent, show nothing to a person and are
    // skipped.
    if (!w->isVisibleTo(window))
        return false;
    // Only these kinds are judged; a QAbstractScrollArea makes a list view or text editor count as
    // one whole control.
    if (!(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
          qobject_cast<QProgressBar*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
          qobject_cast<QComboBox*>(w)))
        return false;
    if (qobject_cast<QScrollArea*>(w))
        return false; // a frame around controls, not one itself
    // Walks up to the window. A widget inside an item view, text editor, combo or spin box is one
    // of their inner parts and is judged with its owner instead.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QPlainTextEdit*>(p) ||
            qobject_cast<QTextEdit*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return false;
    return true;
}

// Builds the words that name a control in a problem: class name, object name and the shown text.
// The text stays empty for kinds other than labels, buttons and combos.
inline QString NameOf(const QWidget* w) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* combo = qobject_cast<const QComboBox*>(w))
        text = combo->currentText();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// Whether a list box shows its current entry whole.
inline bool ComboShowsItsText(QComboBox* combo) {
    // An editable combo, or one showing no entry, has no shown text that could be cut, so it
    // passes.
    if (combo->isEditable() || combo->currentText().isEmpty())
        return true;
    // The style gives the edit field's rectangle for this combo's present state; the entry fits
    // when its text advance is not wider than that field.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect text =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->fontMetrics().horizontalAdvance(combo->currentText()) <= text.width();
}

// Checks the laid-out window; returns what is wrong, one line each.
inline QStringList LookProblems(QWidget* window) {
    QStringList problems;
    QList<QWidget*> controls;
    // findChildren searches every depth, so controls inside pages and scrolled pages are collected
    // too.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsControl(w, window))
            controls << w;
    for (QWidget* w : controls) {
        // Rectangles in window coordinates, so controls under different parents compare with each
        // other and with window->rect().
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(r))
            problems << NameOf(w) + " reaches outside the window";
        const QSize hint = w->sizeHint();
        auto* label = qobject_cast<QLabel*>(w);
        // A wrapping label is measured by the height it needs at its present width, since its size
        // hint says nothing about the wrapped lines.
        if (label && label->wordWrap()) {
            if (label->heightForWidth(w->width()) > w->height())
                problems << NameOf(w) + QStringLiteral(" needs %1 px height, has %2")
                                            .arg(label->heightForWidth(w->width()))
                                            .arg(w->height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text().isEmpty()) {
            // A picture alone: its picture must fit.
            if (w->width() < button->iconSize().width() + 4 || w->height() < button->iconSize().height() + 4)
                problems << NameOf(w) + QStringLiteral(" is too small for its picture: %1x%2")
                                            .arg(w->width())
                                            .arg(w->height());
        } else if ((label || button) && (w->width() < hint.width() || w->height() < hint.height())) {
            // Any other label or button is cut when it is smaller than its size hint in either
            // direction, reported as for example 80x20 of 96x24.
            problems << NameOf(w) + QStringLiteral(" is cut: %1x%2 of %3x%4")
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(hint.width())
                                        .arg(hint.height());
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !ComboShowsItsText(combo)) {
            // Only combos reach here, since labels and buttons took an earlier branch.
            problems << NameOf(w) + QStringLiteral(" cuts its entry at %1 px").arg(w->width());
        }
    }
    // Each unordered pair is checked once by starting j after i; a control containing the other is
    // expected to cover it and is skipped.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
            // QRect::intersects needs a shared area, so controls that only sit side by side pass.
            if (ra.intersects(rb))
                problems << NameOf(a) + " overlaps " + NameOf(b);
        }
    // An empty list means nothing was found wrong.
    return problems;
}
