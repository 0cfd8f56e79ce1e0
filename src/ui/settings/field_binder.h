// Ties the widgets of a settings page to fields of the window's settings value. A field
// is a row of an option table (name, type, range, list items) and the record it lives
// in; the binder gives each widget its range and items from the row, shows the value,
// and writes what a person does back into the model as an edit. While it writes
// widgets itself no change counts as one (the guard a page would otherwise keep).
#pragma once

#include "settings/option_table.h"
#include "ui/settings/settings_model.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QWidget;

// A field of the settings value: its table row and the record holding it.
struct TSettingsField {
    const TFieldSpec* Spec = nullptr;
    std::function<void*(TConversionSettings&)> Record;

    QVariant Get(const TConversionSettings& settings) const;
    void Set(TConversionSettings& settings, const QVariant& value) const;
};

class TFieldBinder : public QObject {
    Q_OBJECT
public:
    TFieldBinder(TSettingsModel* model, QObject* parent = nullptr);

    TSettingsModel* Model() const { return FModel; }

    // Whole numbers: range from the row (scaled: the widget shows value x scale).
    void Bind(QSlider* slider, const TSettingsField& field, int scale = 1);
    void Bind(QSpinBox* spin, const TSettingsField& field, int scale = 1);
    void Bind(QDoubleSpinBox* spin, const TSettingsField& field);
    // A list: the row's items (translated) and the item index as the value; for a
    // number, the page's items, the first standing for the lowest value.
    void Bind(QComboBox* combo, const TSettingsField& field);
    // On or off.
    void Bind(QAbstractButton* box, const TSettingsField& field);
    // One bit of a set of flags.
    void BindBit(QAbstractButton* box, const TSettingsField& field, int bit);
    void Bind(QLineEdit* edit, const TSettingsField& field);
    // Text of several lines (a text field whose lines are separated by new lines).
    void Bind(QPlainTextEdit* edit, const TSettingsField& field);
    // A colour (red in the low byte): the button shows it as a swatch and a click
    // chooses another in the colour dialog titled `title`.
    void BindColor(QAbstractButton* button, const TSettingsField& field, const QString& title);

    // Enables the widget exactly while `when` holds for the value.
    void EnableWhen(QWidget* widget, std::function<bool(const TConversionSettings&)> when);
    // Anything else a widget shows from the value (its range, its visibility, a colour),
    // written in the order bindings were made: a range set before the value is bound
    // holds when the value is shown.
    void Follow(QWidget* widget, std::function<void(const TConversionSettings&)> show);
    // Anything else the page shows from the value; run on every change, with the
    // binder's guard set, so widget signals it causes are not taken as edits.
    void OnChange(std::function<void(const TConversionSettings&)> show);

    // A person's change made by the page itself (a control the binder does not know).
    void Edit(const std::function<void(TConversionSettings&)>& change);
    // Whether the binder is writing widgets right now.
    bool Writing() const { return FWriting; }

    // Shows the model's value in every widget.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TBinding {
        QPointer<QWidget> Widget;
        std::function<void(const TConversionSettings&)> Show;
    };
    void Add(QWidget* widget, std::function<void(const TConversionSettings&)> show);
    void EditField(const TSettingsField& field, const QVariant& value);

    TSettingsModel* FModel;
    std::vector<TBinding> FBindings;
    std::vector<std::function<void(const TConversionSettings&)>> FShows;
    bool FWriting = false;
};
