// Helpers of the settings-page tests: typing into spin boxes, answering the dialogs a
// page opens one after another, and reading what every control of a page shows.
#pragma once

#include "library/image_list_model.h"
#include "support/widget_helpers.h"
#include "ui/main_form.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Types a number into a spin box as a person does, and leaves it with Tab.
inline void TypeNumber(QAbstractSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Answers the modal windows that open one after another, each with its own step.
using TModalStep = std::function<void(QWidget*)>;
inline void AnswerModalsInTurn(std::vector<TModalStep> steps) {
    if (steps.empty())
        return;
    OnNextModal([steps](QWidget* modal) {
        AnswerModalsInTurn({steps.begin() + 1, steps.end()});
        steps.front()(modal);
    });
}

// A file dialog answered with `file`, or cancelled when it is empty. `folder` gets the
// folder it opened in.
inline TModalStep ChooseFile(const QString& file, std::shared_ptr<QString> folder = nullptr) {
    return [file, folder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "a file dialog was expected, not " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (folder)
            *folder = dialog->directory().absolutePath();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // The whole path typed into the name box, as a person may: the dialog need not
        // have listed the folder yet (it does that in the background).
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        for (int attempt = 0; attempt < 50 && dialog->isVisible(); ++attempt) {
            if (attempt > 0)
                QTest::qWait(20);
            if (name)
                name->setText(file);
            else
                dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own check of the name
        }
    };
}

// A message box: its text goes to `text`, then OK.
inline TModalStep ReadMessage(std::shared_ptr<QString> text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "a message box was expected, not " << modal->metaObject()->className();
            modal->close();
            return;
        }
        *text = box->text();
        box->buttons().first()->click();
    };
}

// The colour dialog answered with `color`.
inline TModalStep ChooseColor(QColor color) {
    return [color](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "a colour dialog was expected, not " << modal->metaObject()->className();
            modal->close();
            return;
        }
        dialog->setCurrentColor(color);
        dialog->accept();
    };
}

// Makes `row` the selected entry of the window's image list.
inline void SelectEntry(TMainForm& window, int row) {
    TZoImageListModel* list = window.ImageList();
    list->SelectionModel()->setCurrentIndex(list->index(row), QItemSelectionModel::ClearAndSelect);
}

// What every control below `root` shows, by its name: check state, number, list entry,
// text, colour. Two snapshots are equal when a person would see the same page.
inline QMap<QString, QString> ControlStates(QWidget* root) {
    QMap<QString, QString> states;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        QString state;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            state = spin->text();
        else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
            state = QString::number(slider->value());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            state = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            state = edit->text();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            state = text->toPlainText();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            state = button->property("vt_color").isValid()
                        ? button->property("vt_color").value<QColor>().name()
                    : button->isCheckable() ? QString::number(button->isChecked())
                                            : QString();
        else
            continue;
        states[name] = state + (w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    return states;
}
