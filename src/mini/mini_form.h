// The mini-mode window: converts the files handed over on the command line with a
// stored profile, showing a label and a progress bar, then ends.
#pragma once

#include <QStringList>
#include <QWidget>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QStringList arguments, QWidget* parent = nullptr);

private:
    QStringList FArguments;
};
