#include "operations/border_manager.h"

#include "imaging/canvas.h"
#include "operations/record_color.h"
#include "operations/size_math.h"

namespace {

// The left and top strips and the right and bottom strips come from one canvas step
// with the picture at (left, top): the same pixels as two steps (picture held against
// the right and bottom edges, then against the left and top), with one copy less.
bool PaintSides(QImage& picture, int left, int top, int right, int bottom, uint32_t color) {
    if (picture.isNull())
        return true;
    const int width = picture.width() + left + right;
    const int height = picture.height() + top + bottom;
    if (width == picture.width() && height == picture.height() && left == 0 && top == 0)
        return true;
    QImage framed = Imaging::CanvasAt(picture, width, height, left, top, RecordColorToRgb(color));
    if (framed.isNull())
        return false;
    picture = std::move(framed);
    return true;
}

} // namespace

TZoBorderManager& TZoBorderManager::Instance() {
    static TZoBorderManager manager;
    return manager;
}

void TZoBorderManager::BorderSides(const TBorderInfo& info, int width, int height, int& left, int& top,
                                   int& right, int& bottom) {
    GetBorderSides(info, width, height, left, top, right, bottom);
}

bool TZoBorderManager::ApplyBorder(TZoWorkImage& image, const TBorderInfo& info) const {
    if (!info.ApplyBorder || image.Bitmap.isNull())
        return true;
    int left, top, right, bottom;
    BorderSides(info, image.Bitmap.width(), image.Bitmap.height(), left, top, right, bottom);
    return PaintSides(image.Bitmap, left, top, right, bottom, info.Color);
}

bool TZoBorderManager::PreviewBorder(QImage& picture, const TBorderInfo& info) const {
    return PaintSides(picture, info.Left, info.Top, info.Right, info.Bottom, info.Color);
}
