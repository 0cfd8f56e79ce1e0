// The table of the metadata choice (TMetadataInfo): what outputs keep of their
// sources' EXIF, IPTC, XMP and ICC data.
#pragma once

#include "engine/metadata_info.h"
#include "settings/option_table.h"

const TRecordSpec& MetadataRecordSpec();
