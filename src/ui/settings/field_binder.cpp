/*
 * Each Bind sets the widget's range or items from the field's table row, connects the widget's
 * change signal to an edit of the model, and registers a show function that writes the model's
 * value back into the widget. Refresh runs on every model change and on the parent's language
 * change; it calls the show functions in registration order with FWriting set, and EditField drops
 * any edit that arrives meanwhile. Signal blockers in the show functions keep most writes silent,
 * and FWriting catches the rest.
 */
#include "ui/settings/field_binder.h"

#include "operations/record_color.h"
#include "ui/language.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

QVariant TSettingsField::Get(const TConversionSettings& settings) const {
    return Spec->Get(Record(const_cast<TConversionSettings&>(settings)));
}

void TSettingsField::Set(TConversionSettings& settings, const QVariant& value) const {
    Spec->Set(Record(settings), value);
}

TFieldBinder::TFieldBinder(TSettingsModel* model, QObject* parent) : QObject(parent), FModel(model) {
    connect(model, &TSettingsModel::Changed, this, &TFieldBinder::Refresh);
    // Texts the page composes from the value (summaries, notes, examples) follow a
    // change of the language.
    if (parent && parent->isWidgetType())
        parent->installEventFilter(this);
}

bool TFieldBinder::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's own LanguageChange triggers a Refresh, and the event is still passed on.
    if (event->type() == QEvent::LanguageChange && watched == parent())
        Refresh();
    return QObject::eventFilter(watched, event);
}

void TFieldBinder::Add(QWidget* widget, std::function<void(const TConversionSettings&)> show) {
    // The new widget shows the current value at once under the guard, so signals it emits while
    // being filled are not taken as edits. The old guard value is restored rather than cleared, so
    // a call nested in another guarded write leaves it set.
    FBindings.push_back({widget, std::move(show)});
    const bool was = FWriting;
    FWriting = true;
    FBindings.back().Show(FModel->Settings());
    FWriting = was;
}

void TFieldBinder::EditField(const TSettingsField& field, const QVariant& value) {
    // An edit that arrives while the binder writes widgets is its own echo, not a person's change,
    // and is dropped.
    if (FWriting)
        return;
    FModel->Edit([&](TConversionSettings& settings) { field.Set(settings, value); });
}

void TFieldBinder::Edit(const std::function<void(TConversionSettings&)>& change) {
    if (!FWriting)
        FModel->Edit(change);
}

void TFieldBinder::Refresh() {
    const bool was = FWriting;
    FWriting = true;
    const TConversionSettings& settings = FModel->Settings();
    for (const TBinding& binding : FBindings)
        if (binding.Widget)
            binding.Show(settings);
    // OnChange functions run after all widget bindings.
    for (const auto& show : FShows)
        show(settings);
    FWriting = was;
}

void TFieldBinder::Bind(QSlider* slider, const TSettingsField& field, int scale) {
    // Example: a row ranging 0..100 with scale 10 gives the slider 0..1000; a slider value of 537
    // is written as 53, because the division is integer.
    slider->setRange(int(field.Spec->Min) * scale, int(field.Spec->Max) * scale);
    connect(slider, &QSlider::valueChanged, this,
            [this, field, scale](int value) { EditField(field, value / scale); });
    Add(slider, [slider, field, scale](const TConversionSettings& s) {
        const QSignalBlocker block(slider);
        slider->setValue(field.Get(s).toInt() * scale);
    });
}

void TFieldBinder::Bind(QSpinBox* spin, const TSettingsField& field, int scale) {
    spin->setRange(int(field.Spec->Min) * scale, int(field.Spec->Max) * scale);
    connect(spin, &QSpinBox::valueChanged, this, [this, spin, field, scale](int value) {
        // An emptied box changes nothing until a number is typed again.
        if (!spin->cleanText().isEmpty())
            EditField(field, value / scale);
    });
    Add(spin, [spin, field, scale](const TConversionSettings& s) {
        const QSignalBlocker block(spin);
        spin->setValue(field.Get(s).toInt() * scale);
    });
}

void TFieldBinder::Bind(QDoubleSpinBox* spin, const TSettingsField& field) {
    spin->setRange(field.Spec->Min, field.Spec->Max);
    connect(spin, &QDoubleSpinBox::valueChanged, this,
            [this, field](double value) { EditField(field, value); });
    Add(spin, [spin, field](const TConversionSettings& s) {
        const QSignalBlocker block(spin);
        spin->setValue(field.Get(s).toDouble());
    });
}

void TFieldBinder::Bind(QComboBox* combo, const TSettingsField& field) {
    // A list field brings its items; a number field keeps the page's items, one per
    // value from its lowest up.
    const int offset = field.Spec->Items.empty() ? int(field.Spec->Min) : 0;
    if (!field.Spec->Items.empty()) {
        // The refill is blocked because clear and addItem move the current index, which would
        // otherwise edit the field.
        const QSignalBlocker block(combo);
        combo->clear();
        for (const TChoiceItem& item : field.Spec->Items)
            combo->addItem(TranslateItemText(item.Text));
    }
    connect(combo, &QComboBox::currentIndexChanged, this, [this, field, offset](int index) {
        // An index of -1 comes from an emptied list and is not a value.
        if (index >= 0)
            EditField(field, index + offset);
    });
    Add(combo, [combo, field, offset](const TConversionSettings& s) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(field.Get(s).toInt() - offset);
    });
}

void TFieldBinder::Bind(QAbstractButton* box, const TSettingsField& field) {
    connect(box, &QAbstractButton::toggled, this, [this, field](bool on) { EditField(field, on); });
    Add(box, [box, field](const TConversionSettings& s) {
        const QSignalBlocker block(box);
        box->setChecked(field.Get(s).toBool());
    });
}

void TFieldBinder::BindBit(QAbstractButton* box, const TSettingsField& field, int bit) {
    connect(box, &QAbstractButton::toggled, this, [this, field, bit](bool on) {
        // BindBit bypasses EditField, so it checks the guard itself.
        if (FWriting)
            return;
        FModel->Edit([&](TConversionSettings& settings) {
            // The flags are read from the settings being edited, so the other bits keep their
            // values. Example: 0b0101 with bit 1 turned on gives 0b0111; with bit 2 turned off it
            // gives 0b0001.
            uint bits = field.Get(settings).toUInt();
            bits = on ? bits | (1u << bit) : bits & ~(1u << bit);
            field.Set(settings, bits);
        });
    });
    Add(box, [box, field, bit](const TConversionSettings& s) {
        const QSignalBlocker block(box);
        box->setChecked(field.Get(s).toUInt() & (1u << bit));
    });
}

void TFieldBinder::Bind(QLineEdit* edit, const TSettingsField& field) {
    // textEdited fires for typing, not for setText.
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { EditField(field, text); });
    Add(edit, [edit, field](const TConversionSettings& s) {
        const QString text = field.Get(s).toString();
        // Unchanged text is not rewritten, so the caret and selection stay where the person left
        // them while typing.
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
    });
}

void TFieldBinder::Bind(QPlainTextEdit* edit, const TSettingsField& field) {
    // textChanged also fires for setPlainText; the blocker in the show function keeps that write
    // from becoming an edit.
    connect(edit, &QPlainTextEdit::textChanged, this,
            [this, edit, field] { EditField(field, edit->toPlainText()); });
    Add(edit, [edit, field](const TConversionSettings& s) {
        // Only a text that differs is written: writing moves the caret to the start.
        const QString text = field.Get(s).toString();
        if (edit->toPlainText() != text) {
            const QSignalBlocker block(edit);
            edit->setPlainText(text);
        }
    });
}

void TFieldBinder::BindColor(QAbstractButton* button, const TSettingsField& field, const QString& title) {
    connect(button, &QAbstractButton::clicked, this, [this, button, field, title] {
        // The dialog opens on the field's current value, converted from the record's colour layout
        // to RGB.
        QColorDialog dialog(QColor(RecordColorToRgb(field.Get(FModel->Settings()).toUInt())),
                            button->window());
        dialog.setObjectName(QStringLiteral("colorDlg"));
        dialog.setWindowTitle(title);
        // The same dialog on every desktop, and one that tests can answer.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted)
            EditField(field, uint(RgbToRecordColor(dialog.selectedColor().rgb())));
    });
    Add(button, [button, field](const TConversionSettings& s) {
        const QColor color(RecordColorToRgb(field.Get(s).toUInt()));
        // The colour itself, for whoever reads the button (tests, accessibility).
        button->setProperty("vt_color", color);
        button->setAccessibleDescription(color.name());
        // The swatch takes the button's icon size, or 28 by 14 pixels when that size is invalid.
        QPixmap swatch(button->iconSize().isValid() ? button->iconSize() : QSize(28, 14));
        swatch.fill(color);
        QPainter painter(&swatch);
        painter.setPen(QColor(0x8a, 0x94, 0xa0));
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
        painter.end();
        button->setIcon(QIcon(swatch));
    });
}

void TFieldBinder::EnableWhen(QWidget* widget, std::function<bool(const TConversionSettings&)> when) {
    // Runs on every Refresh, so the enabled state follows each change of the value.
    Add(widget,
        [widget, when = std::move(when)](const TConversionSettings& s) { widget->setEnabled(when(s)); });
}

void TFieldBinder::Follow(QWidget* widget, std::function<void(const TConversionSettings&)> show) {
    Add(widget, std::move(show));
}

void TFieldBinder::OnChange(std::function<void(const TConversionSettings&)> show) {
    // OnChange entries have no widget that can go away, so they run on every Refresh for the
    // binder's life; the first run happens now, under the guard.
    FShows.push_back(std::move(show));
    const bool was = FWriting;
    FWriting = true;
    FShows.back()(FModel->Settings());
    FWriting = was;
}
