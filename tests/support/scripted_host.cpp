#include "support/scripted_host.h"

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

QString ButtonNames(TMsgButtons buttons) {
    static const std::pair<int, const char*> kNames[] = {{mbOK, "OK"}, {mbCancel, "Cancel"}, {mbYes, "Yes"}, {mbNo, "No"}};
    QStringList names;
    for (const auto& [bit, name] : kNames)
        if (buttons & bit)
            names << QString::fromLatin1(name);
    return names.join(u'|');
}

int TScriptedHost::ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    Calls << QStringLiteral("message %1 %2: %3").arg(KindName(kind), ButtonNames(buttons), text);
    Messages << text;
    if (!MessageAnswers.empty()) {
        const int answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    return (buttons & mbOK) ? mbOK : (buttons & mbYes) ? mbYes : mbCancel;
}

void TScriptedHost::BeginProgress(TProgressSlot slot, int max, const QString& text, std::atomic<bool>* cancel) {
    Calls << QStringLiteral("begin %1: %2").arg(max).arg(text);
    FCancel = cancel;
}

void TScriptedHost::StepProgress(TProgressSlot slot, int by) {
    Steps += by;
    Calls << QStringLiteral("step %1").arg(Steps);
    if (OnStep)
        OnStep(Steps);
    if (CancelAtStep > 0 && Steps >= CancelAtStep && FCancel)
        FCancel->store(true);
}

void TScriptedHost::SetProgressText(TProgressSlot, const QString& text) { Calls << QStringLiteral("text ") + text; }

void TScriptedHost::EndProgress(TProgressSlot) { Calls << QStringLiteral("end"); }

void TScriptedHost::SetFileLabel(const QString& text) { Calls << QStringLiteral("label ") + text; }

TCollisionReply TScriptedHost::AskNameCollision(const TCollisionQuestion& question) {
    Calls << QStringLiteral("collision %1: %2").arg(question.Text, question.Path);
    if (CollisionAnswers.empty())
        return {TCollisionAnswer::Cancel, false};
    const TCollisionReply reply = CollisionAnswers.front();
    CollisionAnswers.pop_front();
    return reply;
}

void TScriptedHost::ReportInvalidImages(const QStringList& files, const QStringList& reasons) {
    Calls << QStringLiteral("invalid ") + files.join(u';');
    for (qsizetype i = 0; i < files.size(); ++i)
        InvalidReports << reasons.value(i) + QStringLiteral(": ") + files[i];
}

void TScriptedHost::ReportFailure(const QString& file, const QString& reason) {
    Calls << QStringLiteral("failure %1: %2").arg(file, reason);
}
