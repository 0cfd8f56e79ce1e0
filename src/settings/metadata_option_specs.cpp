/*
 * Describes the single Metadata choice of TMetadataInfo for MetadataRecordSpec: its default, the
 * allowed indices 0 to 2 and, in that order, the command-line keys keep, strip and strip-location
 * with their translated page texts.
 */
#include "settings/metadata_option_specs.h"

#include <QCoreApplication>

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}
} // namespace

const TRecordSpec& MetadataRecordSpec() {
    // Built on first use: the item texts are translated, which needs the application.
    static const TRecordSpec spec{
        "TMetadataInfo",
        "metadata",
        "Metadata",
        {MakeField(&TMetadataInfo::Metadata, "Metadata", TFieldType::Choice, int(mcKeepAll), 0, 2,
                   "what outputs keep of the sources' metadata (EXIF, IPTC, XMP, ICC profile)",
                   {{"keep", tr("Keep all metadata")},
                    {"strip", tr("Remove all metadata")},
                    {"strip-location", tr("Remove location and personal fields")}})}};
    return spec;
}
