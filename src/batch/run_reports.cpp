#include "batch/run_reports.h"

#include "engine/activity_notes.h"
#include "engine/texts.h"

#include <QThread>

QString PageReportName(const QString& file, int page, int pages, bool frames) {
    if (pages <= 1)
        return file;
    return QStringLiteral("%1 (%2 %3 of %4)")
        .arg(file, frames ? QStringLiteral("frame") : QStringLiteral("page"))
        .arg(page + 1)
        .arg(pages);
}

void ReportFailedPicture(IZoHost& host, TConvertReturnInfo& result, const QString& name, const QString& reason) {
    ++result.Failed;
    NoteFailure(name, reason);
    host.ReportFailure(name, reason);
}

void ReportUnopenedFile(IZoHost& host, TConvertReturnInfo& result, const QString& path, const QString& reason) {
    ++result.Failed;
    NoteFailure(path, reason);
    host.ShowMessage(TMsgKind::Error, Texts::CannotOpenFile() + path, mbOK);
}

bool WaitWhileHeld(const std::atomic<bool>& hold, const std::atomic<bool>& cancel) {
    while (hold.load() && !cancel.load())
        QThread::msleep(10);
    return !cancel.load();
}
