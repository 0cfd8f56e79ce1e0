// The preview pane: the selected picture processed with the window's settings, the
// watermark layers and the crop frame drawn over it, and the output information line
// under it. The picture comes from the engine (BuildPreview); the pane decides what a
// settings change needs: a new picture (resize, correction, border, rotation), only the
// layers and the frame (watermarks, crop), or only the line (rename, format). The line
// ends with the output file's expected size once its estimate, made off the window's
// thread, is in; one document for the whole list gets none (its size is not one file's).
#pragma once

#include "batch/preview_layers.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class TSettingsModel;
class TSizeEstimator;

// The view the picture is shown in. It cannot be zoomed: the zoom is the preview's.
class TPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewView(QWidget* parent = nullptr);
    void Show(const TPreviewPicture* preview, TPreviewLayers* layers);

Q_SIGNALS:
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const TPreviewPicture* FPreview = nullptr;
    TPreviewLayers* FLayers = nullptr;
};

class TPreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPane(QWidget* parent = nullptr);

    // Shows `source` (the selected entry with its cached reduced copy) under `settings`;
    // an empty source clears the pane.
    void SetSource(const TPreviewSource& source, const TConversionSettings& settings);
    void Clear();
    // The settings changed from `before`: rebuilds what the change needs. Changes that
    // come in one pass of the event loop (typing, a profile) make one refresh.
    void SettingsChanged(const TConversionSettings& before, const TConversionSettings& settings);
    // A full refresh (the view's size changed), also coalesced.
    void Refresh();
    // Does what is pending now.
    void Flush();
    // Places the layers and the frame from the settings again (after a drag ends).
    void RefreshLayers();
    // Follows the model's settings from now on: every change reaches SettingsChanged.
    void Follow(TSettingsModel* model);

    const TPreviewPicture& Preview() const { return FPreview; }
    TPreviewLayers& Layers() { return FLayers; }

    const TPreviewSource& Source() const { return FSource; }
    // The expected output file size shown in the line (worked out in the background).
    TSizeEstimator* Estimator() const { return FEstimator; }
    const TConversionSettings& Settings() const { return FSettings; }

    TPreviewView* ievt;
    QWidget* pl_OutputInfo;
    QLabel* lbl_outputInfo;

Q_SIGNALS:
    // The layers and the frame were brought to the settings (after every update).
    void LayersUpdated();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Rebuild();
    void UpdateLayers();
    void ShowLine();
    // Asks for the output file size of what the pane shows now.
    void RequestEstimate();

    TPreviewSource FSource;
    TConversionSettings FSettings;
    TPreviewPicture FPreview;
    TPreviewLayers FLayers;
    QTimer* FPending;
    TSizeEstimator* FEstimator;
    bool FPictureStale = false;
};
