/*
 * Builds a page that holds only a titled group box with a greyed, word-wrapped note saying the
 * settings are not available, kept at the top by a stretch.
 */
#include "ui/pages/placeholder_page.h"

#include "engine/texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TPlaceholderPage::TPlaceholderPage(const QString& title, const QString& objectName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(title, this);
    auto* inner = new QVBoxLayout(group);
    inner->setContentsMargins(12, 18, 12, 12);
    auto* note = new QLabel(Texts::tr("These settings are not available in this version."), group);
    note->setWordWrap(true);
    note->setEnabled(false);
    inner->addWidget(note);
    inner->addStretch(1);
    outer->addWidget(group);
}
