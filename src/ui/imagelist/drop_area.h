// The image list's view area `gp_view`: it holds the preview, the splitter and the list,
// and takes the files and folders dropped on any of them from a file manager, in both
// view modes.
#pragma once

#include <QStringList>
#include <QWidget>

class QMimeData;

class TDropArea : public QWidget {
    Q_OBJECT
public:
    explicit TDropArea(QWidget* parent = nullptr);

    // The local paths a drop carries; empty when it carries none.
    static QStringList DroppedPaths(const QMimeData* data);

Q_SIGNALS:
    void Dropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
