/*
 * Turns edits made on a built preview back into settings values. Every position is in view pixels,
 * measured against the PictureRect, ContentRect, Zoom, BlankScale and Rotation that BuildPreview
 * and PlaceInView left, so the preview must be placed for the current view first. Shown and
 * Percent are shared helpers, and Percent gives whole percent, or 0 against a zero whole.
 */
#include "batch/preview_editing.h"

#include "engine/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool QuarterTurned(float rotation) {
    return RoundHalfEven(rotation) % 180 != 0;
}

// The displayed picture's whole size and its margin fractions, turned with the picture.
struct TShown {
    int Width, Height;
    double MarginX, MarginY;
};

TShown Shown(const TPreviewPicture& preview) {
    TShown shown;
    // The displayed size is truncated to whole pixels, and the margins are swapped for quarter
    // turns as in PlaceInView.
    shown.Width = int(std::trunc(preview.Picture.width() * preview.Zoom / 100));
    shown.Height = int(std::trunc(preview.Picture.height() * preview.Zoom / 100));
    const bool quarter = QuarterTurned(preview.Rotation);
    shown.MarginX = quarter ? preview.BlankScale.y() : preview.BlankScale.x();
    shown.MarginY = quarter ? preview.BlankScale.x() : preview.BlankScale.y();
    return shown;
}

int Percent(long double part, long double whole) {
    return whole == 0 ? 0 : RoundHalfEven(part * 100 / whole);
}

} // namespace

TAlignInfo SnapAlignment(const TZoLayer& layer, const TPreviewPicture& preview) {
    const TShown shown = Shown(preview);
    // x0 and y0 are the layer's position measured from the content's left and top edges, past the
    // blank margin.
    const int x0 = int(std::trunc(layer.X() - preview.PictureRect.left() - shown.Width * shown.MarginX / 2));
    const int y0 = int(std::trunc(layer.Y() - preview.PictureRect.top() - shown.Height * shown.MarginY / 2));
    const int cw = RoundHalfEven(shown.Width * (1 - shown.MarginX));
    const int ch = RoundHalfEven(shown.Height * (1 - shown.MarginY));
    using real = long double;
    const real w = layer.Width(), h = layer.Height();
    // The distances to the left, centre and right anchors. With cw 400, w 100 and x0 150 they are
    // {150, 0, -150}, so the centre wins.
    const real across[3] = {real(x0), x0 - real(RoundHalfEven(cw / 2.0L - w / 2)),
                            x0 + real(RoundHalfEven(w)) - cw};
    const real down[3] = {real(y0), y0 - real(RoundHalfEven(ch / 2.0L - h / 2)),
                          y0 + real(RoundHalfEven(h)) - ch};
    int best = 0;
    real nearest = std::numeric_limits<real>::max();
    // Modes 0 to 8 run row by row: mode % 3 picks the horizontal anchor and mode / 3 the vertical
    // one. The strict < lets the earlier mode win a tie.
    for (int mode = 0; mode < 9; ++mode) {
        const real dx = across[mode % 3], dy = down[mode / 3];
        const real distance = dx * dx + dy * dy;
        if (distance < nearest) {
            nearest = distance;
            best = mode;
        }
    }
    TAlignInfo align;
    align.ModeIdx = TAlignMode(best);
    align.OffsetX = std::clamp(Percent(across[best % 3], cw), -100, 100);
    align.OffsetY = std::clamp(Percent(down[best / 3], ch), -100, 100);
    return align;
}

float LayerScale(const TZoLayer& layer, const TPreviewPicture& preview) {
    const double cw = std::trunc(preview.ContentRect.width());
    const double ch = std::trunc(preview.ContentRect.height());
    // Gives 0 for empty content or a layer with no height, which also keeps the division below
    // from dividing by zero.
    if (cw <= 0 || ch <= 0 || layer.Height() <= 0)
        return 0;
    // A layer of 200x50 is 4 wide to 1 high, against 1.33 for a 400x300 content, so its scale is
    // its width: 50.
    if (double(layer.Width()) / layer.Height() > cw / ch)
        return float(layer.Width() * 100 / cw);
    return float(layer.Height() * 100 / ch);
}

float BearingAngle(const QPointF& axis, const QPointF& point) {
    const double dx = point.x() - axis.x();
    const double dy = point.y() - axis.y();
    // atan2(dx, -dy) with y pointing down gives 0 straight above and 90 to the right.
    double degrees = std::atan2(dx, -dy) * 180 / M_PI;
    if (degrees < 0)
        degrees += 360;
    // A tiny negative angle plus 360 can come out exactly 360, and that is mapped back to 0.
    return degrees >= 360 ? 0.0f : float(degrees);
}

TCropManualInfo CropOfMovedFrame(const QRectF& frame, const TPreviewPicture& preview,
                                 const TCropManualInfo& size) {
    const QRectF shown = preview.PictureRect;
    TCropManualInfo crop = size;
    crop.Left = Percent(frame.left() - shown.left(), shown.width());
    crop.Top = Percent(frame.top() - shown.top(), shown.height());
    // The left edge is limited so that Left + Width stays within 100. A Width over 100 pins Left
    // to 0.
    crop.Left = std::clamp(crop.Left, 0, std::max(0, 100 - crop.Width));
    crop.Top = std::clamp(crop.Top, 0, std::max(0, 100 - crop.Height));
    return crop;
}

TCropManualInfo CropOfResizedFrame(const QRectF& frame, const TPreviewPicture& preview) {
    const QRectF shown = preview.PictureRect;
    TCropManualInfo crop;
    crop.Left = Percent(frame.left() - shown.left(), shown.width());
    crop.Top = Percent(frame.top() - shown.top(), shown.height());
    crop.Width = Percent(frame.width(), shown.width());
    crop.Height = Percent(frame.height(), shown.height());
    // Cut at the picture's edges: what lies beyond them is not kept.
    auto cut = [](int& start, int& length) {
        if (start < 0) {
            length += start;
            start = 0;
        } else if (start > 100) {
            length -= start - 100;
            start = 100;
        }
        if (start + length > 100)
            length = 100 - start;
        length = std::max(length, 1);
        start = std::min(start, 100 - length);
    };
    cut(crop.Left, crop.Width);
    cut(crop.Top, crop.Height);
    return crop;
}
