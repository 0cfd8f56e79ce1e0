#include "mini/mini_form.h"

TForm1::TForm1(QStringList arguments, QWidget* parent) : QWidget(parent), FArguments(std::move(arguments)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vantrel"));
}
