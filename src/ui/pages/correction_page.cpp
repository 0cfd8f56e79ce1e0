/*
 * Builds the corrections page: four rows of slider, spin box and Reset button, then an effect
 * list, all bound through a TFieldBinder to the Correction member of the model's settings.
 * Brightness, contrast, saturation and grayscale use the fields of CorrectionSpec as they are. The
 * sharpen/blur row uses a field built here whose Get and Set go through SharpenBlurTrack and
 * SetSharpenBlurTrack. That field remembers the last value set in FSharpenBlurChosen, so
 * SharpenBlurShown can show it back while the record still holds what it produced. Summary reads
 * the model's current settings and lists only the entries that are not zero.
 */
#include "ui/pages/correction_page.h"

#include "batch/conversion_settings.h"
#include "engine/texts.h"
#include "settings/correction_track.h"
#include "settings/edit_option_specs.h"
#include "ui/pages/page_parts.h"
#include "ui/settings/field_binder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>

namespace {
// The record locator every bound field of this page uses: the binder passes the whole settings and
// gets back the address of the correction part.
void* CorrectionRecord(TConversionSettings& s) {
    return &s.Correction;
}
// Turns the record pointer from CorrectionRecord back into the correction it points at, for the
// read side of the sharpen/blur field.
const TCorrectionInfo& Correction(const void* record) {
    return *static_cast<const TCorrectionInfo*>(record);
}
} // namespace

TCorrectionPage::TCorrectionPage(TSettingsModel* model, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)) {
    setObjectName(QStringLiteral("pg_correction"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(Texts::tr("Corrections"), this);
    group->setObjectName(QStringLiteral("gp_correction"));
    outer->addWidget(group);
    auto* grid = PageGrid(group);
    grid->setContentsMargins(10, 16, 10, 10);

    // The one track from sharpen (left) to blur (right).
    FSharpenBlur.Name = QStringLiteral("SharpenBlur");
    FSharpenBlur.Type = TFieldType::Int;
    // Sharpen takes the negative half of the track, so the left end is minus the Sharpen maximum.
    // The right end is the Blur maximum times ten, to give the ten track values per blur step; a
    // Blur maximum of 5, say, would make the right end 50.
    FSharpenBlur.Min = -CorrectionSpec().Field(QStringLiteral("Sharpen"))->Max;
    FSharpenBlur.Max = CorrectionSpec().Field(QStringLiteral("Blur"))->Max * 10;
    // Reads through SharpenBlurShown rather than SharpenBlurTrack, so a blur value chosen between
    // two record steps is shown as chosen and does not snap to its step.
    FSharpenBlur.Get = [this](const void* record) { return QVariant(SharpenBlurShown(Correction(record))); };
    FSharpenBlur.Set = [this](void* record, const QVariant& value) {
        // The choice is stored before the record is written, so that the next Get can compare the
        // record with what this value gives.
        FSharpenBlurChosen = value.toInt();
        SetSharpenBlurTrack(*static_cast<TCorrectionInfo*>(record), FSharpenBlurChosen);
    };

    // One reference to the table serves every field lookup below; a field name missing from the
    // table would give a null spec to AddTrack.
    const TRecordSpec& spec = CorrectionSpec();
    // Each call takes two grid rows, 2*row for the label and 2*row+1 for the controls, so the four
    // tracks fill grid rows 0 to 7.
    AddTrack(grid, 0, Texts::tr("Brightness:"), spec.Field(QStringLiteral("Brightness")), tkb_brightness,
             edt_brightness, btn_resetBrightness, QStringLiteral("brightness|resetBrightness"));
    AddTrack(grid, 1, Texts::tr("Contrast:"), spec.Field(QStringLiteral("Contrast")), tkb_contrast,
             edt_contrast, btn_resetcontrast, QStringLiteral("contrast|resetcontrast"));
    AddTrack(grid, 2, Texts::tr("Saturation:"), spec.Field(QStringLiteral("Saturation")), tkb_Saturation,
             edt_Saturation, btn_resetSaturation, QStringLiteral("Saturation|resetSaturation"));
    // Passes the page's own FSharpenBlur by address, so this row works through the
    // remembered-choice Get and Set and not through a table field.
    AddTrack(grid, 3, Texts::tr("Sharpen/Blur:"), &FSharpenBlur, tkb_Blur, edt_Blur, btn_ResetBlur,
             QStringLiteral("Blur|ResetBlur"));
    tkb_Blur->setToolTip(Texts::tr("Left sharpens, right blurs"));

    cbb_GrayScale = PageCombo(QStringLiteral("cbb_GrayScale"), group);
    cbb_GrayScale->addItem(Texts::tr("Original Photo"));
    cbb_GrayScale->addItem(Texts::tr("Grayscale"));
    cbb_GrayScale->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* effect = new QHBoxLayout;
    effect->setSpacing(10);
    effect->addWidget(PageLabel(Texts::tr("Effect:"), cbb_GrayScale, group));
    effect->addWidget(cbb_GrayScale);
    effect->addStretch(1);
    // Row 8 is a 6-pixel gap below the four tracks, row 9 holds the effect row and row 10 takes
    // any spare height. Adding a track would need these rows moved down.
    grid->setRowMinimumHeight(8, 6);
    grid->addLayout(effect, 9, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    grid->setRowStretch(10, 1);
    FBinder->Bind(cbb_GrayScale, {spec.Field(QStringLiteral("Grayscale")), CorrectionRecord});
}

// Creates the row's three widgets and hands them back through the reference parameters into the
// page's members. `names` is split at '|': the first part names the slider and spin box and the
// second names the button. For example, "Blur|ResetBlur" gives tkb_Blur, edt_Blur and
// btn_ResetBlur.
void TCorrectionPage::AddTrack(QGridLayout* grid, int row, const QString& label, const TFieldSpec* field,
                               QSlider*& track, QSpinBox*& spin, QPushButton*& reset, const QString& names) {
    QWidget* parent = grid->parentWidget();
    track = PageSlider(QStringLiteral("tkb_") + names.section(u'|', 0, 0), parent);
    spin = PageSpin(QStringLiteral("edt_") + names.section(u'|', 0, 0), parent);
    reset = new QPushButton(Texts::tr("Reset"), parent);
    reset->setObjectName(QStringLiteral("btn_") + names.section(u'|', 1, 1));
    // The name over its track, so that the track keeps its length in every language.
    grid->addWidget(PageLabel(label, track, parent), 2 * row, 0, 1, 3);
    grid->addWidget(track, 2 * row + 1, 0);
    grid->addWidget(spin, 2 * row + 1, 1);
    grid->addWidget(reset, 2 * row + 1, 2);
    const TSettingsField bound{field, CorrectionRecord};
    // The slider and the spin box are bound to the same field and record, so both show and write
    // one value.
    FBinder->Bind(track, bound);
    FBinder->Bind(spin, bound);
    // A reset of a track already at 0 changes nothing, and is no change by hand either.
    connect(reset, &QPushButton::clicked, this, [this, bound] {
        // Reads through the field's Get, so the sharpen/blur row tests the value it shows rather
        // than the raw record.
        if (bound.Get(FModel->Settings()).toInt() != 0)
            FBinder->Edit([&](TConversionSettings& s) { bound.Set(s, 0); });
    });
}

// Applies the remembered choice to a copy of the record. When the copy equals the record, the
// record still holds what that choice produced, and the choice itself is returned. Otherwise the
// record was changed some other way, and its own track position is returned.
int TCorrectionPage::SharpenBlurShown(const TCorrectionInfo& correction) const {
    TCorrectionInfo chosen = correction;
    SetSharpenBlurTrack(chosen, FSharpenBlurChosen);
    return chosen == correction ? FSharpenBlurChosen : SharpenBlurTrack(correction);
}

QString TCorrectionPage::Summary() const {
    const TCorrectionInfo& c = FModel->Settings().Correction;
    QStringList entries;
    const auto add = [&](const char* name, int value) {
        entries << Texts::tr(name) + QStringLiteral(": ") + QString::number(value);
    };
    if (c.Brightness != 0)
        add(QT_TRANSLATE_NOOP("Vantrel", "Brightness"), c.Brightness);
    if (c.Contrast != 0)
        add(QT_TRANSLATE_NOOP("Vantrel", "Contrast"), c.Contrast);
    if (c.Saturation != 0)
        add(QT_TRANSLATE_NOOP("Vantrel", "Saturation"), c.Saturation);
    // Uses the shown track value: a positive value is listed as Blur, a negative one as Sharpen
    // with its absolute value, and zero is left out.
    const int track = SharpenBlurShown(c);
    if (track > 0)
        add(QT_TRANSLATE_NOOP("Vantrel", "Blur"), track);
    else if (track < 0)
        add(QT_TRANSLATE_NOOP("Vantrel", "Sharpen"), std::abs(track));
    if (c.Grayscale)
        entries << Texts::tr("Effect: GrayScale");
    // The entries are joined with a carriage return, one per line. "None" is returned when no
    // correction is set.
    return entries.isEmpty() ? Texts::tr("None") : entries.join(u'\r');
}
