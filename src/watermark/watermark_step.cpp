/*
 * Burns the image and text watermarks into a working picture during a conversion.
 * PrepareWatermarkLayers creates hidden layers once per run. Draw computes the picture area and
 * calls Place, which configures, sizes and aligns each enabled layer and makes it visible. Draw
 * then renders the layer manager, clipped to that area, and hides the layers again. The layer
 * indices FILyrIdx and FTLyrIdx are state shared by every call and are reset to -1 on removal.
 */
#include "watermark/watermark_step.h"

#include "engine/rounding.h"
#include "watermark/image_layer.h"
#include "watermark/text_layer.h"

#include <QPainter>

namespace {

// QPainter cannot draw into indexed or one-bit pictures, and a coloured watermark on a
// grey picture needs colour: such pictures become 32-bit before the watermark is drawn.
void MakePaintable(QImage& bitmap) {
    switch (bitmap.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return;
    default:
        // Pictures with an alpha channel keep it as ARGB32; all others become RGB32.
        bitmap =
            bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// The text bitmap is rendered at a resolution tied to the layer's height: a font of
// round(height / lines) points, which SetFont clamps and renders.
void ApplyFontForHeight(TZoTextLayer& layer, float height) {
    // No lines means no font size can be derived, so the font is left alone.
    const int lines = int(layer.Text().size());
    if (lines == 0)
        return;
    QFont font = layer.Font();
    // For example, a height of 300 with 2 lines asks for 150 points. SetFont then re-clamps it to
    // 24..256 and renders at 150 × 96/72 = 200 pixels per em.
    font.setPointSize(std::max(1, RoundHalfEven(height / lines)));
    layer.SetFont(font);
}

} // namespace

TZoImageLayer* TZoWatermarkLayers::ImageLayer() const {
    const TZoLayerObject* object = FLayerManager.LayerAt(FILyrIdx);
    // Null when no layer exists at the index, or when the layer there is of a different type.
    return object ? dynamic_cast<TZoImageLayer*>(object->Layer()) : nullptr;
}

TZoTextLayer* TZoWatermarkLayers::TextLayer() const {
    const TZoLayerObject* object = FLayerManager.LayerAt(FTLyrIdx);
    return object ? dynamic_cast<TZoTextLayer*>(object->Layer()) : nullptr;
}

void TZoWatermarkLayers::PrepareWatermarkLayers(const TWatermarkSettings& settings) {
    RemoveWatermarkLayers(); // a run never inherits the layers of an earlier one
    if (settings.ImageEnabled) {
        FILyrIdx = FLayerManager.AddLayer(ltImage);
        TZoImageLayer* layer = ImageLayer();
        // Layers start hidden. Only Place makes them visible, and Draw hides them after rendering.
        layer->SetThumbSize(kConversionThumbSize, kConversionThumbSize);
        layer->UpdateSrcFile(settings.Image.ImageFileName);
        layer->SetVisible(false);
    }
    if (settings.TextEnabled) {
        FTLyrIdx = FLayerManager.AddLayer(ltText);
        TZoTextLayer* layer = TextLayer();
        layer->SetThumbSize(kConversionThumbSize, kConversionThumbSize);
        layer->SetVisible(false);
    }
    FLayerManager.Deselection();
}

void TZoWatermarkLayers::RemoveWatermarkLayers() {
    FLayerManager.RemoveLayer(FTLyrIdx);
    FLayerManager.RemoveLayer(FILyrIdx);
    FTLyrIdx = -1;
    FILyrIdx = -1;
}

bool TZoWatermarkLayers::Place(const TWatermarkSettings& settings, const QStringList& lines,
                               const QRectF& area) {
    const float width = float(area.width());
    const float height = float(area.height());
    const QPointF origin = area.topLeft();
    // An empty or negative area leaves every layer as it was and tells Draw not to render.
    if (width <= 0 || height <= 0)
        return false;

    if (TZoImageLayer* imageLayer = settings.ImageEnabled ? ImageLayer() : nullptr) {
        const TImageWatermarkInfo& iwm = settings.Image;
        imageLayer->SetWrapMode(iwm.Mode);
        imageLayer->SetOpacity(iwm.Opacity);
        // Tiling sizes a unit tile and repeats it with a gap. Manual mode sizes one copy and then
        // anchors it in the area.
        if (iwm.Mode == wmTile) {
            imageLayer->ResizeUnitImage(iwm.Scale, width, height);
            imageLayer->SetUnitGap(iwm.Gap);
            imageLayer->UpdateUnitImage();
        } else {
            imageLayer->Resize(amTopLeft, iwm.Scale, width, height);
            imageLayer->Align(width, height, iwm.Align, origin);
        }
        imageLayer->SetRotate(iwm.rotate);
        imageLayer->SetVisible(true);
    }

    if (TZoTextLayer* textLayer = settings.TextEnabled ? TextLayer() : nullptr) {
        const TTextWatermarkInfo& twm = settings.Text;
        textLayer->SetWrapMode(twm.Mode);
        // The shadow settings go in before the text: UpdateTextInfo re-renders, and that render
        // builds the shadow from them.
        textLayer->UpdateShadowInfo(twm.HasShadow ? &twm.Shadow : nullptr);
        textLayer->UpdateTextInfo(twm.TextInfo, lines);
        textLayer->SetOpacity(twm.Opacity);
        if (twm.Mode == wmTile) {
            textLayer->ResizeUnitImage(twm.Scale, width, height);
            // The font follows the tile's height, so the text bitmap's resolution matches the size
            // it is drawn at.
            ApplyFontForHeight(*textLayer, textLayer->UnitHeight());
            textLayer->SetUnitGap(twm.Gap);
            textLayer->UpdateUnitImage();
        } else {
            textLayer->Resize(amTopLeft, twm.Scale, width, height);
            ApplyFontForHeight(*textLayer, textLayer->Height());
            // SetFont re-renders and resets the layer's ratio from the new bitmap, so the second
            // Resize sizes the layer again with that ratio before it is aligned.
            textLayer->Resize(amTopLeft, twm.Scale, width, height);
            textLayer->Align(width, height, twm.Align, origin);
        }
        textLayer->SetRotate(twm.Rotate);
        textLayer->SetVisible(true);
    }
    return true;
}

void TZoWatermarkLayers::Hide() {
    if (TZoImageLayer* imageLayer = ImageLayer())
        imageLayer->SetVisible(false);
    if (TZoTextLayer* textLayer = TextLayer())
        textLayer->SetVisible(false);
}

void TZoWatermarkLayers::Draw(const TWatermarkSettings& settings, const QStringList& lines,
                              TZoWorkImage& image, const QPointF& blankScale) {
    QImage& bitmap = image.Bitmap;
    if (bitmap.isNull() || !(settings.ImageEnabled || settings.TextEnabled))
        return;
    // The picture area: the working image less its blank share, centred.
    const float width = float(bitmap.width()) * float(1 - blankScale.x());
    const float height = float(bitmap.height()) * float(1 - blankScale.y());
    const QPointF origin(bitmap.width() * blankScale.x() / 2, bitmap.height() * blankScale.y() / 2);
    const QRectF area(origin, QSizeF(width, height));
    if (!Place(settings, lines, area))
        return;
    if ((settings.ImageEnabled && ImageLayer()) || (settings.TextEnabled && TextLayer())) {
        // Conversion happens only when some layer will actually be drawn, and it must come before
        // the QPainter is opened on the bitmap.
        MakePaintable(bitmap);
        QPainter painter(&bitmap);
        // The clip keeps tiles and rotated copies out of the blank margins.
        painter.setClipRect(area);
        FLayerManager.Render(painter, QPointF(0, 0));
    }
    // Hiding after every draw means a later render of the manager shows nothing until the next
    // Place.
    Hide();
}
