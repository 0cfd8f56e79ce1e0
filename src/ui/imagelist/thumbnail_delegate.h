// Draws one cell of the image list: the thumbnail centred in the picture area with a
// soft shadow (a checkerboard behind transparent pictures), the file name on one line
// below it, cut at the front so that its end stays readable. A cell whose thumbnail is
// still being made shows a grey frame of the picture's proportions, so cells never
// change size or lose their captions while thumbnails arrive.
#pragma once

#include <QStyledItemDelegate>

class TThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TThumbnailDelegate(QObject* parent = nullptr);

    // Every cell has this size, whatever its picture.
    void SetCellSize(const QSize& size) { FCellSize = size; }
    QSize CellSize() const { return FCellSize; }

    // Where the parts of a cell go: the picture area above the caption line; the two
    // never overlap.
    struct TCellLayout {
        QRect Picture;
        QRect Caption;
    };
    static TCellLayout Layout(const QRect& cell, const QFontMetrics& metrics);
    // The rectangle a picture of `size` takes in the picture area: fitted (never
    // enlarged) and centred.
    static QRect PictureRect(const QSize& size, const QRect& area);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colours of a selected cell: a fill and a frame strong enough to be seen at a
    // glance on the list's background.
    static const QColor kSelectedFill;
    static const QColor kSelectedFrame;
    static const QColor kBackground;

private:
    QSize FCellSize{118, 128};
};
