// A settings page that is not built yet: its title and a short note, so the side list
// and the page stack already have all seven entries.
#pragma once

#include <QWidget>

class TPlaceholderPage : public QWidget {
    Q_OBJECT
public:
    TPlaceholderPage(const QString& title, const QString& objectName, QWidget* parent = nullptr);
};
