/*
 * Implements the scripted test host. Record logs every host call into Calls, and questions are
 * answered by popping the front of MessageAnswers or CollisionAnswers. Progress calls keep a
 * running step total. Once CancelAtStep is reached, the cancel flag taken from the last
 * BeginProgress is set. KindName and ButtonNames turn enum values into the words seen in the log.
 */
#include "support/scripted_host.h"

#include <QCoreApplication>
#include <QThread>

QString KindName(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Error:
        return QStringLiteral("Error");
    case TMsgKind::Warning:
        return QStringLiteral("Warning");
    case TMsgKind::Information:
        return QStringLiteral("Information");
    case TMsgKind::Confirmation:
        return QStringLiteral("Confirmation");
    }
    return {};
}

// Names the set bits in OK, Cancel, Yes, No order, joined with '|': mbOK | mbCancel gives
// "OK|Cancel", and no bits give an empty string.
QString ButtonNames(TMsgButtons buttons) {
    static const std::pair<int, const char*> kNames[] = {
        {mbOK, "OK"}, {mbCancel, "Cancel"}, {mbYes, "Yes"}, {mbNo, "No"}};
    QStringList names;
    for (const auto& [bit, name] : kNames)
        if (buttons & bit)
            names << QString::fromLatin1(name);
    return names.join(u'|');
}

void TScriptedHost::Record(const QString& call) {
    // Without an application object, no call is counted as off-thread.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        ++CallsOffThread;
    Calls << call;
}

int TScriptedHost::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    Record(QStringLiteral("message %1 %2: %3").arg(KindName(kind), ButtonNames(buttons), text));
    Messages << text;
    if (!MessageAnswers.empty()) {
        const int answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    // Once the script is exhausted, this returns OK if offered, else Yes, else mbCancel, even when
    // Cancel was not among the buttons.
    return (buttons & mbOK) ? mbOK : (buttons & mbYes) ? mbYes : mbCancel;
}

void TScriptedHost::BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) {
    Record(QStringLiteral("begin %1: %2").arg(max).arg(text));
    // Only the pointer is kept, and StepProgress may set it later, so the flag must outlive those
    // steps.
    FCancel = flags.Cancel;
    Flags = flags;
}

void TScriptedHost::StepProgress(TProgressSlot slot, int by) {
    Steps += by;
    Record(QStringLiteral("step %1").arg(Steps));
    if (OnStep)
        OnStep(Steps);
    // This fires on every step at or past CancelAtStep, not only the first; with CancelAtStep 3
    // and steps of 2, it first fires at a total of 4.
    if (CancelAtStep > 0 && Steps >= CancelAtStep && FCancel)
        FCancel->store(true);
}

void TScriptedHost::SetProgressText(TProgressSlot, const QString& text) {
    Record(QStringLiteral("text ") + text);
}

void TScriptedHost::EndProgress(TProgressSlot) {
    Record(QStringLiteral("end"));
}

void TScriptedHost::SetFileLabel(const QString& text) {
    Record(QStringLiteral("label ") + text);
}

TCollisionReply TScriptedHost::AskNameCollision(const TCollisionQuestion& question) {
    Record(QStringLiteral("collision %1: %2").arg(question.Text, question.Path));
    // An empty script cancels, without apply-to-all.
    if (CollisionAnswers.empty())
        return {TCollisionAnswer::Cancel, false};
    const TCollisionReply reply = CollisionAnswers.front();
    CollisionAnswers.pop_front();
    return reply;
}

void TScriptedHost::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    Record(QStringLiteral("invalid ") + files.join(u';'));
    // A missing reason becomes empty, giving ": file".
    for (qsizetype i = 0; i < files.size(); ++i)
        InvalidReports << reasons.value(i) + QStringLiteral(": ") + files[i];
}

void TScriptedHost::ReportFailure(const QString& file, const QString& reason) {
    Record(QStringLiteral("failure %1: %2").arg(file, reason));
}
