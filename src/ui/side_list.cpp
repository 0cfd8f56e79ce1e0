/*
 * Builds a fixed-width panel with a bold "Task" label above a list whose rows are painted by
 * TEntryDelegate as a title over a short summary. SetSummary keeps two texts on each row: the full
 * summary, which Summary returns and which becomes the hover hint, and a shortened caption, which
 * the delegate paints. The row index is the link to callers: it is the position in kEntries, the
 * entry number that SetSummary and Summary take, and the number that EntryChosen sends when the
 * selection moves.
 */
#include "ui/side_list.h"

#include "engine/texts.h"
#include "engine/utility.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Both roles sit above Qt::UserRole, so they cannot clash with the roles Qt itself fills. This one
// holds the untouched summary for Summary().
constexpr int kSummaryRole = Qt::UserRole + 1;
constexpr int kCaptionRole = Qt::UserRole + 2; // the summary as the entry shows it
// The longest summary an entry shows; the hint has it all.
constexpr int kCaptionLength = 20;

// The titles are only marked for translation here; the constructor translates each through
// Texts::tr when it adds the row. Their order fixes the entry numbers, e.g. "Border" is row 5.
const char* const kEntries[] = {
    QT_TRANSLATE_NOOP("Vantrel", "Formats"),     QT_TRANSLATE_NOOP("Vantrel", "Resize"),
    QT_TRANSLATE_NOOP("Vantrel", "Watermark"),   QT_TRANSLATE_NOOP("Vantrel", "Rename"),
    QT_TRANSLATE_NOOP("Vantrel", "Corrections"), QT_TRANSLATE_NOOP("Vantrel", "Border"),
    QT_TRANSLATE_NOOP("Vantrel", "Crop")};

// Title in bold, the summary under it in a quieter colour, cut with an ellipsis.
class TEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Two lines of the item font plus 18 pixels: paint's 7-pixel top and bottom insets and its
    // 2-pixel gap between the lines take 16 of them. A font 16 pixels high gives rows 50 pixels
    // tall. The width simply follows the view.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QFontMetrics fm(option.font);
        return {option.rect.width(), fm.height() * 2 + 18};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The text is moved out of the option and cleared, so the style draws only the background,
        // selection and hover state, and the delegate draws both lines itself.
        const QString title = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
        // Inset of 12 pixels on the left, 8 on the right and 7 above and below, inside which both
        // lines are elided.
        const QRect r = opt.rect.adjusted(12, 7, -8, -7);
        QFont bold = opt.font;
        bold.setBold(true);
        // save/restore keeps the font and pen changes below from leaking into whatever the view
        // paints next.
        p->save();
        p->setFont(bold);
        p->setPen(opt.palette.color(QPalette::Text));
        const QFontMetrics fmBold(bold);
        p->drawText(QRect(r.left(), r.top(), r.width(), fmBold.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fmBold.elidedText(title, Qt::ElideRight, r.width()));
        QFont small = opt.font;
        p->setFont(small);
        p->setPen(QColor(0x52, 0x60, 0x6d));
        const QFontMetrics fm(small);
        // The caption role, not the full summary; it is empty until SetSummary runs for this row,
        // so only the title shows.
        const QString summary = index.data(kCaptionRole).toString();
        p->drawText(QRect(r.left(), r.top() + fmBold.height() + 2, r.width(), fm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(summary, Qt::ElideRight, r.width()));
        p->restore();
    }
};
} // namespace

TSideList::TSideList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pl_common"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lbl_task = new QLabel(Texts::tr("Task"), this);
    lbl_task->setObjectName(QStringLiteral("lbl_task"));
    lbl_task->setStyleSheet(QStringLiteral("font-weight: bold; padding: 8px 12px; background: #dde3e8;"
                                           " border-right: 1px solid #d0d7de;"));
    lst_Common = new QListWidget(this);
    lst_Common->setObjectName(QStringLiteral("lst_Common"));
    lst_Common->setItemDelegate(new TEntryDelegate(lst_Common));
    lst_Common->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst_Common->setMouseTracking(true);
    for (const char* entry : kEntries)
        lst_Common->addItem(Texts::tr(entry));
    // The first row is selected before the connection below exists, so this starting selection
    // sends no EntryChosen.
    lst_Common->setCurrentRow(0);
    layout->addWidget(lbl_task);
    layout->addWidget(lst_Common, 1);
    setFixedWidth(172);
    connect(lst_Common, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged reports -1 when no row is current; that is not passed on.
        if (row >= 0)
            Q_EMIT EntryChosen(row);
    });
}

void TSideList::SetSummary(int entry, const QString& summary) {
    // item() gives null for an entry outside 0..6, and then the call does nothing.
    if (QListWidgetItem* item = lst_Common->item(entry)) {
        item->setData(kSummaryRole, summary);
        // The entry shows the first line, cut to what the column holds; the hint shows it
        // all (its lines end with a carriage return).
        const QString firstLine = summary.section(u'\r', 0, 0);
        // For "PNG\rResize 50%" the caption is "PNG" passed through CutText with a limit of 20,
        // plus " ..." because more lines follow, and the hint reads "PNG\nResize 50%".
        item->setData(kCaptionRole, CutText(firstLine, kCaptionLength) +
                                        (summary.contains(u'\r') ? QStringLiteral(" ...") : QString()));
        item->setToolTip(QString(summary).replace(u'\r', u'\n'));
    }
}

QString TSideList::Summary(int entry) const {
    const QListWidgetItem* item = lst_Common->item(entry);
    // An entry with no row gives an empty string.
    return item ? item->data(kSummaryRole).toString() : QString();
}

int TSideList::Current() const {
    return lst_Common->currentRow();
}

void TSideList::SetCurrent(int entry) {
    lst_Common->setCurrentRow(entry);
}
