/*
 * Paints each cell of the image list. A selected cell gets a framed highlight and a hovered one a
 * plain fill. The thumbnail is centred in the picture area over a checkerboard or a drop shadow.
 * While there is no thumbnail, a placeholder of the source's shape stands in for it. The name goes
 * last, elided in a caption line at the bottom. Layout splits a cell into caption and picture
 * areas, and PictureRect fits and centres a size within an area. sizeHint gives every cell the
 * size set with SetCellSize, which suits the view's uniform item sizes.
 */
#include "ui/imagelist/thumbnail_delegate.h"

#include "engine/fit_size.h"
#include "library/image_list_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

constexpr int kPadding = 4;
constexpr int kShadowOffset = 2;

const QColor kCaption(0x1f, 0x29, 0x33);
const QColor kSelectedCaption(0x10, 0x2a, 0x43);
const QColor kHoverFill(0xe3, 0xee, 0xfb);
const QColor kPlaceholderFill(0xdf, 0xe4, 0xe9);
const QColor kPlaceholderEdge(0xc5, 0xcd, 0xd5);
const QColor kShadow(0, 0, 0, 48);
const QColor kEdge(0, 0, 0, 40);

// The light checkerboard behind transparent pictures.
const QPixmap& Checkerboard() {
    // The tile is made once, on first use, and shared by every cell: two grey 6 px squares on
    // white.
    static const QPixmap tile = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(QColor(0xff, 0xff, 0xff));
        QPainter p(&pixmap);
        p.fillRect(0, 0, 6, 6, QColor(0xd8, 0xdc, 0xe0));
        p.fillRect(6, 6, 6, 6, QColor(0xd8, 0xdc, 0xe0));
        return pixmap;
    }();
    return tile;
}

// Picks out the rotations that swap width and height: 270 gives fmod(270, 180) = 90, which is
// true, while 180 gives 0, which is false. Since fabs is taken first, -90 is also true.
bool QuarterTurned(float degrees) {
    const double turns = std::fmod(std::fabs(double(degrees)), 180.0);
    return turns == 90.0;
}

} // namespace

const QColor TThumbnailDelegate::kSelectedFill(0xb3, 0xd4, 0xfb);
const QColor TThumbnailDelegate::kSelectedFrame(0x1f, 0x6f, 0xd0);
const QColor TThumbnailDelegate::kBackground(0xee, 0xf1, 0xf4);

TThumbnailDelegate::TThumbnailDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

TThumbnailDelegate::TCellLayout TThumbnailDelegate::Layout(const QRect& cell, const QFontMetrics& metrics) {
    // For a 116 x 126 cell at (0, 0) with a 14 px font, the caption is 16 high with its top at 125
    // - 4 - 16 + 1 = 106, 108 wide. The picture spans 4 to 104, so it is 100 high.
    const int captionHeight = metrics.height() + 2;
    TCellLayout layout;
    layout.Caption = QRect(cell.left() + kPadding, cell.bottom() - kPadding - captionHeight + 1,
                           cell.width() - 2 * kPadding, captionHeight);
    layout.Picture = QRect(cell.left() + kPadding, cell.top() + kPadding, cell.width() - 2 * kPadding,
                           std::max(1, layout.Caption.top() - 2 - (cell.top() + kPadding)));
    return layout;
}

QRect TThumbnailDelegate::PictureRect(const QSize& size, const QRect& area) {
    // Only a size larger than the area is shrunk; a smaller one keeps its size. A 40 x 30
    // thumbnail in a 108 x 100 area stays 40 x 30, placed 34 px in and 35 px down.
    const QSize fitted =
        size.width() > area.width() || size.height() > area.height() ? FitInside(size, area.size()) : size;
    return QRect(area.left() + (area.width() - fitted.width()) / 2,
                 area.top() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return FCellSize;
}

void TThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The cell is inset 1 px. The selected frame is drawn a further pixel in so that its 2 px pen
    // stays inside the cell.
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->setPen(QPen(kSelectedFrame, 2));
        painter->setBrush(kSelectedFill);
        painter->drawRoundedRect(QRectF(cell).adjusted(1, 1, -1, -1), 4, 4);
    } else if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kHoverFill);
        painter->drawRoundedRect(QRectF(cell), 4, 4);
    }
    // The picture, its edge and the placeholder are drawn without antialiasing, so their 1 px
    // lines fall on whole pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);

    const TCellLayout layout = Layout(cell, option.fontMetrics);
    const QImage thumbnail = index.data(Qt::DecorationRole).value<QImage>();
    if (!thumbnail.isNull()) {
        const QRect picture = PictureRect(thumbnail.size(), layout.Picture);
        // Transparent thumbnails show the checkerboard through them. Opaque ones get a shadow
        // shifted 2 px right and down.
        if (thumbnail.hasAlphaChannel()) {
            painter->fillRect(picture, QBrush(Checkerboard()));
        } else {
            painter->fillRect(picture.translated(kShadowOffset, kShadowOffset), kShadow);
        }
        // Smooth scaling is used only when the picture is drawn at a size other than the
        // thumbnail's own.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != thumbnail.size());
        painter->drawImage(picture, thumbnail);
        painter->setPen(kEdge);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(picture.adjusted(0, 0, -1, -1));
    } else {
        // The frame the thumbnail will fill, so nothing moves when it arrives.
        QSize shape = index.data(TZoImageListModel::SourceSizeRole).toSize();
        // If the source size is unknown, the placeholder is 4:3. A quarter turn swaps it, so 4000
        // x 3000 at 90 degrees becomes 3000 x 4000.
        if (shape.isEmpty())
            shape = QSize(4, 3);
        if (QuarterTurned(index.data(TZoImageListModel::RotationRole).toFloat()))
            shape.transpose();
        const QRect frame = PictureRect(shape, layout.Picture);
        painter->fillRect(frame, kPlaceholderFill);
        painter->setPen(kPlaceholderEdge);
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
    }

    const QString name = index.data(Qt::DisplayRole).toString();
    painter->setPen(selected ? kSelectedCaption : kCaption);
    painter->setFont(option.font);
    // Eliding on the left keeps the end of the name visible when the caption is too narrow.
    painter->drawText(layout.Caption, Qt::AlignHCenter | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(name, Qt::ElideLeft, layout.Caption.width()));
    // Restoring the painter undoes the pen, brush, font and render hints, so the next cell starts
    // from the view's settings.
    painter->restore();
}
