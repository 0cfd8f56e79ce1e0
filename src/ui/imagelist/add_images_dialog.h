// The Add dialog: "Select images", several files at once, starting in the remembered
// folder, with the type filters of the program data. The filter of all supported files
// lists dozens of extensions; the dialog shows the filters by name only, so that it
// fits the screen, while each filter still matches all of its extensions.
#pragma once

#include <QFileDialog>

class TAddImagesDialog : public QFileDialog {
    Q_OBJECT
public:
    // `nameFilters`: "Name (*.a *.b)" entries joined by ";;".
    TAddImagesDialog(QWidget* parent, const QString& folder, const QString& nameFilters,
                     const QString& skinName);

protected:
    void showEvent(QShowEvent* event) override;
};
