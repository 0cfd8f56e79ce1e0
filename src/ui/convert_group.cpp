/*
 * Builds the Convert group of the main window: the destination folder box with its history, Browse
 * and Open, the same-folder and keep-folders options, and two buttons that both start a
 * conversion. TPictureButton paints itself in one of three states, chosen by hover and press
 * events. The group keeps the history in FHistory and mirrors it into the combo box. The enabled
 * state of the destination controls and of keep-folders follows the same-folder option and
 * one-document mode; SetOneDocument changes both through OriginalFolderClicked and
 * UpdateKeepFolders so they stay in step.
 */
#include "ui/convert_group.h"

#include "engine/texts.h"
#include "ui/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>

// ------------------------------------------------------------------ picture button

TPictureButton::TPictureButton(QWidget* parent) : QToolButton(parent) {
    setFixedSize(80, 80);
    setFocusPolicy(Qt::NoFocus); // "Convert" beside it takes the keyboard
    setCursor(Qt::PointingHandCursor);
}

void TPictureButton::ShowPicture(int picture) {
    // 0 at rest, 1 on hover, 2 while pressed; paintEvent uses it as the index into kFill.
    FPicture = picture;
    update();
}

void TPictureButton::enterEvent(QEnterEvent* event) {
    ShowPicture(1);
    QToolButton::enterEvent(event);
}

void TPictureButton::leaveEvent(QEvent* event) {
    ShowPicture(0);
    QToolButton::leaveEvent(event);
}

void TPictureButton::mousePressEvent(QMouseEvent* event) {
    ShowPicture(2);
    QToolButton::mousePressEvent(event);
}

void TPictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // The state on release depends on where the pointer is: releasing outside the button goes back
    // to 0 rather than to hover.
    ShowPicture(rect().contains(event->position().toPoint()) ? 1 : 0);
    QToolButton::mouseReleaseEvent(event);
}

void TPictureButton::paintEvent(QPaintEvent*) {
    // Drawn rather than loaded: a round button with an arrow, lighter on hover and
    // darker and shifted when pressed.
    static const QColor kFill[3] = {QColor(0x3d, 0x84, 0xd6), QColor(0x5a, 0x9c, 0xe8),
                                    QColor(0x2b, 0x66, 0xab)};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4 pixel inset leaves room for the pen. When pressed, the circle moves 1 pixel right and
    // down.
    const QRectF box =
        QRectF(rect()).adjusted(4, 4, -4, -4).translated(FPicture == 2 ? 1 : 0, FPicture == 2 ? 1 : 0);
    // A disabled button is drawn grey, whatever its state.
    QColor fill = isEnabled() ? kFill[FPicture] : QColor(0xb8, 0xc2, 0xcc);
    p.setPen(QPen(fill.darker(120), 1.5));
    p.setBrush(fill);
    p.drawEllipse(box);
    const QPointF c = box.center();
    // The arrow's points sit on an 80 unit grid scaled to the circle. In the fixed 80 by 80 button
    // the box is 72 wide, so s is 0.9 and the tip at 24 lies 21.6 pixels right of the centre.
    const qreal s = box.width() / 80.0;
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-20, -8) * s);
    arrow.lineTo(c + QPointF(2, -8) * s);
    arrow.lineTo(c + QPointF(2, -20) * s);
    arrow.lineTo(c + QPointF(24, 0) * s);
    arrow.lineTo(c + QPointF(2, 20) * s);
    arrow.lineTo(c + QPointF(2, 8) * s);
    arrow.lineTo(c + QPointF(-20, 8) * s);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// ------------------------------------------------------------------ group

TConvertGroup::TConvertGroup(QWidget* parent) : QGroupBox(Texts::tr("Convert"), parent) {
    setObjectName(QStringLiteral("gp_convert"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 16, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    // Editable but NoInsert: typed text is not added as an item, so the list holds only what
    // SetHistory puts in.
    cbb_desFolder = new QComboBox(this);
    cbb_desFolder->setObjectName(QStringLiteral("cbb_desFolder"));
    cbb_desFolder->setEditable(true);
    cbb_desFolder->setInsertPolicy(QComboBox::NoInsert);
    cbb_desFolder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cbb_desFolder->setMinimumContentsLength(20);
    cbb_desFolder->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    MarkDynamicText(cbb_desFolder);
    lbl_desFolder = new QLabel(Texts::tr("&Destination Folder:"), this);
    lbl_desFolder->setBuddy(cbb_desFolder);
    btn_browse = new QPushButton(Texts::tr("&Browse..."), this);
    btn_browse->setObjectName(QStringLiteral("btn_browse"));
    btn_open = new QPushButton(Texts::tr("&Open"), this);
    btn_open->setObjectName(QStringLiteral("btn_open"));
    // Open starts disabled and then follows whether the destination text is empty.
    btn_open->setEnabled(false);
    cb_originalFolder = new QCheckBox(Texts::tr("&Save in the same folder as source"), this);
    cb_originalFolder->setObjectName(QStringLiteral("cb_originalFolder"));
    cb_keepFolders = new QCheckBox(Texts::tr("&Keep the folder structure"), this);
    cb_keepFolders->setObjectName(QStringLiteral("cb_keepFolders"));
    cb_keepFolders->setToolTip(
        Texts::tr("The pictures of a folder added with its sub-folders go into the same sub-folders of the "
                  "destination folder."));
    btn_Convert = new QPushButton(Texts::tr("&Convert"), this);
    btn_Convert->setObjectName(QStringLiteral("btn_Convert"));
    btn_Convert->setMinimumSize(110, 34);
    QFont bold = btn_Convert->font();
    bold.setBold(true);
    btn_Convert->setFont(bold);
    img_convert = new TPictureButton(this);
    img_convert->setObjectName(QStringLiteral("img_convert"));
    img_convert->setToolTip(Texts::tr("Convert"));

    grid->addWidget(lbl_desFolder, 0, 0);
    grid->addWidget(cbb_desFolder, 0, 1);
    grid->addWidget(btn_browse, 0, 2);
    grid->addWidget(btn_open, 0, 3);
    grid->addWidget(cb_originalFolder, 1, 1, 1, 1);
    grid->addWidget(cb_keepFolders, 2, 1, 1, 1);
    grid->addWidget(btn_Convert, 1, 2, 1, 2);
    // The picture button spans all three rows at the right end.
    grid->addWidget(img_convert, 0, 4, 3, 1, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);

    connect(cbb_desFolder, &QComboBox::editTextChanged, this,
            [this](const QString& text) { btn_open->setEnabled(!text.isEmpty()); });
    connect(btn_browse, &QPushButton::clicked, this, &TConvertGroup::BrowseClicked);
    connect(btn_open, &QPushButton::clicked, this, &TConvertGroup::OpenClicked);
    connect(cb_originalFolder, &QCheckBox::clicked, this, &TConvertGroup::OriginalFolderClicked);
    connect(btn_Convert, &QPushButton::clicked, this, &TConvertGroup::ConvertClicked);
    // Both buttons lead to the same slot.
    connect(img_convert, &QToolButton::clicked, this, &TConvertGroup::ConvertClicked);
}

QString TConvertGroup::DestinationText() const {
    return cbb_desFolder->currentText();
}

void TConvertGroup::SetDestinationText(const QString& text) {
    cbb_desFolder->setEditText(text);
    btn_open->setEnabled(!text.isEmpty());
}

bool TConvertGroup::SameFolderAsSource() const {
    return cb_originalFolder->isChecked();
}

bool TConvertGroup::KeepFolders() const {
    return cb_keepFolders->isChecked();
}

void TConvertGroup::UpdateKeepFolders() {
    // Keep folders is offered only while the same-folder box is usable and unchecked, because it
    // concerns sub-folders of the destination folder.
    cb_keepFolders->setEnabled(cb_originalFolder->isEnabled() && !cb_originalFolder->isChecked());
}

void TConvertGroup::SetHistory(const QStringList& history) {
    // Only the first kMaxHistory entries are kept.
    FHistory = history.mid(0, kMaxHistory);
    const QString text = cbb_desFolder->currentText();
    // Signals are blocked while the list is rebuilt, so clear and addItems do not report edit-text
    // changes. The text captured before is then put back.
    const QSignalBlocker block(cbb_desFolder);
    cbb_desFolder->clear();
    cbb_desFolder->addItems(FHistory);
    cbb_desFolder->setEditText(text);
}

void TConvertGroup::AddToHistory(QStringList& history, const QString& folder) {
    // Case is ignored, so adding b to [A, B, C] removes B and gives [b, A, C], with the new
    // spelling in front.
    for (int i = 0; i < history.size(); ++i)
        if (history[i].compare(folder, Qt::CaseInsensitive) == 0) {
            history.removeAt(i);
            break;
        }
    history.prepend(folder);
    // Entries are cut from the end, so the oldest ones go.
    while (history.size() > kMaxHistory)
        history.removeAt(kMaxHistory);
}

// Works on a copy and applies it through SetHistory, so the box is rebuilt once and keeps its
// current text.
void TConvertGroup::AddToHistory(const QString& folder) {
    QStringList history = FHistory;
    AddToHistory(history, folder);
    SetHistory(history);
}

void TConvertGroup::OriginalFolderClicked() {
    const bool own = cb_originalFolder->isChecked();
    // With the same folder as the source there is no destination, so all four destination controls
    // are turned off.
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_desFolder, cbb_desFolder, btn_browse, btn_open})
        w->setEnabled(!own);
    // Turning all four back on would enable Open even with an empty box, so Open is set from the
    // text instead.
    if (!own)
        btn_open->setEnabled(!cbb_desFolder->currentText().isEmpty());
    UpdateKeepFolders();
}

void TConvertGroup::SetOneDocument(bool oneDocument) {
    // setChecked does not emit clicked, so the handler is called directly to update the
    // destination controls.
    if (oneDocument && cb_originalFolder->isChecked()) {
        cb_originalFolder->setChecked(false);
        OriginalFolderClicked();
    }
    // Disabled after unchecking, so the UpdateKeepFolders that follows sees the new enabled state.
    cb_originalFolder->setEnabled(!oneDocument);
    UpdateKeepFolders();
}
