#include "settings/activity_log.h"

#include "engine/activity_notes.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace {

std::mutex gHandlerMutex;
QtMessageHandler gPreviousHandler = nullptr;
bool gInstalled = false;

// Qt's image readers (XPM, XBM, PNM and the plug-ins) warn in this category.
bool IsImageReaderCategory(const char* category) {
    return category && QLatin1String(category).startsWith(QLatin1String("qt.gui.imageio"));
}

void RouteQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Inside a file's read or write, whatever Qt says is about that file; outside, only
    // the image readers' category is.
    if (type != QtFatalMsg && (InActivityFileScope() || IsImageReaderCategory(context.category))) {
        NoteWarning(QStringLiteral("Qt: ") + message);
        return;
    }
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        previous = gPreviousHandler;
    }
    if (previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

// The same record twice in a row (a file's header read for its name and again for its
// pixels) is written once.
class TRecentRecords {
public:
    bool Seen(const QString& key) {
        if (std::find(FKeys.begin(), FKeys.end(), key) != FKeys.end())
            return true;
        FKeys.push_back(key);
        if (FKeys.size() > 64)
            FKeys.pop_front();
        return false;
    }

private:
    std::deque<QString> FKeys;
};

} // namespace

void InstallActivityLog(TLog& log) {
    auto recent = std::make_shared<TRecentRecords>();
    SetActivitySink([&log, recent](TActivityKind kind, const QString& file, const QStringList& lines) {
        const QStringList info = file.isEmpty() ? lines : QStringList{file} + lines;
        if (recent->Seen(QString::number(int(kind)) + info.join(u'\n')))
            return;
        TLogInfo record;
        record.time = QDateTime::currentDateTime();
        record.infoType = kind == TActivityKind::Error ? itError : itWarning;
        record.info = info;
        log.WriteLog(record, false);
    });
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    if (!gInstalled) {
        gPreviousHandler = qInstallMessageHandler(RouteQtMessage);
        gInstalled = true;
    }
}

void RemoveActivityLog() {
    SetActivitySink({});
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    if (gInstalled) {
        qInstallMessageHandler(gPreviousHandler);
        gPreviousHandler = nullptr;
        gInstalled = false;
    }
}

bool StartActivityLog(TLog& log, const TWorkingFolders& folders, bool haveProgramInfo) {
    const bool created = log.Init(GetLogFilePath(folders, haveProgramInfo));
    InstallActivityLog(log);
    return created;
}
