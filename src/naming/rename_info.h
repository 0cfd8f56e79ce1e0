// The rename request: a pattern of wildcards. Grows with the wildcard engine.
#pragma once

#include <QString>

struct TRenameInfo {
    QString Pattern;
};
