// Editing on the preview: on the Watermark page the watermark layers are picked, moved,
// resized by their eight handles, turned by their rotation handle, nudged with the arrow
// keys and removed with Delete; on the Crop page, in Manual, the crop frame is moved and
// resized. Every edit goes into the window's settings (anchor and offsets, scale, angle,
// the crop rectangle), so the pages and the picture always agree.
#pragma once

#include "watermark/tracker.h"

#include <QObject>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;
class TPreviewPane;
class TSettingsModel;
class TZoLayer;

// What the mouse on the preview edits: the page shown decides.
enum class TPreviewEditModule { None, Watermark, Crop };
// Which watermark the Watermark page's sub-page shows.
enum TWatermarkState { wsImage, wsText, wsNone };
enum TEditMode { emNone, emMove, emResize, emRotate };

class TPreviewEditor : public QObject {
    Q_OBJECT
public:
    TPreviewEditor(TPreviewPane* pane, TSettingsModel* model, QObject* parent = nullptr);

    void SetModule(TPreviewEditModule module);
    TPreviewEditModule Module() const { return FModule; }
    // The watermark sub-page shown: its layer becomes the current one.
    void SetWatermarkStatus(TWatermarkState status);
    TWatermarkState WatermarkStatus() const { return FWatermarkStatus; }
    TEditMode EditMode() const { return FEditMode; }

Q_SIGNALS:
    // A press picked the layer of the other watermark: the page shows its sub-page.
    void WatermarkStatusChosen(TWatermarkState status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QPoint& at);
    void Drag(const QPoint& at);
    void Release();
    bool Key(QKeyEvent* event);
    void WatermarkPress(const QPoint& at);
    void WatermarkDrag(const QPoint& at);
    void CropPress(const QPoint& at);
    void CropDrag(const QPoint& at);
    // Selectability and the current layer, as the module and the sub-page want them;
    // again after every update of the layers.
    void ApplySelection();
    // The current watermark layer's anchor, offsets and scale into the settings.
    void WriteBackLayer(bool withScale);
    TZoLayer* CurrentLayer() const;
    bool CurrentIsText() const;
    void ShowCursor(TTrackerCursor cursor);

    TPreviewPane* FPane;
    TSettingsModel* FModel;
    TPreviewEditModule FModule = TPreviewEditModule::None;
    TWatermarkState FWatermarkStatus = wsImage;
    TEditMode FEditMode = emNone;
    TTrackerNode FTrackerNode = tnNone;
    TTrackerCursor FCursor = TTrackerCursor::Default;
};
