// What a settings page may show of the picture selected in the image list: the rename
// page's example name and the border page's conversion between pixel and percent. The
// window answers it from its list; pages never keep a copy.
#pragma once

#include "engine/image_params.h"

#include <QSize>
#include <QString>
#include <functional>

struct TSelectedPicture {
    QString File;             // empty: nothing is selected
    int Position = -1;        // its place in the list
    QSize SourceSize;         // as its header gave it
    TImageParams Params;      // its header's read parameters (the name wildcards)
    TImageParams FirstParams; // those of the list's first entry

    bool IsNull() const { return File.isEmpty(); }
};

using TSelectedPictureSource = std::function<TSelectedPicture()>;
