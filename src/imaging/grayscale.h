// Conversion to grey levels.
#pragma once

#include <QImage>

namespace Imaging {

// Every pixel becomes the grey of its luma (ITU-R BT.601 weights 0.299, 0.587, 0.114,
// the weights JPEG itself uses), alpha kept. The layout stays what it was (a colour
// picture keeps its 4 bytes per pixel, so later steps such as a coloured border still
// have colour to paint with); Grayscale8 pictures come back unchanged. A picture
// handed over with std::move is changed in place, without a copy.
QImage ToGray(QImage image);

} // namespace Imaging
