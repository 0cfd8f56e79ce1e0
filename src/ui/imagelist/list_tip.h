// The tip an empty image list shows over its view area: a dashed frame with a plus,
// "Click here to add images" and "or drag&drop your images here ". A click anywhere on
// it asks to add images; dropped files go through to the view area beneath.
#pragma once

#include <QFrame>

class QLabel;

class TListTip : public QFrame {
    Q_OBJECT
public:
    explicit TListTip(QWidget* parent = nullptr);

    QLabel* img_Add;
    QLabel* lbl_Tip;
    QLabel* lbl_dragTip;

Q_SIGNALS:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
