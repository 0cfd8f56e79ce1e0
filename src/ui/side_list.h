// The side list "Task": seven entries, each a title over a one-line summary of its
// page's settings; the summary's full text is the entry's hover hint.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

class TSideList : public QWidget {
    Q_OBJECT
public:
    explicit TSideList(QWidget* parent = nullptr);

    void SetSummary(int entry, const QString& summary);
    QString Summary(int entry) const;
    int Current() const;
    void SetCurrent(int entry);

    QLabel* lbl_task;
    QListWidget* lst_Common;

Q_SIGNALS:
    void EntryChosen(int entry);
};
