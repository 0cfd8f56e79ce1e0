/*
 * Builds the tip shown while the list is empty: a column of the plus picture and two plain-text
 * labels, centred between equal stretches. paintEvent draws a filled background with a dashed
 * rounded frame inset from the edges. A left-button press anywhere on it emits Clicked.
 */
#include "ui/imagelist/list_tip.h"

#include "engine/texts.h"
#include "ui/imagelist/list_icons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TListTip::TListTip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pl_tip"));
    setCursor(Qt::PointingHandCursor);
    // The background comes from paintEvent, not from a style sheet.
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(6);
    img_Add = new QLabel(this);
    img_Add->setObjectName(QStringLiteral("img_Add"));
    img_Add->setPixmap(ListIcon(TListIcon::Add).pixmap(40, 40));
    img_Add->setAlignment(Qt::AlignCenter);
    lbl_Tip = new QLabel(Texts::tr("Click here to add images"), this);
    lbl_Tip->setObjectName(QStringLiteral("lbl_Tip"));
    lbl_Tip->setStyleSheet(QStringLiteral("color: #334e68; font-size: 11pt; font-weight: bold;"));
    lbl_dragTip = new QLabel(Texts::tr("or drag&drop your images here "), this);
    lbl_dragTip->setObjectName(QStringLiteral("lbl_dragTip"));
    lbl_dragTip->setStyleSheet(QStringLiteral("color: #627d98; font-size: 10pt;"));
    // As plain text, the strings are shown as written and never read as rich text.
    for (QLabel* label : {lbl_Tip, lbl_dragTip}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    // The stretches of equal weight above and below keep the column in the vertical middle,
    // whatever the tip's height.
    column->addStretch(1);
    column->addWidget(img_Add);
    column->addWidget(lbl_Tip);
    column->addWidget(lbl_dragTip);
    column->addStretch(1);
}

void TListTip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clicked();
    // Every press is accepted, whichever button it is, so none is passed on to the widgets
    // beneath.
    event->accept();
}

void TListTip::paintEvent(QPaintEvent*) {
    // The dashed frame the drop goes into (shp_dragTip).
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0xee, 0xf1, 0xf4));
    QPen pen(QColor(0x9f, 0xb3, 0xc8), 2, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(QColor(0xf7, 0xf9, 0xfb));
    // The frame is inset 12 px on every side with 8 px corners; a 300 x 200 tip gets a 276 x 176
    // frame at (12, 12).
    painter.drawRoundedRect(QRectF(rect()).adjusted(12, 12, -12, -12), 8, 8);
}
