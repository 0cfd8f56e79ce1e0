/*
 * Accepts a drag only when it carries at least one local file path, and on drop emits Dropped with
 * those paths. Drags that carry only web links or text are refused during both enter and move, so
 * no drop is offered for them.
 */
#include "ui/imagelist/drop_area.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

TDropArea::TDropArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gp_view"));
    setAcceptDrops(true);
}

QStringList TDropArea::DroppedPaths(const QMimeData* data) {
    QStringList paths;
    // Missing mime data, or data without URLs, gives an empty list.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}

void TDropArea::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TDropArea::dragMoveEvent(QDragMoveEvent* event) {
    // The check is repeated on every move; a drag that is not accepted cannot be dropped.
    if (!DroppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TDropArea::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The drop is accepted before the paths are emitted.
    Q_EMIT Dropped(paths);
}
