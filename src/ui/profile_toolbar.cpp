/*
 * Builds the profile row and keeps its two buttons in step with the list: index 0 is Custom, and
 * stored profiles follow, each carrying its name as item data. A person's choice and SelectIndex
 * both end in UpdateButtons and ProfileListChange; SetProfileNames refills the list silently.
 */
#include "ui/profile_toolbar.h"

#include "engine/texts.h"
#include "ui/language.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TProfileToolbar::TProfileToolbar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tb_profile"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    cbb_profileList = new QComboBox(this);
    cbb_profileList->setObjectName(QStringLiteral("cbb_profileList"));
    cbb_profileList->setMinimumWidth(240);
    cbb_profileList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The ampersand marks the mnemonic, and setBuddy sends it to the list, so Alt+P focuses the
    // list.
    lbl_profile = new QLabel(Texts::tr("&Profile:"), this);
    lbl_profile->setBuddy(cbb_profileList);
    btn_saveProfile = new QPushButton(Texts::tr("Sa&ve Profile"), this);
    btn_saveProfile->setObjectName(QStringLiteral("btn_saveProfile"));
    btn_deleteProfile = new QPushButton(Texts::tr("De&lete Profile"), this);
    btn_deleteProfile->setObjectName(QStringLiteral("btn_deleteProfile"));
    row->addWidget(lbl_profile);
    row->addWidget(cbb_profileList);
    row->addWidget(btn_saveProfile);
    row->addWidget(btn_deleteProfile);
    row->addStretch(1);
    SetProfileNames({});
    // Fires for a person's choice and for SelectIndex with a different index; the blocker in
    // SetProfileNames keeps its refill out.
    connect(cbb_profileList, &QComboBox::currentIndexChanged, this, [this](int index) {
        UpdateButtons();
        Q_EMIT ProfileListChange(index);
    });
    connect(btn_saveProfile, &QPushButton::clicked, this, &TProfileToolbar::SaveProfileClick);
    connect(btn_deleteProfile, &QPushButton::clicked, this, &TProfileToolbar::DeleteProfileClick);
}

void TProfileToolbar::SetProfileNames(const QStringList& names) {
    // The blocker hides the clear and refill from currentIndexChanged, so no ProfileListChange
    // goes out; UpdateButtons is called by hand at the end instead.
    const QSignalBlocker block(cbb_profileList);
    cbb_profileList->clear();
    cbb_profileList->addItem(Texts::tr("Custom"));
    // Profile names are data, never translated.
    for (int i = 0; i < names.size(); ++i)
        cbb_profileList->addItem(names[i], names[i]);
    cbb_profileList->setCurrentIndex(0);
    UpdateButtons();
}

int TProfileToolbar::SelectedIndex() const {
    return cbb_profileList->currentIndex();
}

void TProfileToolbar::SelectIndex(int index) {
    // setCurrentIndex emits nothing for the index already selected, so this branch sends the
    // signal itself and the same entry chosen again still reaches the window.
    if (index == cbb_profileList->currentIndex()) {
        UpdateButtons();
        Q_EMIT ProfileListChange(index);
    } else {
        cbb_profileList->setCurrentIndex(index);
    }
}

int TProfileToolbar::IndexOfName(const QString& name) const {
    // Names are the item data, so Custom, added without data, is never found; -1 means there is no
    // such profile.
    return cbb_profileList->findData(name);
}

void TProfileToolbar::UpdateButtons() {
    // The <= 0 test also counts -1, no selection at all, as Custom.
    const bool custom = cbb_profileList->currentIndex() <= 0;
    btn_saveProfile->setEnabled(custom);
    btn_deleteProfile->setEnabled(!custom);
}
