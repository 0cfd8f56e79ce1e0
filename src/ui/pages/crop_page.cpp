/*
 * Builds the crop page: an Enable check box over a body with Auto and Manual toggles and a stacked
 * widget of two sheets. The auto sheet holds the ratio list, the custom width-by-height boxes and
 * the orientation buttons; the manual sheet holds four percent boxes and a Reset button. Widgets
 * write through a TFieldBinder into the Crop member of the model's settings. Follow callbacks put
 * the settings back into the toggles, the sheet index, the ratio list, the visibility of the
 * custom boxes and the orientation buttons. The ratio list writes through RatioChosen, which also
 * copies the preset's width and height. Summary formats the current crop settings.
 */
#include "ui/pages/crop_page.h"

#include "batch/conversion_settings.h"
#include "engine/texts.h"
#include "settings/watermark_option_specs.h"
#include "ui/language.h"
#include "ui/pages/page_parts.h"
#include "ui/settings/field_binder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list index of the "Custom" ratio: only there are the width and height boxes shown, and only
// there does RatioChosen leave them as they are.
constexpr int kCustomRatio = 0;

// A field of the auto crop table whose record is Crop.Auto, for the boxes bound straight to it.
TSettingsField AutoField(const char* name) {
    return {CropAutoInfoSpec().Field(QLatin1String(name)),
            [](TConversionSettings& s) -> void* { return &s.Crop.Auto; }};
}

// A side of the manual rectangle; left + width and top + height never pass 100.
TFieldSpec RectSide(int TCropManualInfo::*member, const char* name) {
    // Keeps the table field's name, type and range, and replaces its Get and Set with ones that
    // work on the member pointer passed in.
    TFieldSpec field = *CropManualInfoSpec().Field(QLatin1String(name));
    field.Get = [member](const void* record) {
        return QVariant(static_cast<const TCropManualInfo*>(record)->*member);
    };
    field.Set = [member](void* record, const QVariant& value) {
        auto& rect = *static_cast<TCropManualInfo*>(record);
        rect.*member = value.toInt();
        // Width and Height are clamped after every side is written. Setting Left to 30 while Width
        // is 80 leaves Width at 70, and setting Width to 90 while Left is 30 stores 70.
        rect.Width = std::min(rect.Width, 100 - rect.Left);
        rect.Height = std::min(rect.Height, 100 - rect.Top);
    };
    return field;
}

// A spin box that shows its number with a " %" suffix; its range comes only from what it is later
// bound to.
QSpinBox* PercentBox(const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}

// The predicate for EnableWhen: the page body is enabled only while cropping is on.
bool CropOn(const TConversionSettings& s) {
    return s.Crop.Enabled;
}

} // namespace

TCropPage::TCropPage(TSettingsModel* model, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)) {
    setObjectName(QStringLiteral("pg_crop"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(Texts::tr("Crop"), this);
    group->setObjectName(QStringLiteral("gp_crop"));
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(10, 16, 10, 10);

    cb_cropEnable = PageCheck(Texts::tr("Enable"), QStringLiteral("cb_cropEnable"), group);
    layout->addWidget(cb_cropEnable);
    auto* body = new QWidget(group);
    auto* sheets = new QVBoxLayout(body);
    sheets->setContentsMargins(0, 0, 0, 0);
    auto* modes = new QHBoxLayout;
    btn_cropAuto = PageToggle(Texts::tr("Auto"), QStringLiteral("btn_cropAuto"), body);
    btn_cropManual = PageToggle(Texts::tr("Manual"), QStringLiteral("btn_cropManual"), body);
    // Ids 0 and 1 are what idClicked reports and what the Follow callback below checks. They match
    // the stack indexes: 0 is Auto and 1 is Manual.
    FMode = new QButtonGroup(this);
    FMode->addButton(btn_cropAuto, 0);
    FMode->addButton(btn_cropManual, 1);
    modes->addWidget(btn_cropAuto);
    modes->addWidget(btn_cropManual);
    modes->addStretch(1);
    sheets->addLayout(modes);
    pgcl_crop = new QStackedWidget(body);
    pgcl_crop->setObjectName(QStringLiteral("pgcl_crop"));
    // The auto sheet must be added first and the manual sheet second, because the sheet index is
    // taken from Crop.Manual as 0 or 1.
    pgcl_crop->addWidget(BuildAutoSheet());
    pgcl_crop->addWidget(BuildManualSheet());
    sheets->addWidget(pgcl_crop);
    layout->addWidget(body, 1);

    // A function-local static is built once and shared by every page. Its address goes into the
    // bound field.
    static const TFieldSpec enabled = SwitchField(&TCropSettings::Enabled, QStringLiteral("Enabled"));
    FBinder->Bind(cb_cropEnable, {&enabled, [](TConversionSettings& s) -> void* { return &s.Crop; }});
    // Disabling the body disables the toggles and both sheets at once while cropping is off. The
    // Enable box stays outside the body, so it is always usable.
    FBinder->EnableWhen(body, CropOn);
    connect(FMode, &QButtonGroup::idClicked, this, [this](int manual) {
        // Only the Manual button, id 1, sets manual mode; any other id writes false.
        FBinder->Edit([manual](TConversionSettings& s) { s.Crop.Manual = manual == 1; });
    });
    // Runs with the current settings, so a change made elsewhere also checks the right toggle and
    // turns to the matching sheet.
    FBinder->Follow(pgcl_crop, [this](const TConversionSettings& s) {
        FMode->button(s.Crop.Manual ? 1 : 0)->setChecked(true);
        pgcl_crop->setCurrentIndex(s.Crop.Manual ? 1 : 0);
    });
}

QWidget* TCropPage::BuildAutoSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_cropAuto"));
    auto* grid = PageGrid(sheet);
    cbb_cropRatio = PageCombo(QStringLiteral("cbb_cropRatio"), sheet);
    FCustom = new QWidget(sheet);
    auto* custom = new QHBoxLayout(FCustom);
    custom->setContentsMargins(0, 0, 0, 0);
    edt_cropAutoW = new QSpinBox(FCustom);
    edt_cropAutoW->setObjectName(QStringLiteral("edt_cropAutoW"));
    edt_cropAutoH = new QSpinBox(FCustom);
    edt_cropAutoH->setObjectName(QStringLiteral("edt_cropAutoH"));
    custom->addWidget(edt_cropAutoW);
    custom->addWidget(new QLabel(QStringLiteral("X"), FCustom));
    custom->addWidget(edt_cropAutoH);
    custom->addStretch(1);
    grid->addWidget(PageLabel(Texts::tr("Crop Ratio:"), cbb_cropRatio, sheet), 0, 0);
    grid->addWidget(cbb_cropRatio, 0, 1);
    grid->addWidget(FCustom, 1, 1);

    const TFieldSpec* orientation = CropAutoInfoSpec().Field(QStringLiteral("Orientation"));
    // Each caption is the translated text of the Orientation field's item at that enum value. The
    // button ids below use the same values, so a clicked id can be stored straight into
    // Crop.Auto.Orientation.
    cb_cropFit = new QRadioButton(TranslateItemText(orientation->Items[coFit].Text), sheet);
    cb_cropFit->setObjectName(QStringLiteral("cb_cropFit"));
    cb_cropHorizontal = new QRadioButton(TranslateItemText(orientation->Items[coHorizontal].Text), sheet);
    cb_cropHorizontal->setObjectName(QStringLiteral("cb_cropHorizontal"));
    cb_cropVertical = new QRadioButton(TranslateItemText(orientation->Items[coVertical].Text), sheet);
    cb_cropVertical->setObjectName(QStringLiteral("cb_cropVertical"));
    FOrientation = new QButtonGroup(this);
    FOrientation->addButton(cb_cropFit, coFit);
    FOrientation->addButton(cb_cropHorizontal, coHorizontal);
    FOrientation->addButton(cb_cropVertical, coVertical);
    auto* turns = new QVBoxLayout;
    for (QRadioButton* button : {cb_cropFit, cb_cropHorizontal, cb_cropVertical})
        turns->addWidget(button);
    grid->addWidget(new QLabel(Texts::tr("Crop Orientation:"), sheet), 2, 0, Qt::AlignTop);
    grid->addLayout(turns, 2, 1);
    grid->setRowStretch(3, 1);

    // A ratio of the list sets the ratio itself; "Custom" shows the two boxes.
    for (const TChoiceItem& item : AutoField("RatioIdx").Spec->Items)
        cbb_cropRatio->addItem(TranslateItemText(item.Text));
    FBinder->Follow(cbb_cropRatio, [this](const TConversionSettings& s) {
        // Without the blocker, setting the index would emit currentIndexChanged and call
        // RatioChosen, writing back the value just read.
        const QSignalBlocker block(cbb_cropRatio);
        cbb_cropRatio->setCurrentIndex(s.Crop.Auto.RatioIdx);
    });
    // The ratio list is not bound through the binder, because choosing a preset also writes
    // ScaleWidth and ScaleHeight.
    connect(cbb_cropRatio, &QComboBox::currentIndexChanged, this, &TCropPage::RatioChosen);
    FBinder->Bind(edt_cropAutoW, AutoField("ScaleWidth"));
    FBinder->Bind(edt_cropAutoH, AutoField("ScaleHeight"));
    FBinder->Follow(FCustom, [this](const TConversionSettings& s) {
        // The custom boxes are shown only at the Custom index. With a preset, the preset's width
        // and height are still stored but not shown.
        FCustom->setVisible(s.Crop.Auto.RatioIdx == kCustomRatio);
    });
    FBinder->Follow(cb_cropFit, [this](const TConversionSettings& s) {
        // Blocks the whole group so that checking a button here does not reach the idClicked
        // handler, which would write back.
        const QSignalBlocker block(FOrientation);
        FOrientation->button(s.Crop.Auto.Orientation)->setChecked(true);
    });
    connect(FOrientation, &QButtonGroup::idClicked, this, [this](int orientation) {
        FBinder->Edit([orientation](TConversionSettings& s) {
            // The button id is cast to the orientation enum; the ids are the enum values set
            // above.
            s.Crop.Auto.Orientation = TCropOrientation(orientation);
        });
    });
    return sheet;
}

QWidget* TCropPage::BuildManualSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pg_cropManual"));
    auto* grid = PageGrid(sheet);
    edt_cropLeft = PercentBox(QStringLiteral("edt_cropLeft"), sheet);
    edt_cropTop = PercentBox(QStringLiteral("edt_cropTop"), sheet);
    edt_cropWidth = PercentBox(QStringLiteral("edt_cropWidth"), sheet);
    edt_cropHeight = PercentBox(QStringLiteral("edt_cropHeight"), sheet);
    grid->addWidget(PageLabel(Texts::tr("Left:"), edt_cropLeft, sheet), 0, 0);
    grid->addWidget(edt_cropLeft, 0, 1);
    grid->addWidget(PageLabel(Texts::tr("Top:"), edt_cropTop, sheet), 0, 2);
    grid->addWidget(edt_cropTop, 0, 3);
    grid->addWidget(PageLabel(Texts::tr("Width:"), edt_cropWidth, sheet), 1, 0);
    grid->addWidget(edt_cropWidth, 1, 1);
    grid->addWidget(PageLabel(Texts::tr("Height:"), edt_cropHeight, sheet), 1, 2);
    grid->addWidget(edt_cropHeight, 1, 3);
    btn_cropReset = new QPushButton(Texts::tr("Reset"), sheet);
    btn_cropReset->setObjectName(QStringLiteral("btn_cropReset"));
    grid->addWidget(btn_cropReset, 2, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(3, 1);

    // Each side gets a clamping spec from RectSide, built once as a function-local static and
    // shared by every page.
    static const TFieldSpec left = RectSide(&TCropManualInfo::Left, "Left");
    static const TFieldSpec top = RectSide(&TCropManualInfo::Top, "Top");
    static const TFieldSpec width = RectSide(&TCropManualInfo::Width, "Width");
    static const TFieldSpec height = RectSide(&TCropManualInfo::Height, "Height");
    // All four boxes have Crop.Rect as their record, so RectSide's Set can clamp against the whole
    // rectangle.
    const auto rect = [](TConversionSettings& s) -> void* { return &s.Crop.Rect; };
    FBinder->Bind(edt_cropLeft, {&left, rect});
    FBinder->Bind(edt_cropTop, {&top, rect});
    FBinder->Bind(edt_cropWidth, {&width, rect});
    FBinder->Bind(edt_cropHeight, {&height, rect});
    connect(btn_cropReset, &QPushButton::clicked, this,
            [this] { FBinder->Edit([](TConversionSettings& s) { s.Crop.Rect = TCropManualInfo(); }); });
    return sheet;
}

// Index -1 comes when the list has no current item, and it is ignored. The call also returns early
// while the binder reports that it is writing, so a value being put into the list is not edited
// again.
void TCropPage::RatioChosen(int index) {
    if (index < 0 || FBinder->Writing())
        return;
    FBinder->Edit([index](TConversionSettings& s) {
        TCropAutoInfo& crop = s.Crop.Auto;
        crop.RatioIdx = index;
        // Only a preset that lies inside kCropRatios copies its width and height, for example
        // kCropRatios[2] at index 2. Custom, and any index past the table, set RatioIdx alone and
        // keep the stored width and height.
        if (index != kCustomRatio && index < int(std::size(kCropRatios))) {
            crop.ScaleWidth = kCropRatios[index].ScaleWidth;
            crop.ScaleHeight = kCropRatios[index].ScaleHeight;
        }
    });
}

// Returns "None" when cropping is off. Manual mode lists Left and Top as plain numbers and Width
// and Height with '%'. Auto mode gives the ratio as "W X H" and then the orientation. Every part
// after the first follows a carriage return.
QString TCropPage::Summary() const {
    const TCropSettings& crop = FModel->Settings().Crop;
    if (!crop.Enabled)
        return Texts::tr("None");
    const QString line = QStringLiteral("\r");
    if (crop.Manual)
        return Texts::tr("Manual") + line + Texts::tr("Left") + QStringLiteral(": ") +
               QString::number(crop.Rect.Left) + line + Texts::tr("Top") + QStringLiteral(": ") +
               QString::number(crop.Rect.Top) + line + Texts::tr("Width") + QStringLiteral(": ") +
               QString::number(crop.Rect.Width) + u'%' + line + Texts::tr("Height") + QStringLiteral(": ") +
               QString::number(crop.Rect.Height) + u'%';
    // The names are in Fit, Horizontal, Vertical order and are indexed by the stored Orientation
    // value.
    static const char* const kTurns[] = {QT_TRANSLATE_NOOP("Vantrel", "Fit"),
                                         QT_TRANSLATE_NOOP("Vantrel", "Horizontal"),
                                         QT_TRANSLATE_NOOP("Vantrel", "Vertical")};
    return Texts::tr("Auto") + line + Texts::tr("Ratio") + QStringLiteral(": ") +
           QString::number(crop.Auto.ScaleWidth) + QStringLiteral(" X ") +
           QString::number(crop.Auto.ScaleHeight) + line + Texts::tr("Orientation") + QStringLiteral(": ") +
           Texts::tr(kTurns[crop.Auto.Orientation]);
}
