/*
 * Turns mouse and key input on the preview pane's event widget into edits of the watermark layers
 * and the manual crop frame, and writes each edit back into the settings model. An event filter on
 * `ievt` sends presses, moves, releases and keys to the watermark or crop handlers, chosen by the
 * module set through SetModule. A press fixes the edit mode (move, resize, rotate or none) from
 * the handle under the pointer. Drags apply that mode and store the layer's alignment, scale,
 * angle or crop rectangle. A release clears the mode and has the pane rebuild its layers from the
 * settings.
 */
#include "ui/preview/preview_editor.h"

#include "batch/preview_editing.h"
#include "engine/rounding.h"
#include "ui/preview/preview_pane.h"
#include "ui/settings/settings_model.h"
#include "watermark/layer_manager.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Any cursor kind not listed here falls back to the arrow.
Qt::CursorShape ShapeOf(TTrackerCursor cursor) {
    switch (cursor) {
    case TTrackerCursor::Move:
        return Qt::SizeAllCursor;
    case TTrackerCursor::Hand:
        return Qt::PointingHandCursor;
    case TTrackerCursor::Rotate:
        return Qt::CrossCursor;
    case TTrackerCursor::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case TTrackerCursor::SizeNESW:
        return Qt::SizeBDiagCursor;
    case TTrackerCursor::SizeNS:
        return Qt::SizeVerCursor;
    case TTrackerCursor::SizeWE:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The layer's frame in preview coordinates, built from its position and size.
QRectF FrameOf(const TZoLayer& layer) {
    return QRectF(layer.X(), layer.Y(), layer.Width(), layer.Height());
}

} // namespace

TPreviewEditor::TPreviewEditor(TPreviewPane* pane, TSettingsModel* model, QObject* parent)
    : QObject(parent), FPane(pane), FModel(model) {
    // Tracking makes moves arrive without a pressed button, so the hover branch of the drag
    // handlers can update the cursor.
    pane->ievt->setMouseTracking(true);
    pane->ievt->installEventFilter(this);
    // Rebuilt layers get their selectability and current layer again each time the pane updates
    // them.
    connect(pane, &TPreviewPane::LayersUpdated, this, &TPreviewEditor::ApplySelection);
}

// Leaving the watermark module forgets the status, and entering it with none chosen picks the
// image watermark. Any edit in progress is dropped.
void TPreviewEditor::SetModule(TPreviewEditModule module) {
    FModule = module;
    if (module != TPreviewEditModule::Watermark)
        FWatermarkStatus = wsNone;
    else if (FWatermarkStatus == wsNone)
        FWatermarkStatus = wsImage;
    FEditMode = emNone;
    ShowCursor(TTrackerCursor::Default);
    ApplySelection();
    FPane->ievt->update();
}

void TPreviewEditor::SetWatermarkStatus(TWatermarkState status) {
    FWatermarkStatus = status;
    ApplySelection();
    FPane->ievt->update();
}

// Layers can be picked only in the Watermark module, and the current layer follows the status
// (text or image). Any other case deselects all layers.
void TPreviewEditor::ApplySelection() {
    TZoWatermarkLayers& watermarks = FPane->Layers().Watermarks();
    TZoLayerManager& manager = watermarks.LayerManager();
    const bool editing = FModule == TPreviewEditModule::Watermark;
    for (int i = 0; i < manager.Count(); ++i)
        manager.LayerAt(i)->Layer()->SetSelectable(editing);
    if (editing && FWatermarkStatus != wsNone)
        manager.SetCurrentLayer(FWatermarkStatus == wsText ? watermarks.TextLayerIndex()
                                                           : watermarks.ImageLayerIndex());
    else
        manager.Deselection();
    // The frame shows its handles where it is edited: on the Crop page, in Manual.
    FPane->Layers().CropFrame().SetSelected(FModule == TPreviewEditModule::Crop &&
                                            FPane->Settings().Crop.Manual);
}

TZoLayer* TPreviewEditor::CurrentLayer() const {
    const TZoLayerObject* object = FPane->Layers().Watermarks().LayerManager().LayerCurrent();
    return object ? object->Layer() : nullptr;
}

bool TPreviewEditor::CurrentIsText() const {
    const TZoLayerObject* object = FPane->Layers().Watermarks().LayerManager().LayerCurrent();
    return object && object->LayerType() == ltText;
}

void TPreviewEditor::ShowCursor(TTrackerCursor cursor) {
    FCursor = cursor;
    FPane->ievt->setCursor(ShapeOf(cursor));
}

// Mouse events are never consumed, so the pane still gets them. A key is consumed only when Key
// handles it.
bool TPreviewEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FPane->ievt)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button starts an edit, but the release of any button ends one.
        if (mouse->button() == Qt::LeftButton)
            Press(mouse->position().toPoint());
        return false;
    }
    case QEvent::MouseMove:
        Drag(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::MouseButtonRelease:
        Release();
        return false;
    case QEvent::KeyPress:
        return Key(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

void TPreviewEditor::Press(const QPoint& at) {
    // With no preview picture, the pointer does nothing.
    if (FPane->Preview().IsNull())
        return;
    if (FModule == TPreviewEditModule::Watermark)
        WatermarkPress(at);
    else if (FModule == TPreviewEditModule::Crop)
        CropPress(at);
    FPane->ievt->update();
}

void TPreviewEditor::Drag(const QPoint& at) {
    if (FPane->Preview().IsNull())
        return;
    if (FModule == TPreviewEditModule::Watermark)
        WatermarkDrag(at);
    else if (FModule == TPreviewEditModule::Crop)
        CropDrag(at);
    FPane->ievt->update();
}

void TPreviewEditor::Release() {
    // True for any press that started an edit, even one the pointer never moved after.
    const bool dragged = FEditMode != emNone;
    FEditMode = emNone;
    FTrackerNode = tnNone;
    FPane->Layers().SetHeld(false);
    // The layers go where the settings now say (the text's font follows its new height).
    if (dragged)
        FPane->RefreshLayers();
}

// ---------------------------------------------------------------- watermarks

void TPreviewEditor::WatermarkPress(const QPoint& at) {
    if (FWatermarkStatus == wsNone)
        return;
    TZoWatermarkLayers& watermarks = FPane->Layers().Watermarks();
    TZoLayerManager& manager = watermarks.LayerManager();
    // Off the handles, the press picks the layer under the pointer.
    if (FCursor == TTrackerCursor::Default || FCursor == TTrackerCursor::Move)
        manager.SelectLayer(float(at.x()), float(at.y()));
    // If the press hit no layer, the layer matching the status becomes current.
    if (!manager.LayerCurrent())
        manager.SetCurrentLayer(FWatermarkStatus == wsText ? watermarks.TextLayerIndex()
                                                           : watermarks.ImageLayerIndex());
    TZoLayer* layer = CurrentLayer();
    if (!layer)
        return;
    const TWatermarkState type = CurrentIsText() ? wsText : wsImage;
    // Pressing the other watermark's layer switches the status and reports it through
    // WatermarkStatusChosen.
    if (type != FWatermarkStatus) {
        FWatermarkStatus = type;
        Q_EMIT WatermarkStatusChosen(type);
    }
    ShowCursor(TTrackerCursor::Default);
    layer->SetCursorOrigin(at);
    FTrackerNode = layer->CursorInTracker(float(at.x()), float(at.y()));
    // The rotate handle rotates, any other handle resizes, and a press with no handle moves only
    // when it is inside the layer.
    FEditMode = emResize;
    if (FTrackerNode == tnRotate) {
        FEditMode = emRotate;
        ShowCursor(TTrackerCursor::Rotate);
    } else if (FTrackerNode == tnNone) {
        const bool inside = layer->CursorInRect(float(at.x()), float(at.y()));
        FEditMode = inside ? emMove : emNone;
        ShowCursor(inside ? TTrackerCursor::Move : TTrackerCursor::Default);
    } else {
        ShowCursor(TTrackerCursor::Hand);
    }
    // The layers are told whether an edit is under way.
    FPane->Layers().SetHeld(FEditMode != emNone);
}

void TPreviewEditor::WatermarkDrag(const QPoint& at) {
    TZoLayer* layer = FWatermarkStatus == wsNone ? nullptr : CurrentLayer();
    if (!layer)
        return;
    switch (FEditMode) {
    // Hovering only tracks the handle under the pointer and updates the cursor.
    case emNone:
        FTrackerNode = layer->CursorInTracker(float(at.x()), float(at.y()));
        ShowCursor(WatermarkCursorFor(FTrackerNode, layer->CursorInRect(float(at.x()), float(at.y()))));
        return;
    case emMove: {
        const float x = layer->X(), y = layer->Y();
        layer->Move(at.x(), at.y());
        // The settings change only once the layer has moved at least one pixel on some axis.
        if (std::abs(layer->X() - x) >= 1 || std::abs(layer->Y() - y) >= 1)
            WriteBackLayer(false);
        return;
    }
    case emResize:
        layer->Resize(FTrackerNode, at.x(), at.y());
        layer->UpdateAxis();
        // A resize stores the scale as well as the alignment.
        WriteBackLayer(true);
        return;
    case emRotate: {
        const float angle = BearingAngle(layer->Axis(), at);
        layer->SetRotate(angle);
        // Rounded half to even and wrapped: 359.6 becomes 360 and then 0, and 2.5 becomes 2. A
        // negative result keeps its sign after the % operation.
        const int degrees = RoundHalfEven(angle) % 360;
        const bool text = CurrentIsText();
        FModel->Edit([&](TConversionSettings& s) {
            if (text)
                s.Watermark.Text.Rotate = float(degrees);
            else
                s.Watermark.Image.rotate = float(degrees);
        });
        return;
    }
    }
}

// The layer's place is snapped to an alignment against the preview. The scale is stored only when
// asked for and positive, so a zero or negative scale leaves the old one.
void TPreviewEditor::WriteBackLayer(bool withScale) {
    const TZoLayer* layer = CurrentLayer();
    if (!layer)
        return;
    const TPreviewPicture& preview = FPane->Preview();
    const TAlignInfo align = SnapAlignment(*layer, preview);
    const float scale = LayerScale(*layer, preview);
    const bool text = CurrentIsText();
    FModel->Edit([&](TConversionSettings& s) {
        if (text) {
            s.Watermark.Text.Align = align;
            if (withScale && scale > 0)
                s.Watermark.Text.Scale = scale;
        } else {
            s.Watermark.Image.Align = align;
            if (withScale && scale > 0)
                s.Watermark.Image.Scale = scale;
        }
    });
}

bool TPreviewEditor::Key(QKeyEvent* event) {
    // Keys work only in the Watermark module with a preview shown.
    if (FModule != TPreviewEditModule::Watermark || FPane->Preview().IsNull())
        return false;
    // Delete switches off the watermark named by the status. With status wsNone nothing changes,
    // but the key is still consumed.
    if (event->key() == Qt::Key_Delete) {
        const TWatermarkState status = FWatermarkStatus;
        FModel->Edit([status](TConversionSettings& s) {
            if (status == wsText)
                s.Watermark.TextEnabled = false;
            else if (status == wsImage)
                s.Watermark.ImageEnabled = false;
        });
        ShowCursor(TTrackerCursor::Default);
        return true;
    }
    TZoLayer* layer = CurrentLayer();
    if (!layer)
        return false;
    // Arrow keys nudge the current layer by one preview pixel and store the new alignment without
    // touching the scale. Any other key passes through.
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    layer->MoveTo(layer->X() + float(dx), layer->Y() + float(dy));
    FPane->ievt->update();
    WriteBackLayer(false);
    return true;
}

// ---------------------------------------------------------------- crop frame

void TPreviewEditor::CropPress(const QPoint& at) {
    const TCropSettings& crop = FPane->Settings().Crop;
    // The frame is edited only while cropping is on, in Manual mode, with the frame shown.
    if (!crop.Enabled || !crop.Manual || !FPane->Layers().CropShown())
        return;
    TZoCropLayer& frame = FPane->Layers().CropFrame();
    FTrackerNode = frame.CursorInTracker(float(at.x()), float(at.y()));
    const bool inside = frame.CursorInRect(float(at.x()), float(at.y()));
    FEditMode = emResize;
    // Off the handles, the press moves the frame only when it is inside it. The origin of the drag
    // is set only for a move.
    if (FTrackerNode == tnNone) {
        FEditMode = inside ? emMove : emNone;
        if (inside)
            frame.SetCursorOrigin(at);
    }
    ShowCursor(CropCursorFor(FTrackerNode, inside));
    FPane->Layers().SetHeld(FEditMode != emNone);
}

void TPreviewEditor::CropDrag(const QPoint& at) {
    const TCropSettings& crop = FPane->Settings().Crop;
    if (!crop.Enabled || !crop.Manual || !FPane->Layers().CropShown())
        return;
    TZoCropLayer& frame = FPane->Layers().CropFrame();
    const TPreviewPicture& preview = FPane->Preview();
    switch (FEditMode) {
    case emNone:
        FTrackerNode = frame.CursorInTracker(float(at.x()), float(at.y()));
        ShowCursor(CropCursorFor(FTrackerNode, frame.CursorInRect(float(at.x()), float(at.y()))));
        return;
    case emMove: {
        frame.Move(at.x(), at.y());
        // A moved frame's crop is worked out from the frame, the preview and the current
        // rectangle. A resized one uses only the frame and the preview.
        const TCropManualInfo rect = CropOfMovedFrame(FrameOf(frame), preview, crop.Rect);
        FModel->Edit([&](TConversionSettings& s) { s.Crop.Rect = rect; });
        return;
    }
    case emResize: {
        frame.Resize(FTrackerNode, at.x(), at.y());
        const TCropManualInfo rect = CropOfResizedFrame(FrameOf(frame), preview);
        FModel->Edit([&](TConversionSettings& s) { s.Crop.Rect = rect; });
        return;
    }
    // Only none, move and resize can come from CropPress; any other mode does nothing.
    default:
        return;
    }
}
