// How a run tells about what it could not do, the same way for the per-image routine
// and the one-document routines: every source, page or frame that produced nothing is
// reported through the host (one line naming it and the reason), noted in the
// activity log and counted; and how a run waits while the person is asked to stop.
#pragma once

#include "engine/data_record.h"
#include "engine/host.h"

#include <QString>
#include <atomic>

// The name a report gives page `page` (from 0) of a file of `pages`: the file alone for
// a single picture, else "scan.tif (page 2 of 3)" or "anim.gif (frame 2 of 3)".
QString PageReportName(const QString& file, int page, int pages, bool frames);

// A picture that could not be read, processed or written: ReportFailure with `name`.
void ReportFailedPicture(IZoHost& host, TConvertReturnInfo& result, const QString& name,
                         const QString& reason);

// A file that could not be opened: the "Can not open file:" box with `path`.
void ReportUnopenedFile(IZoHost& host, TConvertReturnInfo& result, const QString& path,
                        const QString& reason);

// Outputs whose name another program took while the run went on, each with the name
// its picture was written under instead: one message for the run.
void ReportRenamedOutputs(IZoHost& host, const QList<std::pair<QString, QString>>& renamed);

// Waits while `hold` is set; false when `cancel` is set (before or meanwhile).
bool WaitWhileHeld(const std::atomic<bool>& hold, const std::atomic<bool>& cancel);
