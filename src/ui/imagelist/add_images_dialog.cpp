/*
 * Opens a file dialog titled "Select images" that lets several existing files be chosen at once.
 * It starts in the given folder and uses name filters split from a ";;"-joined string. Whenever it
 * is shown, it is shrunk to 90% of the screen's available area if it is larger, and then centred.
 */
#include "ui/imagelist/add_images_dialog.h"

#include "engine/texts.h"
#include "ui/skin.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The share of the screen the dialog may take at most.
constexpr double kScreenShare = 0.9;
} // namespace

TAddImagesDialog::TAddImagesDialog(QWidget* parent, const QString& folder, const QString& nameFilters,
                                   const QString& skinName)
    : QFileDialog(parent, Texts::tr("Select images"), folder) {
    setObjectName(QStringLiteral("addImagesDlg"));
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    // The type box shows "All Supported Files", not its sixty extensions.
    setOption(QFileDialog::HideNameFilterDetails, true);
    // SkipEmptyParts keeps a trailing or doubled ";;" from adding an empty filter.
    setNameFilters(nameFilters.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    // The "fileTypeCombo" child exists only in Qt's own widget-based dialog. When findChild finds
    // no such box, the sizing is skipped.
    if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        types->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The type box is at least 24 characters wide.
        types->setMinimumContentsLength(24);
    }
    ApplySkin(this, skinName);
}

void TAddImagesDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    // Before the dialog is placed on a screen, the primary screen is used.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // An available area of 1920×1040 gives a limit of 1728×936.
    const QSize most(int(area.width() * kScreenShare), int(area.height() * kScreenShare));
    if (width() > most.width() || height() > most.height()) {
        // boundedTo shrinks only the side that is too large. The dialog is then centred in the
        // available area.
        resize(size().boundedTo(most));
        move(area.center() - rect().center());
    }
}
