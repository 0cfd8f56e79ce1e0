// The table of the rename record (TRenameInfo).
#pragma once

#include "naming/rename_info.h"
#include "settings/option_table.h"

const TRecordSpec& RenameRecordSpec();
