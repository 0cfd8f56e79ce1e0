/*
 * Factory functions that create the widgets the settings pages are built from, each with its
 * object name, parent and shared look. Each returns a new widget owned by the given parent, so
 * callers only place it in a layout. AdvancedLink builds on PageLink: it hides a panel, then on
 * each click flips the panel's visibility and sets the link's English text through SetTrText.
 */
#include "ui/pages/page_parts.h"

#include "engine/texts.h"
#include "ui/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Column 0 holds the labels at their natural width, and column 1, the fields, takes all the
    // extra width.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel* PageLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QComboBox* PageCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QCheckBox* PageCheck(const QString& text, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QToolButton* PageToggle(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    // With auto-exclusive set, checking one toggle unchecks its checkable siblings under the same
    // parent, so the toggles of one radio group must share that parent.
    button->setAutoExclusive(true);
    button->setMinimumWidth(90);
    // Tool buttons take focus only by Tab by default; strong focus lets a click focus them too.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QSlider* PageSlider(const QString& name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    return slider;
}

QSpinBox* PageSpin(const QString& name, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setMinimumWidth(64);
    return spin;
}

QToolButton* PageColorButton(const QString& name, QWidget* parent, const QString& caption) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    // With no caption the button shows only its icon, which is the colour swatch.
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(28, 14));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QPushButton* PageLink(const QString& text, const QString& name, QWidget* parent) {
    auto* link = new QPushButton(text, parent);
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #1d6fc9;"
                                       " text-decoration: underline; padding: 2px 0; text-align: left; }"
                                       "QPushButton:focus { color: #0b4f9c; }"));
    // The Maximum width policy keeps the link as wide as its text instead of filling its grid
    // cell.
    link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return link;
}

QString AdvancedLinkText(bool shown) {
    // English: SetTrText translates it and keeps it as the source for the next language.
    return shown ? QStringLiteral("<< Simple") : QStringLiteral("Advanced >>");
}

QPushButton* AdvancedLink(QWidget* panel, const QString& name) {
    // The link goes under the panel's parent, beside the panel, so hiding the panel never hides
    // the link.
    auto* link = PageLink(QString(), name, panel->parentWidget());
    SetTrText(link, AdvancedLinkText(false));
    panel->setVisible(false);
    QObject::connect(link, &QPushButton::clicked, link, [link, panel] {
        // isVisibleTo the parent is used rather than isVisible, so the toggle reads the panel's
        // own state even while the page itself is hidden, e.g. when it is not the current page of
        // a stack.
        const bool show = !panel->isVisibleTo(panel->parentWidget());
        panel->setVisible(show);
        SetTrText(link, AdvancedLinkText(show));
    });
    return link;
}
