#include "mini/mini_host.h"

#include "engine/texts.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <cstdio>

namespace {
QMessageBox::Icon IconOf(TMsgKind kind) {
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
} // namespace

TMiniHost::TMiniHost(QWidget* window, QLabel* label, QProgressBar* bar) : FWindow(window), FLabel(label), FBar(bar) {}

int TMiniHost::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    static const std::pair<int, QMessageBox::StandardButton> kButtons[] = {
        {mbOK, QMessageBox::Ok}, {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No}, {mbCancel, QMessageBox::Cancel}};
    QMessageBox box(IconOf(kind), Texts::AppTitle(), text, QMessageBox::NoButton, FWindow);
    box.setObjectName(QStringLiteral("MiniMessage"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    for (const auto& [ours, theirs] : kButtons)
        if (buttons & ours)
            box.addButton(theirs);
    if (buttons == mbNone)
        box.addButton(QMessageBox::Ok);
    const int pressed = box.exec();
    for (const auto& [ours, theirs] : kButtons)
        if (pressed == theirs)
            return ours;
    // Closed without a button: Cancel where offered, else No, else the only button.
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    return (buttons & mbOK) ? mbOK : mbYes;
}

void TMiniHost::BeginProgress(TProgressSlot, int max, const QString&, std::atomic<bool>*) {
    if (FBar) {
        FBar->setMaximum(max);
        FBar->setValue(0);
    }
}

void TMiniHost::StepProgress(TProgressSlot, int by) {
    if (FBar)
        FBar->setValue(std::min(FBar->maximum(), FBar->value() + by));
}

void TMiniHost::SetProgressText(TProgressSlot, const QString& text) { SetFileLabel(text); }

void TMiniHost::SetFileLabel(const QString& text) {
    // The engine breaks a long name into two lines with CR LF.
    if (FLabel)
        FLabel->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

int TMiniHost::FileLabelWidth() const { return FLabel ? FLabel->width() : 0; }

TCollisionReply TMiniHost::AskNameCollision(const TCollisionQuestion&) { return {TCollisionAnswer::Rename, true}; }

void TMiniHost::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    for (int i = 0; i < files.size(); ++i)
        ReportFailure(files[i], reasons.value(i));
}

void TMiniHost::ReportFailure(const QString& file, const QString& reason) {
    FFailures << file + QStringLiteral(": ") + reason;
    std::fprintf(stderr, "vantrel: %s\n", FFailures.back().toLocal8Bit().constData());
}
