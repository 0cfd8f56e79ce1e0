// Answers the main window's own dialogs in widget tests.
#pragma once

#include "support/widget_helpers.h"
#include "ui/dialogs/convert_completed_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Answers the next completion dialog with its "No"/"OK" button, keeping the result text.
inline void AnswerCompletion(QString* info, const QString& shot = QString()) {
    OnNextModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<TconvertCompletedDlg*>(modal);
        if (!dialog)
            return;
        *info = dialog->lbl_info->text();
        if (!shot.isEmpty())
            SaveScreenshot(dialog, shot);
        QTest::mouseClick(dialog->btn_no, Qt::LeftButton);
    });
}
