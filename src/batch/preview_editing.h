// What an edit on the preview means for the settings: a watermark layer moved or resized
// on the picture becomes an anchor of the 3 x 3 grid with percent offsets and a scale, a
// turn by its handle an angle, and the crop frame a rectangle in percent of the picture.
// Positions are view pixels of a preview built by BuildPreview.
#pragma once

#include "batch/preview_builder.h"
#include "watermark/layer.h"
#include "watermark/watermark_info.h"

#include <QPointF>
#include <QRectF>

// The anchor nearest to where the layer is, with its offsets in whole percent of the
// picture's content (within -100..100); earlier anchors win a tie.
TAlignInfo SnapAlignment(const TZoLayer& layer, const TPreviewPicture& preview);

// The scale of a layer of this size: its width in percent of the content's when it is
// relatively wider than the content, else its height in percent of the content's.
float LayerScale(const TZoLayer& layer, const TPreviewPicture& preview);

// The bearing of `point` around `axis`, clockwise from straight up: 0 above, 90 right,
// 180 below, 270 left; 0 up to (not including) 360.
float BearingAngle(const QPointF& axis, const QPointF& point);

// The manual crop rectangle of a frame at `frame` (view pixels) on the displayed picture,
// in whole percent and always inside the picture. A moved frame keeps `size` (the
// width and height percent it had) and is pushed back inside; a resized one is cut at
// the picture's edges.
TCropManualInfo CropOfMovedFrame(const QRectF& frame, const TPreviewPicture& preview,
                                 const TCropManualInfo& size);
TCropManualInfo CropOfResizedFrame(const QRectF& frame, const TPreviewPicture& preview);
