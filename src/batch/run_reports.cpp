/*
 * Reports what a run could not do, the same way from every routine. Each failed picture or
 * unopened file adds one to result.Failed, is noted in the activity log and reaches the host: a
 * failed picture through ReportFailure, an unopened file through an error box. Outputs renamed
 * during the run go out together in one information message.
 */
#include "batch/run_reports.h"

#include "engine/activity_notes.h"
#include "engine/texts.h"

#include <QThread>

QString PageReportName(const QString& file, int page, int pages, bool frames) {
    // A single page keeps the bare name; page 0 of 3 is shown as "page 1 of 3".
    if (pages <= 1)
        return file;
    return QStringLiteral("%1 (%2 %3 of %4)")
        .arg(file, frames ? QStringLiteral("frame") : QStringLiteral("page"))
        .arg(page + 1)
        .arg(pages);
}

void ReportFailedPicture(IZoHost& host, TConvertReturnInfo& result, const QString& name,
                         const QString& reason) {
    ++result.Failed;
    NoteFailure(name, reason);
    host.ReportFailure(name, reason);
}

void ReportUnopenedFile(IZoHost& host, TConvertReturnInfo& result, const QString& path,
                        const QString& reason) {
    ++result.Failed;
    NoteFailure(path, reason);
    // The box names the file and, on its second line, why it could not be opened.
    host.ShowMessage(TMsgKind::Error,
                     Texts::CannotOpenFile() + path +
                         (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
                     mbOK);
}

void ReportRenamedOutputs(IZoHost& host, const QList<std::pair<QString, QString>>& renamed) {
    if (renamed.isEmpty())
        return;
    QString text =
        Texts::tr("These files appeared while the conversion ran and were kept; the new pictures were "
                  "written under other names:");
    for (const auto& [asked, written] : renamed)
        text += QStringLiteral("\n%1 -> %2").arg(asked, written);
    host.ShowMessage(TMsgKind::Information, text, mbOK);
}

bool WaitWhileHeld(const std::atomic<bool>& hold, const std::atomic<bool>& cancel) {
    // Polls every 10 ms; a cancel during the hold ends the wait at once and returns false.
    while (hold.load() && !cancel.load())
        QThread::msleep(10);
    return !cancel.load();
}
