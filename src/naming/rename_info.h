// The rename settings kept in a profile: the preset, the pattern of wildcards and
// whether the rename page shows its pattern editor.
#pragma once

#include <QString>
#include <cstdint>

struct TRenameInfo {
    int32_t Index = 1; // 0 "Custom", 1 "Original Name", 2 "Original Name + Counter"
    QString Wild = QStringLiteral("{Original_Name}"); // the pattern used by "Custom"
    bool IsAdvance = false;                           // the pattern editor is shown

    bool operator==(const TRenameInfo&) const = default;
};
