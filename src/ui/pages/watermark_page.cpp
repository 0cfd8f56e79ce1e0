/*
 * Builds the watermark settings page: an image tab and a text tab, each in a scroll area, whose
 * controls write the model's watermark settings through a TFieldBinder and are refreshed from it
 * through Follow callbacks under signal blockers. BuildPlacement makes the anchor, offset, size,
 * opacity, rotation and tiling rows that both tabs share, pointed at each tab's own record. On the
 * image tab, a picture becomes the watermark's file only after ReadableWatermarkPicture has read
 * it, whether it was typed or picked in the file dialog. On the text tab, font, edge and shadow
 * sheets sit under three buttons, and BuildText keeps an enabled text from being left without a
 * line. Field specs made on the page (tile switch, blur tenths, text fields that run BuildText)
 * are stored with Keep, and the bindings refer to them.
 */
#include "ui/pages/watermark_page.h"

#include "batch/conversion_settings.h"
#include "codecs/image_io.h"
#include "engine/texts.h"
#include "settings/watermark_option_specs.h"
#include "ui/language.h"
#include "ui/pages/page_parts.h"
#include "ui/pages/wildcard_menu.h"
#include "ui/settings/field_binder.h"
#include "ui/window_host.h"
#include "watermark/text_layer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The names of the nine anchor buttons, in TAlignMode order.
const char* const kAlignNames[9] = {"TopLeft",     "TopCenter",  "TopRight",     "CenterLeft", "Center",
                                    "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};

// An anchor button's picture: the picture's frame with a block where the watermark sits.
QIcon AlignIcon(int mode) {
    // The 4 by 4 block sits on a 3 by 3 grid inside the frame, column mode % 3 and row mode / 3:
    // for mode 5 (CenterRight) it starts at x = 2 + 2*4 = 10, y = 2 + 1*4 = 6.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x8a, 0x94, 0xa0));
    painter.drawRect(QRect(0, 0, 15, 15));
    painter.fillRect(QRect(2 + (mode % 3) * 4, 2 + (mode / 3) * 4, 4, 4), QColor(0x1d, 0x6f, 0xc9));
    // The painter is ended before the pixmap goes into the icon, so the pixmap is no longer being
    // painted on when it is used.
    painter.end();
    return QIcon(pixmap);
}

// The line an empty text gets back.
const char* const kStartText = "Text";

// A field of the text record's TextInfo, addressed on s.Watermark.Text.TextInfo; setting it writes
// the value only and does not run BuildText, unlike the fields from TextUpdateField.
TSettingsField TextInfoField(const char* name) {
    return {TextInfoSpec().Field(QLatin1String(name)),
            [](TConversionSettings& s) -> void* { return &s.Watermark.Text.TextInfo; }};
}

// Pairs a field of ShadowInfoSpec with the text watermark's Shadow record, which is where every
// shadow control writes.
TSettingsField ShadowField(const TFieldSpec* spec) {
    return {spec, [](TConversionSettings& s) -> void* { return &s.Watermark.Text.Shadow; }};
}

// The condition under which the image tab's body is enabled.
bool ImageOn(const TConversionSettings& s) {
    return s.Watermark.ImageEnabled;
}
// The condition under which the text tab's body is enabled.
bool TextOn(const TConversionSettings& s) {
    return s.Watermark.TextEnabled;
}

// A small picture for each tab: a landscape for the picture, a letter for the text.
QIcon TabIcon(bool text) {
    // Both pictures are 16 by 16 pixels on a transparent ground: a bold letter centred at a pixel
    // size of 14, or a framed rectangle with a five-point polygon drawn over its lower part.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (text) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(QColor(0x1d, 0x6f, 0xc9));
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
    } else {
        painter.setPen(QColor(0x52, 0x60, 0x6d));
        painter.setBrush(QColor(0xcf, 0xe3, 0xf7));
        painter.drawRect(QRectF(1.5, 2.5, 13, 11));
        painter.setBrush(QColor(0x3c, 0x9a, 0x4e));
        painter.setPen(Qt::NoPen);
        const QPointF hills[] = {{2, 13}, {6, 7}, {9, 11}, {11, 9}, {14, 13}};
        painter.drawPolygon(hills, 5);
    }
    return QIcon(pixmap);
}

// A checkable button for one font-style bit; it takes keyboard focus so the style row can be used
// without the mouse.
QToolButton* StyleButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    button->setMinimumWidth(34);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The plain label after a number box that names its unit, such as "%".
QLabel* Unit(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// A page of the tab, scrolled when the window is too low to show it all.
QScrollArea* Scrolled(QWidget* content) {
    // The content is resized with the area and the horizontal bar is off, so a tab fits the page's
    // width and only scrolls up and down.
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

} // namespace

// The binder is owned by the page. FOpenImageDir may be null, and the dialog code checks for that.
// Building the two tabs makes every binding, which is why the final Refresh comes after both.
TWatermarkPage::TWatermarkPage(TSettingsModel* model, QString* openImageDir, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)), FOpenImageDir(openImageDir) {
    setObjectName(QStringLiteral("pg_Watermark"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pgcl_watermark = new QTabWidget(this);
    pgcl_watermark->setObjectName(QStringLiteral("pgcl_watermark"));
    pg_iwm = Scrolled(BuildImageTab());
    pg_iwm->setObjectName(QStringLiteral("pg_iwm"));
    pg_1 = Scrolled(BuildTextTab());
    pg_1->setObjectName(QStringLiteral("pg_1"));
    pgcl_watermark->addTab(pg_iwm, TabIcon(false), Texts::tr("Image Watermark"));
    pgcl_watermark->addTab(pg_1, TabIcon(true), Texts::tr("Text Watermark"));
    outer->addWidget(pgcl_watermark);
    // Once more now that every binding is made: ranges set by the page hold.
    FBinder->Refresh();
}

// Stores a spec made on the page and returns the address of the stored copy; the bindings built
// from it refer to that address rather than to the local spec.
const TFieldSpec* TWatermarkPage::Keep(TFieldSpec spec) {
    FSpecs.push_back(std::move(spec));
    return &FSpecs.back();
}

// ------------------------------------------------------------------ shared controls

TWatermarkPlacement
TWatermarkPage::BuildPlacement(QWidget* parent, QGridLayout* grid, int row, const QString& prefix,
                               const TRecordSpec& spec, const char* rotateField, const TRecordOf& record,
                               const std::function<TAlignInfo&(TConversionSettings&)>& align,
                               const QString& rotateUnit) {
    // Fills four rows of the caller's grid: anchor, offsets and size at row, opacity at row + 1,
    // rotation at row + 2 and tiling at row + 3. It returns the widgets in p. spec and record
    // address the tab's own watermark record, align returns its TAlignInfo, and prefix goes into
    // every object name.
    TWatermarkPlacement p;
    // Makes a binder field from a field of the caller's record spec, looked up by name and read on
    // that record.
    const auto field = [&](const char* fieldName) {
        return TSettingsField{spec.Field(QLatin1String(fieldName)), record};
    };
    // align is copied into the lambda rather than captured by reference, so the accessor stays
    // valid after BuildPlacement returns and the parameter is gone.
    const auto alignRecord = [align](TConversionSettings& s) -> void* { return &align(s); };
    // The ModeIdx field's item texts give each anchor button its tooltip, indexed in TAlignMode
    // order like kAlignNames.
    const TFieldSpec* modeIdx = AlignInfoSpec().Field(QStringLiteral("ModeIdx"));

    // The anchor: nine buttons of one group; the offsets beside them.
    auto* anchors = new QWidget(parent);
    auto* anchorGrid = new QGridLayout(anchors);
    anchorGrid->setContentsMargins(0, 0, 0, 0);
    anchorGrid->setSpacing(2);
    // Each button's id is its TAlignMode value, so idClicked and group->button() translate
    // directly between buttons and modes.
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < 9; ++i) {
        auto* button = new QToolButton(anchors);
        button->setObjectName(QStringLiteral("btn_") + prefix + QLatin1String(kAlignNames[i]));
        button->setIcon(AlignIcon(i));
        button->setToolTip(TranslateItemText(modeIdx->Items[size_t(i)].Text));
        button->setCheckable(true);
        button->setFixedSize(26, 24);
        button->setFocusPolicy(Qt::StrongFocus);
        group->addButton(button, i);
        // Nine buttons in three rows: i = 7 (BottomCenter) lands at row 7 / 3 = 2, column 7 % 3 =
        // 1.
        anchorGrid->addWidget(button, i / 3, i % 3);
        p.Align[size_t(i)] = button;
    }
    // Offsets and size are all in percent, per the unit labels beside them.
    p.OffsetX = PageSpin(QStringLiteral("edt_") + prefix + QStringLiteral("AlignX"), parent);
    p.OffsetY = PageSpin(QStringLiteral("edt_") + prefix + QStringLiteral("AlignY"), parent);
    auto* offsets = new QGridLayout;
    offsets->addWidget(PageLabel(Texts::tr("OffsetX:"), p.OffsetX, parent), 0, 0);
    offsets->addWidget(p.OffsetX, 0, 1);
    offsets->addWidget(Unit(QStringLiteral("%"), parent), 0, 2);
    offsets->addWidget(PageLabel(Texts::tr("OffsetY:"), p.OffsetY, parent), 1, 0);
    offsets->addWidget(p.OffsetY, 1, 1);
    offsets->addWidget(Unit(QStringLiteral("%"), parent), 1, 2);
    p.Scale = PageSpin(QStringLiteral("edt_") + prefix + QStringLiteral("Scale"), parent);
    p.Scale->setToolTip(Texts::tr("Size in percent of the picture"));
    offsets->addWidget(PageLabel(Texts::tr("Size:"), p.Scale, parent), 2, 0);
    offsets->addWidget(p.Scale, 2, 1);
    offsets->addWidget(Unit(QStringLiteral("%"), parent), 2, 2);
    offsets->setColumnStretch(3, 1);
    auto* place = new QHBoxLayout;
    place->addWidget(anchors, 0, Qt::AlignTop);
    place->addSpacing(12);
    place->addLayout(offsets, 1);
    // The label keeps to the top because the anchor block is three buttons tall; the anchor and
    // offsets together span columns 1 to 3.
    grid->addWidget(new QLabel(Texts::tr("Align"), parent), row, 0, Qt::AlignTop);
    grid->addLayout(place, row, 1, 1, 3);

    // The slider and the spin box are both bound to the record's Opacity field, so they show and
    // write the same value.
    p.OpacityTrack = PageSlider(QStringLiteral("tkb_") + prefix + QStringLiteral("Opacity"), parent);
    // The image's spin box keeps the name it has always had.
    p.Opacity =
        PageSpin(prefix == QLatin1String("iwm") ? QStringLiteral("edt_iwmOpactiy")
                                                : QStringLiteral("edt_") + prefix + QStringLiteral("Opacity"),
                 parent);
    grid->addWidget(PageLabel(Texts::tr("Opacity:"), p.OpacityTrack, parent), row + 1, 0);
    grid->addWidget(p.OpacityTrack, row + 1, 1);
    grid->addWidget(p.Opacity, row + 1, 2);
    grid->addWidget(Unit(QStringLiteral("%"), parent), row + 1, 3);

    // Rotation pairs a slider and a spin box bound to the same field, rotateField, which names the
    // rotation field in the caller's record spec.
    p.RotateTrack = PageSlider(QStringLiteral("tkb_") + prefix + QStringLiteral("Rotate"), parent);
    p.Rotate = PageSpin(QStringLiteral("edt_") + prefix + QStringLiteral("Rotate"), parent);
    grid->addWidget(PageLabel(Texts::tr("Rotate:"), p.RotateTrack, parent), row + 2, 0);
    grid->addWidget(p.RotateTrack, row + 2, 1);
    grid->addWidget(p.Rotate, row + 2, 2);
    // The image tab passes an empty unit, so its rotation row has an empty label in column 3.
    grid->addWidget(Unit(rotateUnit, parent), row + 2, 3);

    // Tile is not a field of its own; it is bound below to a derived switch over the record's
    // Mode.
    p.Tile = PageCheck(Texts::tr("Tile"), QStringLiteral("cb_") + prefix + QStringLiteral("Tile"), parent);
    p.Tile->setToolTip(Texts::tr("Repeat the watermark over the whole picture"));
    p.Gap = PageSpin(QStringLiteral("edt_") + prefix + QStringLiteral("Gap"), parent);
    auto* tile = new QHBoxLayout;
    tile->addWidget(p.Tile);
    tile->addSpacing(12);
    tile->addWidget(PageLabel(Texts::tr("Gap:"), p.Gap, parent));
    tile->addWidget(p.Gap);
    tile->addWidget(Unit(QStringLiteral("%"), parent));
    tile->addStretch(1);
    grid->addLayout(tile, row + 3, 0, 1, 4);

    // Bindings: every control writes its field; an anchor button also puts both offsets
    // back to 0.
    FBinder->Follow(anchors, [group, modeIdx, alignRecord](const TConversionSettings& s) {
        const QSignalBlocker block(group);
        if (QAbstractButton* button = group->button(TSettingsField{modeIdx, alignRecord}.Get(s).toInt()))
            button->setChecked(true);
    });
    // Choosing an anchor sets the mode and zeroes both offsets in one edit, so the new anchor
    // starts without the old offsets.
    connect(group, &QButtonGroup::idClicked, this, [this, align](int mode) {
        FBinder->Edit([&](TConversionSettings& s) {
            TAlignInfo& a = align(s);
            a.ModeIdx = TAlignMode(mode);
            a.OffsetX = a.OffsetY = 0;
        });
    });
    // The offsets are fields of the align record, not of the watermark record, so they use
    // alignRecord.
    FBinder->Bind(p.OffsetX, {AlignInfoSpec().Field(QStringLiteral("OffsetX")), alignRecord});
    FBinder->Bind(p.OffsetY, {AlignInfoSpec().Field(QStringLiteral("OffsetY")), alignRecord});
    FBinder->Bind(p.Scale, field("Scale"));
    FBinder->Bind(p.OpacityTrack, field("Opacity"));
    FBinder->Bind(p.Opacity, field("Opacity"));
    // Like opacity, the slider and spin box share one field.
    FBinder->Bind(p.RotateTrack, field(rotateField));
    FBinder->Bind(p.Rotate, field(rotateField));

    // Tiling: the record's mode as a box; a tiled watermark has no anchor.
    const TFieldSpec* mode = spec.Field(QStringLiteral("Mode"));
    // A derived Bool spec: Get is true only when Mode equals wmTile, and Set writes wmTile or
    // wmManual. Unchecking always writes wmManual, whatever non-tile mode the record had.
    TFieldSpec tiled;
    tiled.Name = QStringLiteral("Tile");
    tiled.Type = TFieldType::Bool;
    tiled.Max = 1;
    tiled.Get = [mode](const void* r) { return QVariant(mode->Get(r).toInt() == wmTile); };
    tiled.Set = [mode](void* r, const QVariant& on) { mode->Set(r, int(on.toBool() ? wmTile : wmManual)); };
    // The derived spec is kept on the page because tileField holds its address, and the lambdas
    // below copy tileField.
    const TSettingsField tileField = {Keep(std::move(tiled)), record};
    FBinder->Bind(p.Tile, tileField);
    FBinder->Bind(p.Gap, field("Gap"));
    // Gap only matters while tiled; the anchors and both offsets only while not tiled. The size
    // box stays enabled either way.
    FBinder->EnableWhen(p.Gap,
                        [tileField](const TConversionSettings& s) { return tileField.Get(s).toBool(); });
    FBinder->EnableWhen(anchors,
                        [tileField](const TConversionSettings& s) { return !tileField.Get(s).toBool(); });
    for (QSpinBox* offset : {p.OffsetX, p.OffsetY})
        FBinder->EnableWhen(offset,
                            [tileField](const TConversionSettings& s) { return !tileField.Get(s).toBool(); });
    return p;
}

// ------------------------------------------------------------------ the image tab

QWidget* TWatermarkPage::BuildImageTab() {
    // The Enable box sits on the tab's grid, outside the body, so it stays usable while the body
    // is disabled.
    auto* tab = new QWidget;
    auto* grid = PageGrid(tab);
    cb_iwmAddImage = PageCheck(Texts::tr("Enable"), QStringLiteral("cb_iwmAddImage"), tab);
    grid->addWidget(cb_iwmAddImage, 0, 0, 1, 4);
    auto* body = new QWidget(tab);
    body->setObjectName(QStringLiteral("pl_iwm"));
    auto* rows = new QGridLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(10);
    rows->setVerticalSpacing(8);
    rows->setColumnStretch(1, 1);
    // The file row takes row 0 of the body's grid, which is why the placement rows start at 1.
    edt_iwmImage = new QLineEdit(body);
    edt_iwmImage->setObjectName(QStringLiteral("edt_iwmImage"));
    btn_iwmBrowse = new QPushButton(Texts::tr("Browse.."), body);
    btn_iwmBrowse->setObjectName(QStringLiteral("btn_iwmBrowse"));
    auto* file = new QHBoxLayout;
    file->addWidget(edt_iwmImage, 1);
    file->addWidget(btn_iwmBrowse);
    rows->addWidget(PageLabel(Texts::tr("Image:"), edt_iwmImage, body), 0, 0);
    rows->addLayout(file, 0, 1, 1, 3);
    // The image record spells its rotation field "rotate"; the text tab passes "Rotate" for its
    // own record.
    Iwm = BuildPlacement(
        body, rows, 1, QStringLiteral("iwm"), ImageWatermarkInfoSpec(), "rotate",
        [](TConversionSettings& s) -> void* { return &s.Watermark.Image; },
        [](TConversionSettings& s) -> TAlignInfo& { return s.Watermark.Image.Align; }, QString());
    // An empty stretching row under the last one keeps the rows at the top when the tab is taller
    // than they are.
    rows->setRowStretch(rows->rowCount(), 1);
    grid->addWidget(body, 1, 0, 1, 4);
    grid->setRowStretch(2, 1);

    // The box switches the watermark on only with a picture that can be read.
    FBinder->Follow(cb_iwmAddImage, [this](const TConversionSettings& s) {
        const QSignalBlocker block(cb_iwmAddImage);
        cb_iwmAddImage->setChecked(s.Watermark.ImageEnabled);
    });
    connect(cb_iwmAddImage, &QCheckBox::clicked, this, &TWatermarkPage::ImageEnableClicked);
    // The body follows ImageEnabled, so the file and placement controls are greyed while the image
    // watermark is off.
    FBinder->EnableWhen(body, ImageOn);
    // The text is set only when it differs from the settings, so a refresh with no change leaves
    // the box, and the caret in it, alone.
    FBinder->Follow(edt_iwmImage, [this](const TConversionSettings& s) {
        if (edt_iwmImage->text() != s.Watermark.Image.ImageFileName) {
            const QSignalBlocker block(edt_iwmImage);
            edt_iwmImage->setText(s.Watermark.Image.ImageFileName);
        }
    });
    // A typed name is checked when editing ends, not on every keystroke.
    connect(edt_iwmImage, &QLineEdit::editingFinished, this, &TWatermarkPage::ImageFileTyped);
    connect(btn_iwmBrowse, &QPushButton::clicked, this, &TWatermarkPage::BrowseClicked);
    return tab;
}

// The first filter lists every extension at once, and each type follows on its own; jpg and jpeg,
// and tif and tiff, get separate entries under the same name.
QStringList TWatermarkPage::ImageFilters() {
    return {Texts::tr("All") + QStringLiteral(" (*.gif *.png *.jpg *.jpeg *.bmp *.tif *.tiff *.ico)"),
            Texts::tr("GIF Image") + QStringLiteral(" (*.gif)"),
            Texts::tr("Portable Network Graphics") + QStringLiteral(" (*.png)"),
            Texts::tr("JPEG Image File") + QStringLiteral(" (*.jpg)"),
            Texts::tr("JPEG Image File") + QStringLiteral(" (*.jpeg)"),
            Texts::tr("Bitmaps") + QStringLiteral(" (*.bmp)"),
            Texts::tr("TIFF Images") + QStringLiteral(" (*.tif)"),
            Texts::tr("TIFF Images") + QStringLiteral(" (*.tiff)"),
            Texts::tr("Icons") + QStringLiteral(" (*.ico)")};
}

// True only when the path is a regular file, the reader reports success and the bitmap is not
// null. A folder or a missing path fails at the first test with "does not exist". A failed read
// gives the reader's message, or a general one when the reader gave none. reason may be null.
bool TWatermarkPage::ReadableWatermarkPicture(const QString& file, QString* reason) {
    if (!QFileInfo(file).isFile()) {
        if (reason)
            *reason = Texts::tr("the file does not exist");
        return false;
    }
    TZoWorkImage picture;
    const TCodecResult read = ReadWorkImage(file, 0, {}, picture);
    if (read.ok() && !picture.Bitmap.isNull())
        return true;
    if (reason)
        *reason = read.Message.isEmpty() ? Texts::tr("the file holds no picture") : read.Message;
    return false;
}

// The dialog opens in the folder kept in *FOpenImageDir, when there is one, and accepts only an
// existing file. It returns an empty string on cancel. A chosen "C:/pics/logo.png" stores
// "C:/pics/" back, with the trailing slash, for the next dialog.
QString TWatermarkPage::ChooseImage() {
    QFileDialog dialog(this, Texts::tr("Select an image"), FOpenImageDir ? *FOpenImageDir : QString());
    dialog.setObjectName(QStringLiteral("iwmImageDlg"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(ImageFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().first();
    if (FOpenImageDir)
        *FOpenImageDir = QFileInfo(file).absolutePath() + u'/';
    return file;
}

// The translated line, a CRLF, then "file: reason".
QString TWatermarkPage::InvalidImageText(const QString& file, const QString& reason) {
    return Texts::tr("Invalid image, please choose a vaild image and try again.") + QStringLiteral("\r\n") +
           file + QStringLiteral(": ") + reason;
}

// Shows the invalid-image text as an error box with one OK button.
void TWatermarkPage::ShowInvalidImage(const QString& file, const QString& reason) {
    ShowProductMessage(this, TMsgKind::Error, InvalidImageText(file, reason), mbOK, FSkinName);
}

// Reopens the dialog after each picture that cannot be read, showing why first, until a readable
// file is chosen or the dialog is cancelled, which returns an empty string.
QString TWatermarkPage::ChooseReadablePicture() {
    for (;;) {
        const QString file = ChooseImage();
        if (file.isEmpty())
            return {};
        QString reason;
        if (ReadableWatermarkPicture(file, &reason))
            return file;
        ShowInvalidImage(file, reason);
    }
}

// Turning the watermark off clears only the flag and keeps the file name. Turning it on uses the
// name in the box when it can be read. When the box names an existing file that cannot be read,
// the page shows why and marks the name to be cleared, then opens the dialog. An empty or missing
// name opens the dialog with no message. The dialog is also where a cleared name leads.
void TWatermarkPage::ImageEnableClicked(bool on) {
    if (!on) {
        FBinder->Edit([](TConversionSettings& s) { s.Watermark.ImageEnabled = false; });
        return;
    }
    // The picture named in the box when it can be read, else one chosen in the dialog.
    QString file = edt_iwmImage->text().trimmed();
    bool cleared = false;
    QString reason;
    if (!file.isEmpty() && QFileInfo(file).isFile() && !ReadableWatermarkPicture(file, &reason)) {
        ShowInvalidImage(file, reason);
        cleared = true;
        file.clear();
    }
    // A readable file named in the box skips the dialog and goes straight to the edit below.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        file = ChooseReadablePicture();
    // In the Refresh branch the click has already checked the box while ImageEnabled is still
    // false; Refresh shows the settings again, which unchecks it.
    if (file.isEmpty()) {
        // Cancelled: the watermark stays off, without the picture that could not be read.
        if (cleared)
            FBinder->Edit([](TConversionSettings& s) { s.Watermark.Image.ImageFileName.clear(); });
        else
            FBinder->Refresh();
        return;
    }
    // Stored as an absolute path, so a relative name is resolved once, against the current
    // directory at this moment.
    const QString chosen = QFileInfo(file).absoluteFilePath();
    // The flag and the file are set in one edit, so the settings never hold the watermark on
    // without the chosen picture.
    FBinder->Edit([&](TConversionSettings& s) {
        s.Watermark.ImageEnabled = true;
        s.Watermark.Image.ImageFileName = chosen;
    });
}

// Browsing changes only the file; ImageEnabled stays as it was.
void TWatermarkPage::BrowseClicked() {
    const QString file = ChooseReadablePicture();
    if (file.isEmpty())
        return; // Cancel keeps the picture there is
    const QString chosen = QFileInfo(file).absoluteFilePath();
    FBinder->Edit([&](TConversionSettings& s) { s.Watermark.Image.ImageFileName = chosen; });
}

// An unchanged text returns before any check, so leaving the box without an edit shows no message.
// If the box is emptied while the settings hold a file, the empty name fails as a missing file and
// the old name comes back. An empty name can therefore not be set by typing.
void TWatermarkPage::ImageFileTyped() {
    // A message box takes the focus, which ends the edit once more: one check at a time.
    if (FCheckingFile || FBinder->Writing())
        return;
    const QString typed = edt_iwmImage->text().trimmed();
    if (typed == FModel->Settings().Watermark.Image.ImageFileName)
        return;
    // The flag stays set across the message box, whose focus change would otherwise start this
    // check again for the same text.
    FCheckingFile = true;
    QString reason;
    if (ReadableWatermarkPicture(typed, &reason)) {
        const QString chosen = QFileInfo(typed).absoluteFilePath();
        FBinder->Edit([&](TConversionSettings& s) { s.Watermark.Image.ImageFileName = chosen; });
    } else {
        ShowInvalidImage(typed, reason);
        // The watermark keeps the picture it had.
        FBinder->Refresh();
    }
    FCheckingFile = false;
}

// ------------------------------------------------------------------ the text tab

const TFieldSpec* TWatermarkPage::TextUpdateField(const char* name) {
    // Copies a TextInfo field spec but reads and writes it on the whole TWatermarkSettings record,
    // so Set can run BuildText right after the write. A field made here must be paired with a
    // record accessor that returns &s.Watermark, because the casts assume that record. The copy is
    // kept on the page with Keep.
    const TFieldSpec* plain = TextInfoSpec().Field(QLatin1String(name));
    TFieldSpec spec = *plain;
    spec.Get = [plain](const void* record) {
        return plain->Get(&static_cast<const TWatermarkSettings*>(record)->Text.TextInfo);
    };
    spec.Set = [plain](void* record, const QVariant& value) {
        auto& watermark = *static_cast<TWatermarkSettings*>(record);
        plain->Set(&watermark.Text.TextInfo, value);
        BuildText(watermark);
    };
    return Keep(std::move(spec));
}

// The text box is three lines tall plus 14 pixels. Placement takes rows 1 to 4, the sheet buttons
// row 5, the sheets row 6, and row 7 stretches.
QWidget* TWatermarkPage::BuildTextTab() {
    auto* tab = new QWidget;
    auto* grid = PageGrid(tab);
    cb_twmAddText = PageCheck(Texts::tr("Enable"), QStringLiteral("cb_twmAddText"), tab);
    grid->addWidget(cb_twmAddText, 0, 0, 1, 4);
    auto* body = new QWidget(tab);
    body->setObjectName(QStringLiteral("pl_twm"));
    auto* rows = new QGridLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(10);
    rows->setVerticalSpacing(8);
    rows->setColumnStretch(1, 1);

    edt_twmText = new QPlainTextEdit(body);
    edt_twmText->setObjectName(QStringLiteral("edt_twmText"));
    // Tab moves the focus on instead of typing a tab character into the watermark text.
    edt_twmText->setTabChangesFocus(true);
    edt_twmText->setFixedHeight(edt_twmText->fontMetrics().lineSpacing() * 3 + 14);
    // The page's own edit menu, from BuildEditMenu, replaces Qt's default one.
    edt_twmText->setContextMenuPolicy(Qt::CustomContextMenu);
    btn_wildcard = new QToolButton(body);
    btn_wildcard->setObjectName(QStringLiteral("btn_wildcard"));
    btn_wildcard->setText(QStringLiteral("+"));
    btn_wildcard->setToolTip(Texts::tr("Insert a wildcard or a symbol"));
    btn_wildcard->setFocusPolicy(Qt::StrongFocus);
    // One menu owned by the page; FillWildcardMenu refills it on each click before it opens.
    skpm_twm = new QMenu(this);
    skpm_twm->setObjectName(QStringLiteral("skpm_twm"));
    auto* text = new QHBoxLayout;
    text->addWidget(edt_twmText, 1);
    text->addWidget(btn_wildcard, 0, Qt::AlignTop);
    rows->addWidget(PageLabel(Texts::tr("Text:"), edt_twmText, body), 0, 0, Qt::AlignTop);
    rows->addLayout(text, 0, 1, 1, 3);
    Twm = BuildPlacement(
        body, rows, 1, QStringLiteral("twm"), TextWatermarkInfoSpec(), "Rotate",
        [](TConversionSettings& s) -> void* { return &s.Watermark.Text; },
        [](TConversionSettings& s) -> TAlignInfo& { return s.Watermark.Text.Align; },
        Texts::tr("degree(\u00B0)"));

    // Font, Edge and Shadow: three buttons over three sheets.
    btn_twmFont = PageToggle(Texts::tr("Font"), QStringLiteral("btn_twmFont"), body);
    btn_twmEdge = PageToggle(Texts::tr("Edge"), QStringLiteral("btn_twmEdge"), body);
    btn_twmShadow = PageToggle(Texts::tr("Shadow"), QStringLiteral("btn_twmShadow"), body);
    // The button ids 0, 1 and 2 match the order in which the sheets are added to pgcl_twm, so
    // idClicked can go straight to setCurrentIndex.
    auto* sheets = new QButtonGroup(this);
    sheets->addButton(btn_twmFont, 0);
    sheets->addButton(btn_twmEdge, 1);
    sheets->addButton(btn_twmShadow, 2);
    auto* sheetButtons = new QHBoxLayout;
    for (QToolButton* button : {btn_twmFont, btn_twmEdge, btn_twmShadow})
        sheetButtons->addWidget(button);
    sheetButtons->addStretch(1);
    rows->addLayout(sheetButtons, 5, 0, 1, 4);
    pgcl_twm = new QStackedWidget(body);
    pgcl_twm->setObjectName(QStringLiteral("pgcl_twm"));
    pgcl_twm->addWidget(BuildFontSheet());
    pgcl_twm->addWidget(BuildEdgeSheet());
    pgcl_twm->addWidget(BuildShadowSheet());
    pgcl_twm->setFrameShape(QFrame::StyledPanel);
    rows->addWidget(pgcl_twm, 6, 0, 1, 4);
    rows->setRowStretch(7, 1);
    // Font starts checked, which matches the stack's first page, the font sheet.
    btn_twmFont->setChecked(true);
    connect(sheets, &QButtonGroup::idClicked, pgcl_twm, &QStackedWidget::setCurrentIndex);
    grid->addWidget(body, 1, 0, 1, 4);
    grid->setRowStretch(2, 1);

    FBinder->Follow(cb_twmAddText, [this](const TConversionSettings& s) {
        const QSignalBlocker block(cb_twmAddText);
        cb_twmAddText->setChecked(s.Watermark.TextEnabled);
    });
    // As on the image tab, only user clicks reach the handler; TextEnableClicked also runs
    // BuildText.
    connect(cb_twmAddText, &QCheckBox::clicked, this, &TWatermarkPage::TextEnableClicked);
    FBinder->EnableWhen(body, TextOn);
    // The text is bound through the plain TextInfo field, so typing does not run BuildText, and
    // the lines may be left empty while typing.
    FBinder->Bind(edt_twmText, TextInfoField("Text"));
    // The inserted text goes in at the caret of the text box, and the menu opens at the button's
    // top-right corner.
    connect(btn_wildcard, &QToolButton::clicked, this, [this] {
        FillWildcardMenu(skpm_twm, TWildcardMenuKind::Watermark,
                         [this](const QString& inserted) { InsertAtCaret(edt_twmText, inserted); });
        skpm_twm->popup(btn_wildcard->mapToGlobal(btn_wildcard->rect().topRight()));
    });
    // A new menu is built for each request and deletes itself when it closes, so the menus do not
    // pile up.
    connect(edt_twmText, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = BuildEditMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(edt_twmText->viewport()->mapToGlobal(at));
    });
    return tab;
}

// Cut and Copy are enabled only while text is selected, and Paste only when the box can paste. The
// menu is parented to the text box.
QMenu* TWatermarkPage::BuildEditMenu() {
    auto* menu = new QMenu(edt_twmText);
    menu->setObjectName(QStringLiteral("skpm_edit"));
    const bool selected = edt_twmText->textCursor().hasSelection();
    menu->addAction(Texts::tr("Cut(&T)"), edt_twmText, &QPlainTextEdit::cut)->setEnabled(selected);
    menu->addAction(Texts::tr("Copy(&C)"), edt_twmText, &QPlainTextEdit::copy)->setEnabled(selected);
    menu->addAction(Texts::tr("Paste(&P)"), edt_twmText, &QPlainTextEdit::paste)
        ->setEnabled(edt_twmText->canPaste());
    return menu;
}

QWidget* TWatermarkPage::BuildFontSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_twmFont"));
    auto* grid = PageGrid(sheet);
    // Each family is stored as item data. The placeholder that ShowFont adds for a family that is
    // not installed has no data, and that is how ShowFont and FontChosen tell it apart.
    cbb_twmFont = PageCombo(QStringLiteral("cbb_twmFont"), sheet);
    MarkDynamicText(cbb_twmFont); // family names are never translated
    // The families installed, without the font configuration's generic names ("Sans
    // Serif"), which stand for whichever family it picks.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::hasFamily(family))
            cbb_twmFont->addItem(family, family);
    grid->addWidget(PageLabel(Texts::tr("Font:"), cbb_twmFont, sheet), 0, 0);
    grid->addWidget(cbb_twmFont, 0, 1, 1, 3);
    // Shown by ShowFont only when the named family is not installed.
    lbl_twmFontMissing = new QLabel(sheet);
    lbl_twmFontMissing->setObjectName(QStringLiteral("lbl_twmFontMissing"));
    lbl_twmFontMissing->setWordWrap(true);
    lbl_twmFontMissing->setStyleSheet(QStringLiteral("color: #a15c00;"));
    MarkDynamicText(lbl_twmFontMissing);
    grid->addWidget(lbl_twmFontMissing, 1, 1, 1, 3);

    // The order B, I, U, ABC is also the bit order bound below: bold bit 0, italic 1, underline 2,
    // strike-out 3.
    btn_twmB = StyleButton(QStringLiteral("B"), QStringLiteral("btn_twmB"), sheet);
    btn_twmI = StyleButton(QStringLiteral("I"), QStringLiteral("btn_twmI"), sheet);
    btn_twmU = StyleButton(QStringLiteral("U"), QStringLiteral("btn_twmU"), sheet);
    btn_twmABC = StyleButton(QStringLiteral("ABC"), QStringLiteral("btn_twmABC"), sheet);
    // Each button's caption is drawn with the effect it switches.
    QFont look = btn_twmB->font();
    look.setBold(true);
    btn_twmB->setFont(look);
    look = btn_twmI->font();
    look.setItalic(true);
    btn_twmI->setFont(look);
    look = btn_twmU->font();
    look.setUnderline(true);
    btn_twmU->setFont(look);
    look = btn_twmABC->font();
    look.setStrikeOut(true);
    btn_twmABC->setFont(look);
    btn_twmFontColor = PageColorButton(QStringLiteral("btn_twmFontColor"), sheet, QStringLiteral("A"));
    auto* style = new QHBoxLayout;
    for (QToolButton* button : {btn_twmB, btn_twmI, btn_twmU, btn_twmABC})
        style->addWidget(button);
    style->addSpacing(16);
    style->addWidget(PageLabel(Texts::tr("Color:"), btn_twmFontColor, sheet));
    style->addWidget(btn_twmFontColor);
    style->addStretch(1);
    grid->addLayout(style, 2, 0, 1, 4);

    // The button texts come from the FontAlign items, and each button's id is its TStringAlign
    // value (saLeft, saCenter, saRight), so idClicked gives the value to store.
    const TFieldSpec* fontAlign = TextInfoSpec().Field(QStringLiteral("FontAlign"));
    btn_textAlignLeft = PageToggle(TranslateItemText(fontAlign->Items[saLeft].Text),
                                   QStringLiteral("btn_textAlignLeft"), sheet);
    btn_textAlignCenter = PageToggle(TranslateItemText(fontAlign->Items[saCenter].Text),
                                     QStringLiteral("btn_textAlignCenter"), sheet);
    btn_textAlignRight = PageToggle(TranslateItemText(fontAlign->Items[saRight].Text),
                                    QStringLiteral("btn_textAlignRight"), sheet);
    auto* lineAlign = new QButtonGroup(this);
    lineAlign->addButton(btn_textAlignLeft, saLeft);
    lineAlign->addButton(btn_textAlignCenter, saCenter);
    lineAlign->addButton(btn_textAlignRight, saRight);
    auto* lines = new QHBoxLayout;
    for (QToolButton* button : {btn_textAlignLeft, btn_textAlignCenter, btn_textAlignRight}) {
        button->setMinimumWidth(70);
        lines->addWidget(button);
    }
    lines->addStretch(1);
    grid->addLayout(lines, 3, 0, 1, 4);
    grid->setRowStretch(4, 1);

    // The families installed; a family that is not shows itself, with a note of what
    // draws the text instead.
    FBinder->Follow(cbb_twmFont, [this](const TConversionSettings& s) { ShowFont(s); });
    // Connected to currentIndexChanged, so ShowFont's own changes would reach FontChosen too were
    // the combo's signals not blocked there.
    connect(cbb_twmFont, &QComboBox::currentIndexChanged, this, &TWatermarkPage::FontChosen);
    // Record accessor for the fields from TextUpdateField, whose Get and Set expect the whole
    // watermark record.
    const auto watermark = [](TConversionSettings& s) -> void* { return &s.Watermark; };
    const TSettingsField fontStyle = {TextUpdateField("FontStyle"), watermark};
    int bit = 0;
    for (QToolButton* button : {btn_twmB, btn_twmI, btn_twmU, btn_twmABC})
        FBinder->BindBit(button, fontStyle, bit++);
    FBinder->BindColor(btn_twmFontColor, {TextUpdateField("FontColor"), watermark}, Texts::tr("Color:"));
    // Checking the button for the stored alignment is done with the group's signals blocked, so it
    // does not loop back into the edit below.
    FBinder->Follow(btn_textAlignLeft, [lineAlign](const TConversionSettings& s) {
        const QSignalBlocker block(lineAlign);
        lineAlign->button(s.Watermark.Text.TextInfo.FontAlign)->setChecked(true);
    });
    // The alignment is written directly, without BuildText.
    connect(lineAlign, &QButtonGroup::idClicked, this, [this](int align) {
        FBinder->Edit(
            [align](TConversionSettings& s) { s.Watermark.Text.TextInfo.FontAlign = TStringAlign(align); });
    });
    return sheet;
}

// An empty FontName shows the default family of a fresh TTextInfo. Any placeholder from an earlier
// call is removed first, so there is at most one. An installed family is selected by its data;
// MatchFixedString compares without case, so a stored "arial" finds "Arial". A missing family is
// inserted at index 0 without data, selected, and explained in the note, which names the family
// that actually draws the text.
void TWatermarkPage::ShowFont(const TConversionSettings& s) {
    const QString& named = s.Watermark.Text.TextInfo.FontName;
    const QString name = named.isEmpty() ? TTextInfo().FontName : named;
    const QString installed = InstalledFontFamily(name);
    const QSignalBlocker block(cbb_twmFont);
    // The entry of a family that is not installed is the first one, without data.
    if (cbb_twmFont->count() > 0 && cbb_twmFont->itemData(0).isNull())
        cbb_twmFont->removeItem(0);
    if (!installed.isEmpty()) {
        const int at = cbb_twmFont->findData(installed, Qt::UserRole, Qt::MatchFixedString);
        cbb_twmFont->setCurrentIndex(at);
        lbl_twmFontMissing->clear();
        lbl_twmFontMissing->setVisible(false);
        return;
    }
    cbb_twmFont->insertItem(0, name);
    cbb_twmFont->setCurrentIndex(0);
    lbl_twmFontMissing->setText(Texts::tr("The font \"%1\" is not installed; the text is drawn with \"%2\".")
                                    .arg(name, DrawnFontFamily(name)));
    lbl_twmFontMissing->setVisible(true);
}

// Skips index -1, the placeholder (whose data is empty) and changes made while the binder writes.
// The name and BuildText go into one edit.
void TWatermarkPage::FontChosen(int index) {
    const QString family = cbb_twmFont->itemData(index).toString();
    if (index < 0 || family.isEmpty() || FBinder->Writing())
        return;
    FBinder->Edit([&](TConversionSettings& s) {
        s.Watermark.Text.TextInfo.FontName = family;
        BuildText(s.Watermark);
    });
}

// EdgeEnable goes through TextUpdateField, so switching it also runs BuildText. Colour and
// thickness use the plain field. The controls are enabled only while EdgeEnable is set, and the
// slider and spin box share EdgeThickness.
QWidget* TWatermarkPage::BuildEdgeSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_twmEdge"));
    auto* grid = PageGrid(sheet);
    cb_twmEdge = PageCheck(Texts::tr("Enabled"), QStringLiteral("cb_twmEdge"), sheet);
    grid->addWidget(cb_twmEdge, 0, 0, 1, 4);
    auto* controls = new QWidget(sheet);
    auto* rows = new QGridLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setColumnStretch(1, 1);
    btn_twmEdgeColor = PageColorButton(QStringLiteral("btn_twmEdgeColor"), controls);
    tkb_twmThickness = PageSlider(QStringLiteral("tkb_twmThickness"), controls);
    edt_twmThickness = PageSpin(QStringLiteral("edt_twmThickness"), controls);
    rows->addWidget(PageLabel(Texts::tr("Color:"), btn_twmEdgeColor, controls), 0, 0);
    rows->addWidget(btn_twmEdgeColor, 0, 1, Qt::AlignLeft);
    rows->addWidget(PageLabel(Texts::tr("Thickness:"), tkb_twmThickness, controls), 1, 0);
    rows->addWidget(tkb_twmThickness, 1, 1);
    rows->addWidget(edt_twmThickness, 1, 2);
    rows->addWidget(Unit(QStringLiteral("%"), controls), 1, 3);
    grid->addWidget(controls, 1, 0, 1, 4);
    grid->setRowStretch(2, 1);

    const auto watermark = [](TConversionSettings& s) -> void* { return &s.Watermark; };
    FBinder->Bind(cb_twmEdge, {TextUpdateField("EdgeEnable"), watermark});
    FBinder->EnableWhen(controls,
                        [](const TConversionSettings& s) { return s.Watermark.Text.TextInfo.EdgeEnable; });
    FBinder->BindColor(btn_twmEdgeColor, TextInfoField("EdgeColor"), Texts::tr("Color:"));
    FBinder->Bind(tkb_twmThickness, TextInfoField("EdgeThickness"));
    FBinder->Bind(edt_twmThickness, TextInfoField("EdgeThickness"));
    return sheet;
}

// Each shadow control writes the text watermark's Shadow record, except the switch, which is a
// field of the text record itself.
QWidget* TWatermarkPage::BuildShadowSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_twmShadow"));
    auto* grid = PageGrid(sheet);
    cb_twmShadow = PageCheck(Texts::tr("Enabled"), QStringLiteral("cb_twmShadow"), sheet);
    grid->addWidget(cb_twmShadow, 0, 0, 1, 4);
    auto* controls = new QWidget(sheet);
    auto* rows = new QGridLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setColumnStretch(4, 1);
    cb_twmShadowColor = PageColorButton(QStringLiteral("cb_twmShadowColor"), controls);
    edt_twmShadowAngle = PageSpin(QStringLiteral("edt_twmShadowAngle"), controls);
    edt_twmShadowAngle->setSingleStep(5);
    edt_twmShadowAngle->setWrapping(true); // up from 360 is 0, down from 0 is 360
    edt_twmShadowDistance = PageSpin(QStringLiteral("edt_twmShadowDistance"), controls);
    edt_twmShadowBlur = PageSpin(QStringLiteral("edt_twmShadowBlur"), controls);
    tkb_twmShadowOpacity = PageSlider(QStringLiteral("tkb_twmShadowOpacity"), controls);
    edt_twmShadowOpacity = PageSpin(QStringLiteral("edt_twmShadowOpacity"), controls);
    rows->addWidget(PageLabel(Texts::tr("Color:"), cb_twmShadowColor, controls), 0, 0);
    rows->addWidget(cb_twmShadowColor, 0, 1, Qt::AlignLeft);
    rows->addWidget(PageLabel(Texts::tr("Angle:"), edt_twmShadowAngle, controls), 1, 0);
    rows->addWidget(edt_twmShadowAngle, 1, 1);
    rows->addWidget(PageLabel(Texts::tr("Distance:"), edt_twmShadowDistance, controls), 1, 2);
    rows->addWidget(edt_twmShadowDistance, 1, 3);
    rows->addWidget(PageLabel(Texts::tr("Blur:"), edt_twmShadowBlur, controls), 2, 0);
    rows->addWidget(edt_twmShadowBlur, 2, 1);
    auto* opacity = new QHBoxLayout;
    opacity->addWidget(tkb_twmShadowOpacity, 1);
    opacity->addWidget(edt_twmShadowOpacity);
    opacity->addWidget(Unit(QStringLiteral("%"), controls));
    rows->addWidget(PageLabel(Texts::tr("Opacity:"), tkb_twmShadowOpacity, controls), 3, 0);
    rows->addLayout(opacity, 3, 1, 1, 4);
    grid->addWidget(controls, 1, 0, 1, 4);
    grid->setRowStretch(2, 1);

    // Static, so one spec is built on the first call and its address stays valid for every binding
    // made with it; it is therefore not stored with Keep.
    static const TFieldSpec hasShadow =
        SwitchField(&TTextWatermarkInfo::HasShadow, QStringLiteral("HasShadow"));
    FBinder->Bind(cb_twmShadow,
                  {&hasShadow, [](TConversionSettings& s) -> void* { return &s.Watermark.Text; }});
    FBinder->EnableWhen(controls, [](const TConversionSettings& s) { return s.Watermark.Text.HasShadow; });
    const TRecordSpec& shadow = ShadowInfoSpec();
    FBinder->BindColor(cb_twmShadowColor, ShadowField(shadow.Field(QStringLiteral("Color"))),
                       Texts::tr("Color:"));
    FBinder->Bind(edt_twmShadowAngle, ShadowField(shadow.Field(QStringLiteral("Angle"))));
    FBinder->Bind(edt_twmShadowDistance, ShadowField(shadow.Field(QStringLiteral("Distance"))));
    // The blur box shows tenths of the blur radius.
    const TFieldSpec* blur = shadow.Field(QStringLiteral("Blur"));
    // The copy turns the float radius into whole tenths, with the limits scaled to match: a stored
    // 2.5 shows 25, and typing 37 stores 3.7. std::lround rounds halves away from zero, so a
    // stored 0.25 shows 3.
    TFieldSpec tenths = *blur;
    tenths.Type = TFieldType::Int;
    tenths.Min = blur->Min * 10;
    tenths.Max = blur->Max * 10;
    tenths.Get = [blur](const void* r) { return QVariant(int(std::lround(blur->Get(r).toDouble() * 10))); };
    tenths.Set = [blur](void* r, const QVariant& v) { blur->Set(r, float(v.toInt() / 10.0)); };
    // The box is bound to the kept copy of the spec, not to the Blur field itself.
    FBinder->Bind(edt_twmShadowBlur, ShadowField(Keep(std::move(tenths))));
    FBinder->Bind(tkb_twmShadowOpacity, ShadowField(shadow.Field(QStringLiteral("Opacity"))));
    FBinder->Bind(edt_twmShadowOpacity, ShadowField(shadow.Field(QStringLiteral("Opacity"))));
    return sheet;
}

// The flag and BuildText run in one edit, so switching on with no lines at all leaves the text
// watermark off, and switching on with only empty lines brings in the start text.
void TWatermarkPage::TextEnableClicked(bool on) {
    FBinder->Edit([on](TConversionSettings& s) {
        s.Watermark.TextEnabled = on;
        BuildText(s.Watermark);
    });
}

// The rules: a disabled text is left alone, an empty list switches the text off, and any line with
// text keeps the lines as they are. A list of only empty lines, such as {"", ""}, becomes the
// single line kStartText.
void TWatermarkPage::BuildText(TWatermarkSettings& watermark) {
    if (!watermark.TextEnabled)
        return;
    QStringList& lines = watermark.Text.TextInfo.Text;
    if (lines.isEmpty()) {
        watermark.TextEnabled = false;
        return;
    }
    for (const QString& line : lines)
        if (!line.isEmpty())
            return;
    lines = QStringList{QString::fromLatin1(kStartText)};
}

// Reads the model's current settings: "Image, Text" when both are on, else the one that is on,
// else "None".
QString TWatermarkPage::Summary() const {
    const TWatermarkSettings& w = FModel->Settings().Watermark;
    if (w.ImageEnabled && w.TextEnabled)
        return Texts::tr("Image") + QStringLiteral(", ") + Texts::tr("Text");
    if (w.ImageEnabled)
        return Texts::tr("Image");
    if (w.TextEnabled)
        return Texts::tr("Text");
    return Texts::tr("None");
}
