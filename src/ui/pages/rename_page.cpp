/*
 * Builds the Rename page: a preset list, a link that shows or hides a pattern editor with a
 * wildcard menu button, and an example of the output name with a line for problems. The preset
 * list and the pattern box are bound through FBinder to two field specs whose setters keep Index,
 * Wild and IsAdvance consistent with each other. Every settings change reaches ShowExample through
 * OnChange, and SelectionChanged lets the owner refresh the example when the chosen picture
 * changes.
 */
#include "ui/pages/rename_page.h"

#include "batch/conversion_settings.h"
#include "batch/preview_builder.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "naming/output_list.h"
#include "naming/picture_info_manager.h"
#include "settings/naming_option_specs.h"
#include "ui/language.h"
#include "ui/pages/page_parts.h"
#include "ui/pages/wildcard_menu.h"
#include "ui/settings/field_binder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The example shows at most this many characters.
constexpr int kExampleLength = 40;

TRenameInfo& Rename(void* record) {
    return *static_cast<TRenameInfo*>(record);
}
const TRenameInfo& Rename(const void* record) {
    return *static_cast<const TRenameInfo*>(record);
}

// The preset list: a preset other than "Custom" sets its pattern; "Custom" shows the
// pattern editor.
TFieldSpec PresetField() {
    TFieldSpec field = *RenameRecordSpec().Field(QStringLiteral("Index"));
    // Choosing Custom opens the pattern editor and keeps the typed pattern; choosing any other
    // preset replaces Wild with that preset's pattern.
    field.Set = [](void* record, const QVariant& value) {
        TRenameInfo& rename = Rename(record);
        rename.Index = value.toInt();
        if (rename.Index == rnPattern)
            rename.IsAdvance = true;
        else
            rename.Wild = TRenamePage::PresetPattern(rename.Index);
    };
    return field;
}

// The pattern: a pattern that is no longer its preset's makes the preset "Custom".
TFieldSpec PatternField() {
    TFieldSpec field = *RenameRecordSpec().Field(QStringLiteral("Wild"));
    field.Get = [](const void* record) { return QVariant(Rename(record).Wild); };
    field.Set = [](void* record, const QVariant& value) {
        TRenameInfo& rename = Rename(record);
        rename.Wild = value.toString();
        // An edit that leaves the preset's pattern turns the preset into Custom. For example, with
        // the name-and-counter preset, appending a letter sets Index to rnPattern, while an edit
        // that ends equal to the preset's pattern leaves the preset chosen.
        if (rename.Index != rnPattern && rename.Wild != TRenamePage::PresetPattern(rename.Index))
            rename.Index = rnPattern;
    };
    return field;
}

void* RenameRecord(TConversionSettings& s) {
    return &s.Rename;
}

// The pattern of the settings' preset, as the summary and the example show it.
QString ShownPattern(const TRenameInfo& rename) {
    // For a preset other than Custom the text comes from the preset itself, so it does not depend
    // on what Wild holds.
    return rename.Index == rnPattern ? rename.Wild : TRenamePage::PresetPattern(rename.Index);
}

} // namespace

QString TRenamePage::PresetPattern(int preset) {
    // A manager is built on each call and the wildcard texts are read from its info table;
    // rnOriginalCounter joins the original-name wildcard, an underscore and the counter wildcard.
    const TZoPictureInfoManager wildcards;
    const QString name = wildcards.info[wcOriginalName].strWildcat;
    switch (preset) {
    case rnOriginal:
        return name;
    case rnOriginalCounter:
        return name + u'_' + wildcards.info[wcCounter].strWildcat;
    default:
        // rnPattern and any unknown preset give an empty pattern.
        return {};
    }
}

TRenamePage::TRenamePage(TSettingsModel* model, TSelectedPictureSource selected, QWidget* parent)
    : QWidget(parent), FModel(model), FBinder(new TFieldBinder(model, this)), FSelected(std::move(selected)) {
    setObjectName(QStringLiteral("pg_Rename"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(Texts::tr("Rename"), this);
    group->setObjectName(QStringLiteral("gp_rename"));
    outer->addWidget(group);
    auto* grid = PageGrid(group);
    grid->setContentsMargins(10, 16, 10, 10);

    cbb_Preset = PageCombo(QStringLiteral("cbb_Preset"), group);
    grid->addWidget(PageLabel(Texts::tr("Preset:"), cbb_Preset, group), 0, 0);
    grid->addWidget(cbb_Preset, 0, 1);
    // The text is left empty here; the Follow on gp_renameAdvance sets it from IsAdvance.
    llbl_renameAdvance = PageLink(QString(), QStringLiteral("llbl_renameAdvance"), group);
    grid->addWidget(llbl_renameAdvance, 1, 0, 1, 2, Qt::AlignLeft);

    gp_renameAdvance = new QWidget(group);
    gp_renameAdvance->setObjectName(QStringLiteral("gp_renameAdvance"));
    auto* pattern = new QGridLayout(gp_renameAdvance);
    pattern->setContentsMargins(0, 0, 0, 0);
    pattern->setColumnStretch(1, 1);
    edt_renameText = new QLineEdit(gp_renameAdvance);
    edt_renameText->setObjectName(QStringLiteral("edt_renameText"));
    btn_renameAdvance = new QToolButton(gp_renameAdvance);
    btn_renameAdvance->setObjectName(QStringLiteral("btn_renameAdvance"));
    btn_renameAdvance->setText(QStringLiteral("+"));
    btn_renameAdvance->setToolTip(Texts::tr("Insert a wildcard"));
    btn_renameAdvance->setFocusPolicy(Qt::StrongFocus);
    pattern->addWidget(PageLabel(Texts::tr("Pattern:"), edt_renameText, gp_renameAdvance), 0, 0);
    pattern->addWidget(edt_renameText, 0, 1);
    pattern->addWidget(btn_renameAdvance, 0, 2);
    grid->addWidget(gp_renameAdvance, 2, 0, 1, 2);
    // The wildcard menu is filled again on each click of the + button, not here.
    skpm_wildcard = new QMenu(this);
    skpm_wildcard->setObjectName(QStringLiteral("skpm_wildcard"));

    lbl_RenamePreview = new QLabel(group);
    lbl_RenamePreview->setObjectName(QStringLiteral("lbl_RenamePreview"));
    lbl_RenamePreview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MarkDynamicText(lbl_RenamePreview);
    grid->addWidget(PageLabel(Texts::tr("Output name:"), lbl_RenamePreview, group), 3, 0);
    grid->addWidget(lbl_RenamePreview, 3, 1);
    lbl_renameProblem = new QLabel(group);
    lbl_renameProblem->setObjectName(QStringLiteral("lbl_renameProblem"));
    lbl_renameProblem->setWordWrap(true);
    lbl_renameProblem->setStyleSheet(QStringLiteral("color: #b3261e;"));
    MarkDynamicText(lbl_renameProblem);
    grid->addWidget(lbl_renameProblem, 4, 1);
    grid->setRowStretch(5, 1);

    // The specs are static so they outlive every binding that keeps their addresses.
    static const TFieldSpec preset = PresetField();
    static const TFieldSpec patternField = PatternField();
    FBinder->Bind(cbb_Preset, {&preset, RenameRecord});
    FBinder->Bind(edt_renameText, {&patternField, RenameRecord});
    // The editor's visibility and the link's text follow IsAdvance in the settings rather than the
    // link's own state, so choosing Custom in the preset list also opens the editor.
    FBinder->Follow(gp_renameAdvance, [this](const TConversionSettings& s) {
        gp_renameAdvance->setVisible(s.Rename.IsAdvance);
        SetTrText(llbl_renameAdvance, AdvancedLinkText(s.Rename.IsAdvance));
    });
    connect(llbl_renameAdvance, &QPushButton::clicked, this, [this] {
        FBinder->Edit([](TConversionSettings& s) {
            // Before the editor opens on a preset, that preset's pattern is copied into Wild, so
            // the editor starts from what the preset produces and not from an older typed pattern.
            if (s.Rename.Index != rnPattern)
                s.Rename.Wild = PresetPattern(s.Rename.Index);
            s.Rename.IsAdvance = !s.Rename.IsAdvance;
        });
    });
    connect(btn_renameAdvance, &QToolButton::clicked, this, [this] {
        FillWildcardMenu(skpm_wildcard, TWildcardMenuKind::Rename, [this](const QString& token) {
            // The whole edited text goes through patternField.Set, so inserting a wildcard into a
            // preset's pattern also switches the preset to Custom.
            InsertAtCaret(edt_renameText, token);
            const QString text = edt_renameText->text();
            FBinder->Edit([&](TConversionSettings& s) { patternField.Set(&s.Rename, text); });
        });
        skpm_wildcard->popup(btn_renameAdvance->mapToGlobal(btn_renameAdvance->rect().topRight()));
    });
    FBinder->OnChange([this](const TConversionSettings& s) { ShowExample(s); });
}

void TRenamePage::SelectionChanged() {
    // The settings are unchanged; only the picture the example is built from has changed.
    ShowExample(FModel->Settings());
}

void TRenamePage::ShowExample(const TConversionSettings& s) {
    const QString ext = GetFormatExt(s.Format).toLower();
    const TRenamePatternCheck check = CheckRenamePattern(s.Rename.Index, s.Rename.Wild);
    // An empty pattern and a forbidden character each get their own message, and other results
    // leave the text empty. The label is shown only when the check is not Ok.
    lbl_renameProblem->setText(check == TRenamePatternCheck::Empty ? Texts::InvalidOutputName()
                               : check == TRenamePatternCheck::ForbiddenCharacter
                                   ? Texts::ForbiddenNameCharacters()
                                   : QString());
    lbl_renameProblem->setVisible(check != TRenamePatternCheck::Ok);
    QString example;
    const TSelectedPicture picture = FSelected ? FSelected() : TSelectedPicture();
    // Output into one document makes a single file, so the example is the document name. With no
    // selected picture, or with a bad pattern, the example falls back to the pattern itself
    // followed by a dot and the lower-cased extension.
    if (s.InOneDoc()) {
        example = s.Output().DocumentName + u'.' + ext;
    } else if (picture.IsNull() || check != TRenamePatternCheck::Ok) {
        example = ShownPattern(s.Rename) + u'.' + ext;
    } else {
        // The name the selected picture gets, wildcards and counter as a conversion
        // gives them.
        QString error;
        example =
            PlannedOutputName(s, picture.Position, picture.File, picture.Params, picture.FirstParams, &error);
        // A naming error from the planned name replaces any pattern message and makes the problem
        // line visible.
        if (!error.isEmpty()) {
            lbl_renameProblem->setText(error);
            lbl_renameProblem->setVisible(true);
        }
    }
    // Long names are cut for the label, and the tooltip keeps the whole name.
    lbl_RenamePreview->setText(CutText(example, kExampleLength));
    lbl_RenamePreview->setToolTip(example);
}

QString TRenamePage::Summary() const {
    const TConversionSettings& s = FModel->Settings();
    // This is the same text as the example's fallback: the preset's or the typed pattern, a dot
    // and the output format's lower-cased extension.
    return ShownPattern(s.Rename) + u'.' + GetFormatExt(s.Format).toLower();
}
