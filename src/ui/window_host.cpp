/*
 * Implements the engine's host interface with Qt dialogs. Messages convert TMsgButtons flags to
 * QMessageBox buttons and back through one table. Each progress slot owns at most one progress
 * window, held in a QPointer: BeginProgress replaces it, the step and text calls act only while it
 * exists, and EndProgress hides it and defers its deletion. Name collisions and rejected images
 * run modal dialogs, while failures are only collected, in two parallel lists, until
 * ClearFailures.
 */
#include "ui/window_host.h"

#include "engine/texts.h"
#include "ui/dialogs/image_exist_dlg.h"
#include "ui/dialogs/process_dlg.h"
#include "ui/dialogs/same_name_msg_dlg.h"
#include "ui/skin.h"

#include <QLabel>
#include <QMessageBox>

namespace {
// Each of our button flags paired with its QMessageBox button; ShowProductMessage reads it in both
// directions.
struct TButtonMap {
    TMsgButton Ours;
    QMessageBox::StandardButton Qt;
};
const TButtonMap kButtons[] = {{mbOK, QMessageBox::Ok},
                               {mbCancel, QMessageBox::Cancel},
                               {mbYes, QMessageBox::Yes},
                               {mbNo, QMessageBox::No}};

QMessageBox::Icon IconFor(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Information:
        return QMessageBox::Information;
    case TMsgKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int SlotIndex(TProgressSlot slot) {
    // Adding uses index 0 and every other slot uses index 1.
    return slot == TProgressSlot::Adding ? 0 : 1;
}
} // namespace

int ShowProductMessage(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons,
                       const QString& skinName, bool stayOnTop, const QString& caption) {
    QMessageBox::StandardButtons standard;
    for (const auto& b : kButtons)
        if (buttons & b.Ours)
            standard |= b.Qt;
    // An empty caption falls back to Texts::AppTitle().
    QMessageBox box(IconFor(kind), caption.isEmpty() ? Texts::AppTitle() : caption, text, standard, parent);
    box.setObjectName(QStringLiteral("productMessageBox"));
    if (stayOnTop)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (!skinName.isEmpty())
        ApplySkin(&box, skinName);
    // exec() returns the StandardButton that was pressed, and the table turns it back into our
    // flag.
    const int pressed = box.exec();
    for (const auto& b : kButtons)
        if (pressed == b.Qt)
            return b.Ours;
    // Closed without a button: Cancel where offered, else No, else the only button.
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    // With mbYes|mbNo a box closed from its title bar returns mbNo. With mbOK alone it returns
    // mbOK, and with no buttons offered it returns mbOK as well.
    return (buttons & mbOK) ? mbOK : (buttons & mbYes) ? mbYes : mbOK;
}

TWindowHost::TWindowHost(QWidget* window) : FWindow(window) {}

TWindowHost::~TWindowHost() {
    // data() is null once a dialog has gone, for example after EndProgress's deferred deletion has
    // run, and deleting null does nothing.
    for (auto& dialog : FSlots)
        delete dialog.data();
}

int TWindowHost::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    return ShowProductMessage(FWindow, kind, text, buttons, FSkinName);
}

void TWindowHost::BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) {
    QPointer<TprocessDlg>& dialog = FSlots[SlotIndex(slot)];
    // A window still open in this slot is destroyed at once before the new one takes the QPointer.
    delete dialog.data();
    dialog = new TprocessDlg(FWindow);
    dialog->InitDialog(max, text, FSkinName);
    dialog->SetFlags(flags);
    dialog->show();
}

void TWindowHost::StepProgress(TProgressSlot slot, int by) {
    // The QPointer converts to null when no window exists or the slot has ended, so a step outside
    // Begin/End is ignored.
    if (TprocessDlg* dialog = FSlots[SlotIndex(slot)])
        dialog->ProgressBarStep(by);
}

void TWindowHost::SetProgressText(TProgressSlot slot, const QString& text) {
    if (TprocessDlg* dialog = FSlots[SlotIndex(slot)]) {
        // The same text goes to the label and to the window title.
        dialog->lbl_tip->setText(text);
        dialog->setWindowTitle(text);
    }
}

void TWindowHost::SetFileLabel(const QString& text) {
    // Always the converting slot, whichever slot is running.
    if (TprocessDlg* dialog = FSlots[SlotIndex(TProgressSlot::Converting)])
        dialog->SetFileText(text);
}

void TWindowHost::EndProgress(TProgressSlot slot) {
    QPointer<TprocessDlg>& dialog = FSlots[SlotIndex(slot)];
    if (dialog) {
        // The dialog may be inside its own stop question: it goes once that returns.
        dialog->hide();
        dialog->deleteLater();
    }
    // Cleared at once, so calls made before the deferred deletion runs already find no window.
    dialog = nullptr;
}

TprocessDlg* TWindowHost::ProgressDialog(TProgressSlot slot) const {
    return FSlots[SlotIndex(slot)];
}

TCollisionReply TWindowHost::AskNameCollision(const TCollisionQuestion& question) {
    TSameNameMsgDlg dialog(FWindow);
    dialog.Initialize(FSkinName, question.Text, question.ShowApplyToAll);
    dialog.SetFileName(question.Path);
    // The dialog's own result codes are mapped below; any other result, including closing the
    // dialog, counts as Cancel.
    const int result = dialog.exec();
    TCollisionReply reply;
    // Read whatever button ended the dialog.
    reply.ApplyToAll = dialog.GetApplyToALL();
    switch (result) {
    case TSameNameMsgDlg::mrRename:
        reply.Answer = TCollisionAnswer::Rename;
        break;
    case TSameNameMsgDlg::mrOverwrite:
        reply.Answer = TCollisionAnswer::Overwrite;
        break;
    case TSameNameMsgDlg::mrSkip:
        reply.Answer = TCollisionAnswer::Skip;
        break;
    default:
        reply.Answer = TCollisionAnswer::Cancel;
        break;
    }
    return reply;
}

void TWindowHost::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    // An empty list shows no dialog.
    if (files.isEmpty())
        return;
    TimageExistDlg dialog(FWindow);
    dialog.Initialize(FSkinName);
    dialog.FillRows(files, reasons);
    dialog.exec();
}

void TWindowHost::ReportFailure(const QString& file, const QString& reason) {
    // Appended in step, so entry i of both lists describes the same file.
    FFailedFiles << file;
    FFailureReasons << reason;
}
