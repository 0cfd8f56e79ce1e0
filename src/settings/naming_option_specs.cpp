/*
 * Describes the three fields of TRenameInfo (naming mode, custom pattern and pattern-editor
 * switch) in one table, built once and handed out by RenameRecordSpec.
 */
#include "settings/naming_option_specs.h"

#include <QCoreApplication>

namespace {
using F = TFieldType;

QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}

// The default Index of 1 is the second item, "original". The Min and Max of 0 for Wild are never
// consulted, because Parse does not range-check text.
const TRecordSpec& Spec() {
    // Built on first use: the item texts are translated, which needs the application.
    static const TRecordSpec spec{
        "TRenameInfo",
        "rename",
        "Rename",
        {MakeField(&TRenameInfo::Index, "Index", F::Choice, 1, 0, 2, "how output files are named",
                   {{"custom", tr("Custom")},
                    {"original", tr("Original Name")},
                    {"original-counter", tr("Original Name + Counter")}}),
         MakeField(&TRenameInfo::Wild, "Wild", F::Text, QStringLiteral("{Original_Name}"), 0, 0,
                   "the pattern of wildcards used by \"custom\""),
         MakeField(&TRenameInfo::IsAdvance, "IsAdvance", F::Bool, false, 0, 1,
                   "the rename page shows its pattern editor")}};
    return spec;
}
} // namespace

const TRecordSpec& RenameRecordSpec() {
    return Spec();
}
