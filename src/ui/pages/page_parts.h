// The pieces every settings page is laid out with, so the pages look alike: a grid with
// the label column, labels with their buddy, lists, check boxes, track bars and spin
// boxes, colour buttons, the two-state buttons of a radio group, links such as
// "Advanced >>", and a field of the settings value that is no row of an option table
// (an on/off switch of a page).
#pragma once

#include "ui/settings/field_binder.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QWidget;

QGridLayout* PageGrid(QWidget* page);
QLabel* PageLabel(const QString& text, QWidget* buddy, QWidget* parent);
QComboBox* PageCombo(const QString& name, QWidget* parent);
QCheckBox* PageCheck(const QString& text, const QString& name, QWidget* parent);
// A checkable button for a radio group of the page ("By Size", "Auto").
QToolButton* PageToggle(const QString& text, const QString& name, QWidget* parent);
QSlider* PageSlider(const QString& name, QWidget* parent);
QSpinBox* PageSpin(const QString& name, QWidget* parent);
// A colour button: a swatch of the colour (TFieldBinder::BindColor shows it), beside
// `caption` when there is one.
QToolButton* PageColorButton(const QString& name, QWidget* parent, const QString& caption = QString());
// A button that looks like a link.
QPushButton* PageLink(const QString& text, const QString& name, QWidget* parent);
// "Advanced >>" / "<< Simple": shows and hides `panel` (hidden at start).
QPushButton* AdvancedLink(QWidget* panel, const QString& name);
// The link's English text for a panel shown or hidden, for SetTrText.
QString AdvancedLinkText(bool shown);

// An on/off field of a record in the settings value, e.g. the Enabled switch of the
// resize settings: `member` of the record `Record` returns.
template <class R> TFieldSpec SwitchField(bool R::*member, const QString& name) {
    TFieldSpec field;
    field.Name = name;
    field.Type = TFieldType::Bool;
    field.Default = R{}.*member;
    field.Max = 1;
    field.Get = [member](const void* record) { return QVariant(static_cast<const R*>(record)->*member); };
    field.Set = [member](void* record, const QVariant& value) {
        static_cast<R*>(record)->*member = value.toBool();
    };
    return field;
}
